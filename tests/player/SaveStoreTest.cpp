/*
 * Checks the ordinary life of the player's save: first run, restart, missing keys, backup,
 * interrupted writes, damaged files and a changed key. Setters change the record in memory,
 * SaveData writes it enciphered to PlayerData, and Restart loads it again, so values seen after a
 * restart come from disk or from the default. PlainSave and WritePlainSave go through the cipher,
 * while Read and Write handle the file's own bytes. A start that cannot use PlayerData turns to
 * PlayerData.bak and then to the default, and Source tells which one it was.
 */
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/storage/Settings.h"
#include "player/PlayerData.h"
#include "tests/player/PlayerFixture.h"

#include <filesystem>

namespace fs = std::filesystem;
using zk::PlayerData;
using zk::SavedRecord;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class SaveStore : public zk::test::PlayerFixture {};

}  // namespace

TEST_F(SaveStore, FirstRunCreatesTheSaveAtOnceFromTheDefault) {
    ASSERT_FALSE(fs::exists(File("PlayerData")));
    // No SaveData is called in this test: the first use of the instance has to create the file by
    // itself.
    PlayerData& p = PlayerData::Instance();
    EXPECT_EQ(p.Source(), SavedRecord::LoadSource::Default);
    ASSERT_TRUE(fs::exists(File("PlayerData")));
    const std::string content = Read("PlayerData");
    EXPECT_EQ(content.find('\n'), content.size() - 1);  // one line and its line feed
    auto record = engine::json::Parse(PlainSave());
    ASSERT_TRUE(record);
    EXPECT_EQ(engine::json::GetInt(*record, "SelectedModel"), 101);
    // Only the owner may read and write the save; any permission for group or others fails the
    // comparison.
    EXPECT_EQ((fs::status(File("PlayerData")).permissions() & fs::perms::mask),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(p.GetItemNum(zk::ItemType::Strength), 10);
}

TEST_F(SaveStore, ChangesSurviveARestartOnlyWhenSaved) {
    PlayerData::Instance().SetSelectedLevel(4);
    EXPECT_EQ(Restart().GetSelectedLevel(), 1);  // not saved, so a restart loses it
    PlayerData::Instance().SetSelectedLevel(5);
    ASSERT_TRUE(PlayerData::Instance().SaveData());
    PlayerData& again = Restart();
    EXPECT_EQ(again.Source(), SavedRecord::LoadSource::Save);
    EXPECT_EQ(again.GetSelectedLevel(), 5);
}

TEST_F(SaveStore, OldSaveLacksAKeyGetsTheDefaultLazilyAndSavesIt) {
    // Written before the first use of the instance, so the start finds an existing save instead of
    // making one.
    WritePlainSave(R"({"SelectedLevel":7,"Item":{"Coin":3}})");
    PlayerData& p = PlayerData::Instance();
    EXPECT_EQ(p.Source(), SavedRecord::LoadSource::Save);
    EXPECT_EQ(p.GetSelectedLevel(), 7);
    // Loading alone does not add the missing key to the file; that comes with SaveData below.
    EXPECT_EQ(PlainSave().find("CurrentChallengeLevel"), std::string::npos);
    EXPECT_EQ(p.GetCurrentChallengeLevel(), 1);            // top-level key from the default
    EXPECT_EQ(p.GetItemNum(zk::ItemType::Jewel), 20);      // inner key from the default
    EXPECT_EQ(p.GetItemNum(zk::ItemType::Coin), 3);
    EXPECT_TRUE(p.GetUIGuideState(zk::UIGuideType::LeftRoleGuide));  // whole object absent
    // No setter has run, so the keys that now appear in the file were taken over from the default.
    p.SaveData();
    auto record = engine::json::Parse(PlainSave());
    ASSERT_TRUE(record);
    EXPECT_EQ(engine::json::GetInt(*record, "CurrentChallengeLevel"), 1);
    EXPECT_EQ(engine::json::GetInt((*record)["Item"], "Jewel"), 20);
    EXPECT_TRUE(engine::json::GetBool((*record)["UIGuide"], "LeftRoleGuide"));
}

TEST_F(SaveStore, TwoKeyWriteIntoAMissingObjectKeepsTheDefaultsOtherKeys) {
    WritePlainSave(R"({"SelectedLevel":2})");
    PlayerData& p = PlayerData::Instance();
    // Item is absent, so this write has to create it. Strength must still read 10 from the default
    // beside the 9 coins, not vanish because the new object was made for Coin alone.
    p.SetItemNum(zk::ItemType::Coin, 9);
    EXPECT_EQ(p.GetItemNum(zk::ItemType::Coin), 9);
    EXPECT_EQ(p.GetItemNum(zk::ItemType::Strength), 10);
}

TEST_F(SaveStore, KeyInNeitherRecordIsLoggedAndReadsNull) {
    PlayerData& p = PlayerData::Instance();
    engine::LogCapture log;
    // A lookup by one key and one by two keys must both name the missing key in the log, not just
    // return null.
    EXPECT_TRUE(p.GetProperty("NoSuchKey").is_null());
    EXPECT_TRUE(p.GetProperty("Item", "NoSuchItem").is_null());
    EXPECT_EQ(log.Count("NoSuchKey"), 1);
    EXPECT_EQ(log.Count("NoSuchItem"), 1);
}

TEST_F(SaveStore, SavingTwiceWithoutChangesIsByteIdentical) {
    PlayerData& p = PlayerData::Instance();
    // 0.3 has no exact binary form, so its text would show a change if writing and reading did not
    // agree.
    p.SetSoundVolume(0.3f);
    p.SaveData();
    const std::string first = Read("PlayerData");
    p.SaveData();
    EXPECT_EQ(Read("PlayerData"), first);
    // Loading and saving again must not change a byte either, neither in the order of the members
    // nor in the text of the numbers.
    EXPECT_EQ(Restart().SaveData(), true);
    EXPECT_EQ(Read("PlayerData"), first);
}

TEST_F(SaveStore, WholeFloatReadsBackAsIntegerButTheVolumeGetterStillGivesAFloat) {
    PlayerData& p = PlayerData::Instance();
    p.SetSoundVolume(1.0f);
    p.SetMusicVolume(0.5f);
    p.SaveData();
    // The comma belongs to the search: it rules out "1.0", which would also begin with a 1.
    EXPECT_NE(PlainSave().find("\"SoundVolume\":1,"), std::string::npos) << PlainSave();
    PlayerData& again = Restart();
    // The stored kind is now an integer, so code reading the raw property cannot count on a float;
    // the getter converts.
    EXPECT_TRUE(again.GetProperty("SoundVolume").is_number_integer());
    EXPECT_EQ(again.GetSoundVolume(), 1.0f);
    EXPECT_EQ(again.GetMusicVolume(), 0.5f);
}

TEST_F(SaveStore, SaveKeepsThePreviousGoodSaveAsBackup) {
    PlayerData& p = PlayerData::Instance();
    const std::string firstSave = Read("PlayerData");
    // The first run had no earlier save to keep, so there is no backup yet.
    EXPECT_FALSE(fs::exists(File("PlayerData.bak")));
    p.SetSelectedLevel(3);
    p.SaveData();
    EXPECT_EQ(Read("PlayerData.bak"), firstSave);
    const std::string secondSave = Read("PlayerData");
    p.SaveData();  // unchanged: the backup stays one step behind
    EXPECT_EQ(Read("PlayerData.bak"), firstSave);
    // The saves so far were default, 3 and 3 again. Saving 4 moves the level 3 record into the
    // backup, while the repeated save moved nothing.
    p.SetSelectedLevel(4);
    p.SaveData();
    EXPECT_EQ(Read("PlayerData.bak"), secondSave);
}

TEST_F(SaveStore, CrashWritingTheSaveLeavesTheOldSaveWhole) {
    PlayerData& p = PlayerData::Instance();
    p.SetSelectedLevel(6);
    p.SaveData();
    const std::string good = Read("PlayerData");
    p.SetSelectedLevel(7);
    // The crash is tied to the path of the save, so the backup write that comes before it goes
    // through.
    engine::SimulateCrashInNextAtomicWrite(10, File("PlayerData"));
    EXPECT_FALSE(p.SaveData());
    EXPECT_EQ(Read("PlayerData"), good);
    // The backup is brought up to date before the save is written. It had held the first record,
    // and now both files hold level 6, so the crash leaves two good copies.
    EXPECT_EQ(Read("PlayerData.bak"), good);
    EXPECT_EQ(Restart().GetSelectedLevel(), 6);
}

TEST_F(SaveStore, FailedBackupWriteStillSavesAndKeepsTheOldBackup) {
    PlayerData& p = PlayerData::Instance();
    p.SetSelectedLevel(6);
    p.SaveData();
    const std::string backup = Read("PlayerData.bak");
    p.SetSelectedLevel(7);
    // This time the backup write is the one that fails. SaveData must still return true, since
    // losing a backup step is no reason to lose the player's progress.
    engine::SimulateCrashInNextAtomicWrite(3, File("PlayerData.bak"));
    EXPECT_TRUE(p.SaveData());
    EXPECT_EQ(Read("PlayerData.bak"), backup);
    EXPECT_EQ(Restart().GetSelectedLevel(), 7);
}

TEST_F(SaveStore, DamagedSavesAreKeptAsideAndTheBackupRestored) {
    struct Case { const char* name; std::string content; };
    // The last content stays empty because its plain text must be enciphered under the game's key,
    // which WritePlainSave does inside the loop.
    const Case cases[] = {
        {"not base64", "this is not base64 at all\n"},
        {"empty first line", "\nsecond line\n"},
        {"wrong cipher", "QUJDREVGR0g=\n"},  // one block that deciphers to garbage
        {"not an object", ""},               // filled below
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the PlayerData files go; settings and key files stay. Removing PlayerData.bad
        // matters too: if it were still there, the next damaged save would be set aside under
        // another name.
        for (const auto& entry : fs::directory_iterator(world.DataDir()))
            if (entry.path().filename().string().rfind("PlayerData", 0) == 0) fs::remove(entry.path());
        PlayerData& p = Restart();
        p.SetSelectedLevel(8);
        p.SaveData();  // good save at level 8
        p.SetSelectedLevel(9);
        p.SaveData();  // save at 9, backup at 8
        if (std::string(c.name) == "not an object") {
            WritePlainSave("[1,2,3]");
        } else {
            Write("PlayerData", c.content);
        }
        // Taken before the restart, which moves the damaged file aside and writes the restored
        // record in its place.
        const std::string damaged = Read("PlayerData");
        engine::LogCapture log;
        PlayerData& again = Restart();
        EXPECT_EQ(again.Source(), SavedRecord::LoadSource::Backup);
        EXPECT_EQ(again.GetSelectedLevel(), 8);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("backup"), std::string::npos) << log.Lines()[0];
        EXPECT_EQ(Read("PlayerData.bad"), damaged);
        EXPECT_EQ(Restart().GetSelectedLevel(), 8);  // the restored record was written back at once
    }
}

