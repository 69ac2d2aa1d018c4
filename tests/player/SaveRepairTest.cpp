/*
 * Checks what a start does with a save or backup that has members of the wrong kind, is damaged as
 * a whole or is no readable file. The usual course is that Baseline leaves a save at level 9 and a
 * backup at level 8, the test spoils one of them, and Restart is followed by checks on the load
 * source, the values, the log and the files set aside. Level 9 then means the save was used, level
 * 8 the backup. The log capture starts after the damage is done, so its line count covers the
 * start alone.
 */
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "player/ExchangeActivityData.h"
#include "player/PlayerData.h"
#include "tests/player/PlayerFixture.h"

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;
using zk::PlayerData;
using zk::SavedRecord;

namespace {

// A save at level 9 with 900 coins, and a good backup one step behind it (level 8).
class SaveRepair : public zk::test::PlayerFixture {
protected:
    // The base set-up goes first because Baseline already starts the game and writes files.
    void SetUp() override {
        PlayerFixture::SetUp();
        Baseline();
    }
    // Also called inside the loops, so that each case there begins with the same files. It uses
    // remove_all because a case may leave a folder where a file belongs.
    void Baseline() {
        for (const auto& entry : fs::directory_iterator(world.DataDir()))
            if (entry.path().filename() != "machine-id") fs::remove_all(entry.path());
        PlayerData& p = Restart();
        // Set before the first save, so save and backup both hold 900 coins. The default has 500,
        // which makes a lost count visible.
        p.SetItemNum(zk::ItemType::Coin, 900);
        p.SetSelectedLevel(8);
        p.SaveData();
        p.SetSelectedLevel(9);
        p.SaveData();
        goodBackup = Read("PlayerData.bak");
    }
    // The current save with one change made to its plain record.
    void EditSave(const std::function<void(engine::json::Value&)>& edit) {
        // The save on disk is enciphered, so the edit goes through its plain text and back. A
        // failed ASSERT leaves only this method: the calling test would go on with the save
        // unedited.
        auto record = engine::json::Parse(PlainSave());
        ASSERT_TRUE(record);
        edit(*record);
        WritePlainSave(engine::json::Write(*record));
    }
    std::string goodBackup;
};

}  // namespace

TEST_F(SaveRepair, AWrongKindIsRepairedOnceAndNeverBecomesTheBackup) {
    using engine::json::Value;
    // The member is the quoted path the log line must name; coins and model are the values
    // expected after the repair.
    struct Case { const char* what; std::function<void(Value&)> edit; const char* member; int coins, model; };
    // Only the wrong member falls back to the default. With Item turned into a text its coin count
    // is gone and 500 is read; with SelectedModel wrong, Item is untouched and 900 stays. Baseline
    // never sets the model, so 101 is expected in every row.
    const Case cases[] = {
        {"Item is a text", [](Value& r) { r["Item"] = "x"; }, "\"Item\"", 500, 101},
        {"SelectedModel is a text", [](Value& r) { r["SelectedModel"] = "abc"; }, "\"SelectedModel\"", 900, 101},
        {"a coin count is a text", [](Value& r) { r["Item"]["Coin"] = "x"; }, "\"Item/Coin\"", 500, 101},
        {"a flag is a number", [](Value& r) { r["IsNewPlayer"] = 1; }, "\"IsNewPlayer\"", 900, 101},
        {"an object is a list", [](Value& r) { r["UIGuide"] = Value::array(); }, "\"UIGuide\"", 900, 101},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Baseline();
        EditSave(c.edit);
        // Both files are read before the restart, because the checks below compare against the
        // state the start found.
        const std::string found = Read("PlayerData");
        const std::string backup = Read("PlayerData.bak");
        engine::LogCapture log;
        PlayerData& p = Restart();
        EXPECT_EQ(p.Source(), SavedRecord::LoadSource::Save);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(c.member), std::string::npos) << log.Lines()[0];
        EXPECT_EQ(p.GetItemNum(zk::ItemType::Coin), c.coins);
        EXPECT_EQ(p.GetSelectedModel(), c.model);
        EXPECT_EQ(p.GetSelectedLevel(), 9);  // the members of the right kind are kept
        EXPECT_EQ(Read("PlayerData.bad"), found);
        // Two saves are needed here: normally the second would move the level 10 record into the
        // backup, and a repaired record must not get there.
        p.SetSelectedLevel(10);
        p.SaveData();
        p.SetSelectedLevel(11);
        p.SaveData();
        EXPECT_EQ(Read("PlayerData.bak"), backup);  // the last clean record stays
        log.Clear();
        PlayerData& again = Restart();  // repaired once: this start is clean and says nothing
        // The message after << is evaluated only when the check fails, so an empty log is not
        // indexed.
        EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
        EXPECT_EQ(again.GetSelectedLevel(), 11);
        const std::string clean = Read("PlayerData");
        again.SetSelectedLevel(12);
        again.SaveData();
        EXPECT_EQ(Read("PlayerData.bak"), clean);  // a record that loaded clean may become the backup
    }
}

TEST_F(SaveRepair, AnyNumberMatchesANumericDefault) {
    // JSON does not keep the difference between 1 and 1.0 as a difference of kind, so these edits
    // must not count as damage: no log line and no PlayerData.bad.
    EditSave([](engine::json::Value& r) {
        r["SoundVolume"] = 1;            // a whole float, as written
        r["SelectedLevel"] = 3.0;        // a float where an integer is kept
        r["HuaFeiAmount"] = 2;
    });
    engine::LogCapture log;
    PlayerData& p = Restart();
    EXPECT_EQ(p.Source(), SavedRecord::LoadSource::Save);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
    EXPECT_EQ(p.GetSoundVolume(), 1.0f);
    EXPECT_FALSE(fs::exists(File("PlayerData.bad")));
}

