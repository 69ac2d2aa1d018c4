#pragma once
// A clean world and a fixed device for each player-record test.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/DeviceId.h"
#include "foundation/DesCode.h"
#include "player/PlayerData.h"
#include "tests/support/game/CleanWorld.h"

namespace zk::test {

class PlayerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(File("machine-id")) << "00112233445566778899aabbccddeeff\n";
        engine::DeviceId::SetMachineIdFile(File("machine-id"));
    }
    void TearDown() override { engine::DeviceId::ResetMachineIdFile(); }

    // A new process: the record is read from disk again.
    PlayerData& Restart() {
        world.Restart();
        return PlayerData::Instance();
    }

    std::filesystem::path File(const std::string& name) const { return world.DataDir() / name; }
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

    CleanWorld world;
};

}  // namespace zk::test