TEST_F(SaveStore, WithoutAGoodBackupTheDefaultIsUsedAndNothingIsOverwritten) {
    Write("PlayerData", "garbage one\n");
    // This name is already taken, so the damaged save has to go to PlayerData.bad1 and the older
    // file must keep its content.
    Write("PlayerData.bad", "older garbage\n");
    Write("PlayerData.bak", "garbage two\n");
    zk::DesCode::PassWord();  // made before the capture: its first-use line is not the point here
    engine::LogCapture log;
    PlayerData& p = PlayerData::Instance();
    EXPECT_EQ(p.Source(), SavedRecord::LoadSource::Default);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("default"), std::string::npos) << log.Lines()[0];
    EXPECT_EQ(Read("PlayerData.bad"), "older garbage\n");
    EXPECT_EQ(Read("PlayerData.bad1"), "garbage one\n");
    EXPECT_EQ(Read("PlayerData.bak.bad"), "garbage two\n");
    EXPECT_EQ(p.GetSelectedModel(), 101);
    EXPECT_EQ(Restart().Source(), SavedRecord::LoadSource::Save);  // overwritten at once with the default
}

TEST_F(SaveStore, SaveUnderAnEarlierKeyIsReadAndWrittenAgainUnderTheCurrentOne) {
    PlayerData::Instance().SetSelectedLevel(4);
    PlayerData::Instance().SaveData();
    // Changed after saving, so both files on disk are still under the previous key when the
    // restart reads them.
    engine::Settings::Instance().SetString(zk::DesCode::kPasswordKey, "otherkey");
    engine::LogCapture log;
    PlayerData& p = Restart();
    EXPECT_EQ(p.Source(), SavedRecord::LoadSource::Save);
    EXPECT_EQ(p.GetSelectedLevel(), 4);
    EXPECT_EQ(log.Count("earlier key"), 1);
    EXPECT_EQ(zk::DesCode::PassWord(), "otherkey");
    // PlainSave gives this marker when the current key does not open the file, so its absence
    // shows the file was enciphered anew.
    EXPECT_NE(PlainSave(), "<undecipherable>");             // the save, and
    EXPECT_NE(PlainSave("PlayerData.bak"), "<undecipherable>");  // its backup, under the new key
    log.Clear();
    EXPECT_EQ(Restart().Source(), SavedRecord::LoadSource::Save);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
}