TEST_F(SaveRepair, ARecordWithNoneOfOurMembersIsDamagedAndTheBackupRestored) {
    // Both texts are valid JSON objects, so it is the lack of known members that rejects them, not
    // the parser.
    for (const char* plain : {"{}", R"({"Unknown":1})"}) {
        SCOPED_TRACE(plain);
        Baseline();
        const std::string backup = Read("PlayerData.bak");
        WritePlainSave(plain);
        engine::LogCapture log;
        PlayerData& p = Restart();
        EXPECT_EQ(p.Source(), SavedRecord::LoadSource::Backup);
        EXPECT_EQ(p.GetSelectedLevel(), 8);
        EXPECT_EQ(p.GetItemNum(zk::ItemType::Coin), 900);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("none of the record's members"), std::string::npos) << log.Lines()[0];
        EXPECT_EQ(Read("PlayerData.bak"), backup);
    }
}

TEST_F(SaveRepair, ADamagedBackupBesideAGoodSaveIsReportedAndWrittenAfresh) {
    // No case changes the record, so the save's text taken once serves for all three.
    const std::string save = Read("PlayerData");
    struct Case { const char* what; std::function<void()> damage; const char* says; };
    const Case cases[] = {
        {"garbage", [&] { Write("PlayerData.bak", "garbage\n"); }, "does not decipher"},
        {"a folder", [&] { fs::create_directory(File("PlayerData.bak")); }, "is a folder"},
        {"wrong kind", [&] { WritePlainSave(R"({"Item":"x"})", "PlayerData.bak"); }, "wrong type"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder case needs the name to be free before it can create its directory.
        fs::remove(File("PlayerData.bak"));
        c.damage();
        engine::LogCapture log;
        PlayerData& p = Restart();
        EXPECT_EQ(p.Source(), SavedRecord::LoadSource::Save);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("PlayerData.bak"), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find(c.says), std::string::npos) << log.Lines()[0];
        EXPECT_TRUE(fs::exists(File("PlayerData.bak.bad")));
        p.SaveData();  // nothing changed, yet the backup is written again
        EXPECT_EQ(Read("PlayerData.bak"), save);
        // Left in place, it would satisfy the next case's check without anything new being set
        // aside. In the folder case it may be a directory, hence remove_all.
        fs::remove_all(File("PlayerData.bak.bad"));
    }
}

TEST_F(SaveRepair, ASaveThatIsNoFileOrTooBigIsSetAsideUnread) {
    struct Case { const char* what; std::function<void()> make; const char* says; };
    // The large file is one byte over kMaxFileBytes, just past the limit.
    const Case cases[] = {
        {"a folder", [&] { fs::create_directory(File("PlayerData")); }, "is a folder, not a file"},
        {"too big", [&] { Write("PlayerData", std::string(SavedRecord::kMaxFileBytes + 1, 'A')); }, "more than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Baseline();
        fs::remove(File("PlayerData"));
        c.make();
        engine::LogCapture log;
        PlayerData& p = Restart();
        EXPECT_EQ(p.Source(), SavedRecord::LoadSource::Backup);
        EXPECT_EQ(p.GetSelectedLevel(), 8);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(c.says), std::string::npos) << log.Lines()[0];
        EXPECT_TRUE(fs::exists(File("PlayerData.bad")));
    }
}

TEST_F(SaveRepair, AParseErrorIsLoggedByPositionAndKindNeverByContent) {
    // The first text ends inside a string, the second has a bare word where a member name belongs.
    // Both put SECRET where parsing fails, so a message quoting the text there would show it.
    for (const char* plain : {R"({"PhoneNumber":"SECRET5551234)", R"({"PhoneNumber":"SECRET5551234",nSECRET})"}) {
        SCOPED_TRACE(plain);
        Baseline();
        WritePlainSave(plain);
        engine::LogCapture log;
        Restart();
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("column"), std::string::npos) << log.Lines()[0];
        EXPECT_EQ(log.Lines()[0].find("SECRET"), std::string::npos) << log.Lines()[0];
    }
}

TEST_F(SaveRepair, LeftoverTemporariesOfOurRecordsGoAtStartAndNothingElse) {
    // One of the known file names, then ".tmp-" and exactly six letters or digits.
    const char* ours[] = {"PlayerData.tmp-a1B2c3", "PlayerData.bak.tmp-ZZZZZZ", "ExchangeActivityData.tmp-000000",
                          "ExchangeActivityData.bak.tmp-q1w2e3", "settings.json.tmp-abcdef", "SaveKey.tmp-x1y2z3",
                          "SaveKey.bak.tmp-x1y2z3"};
    // Each name breaks the pattern in one way: three characters, seven, a dot among the six, an
    // unknown record, a set-aside file, and a letter in front.
    const char* others[] = {"PlayerData.tmp-abc", "PlayerData.tmp-abcdefg", "PlayerData.tmp-abc.de",
                            "Notes.tmp-a1b2c3", "PlayerData.bad.tmp-a1b2c3", "xPlayerData.tmp-a1b2c3"};
    for (const char* name : ours) Write(name, "half a save");
    for (const char* name : others) Write(name, "not ours");
    Restart();
    // The exchange record and the key have files of their own, so they are brought into use as
    // well before the folder is checked.
    zk::ExchangeActivityData::Instance();
    zk::DesCode::PassWord();
    for (const char* name : ours) EXPECT_FALSE(fs::exists(File(name))) << name;
    for (const char* name : others) EXPECT_TRUE(fs::exists(File(name))) << name;
}
