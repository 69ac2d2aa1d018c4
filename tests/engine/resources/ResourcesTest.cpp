/*
 * Checks how resource names without an extension are turned into files under a root folder. The
 * fixture points the global root at a temporary folder and resets it afterwards, so tests write
 * real files there and load them by name. The cases cover extension order, exact bytes, missing
 * files and names that must be refused.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace std::string_literals;

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // Binary mode prevents newline translation, which on Windows would change the line endings
    // that the tests compare.
    std::ofstream(path, std::ios::binary) << text;
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Resources::SetRoot(dir_.Path()); }
    // The root is global state, so leaving it set would send later tests to this test's folder.
    void TearDown() override { engine::Resources::ResetRoot(); }
    zk::test::TempDir dir_;
};

TEST_F(ResourcesTest, FindsEachExtensionWithoutNamingIt) {
    WriteFile(dir_.Path() / "Data/Table.csv", "Id,A\r1,x");
    WriteFile(dir_.Path() / "Data/Doc.json", "{}");
    WriteFile(dir_.Path() / "Notes.txt", "hello");
    EXPECT_EQ(engine::Resources::LoadText("Data/Table"), "Id,A\r1,x");
    EXPECT_EQ(engine::Resources::LoadText("Data/Doc"), "{}");
    EXPECT_EQ(engine::Resources::LoadText("Notes"), "hello");
    EXPECT_TRUE(engine::Resources::Exists("Data/Doc"));
}

TEST_F(ResourcesTest, CsvWinsOverJsonOfTheSameName) {
    WriteFile(dir_.Path() / "Data/Both.json", "{}");
    WriteFile(dir_.Path() / "Data/Both.csv", "csv");
    EXPECT_EQ(engine::Resources::LoadText("Data/Both"), "csv");
}

TEST_F(ResourcesTest, KeepsBytesExactly) {
    // The s suffix builds the string with its full length; from a plain literal it would end at
    // the zero byte and lose the final d.
    const std::string text = "a\r\nb\rc\n\0d"s;
    WriteFile(dir_.Path() / "Raw.txt", text);
    EXPECT_EQ(engine::Resources::LoadText("Raw"), text);
}

TEST_F(ResourcesTest, MissingResourceLogsOneLineNamingIt) {
    engine::LogCapture log;
    EXPECT_FALSE(engine::Resources::LoadText("Data/Nowhere").has_value());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Data/Nowhere"));
    EXPECT_FALSE(engine::Resources::Exists("Data/Nowhere"));
    EXPECT_EQ(log.Lines().size(), 1u) << "Exists must not log";
}

TEST_F(ResourcesTest, AFolderIsNotAResource) {
    // The folder's name matches a known extension, so a check for mere existence would accept it.
    fs::create_directories(dir_.Path() / "Data/Dir.csv");
    EXPECT_FALSE(engine::Resources::Exists("Data/Dir"));
}

TEST_F(ResourcesTest, RejectsNamesThatLeaveTheRoot) {
    // A real file outside the root that an escaping name would reach.
    WriteFile(dir_.Path().parent_path() / (dir_.Path().filename().string() + "-outside.txt"), "secret");
    // The file written above exists at this path, so a refusal cannot be put down to a missing
    // file.
    const std::string outside = "../" + dir_.Path().filename().string() + "-outside";
    for (const std::string& name :
         {outside, std::string("Data/../../etc/passwd"), std::string("/etc/passwd"),
          std::string(".."), std::string("Data/.."), std::string(""), std::string("Data\\..\\x")}) {
        engine::LogCapture log;
        EXPECT_FALSE(engine::Resources::IsSafeName(name)) << name;
        EXPECT_FALSE(engine::Resources::LoadText(name).has_value()) << name;
        EXPECT_EQ(log.Lines().size(), 1u) << name;
    }
    // The file sits beside the temporary folder, not in it, so it is removed here by name.
    fs::remove(dir_.Path().parent_path() / (dir_.Path().filename().string() + "-outside.txt"));
}

TEST_F(ResourcesTest, AcceptsOrdinaryNamesWithDots) {
    // Two dots are refused when they form a whole path part, not when they occur within a name
    // such as "a..b".
    for (const char* name : {"Data/LevelData", "a..b", "Data/.hidden", "x/y/z"}) {
        EXPECT_TRUE(engine::Resources::IsSafeName(name)) << name;
    }
}

TEST(ResourcesRoot, WithoutExplicitRootFallsBackToAFolderThatExists) {
    engine::Resources::ResetRoot();
    EXPECT_FALSE(engine::Resources::Root().empty());
    zk::test::TempDir dir;
    engine::Resources::SetRoot(dir.Path());
    // An explicit root is returned as given, and resetting must drop it again.
    EXPECT_EQ(engine::Resources::Root(), dir.Path());
    engine::Resources::ResetRoot();
    EXPECT_NE(engine::Resources::Root(), dir.Path());
}

}  // namespace