TEST_F(SaveStore, SaveUnderAKeyTheGameNeverHadIsSetAside) {
    PlayerData::Instance().SaveData();
    // The record itself is well formed and properly enciphered. Only the key is wrong: "foreign1"
    // was never stored, so the game has no earlier key to try.
    Write("PlayerData", zk::DesCode::EncryptDES(R"({"SelectedLevel":4})", "foreign1").value() + "\n");
    // Without this the start could fall back to the backup instead of the default.
    fs::remove(File("PlayerData.bak"));
    engine::LogCapture log;
    PlayerData& p = Restart();
    EXPECT_EQ(p.Source(), SavedRecord::LoadSource::Default);
    EXPECT_TRUE(fs::exists(File("PlayerData.bad")));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("does not decipher"), std::string::npos) << log.Lines()[0];
}

TEST_F(SaveStore, ListsRewrittenInPlaceReadBackAndSaveAsWritten) {
    // A stored number where a list belongs is replaced by the list's text, not kept.
    WritePlainSave(R"({"DailyMission":{"CurNum":5},"ModelState":"101"})");
    PlayerData& p = PlayerData::Instance();
    // The cases run in order on one record with no restart between them, so each list overwrites
    // the text of the one before. A list without a value is stored as an empty text.
    const struct {
        PlayerData::IntList curNum;
        std::string stored;
    } cases[] = {
        {std::vector<int>{1, 2, 3}, "1|2|3"},
        {std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 12345}, "0|0|0|0|0|0|0|0|12345"},  // longer than before
        {std::vector<int>{7}, "7"},                                                  // shorter again
        {std::nullopt, ""},
    };
    for (const auto& c : cases) {
        p.SetDailyMissionCurNum(c.curNum);
        EXPECT_EQ(p.GetProperty("DailyMission", "CurNum"), engine::json::Value(c.stored)) << c.stored;
    }
    // The loop ended with no list, so a real one is set again to have something to read back after
    // the restart.
    p.SetDailyMissionCurNum(std::vector<int>{4, 5, 6});
    p.SetModelState(std::vector<int>{101, 201});  // a one-key list
    ASSERT_TRUE(p.SaveData());
    PlayerData& again = Restart();
    EXPECT_EQ(again.GetDailyMissionCurNum(), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(again.GetModelState(), (std::vector<int>{101, 201}));
}
