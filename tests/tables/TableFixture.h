#pragma once
// A clean world whose resource root is a fresh folder for one test: small tables are written there,
// and every loaded table is dropped afterwards so the next test reads its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/Resources.h"
#include "tests/support/TempDir.h"
#include "tests/support/game/CleanWorld.h"

namespace zk::test {

class TableFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_.Path() / "Data");
        engine::Resources::SetRoot(dir_.Path());
    }
    void TearDown() override { engine::Resources::ResetRoot(); }
    // Tables written after a first read are read again.
    void DropLoadedTables() { world_.Restart(); }
    // Writes assets/Data/<name>.csv; rows are joined with CR LF as the shipped tables are.
    void WriteTable(const std::string& name, std::initializer_list<std::string> lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        std::ofstream(dir_.Path() / "Data" / (name + ".csv"), std::ios::binary) << text;
    }
    CleanWorld world_;
    TempDir dir_;
};

}  // namespace zk::test
