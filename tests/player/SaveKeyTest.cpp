/*
 * Checks that a save stays readable when its key gets into trouble: a stored key that DES cannot
 * use, a damaged settings file, a replaced key and a deleted one. The tests write a save through
 * PlayerData, change the settings or key files, then call Restart and look at where the record
 * came from, which key is in use and what was logged. The key is kept in the settings under
 * DesCode::kPasswordKey and also in SaveKey and SaveKey.bak, so it is lost only when none of the
 * three holds it.
 */
#include "engine/core/Log.h"
#include "engine/storage/DeviceId.h"
#include "engine/storage/Settings.h"
#include "player/PlayerData.h"
#include "tests/player/PlayerFixture.h"

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;
using zk::DesCode;
using zk::PlayerData;
using zk::SavedRecord;

namespace {

class SaveKey : public zk::test::PlayerFixture {
protected:
    // DES takes a key of 8 bytes, hence the first 8 characters of the device id.
    std::string DeviceKey() const { return engine::DeviceId::Get().substr(0, 8); }
    // A save at level 6 with its backup, under whatever key the game chose.
    void SaveAtLevelSix() {
        // Saving twice puts level 5 in the backup and level 6 in the save, so the level read later
        // tells which of the two was loaded.
        PlayerData& p = PlayerData::Instance();
        p.SetSelectedLevel(5);
        p.SaveData();
        p.SetSelectedLevel(6);
        p.SaveData();
    }
};

}  // namespace

TEST_F(SaveKey, AStoredKeyThatCannotEncipherIsReplacedAndSavingGoesOn) {
    // 8 characters of 2 bytes each are 16 bytes: not the 8 DES takes.
    for (const char* bad : {"short", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"}) {
        SCOPED_TRACE(bad);
        // The second bad key must not meet the save or key files of the first round.
        for (const auto& entry : fs::directory_iterator(world.DataDir()))
            if (entry.path().filename() != "machine-id") fs::remove(entry.path());
        // Eight bytes, so this key works. It is replaced below and must still open the save
        // written under it.
        engine::Settings::Instance().SetString(DesCode::kPasswordKey, "earlier1");
        Restart();
        SaveAtLevelSix();  // under a key that is neither the bad one nor the device key
        engine::Settings::Instance().SetString(DesCode::kPasswordKey, bad);
        engine::LogCapture log;
        PlayerData& p = Restart();
        EXPECT_EQ(p.Source(), SavedRecord::LoadSource::Save);
        EXPECT_EQ(p.GetSelectedLevel(), 6);
        EXPECT_EQ(log.Count("cannot encipher"), 1);
        EXPECT_EQ(DesCode::PassWord(), DeviceKey());
        // The replacement has to reach the settings too, or the next start would find the bad key
        // again.
        EXPECT_EQ(engine::Settings::Instance().GetString(DesCode::kPasswordKey), DeviceKey());
        p.SetSelectedLevel(7);
        EXPECT_TRUE(p.SaveData());
        EXPECT_EQ(log.Count("not saved"), 0);
        log.Clear();
        EXPECT_EQ(Restart().GetSelectedLevel(), 7);
        EXPECT_EQ(log.Count("cannot encipher"), 0);
    }
}

TEST_F(SaveKey, TheKeySurvivesADamagedSettingsFile) {
    // No machine id: the key is random and kept only by the game itself.
    engine::DeviceId::SetMachineIdFile(File("no-such-machine-id"));
    engine::Settings::ReloadInstance();
    // Leaves the settings file as the only place where the key's text may still be found.
    const auto keyFiles = [&] {
        fs::remove(File("SaveKey"));
        fs::remove(File("SaveKey.bak"));
    };
    struct Case {
        const char* what;
        bool keyInDamagedSettings;  // the damaged file still holds the key's text
        std::function<void()> damage;
        SavedRecord::LoadSource source;
    };
    // Each case starts from fresh files, so damage does not add up: the third spoils SaveKey.bak
    // while SaveKey stays whole.
    const Case cases[] = {
        {"settings damaged", false, [] {}, SavedRecord::LoadSource::Save},
        {"and the key file", false, [&] { Write("SaveKey", "{bad"); }, SavedRecord::LoadSource::Save},
        {"and its backup", false, [&] { Write("SaveKey.bak", ""); }, SavedRecord::LoadSource::Save},
        {"and both, but the damaged settings name it", true, keyFiles, SavedRecord::LoadSource::Save},
        {"and everything that knew it", false, keyFiles, SavedRecord::LoadSource::Default},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : fs::directory_iterator(world.DataDir())) fs::remove(entry.path());
        Restart();
        SaveAtLevelSix();
        const std::string settings = Read("settings.json");
        // Without the key in the settings, the case that recovers it from the damaged text would
        // prove nothing.
        ASSERT_NE(settings.find(DesCode::kPasswordKey), std::string::npos);
        // Cutting one character keeps the key's text in the file; the other text is an unfinished
        // object with no key in it.
        Write("settings.json", c.keyInDamagedSettings ? settings.substr(0, settings.size() - 1) : "{\"KeyString\":");
        c.damage();
        PlayerData& p = Restart();
        EXPECT_EQ(p.Source(), c.source);
        if (c.source == SavedRecord::LoadSource::Save) {
            EXPECT_EQ(p.GetSelectedLevel(), 6);
            EXPECT_EQ(Restart().Source(), SavedRecord::LoadSource::Save);  // and the next start too
        } else {
            EXPECT_TRUE(fs::exists(File("PlayerData.bad")));  // nothing is thrown away
        }
    }
}

TEST_F(SaveKey, TheKeyFileHoldsTheStoredKeyFirstThenTheOnesItReplaced) {
    // Asking for the key first makes sure there is one for "second22" to replace.
    const std::string first = DesCode::PassWord();
    engine::Settings::Instance().SetString(DesCode::kPasswordKey, "second22");
    EXPECT_EQ(DesCode::PassWord(), "second22");
    const std::vector<std::string> expected{"second22", first};
    for (const char* file : {"SaveKey", "SaveKey.bak"}) {
        auto doc = engine::json::Parse(Read(file));
        ASSERT_TRUE(doc) << file;
        EXPECT_EQ((*doc)["Keys"].get<std::vector<std::string>>(), expected) << file;
    }
    const auto known = DesCode::KnownPassWords();
    // More keys may follow, so only the order of the first two is fixed: current, then replaced.
    ASSERT_GE(known.size(), 2u);
    EXPECT_EQ(known[0], "second22");
    EXPECT_EQ(known[1], first);
}

TEST_F(SaveKey, AMissingStoredKeyComesBackFromTheKeyFileWithOneLine) {
    engine::Settings::Instance().SetString(DesCode::kPasswordKey, "kept1234");
    // Saved under "kept1234", so loading it after the key is deleted needs that same key back.
    SaveAtLevelSix();
    engine::Settings::Instance().DeleteKey(DesCode::kPasswordKey);
    engine::LogCapture log;
    PlayerData& p = Restart();
    EXPECT_EQ(p.Source(), SavedRecord::LoadSource::Save);
    EXPECT_EQ(DesCode::PassWord(), "kept1234");
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count("restored from SaveKey"), 1);
}
