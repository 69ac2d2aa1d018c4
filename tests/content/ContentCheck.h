#pragma once
// Shared pieces of the content check: the shipped assets as resource root, and a list of problems
// each naming table, row and column, reported together so one run shows every broken reference.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "tests/support/game/CleanWorld.h"

namespace zk::content {

class ShippedContent : public ::testing::Test {
protected:
    void SetUp() override { engine::Resources::SetRoot(ZK_SOURCE_ASSETS); }
    void TearDown() override { engine::Resources::ResetRoot(); }

    void Problem(const std::string& table, const std::string& row, const std::string& column,
                 const std::string& what) {
        problems_.push_back(table + " row " + row + ", column " + column + ": " + what);
    }
    void Problem(const std::string& table, int row, const std::string& column, const std::string& what) {
        Problem(table, std::to_string(row), column, what);
    }
    void Problem(const std::string& line) { problems_.push_back(line); }
    // Fails the test with every problem found, one per line.
    void ExpectNoProblems() {
        std::string all;
        for (const std::string& p : problems_) all += "\n  " + p;
        EXPECT_TRUE(problems_.empty()) << problems_.size() << " content problems:" << all;
        problems_.clear();
    }

private:
    test::CleanWorld world_;
    std::vector<std::string> problems_;
};

// Rows 1 .. n of a table whose ids run without gaps; the check relies on it for levels.
inline std::vector<int> Ids(int count) {
    std::vector<int> ids;
    for (int i = 1; i <= count; ++i) ids.push_back(i);
    return ids;
}

}  // namespace zk::content
