#pragma once
// A fresh data folder, settings and record singletons for each player-record test.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DeviceId.h"
#include "engine/storage/Settings.h"
#include "foundation/DesCode.h"
#include "foundation/SingletonBase.h"
#include "player/PlayerData.h"
#include "tests/support/TempDir.h"

namespace zk::test {

class PlayerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::DataFolder::Set(dir.Path());
        std::ofstream(dir.Path() / "machine-id") << "00112233445566778899aabbccddeeff\n";
        engine::DeviceId::SetMachineIdFile(dir.Path() / "machine-id");
        engine::Settings::ReloadInstance();
        SingletonRegistry::ResetAll();
        PlayerData::Achievements() = {};
    }
    void TearDown() override {
        SingletonRegistry::ResetAll();
        PlayerData::Achievements() = {};
        engine::Settings::ReloadInstance();
        engine::DeviceId::ResetMachineIdFile();
        engine::DataFolder::Clear();
    }

    // A new process: the record is read from disk again.
    PlayerData& Restart() {
        SingletonRegistry::ResetAll();
        engine::Settings::ReloadInstance();
        return PlayerData::Instance();
    }

    std::filesystem::path File(const std::string& name) const { return dir.Path() / name; }
    std::string Read(const std::string& name) const {
        return engine::ReadWholeFile(File(name)).value_or("<missing>");
    }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(File(name), std::ios::binary) << text;
    }
    // The save file's record as plain JSON text.
    std::string PlainSave(const std::string& name = "PlayerData") const {
        std::string line = Read(name);
        line = line.substr(0, line.find('\n'));
        return DesCode::DecryptDES(line, DesCode::PassWord()).value_or("<undecipherable>");
    }
    // Writes a save as the game would, from plain JSON text.
    void WritePlainSave(const std::string& json, const std::string& name = "PlayerData") const {
        Write(name, DesCode::EncryptDES(json, DesCode::PassWord()).value() + "\n");
    }

    TempDir dir;
};

}  // namespace zk::test
