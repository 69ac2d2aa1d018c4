#pragma once
// Points the resource root at a fresh folder for one test, writes small tables there, and drops
// every loaded table afterwards so the next test reads its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/Resources.h"
#include "foundation/SingletonBase.h"
#include "tests/support/TempDir.h"

namespace zk::test {

class TableFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SingletonRegistry::ResetAll();
        std::filesystem::create_directories(dir_.Path() / "Data");
        engine::Resources::SetRoot(dir_.Path());
    }
    void TearDown() override {
        SingletonRegistry::ResetAll();
        engine::Resources::ResetRoot();
    }
    // Writes assets/Data/<name>.csv; rows are joined with CR LF as the shipped tables are.
    void WriteTable(const std::string& name, std::initializer_list<std::string> lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        std::ofstream(dir_.Path() / "Data" / (name + ".csv"), std::ios::binary) << text;
    }
    TempDir dir_;
};

}  // namespace zk::test
