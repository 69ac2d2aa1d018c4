/*
 * Tests reading and writing small text files by name inside the data folder. The fixture points
 * the engine's global data folder at its own temporary directory before a test and clears the
 * setting afterwards, so no test sees another's files. Written files are also read back as raw
 * bytes, which shows the line ending exactly.
 */
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "foundation/FileTool.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using zk::FileTool;

namespace {

class FileToolTest : public ::testing::Test {
protected:
    void SetUp() override { engine::DataFolder::Set(dir.Path()); }
    void TearDown() override { engine::DataFolder::Clear(); }
    zk::test::TempDir dir;
};

}  // namespace

TEST_F(FileToolTest, RootPathIsTheDataFolderWithOneTrailingSlash) {
    EXPECT_EQ(FileTool::RootPath(), dir.Str() + "/");
    engine::DataFolder::Set(dir.Str() + "/");
    EXPECT_EQ(FileTool::RootPath(), dir.Str() + "/");
}

TEST_F(FileToolTest, WritesTextAndOneLineFeedWithoutBom) {
    EXPECT_FALSE(FileTool::IsFileExists("save"));
    ASSERT_TRUE(FileTool::createORwriteFile("save", "héllo"));
    EXPECT_TRUE(FileTool::IsFileExists("save"));
    EXPECT_EQ(engine::ReadWholeFile(dir.Path() / "save"), "héllo\n");
    ASSERT_TRUE(FileTool::createORwriteFile("save", "short"));  // replaces, no leftover tail
    EXPECT_EQ(engine::ReadWholeFile(dir.Path() / "save"), "short\n");
}

TEST_F(FileToolTest, ReadsTheFirstLineOrTheWholeText) {
    struct Case { std::string content, firstLine; };
    for (const auto& [content, firstLine] : {Case{"one\ntwo\n", "one"}, Case{"one\r\ntwo", "one"},
                                             Case{"only", "only"}, Case{"", ""}, Case{"\nsecond", ""}}) {
        // Binary mode stops the stream from translating line breaks, so the CR LF case reaches the
        // reader byte for byte. The temporary stream closes at the end of this statement, which
        // flushes the file before it is read.
        std::ofstream(dir.Path() / "f", std::ios::binary) << content;
        EXPECT_EQ(FileTool::ReadFile("f", true), firstLine) << content;
        EXPECT_EQ(FileTool::ReadFile("f", false), content) << content;
    }
}

TEST_F(FileToolTest, ErrorsAreLoggedAndGiveNothing) {
    engine::LogCapture log;
    EXPECT_EQ(FileTool::ReadFile("missing", true), std::nullopt);
    EXPECT_EQ(log.Lines().size(), 1u);
    log.Clear();
    EXPECT_FALSE(FileTool::createORwriteFile("no/such/folder", "x"));
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(FileToolTest, CrashDuringWriteKeepsTheOldFile) {
    ASSERT_TRUE(FileTool::createORwriteFile("save", "old content"));
    // Must come after the first write, since it strikes the next atomic one. The old text, line
    // feed included, has to survive it.
    engine::SimulateCrashInNextAtomicWrite(4);
    EXPECT_FALSE(FileTool::createORwriteFile("save", "new content"));
    EXPECT_EQ(FileTool::ReadFile("save", false), "old content\n");
}
