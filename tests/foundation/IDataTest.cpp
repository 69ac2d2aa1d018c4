/*
 * Tests the CSV table behind the game's data files, from parsing text to loading it as a shared
 * singleton. The first tests feed literals to InitDataFromText and look cells up by column name
 * and row id. The FixtureRoot tests write real files under a temporary resource root, then load
 * them through InitData or through TableSingleton, whose retries and fault logging they follow.
 * Log lines are counted throughout, because a missing cell or a broken table is reported there as
 * well as in the return value.
 */
#include "foundation/IData.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "foundation/TableSingleton.h"
#include "tests/support/TempDir.h"
#include "tests/support/game/CleanWorld.h"

namespace {

// A failed load marks the test as failed but still returns the table, because gtest's ASSERT
// macros cannot be used in a function that returns a value.
zk::IData Parse(std::string_view text) {
    zk::IData table;
    EXPECT_TRUE(table.InitDataFromText("Data/Fixture", text));
    return table;
}

TEST(IData, RowCountDoesNotDependOnHowTheLastLineEnds) {
    struct Case { const char* name; const char* text; };
    for (auto [name, text] : {Case{"CR LF", "Id,A\r\n1,x\r\n2,y\r\n"}, Case{"bare CR", "Id,A\r1,x\r2,y\r"},
                              Case{"no final break", "Id,A\r\n1,x\r\n2,y"},
                              Case{"LF only", "Id,A\n1,x\n2,y\n"}}) {
        zk::IData table = Parse(text);
        EXPECT_EQ(table.GetDataRow(), 2) << name;
        EXPECT_EQ(table.GetProperty("A", 2), "y") << name;
    }
}

TEST(IData, IdIsTrimmedButValuesAreNot) {
    // The space before 7 and the tab before 8 belong to the id cells and must not be part of the
    // key. The spaces around left and right are data and stay.
    zk::IData table = Parse("Id,A,B\r\n 7,  left ,right \r\n\t8,x,y");
    EXPECT_EQ(table.GetProperty("A", 7), "  left ");
    EXPECT_EQ(table.GetProperty("B", "7"), "right ");
    EXPECT_EQ(table.GetProperty("A", 8), "x");
}

TEST(IData, IdAfterLineFeedIsFound) {
    // Under CR-only splitting the LF of CR LF would sit at the front of the id.
    zk::IData table = Parse("Id,A\r\n7,seven");
    EXPECT_EQ(table.GetProperty("A", 7), "seven");
    EXPECT_TRUE(table.HasProperty("A", "7"));
}

TEST(IData, BlankLinesInsideAreSkippedAndLaterRowsRead) {
    zk::IData table = Parse("Id,A\r\n1,x\r\n\r\n   \r\n2,y\r\n");
    EXPECT_EQ(table.GetDataRow(), 2);
    EXPECT_EQ(table.GetProperty("A", 2), "y");
}

TEST(IData, ExtraCellsAreIgnoredAndEmptyCellsKept) {
    zk::IData table = Parse("Id,A,B\r1,,b,extra,more");
    EXPECT_TRUE(table.HasProperty("A", "1"));
    EXPECT_EQ(table.GetProperty("A", 1), "");
    EXPECT_EQ(table.GetProperty("B", 1), "b");
    // The header names two value columns, so the last two cells have no column. They must not end
    // up under an empty name.
    EXPECT_FALSE(table.HasProperty("", "1"));
}

TEST(IData, MissingCellLogsTheGivenLineOncePerCall) {
    zk::IData table = Parse("Id,A\r1,x");
    engine::LogCapture log;
    EXPECT_EQ(table.GetProperty("Nope", 1), "");
    EXPECT_EQ(table.GetProperty("Nope", 1), "");
    EXPECT_EQ(table.GetProperty("A", 99), "");
    // Asking for the same missing cell twice logs twice: lookups do not remember what they have
    // already reported.
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_NE(log.Lines()[0].find("<color=yellow>This File : Data/Fixture key : 1 and Nope is "
                                  "missing! Please Check Data File.</color>"),
              std::string::npos)
        << log.Lines()[0];
    EXPECT_TRUE(log.Contains("key : 99 and A is missing"));
}

TEST(IData, MalformedTextFailsWithOneLineNamingTableAndLine) {
    struct Case { const char* name; const char* text; const char* where; };
    for (auto [name, text, where] :
         {Case{"short row", "Id,A,B\r\n1,x,y\r\n2,x\r\n", "line 3"},
          Case{"duplicate id", "Id,A\r\n1,x\r\n2,y\r\n 1,z\r\n", "line 4"},
          Case{"duplicate column", "Id,A,A\r\n1,x,y\r\n", "line 2"}}) {
        engine::LogCapture log;
        zk::IData table;
        EXPECT_FALSE(table.InitDataFromText("Data/Broken", text)) << name;
        EXPECT_FALSE(table.IsLoaded()) << name;
        EXPECT_EQ(table.GetDataRow(), 0) << name;
        ASSERT_EQ(log.Lines().size(), 1u) << name;
        EXPECT_TRUE(log.Contains("Data/Broken")) << name;
        EXPECT_TRUE(log.Contains(where)) << name << ": " << log.Lines()[0];
        // Row 1 is well formed in the first two cases, yet it must not stay readable after a later
        // row fails.
        EXPECT_FALSE(table.HasProperty("A", "1")) << name << " kept part of a broken table";
    }
}

TEST(IData, TypedReadsLogOnlyOnceForAMissingCell) {
    zk::IData table = Parse("Id,N,F,B,E\r1,12,2.5,True,\r2,x,1,5,");
    EXPECT_EQ(table.ReadInt("N", 1), 12);
    EXPECT_EQ(table.ReadFloat("F", 1), 2.5f);
    EXPECT_EQ(table.ReadBool("B", 1), true);

    engine::LogCapture log;
    EXPECT_EQ(table.ReadInt("N", 2), std::nullopt);
    // The cell holds 5, which is a number but not a bool, so the read gives nothing instead of
    // true.
    EXPECT_EQ(table.ReadBool("B", 2), std::nullopt);
    EXPECT_EQ(table.ReadInt("E", 1), std::nullopt);   // present but empty
    EXPECT_EQ(table.ReadFloat("Gone", 1), std::nullopt);
    // One line for each failed read: a bad number, a bad bool, an empty cell and an absent column.
    // The absent column is reported by the lookup alone, without a second complaint about its
    // type.
    ASSERT_EQ(log.Lines().size(), 4u);
    EXPECT_TRUE(log.Contains("row 2, column N: \"x\""));
    EXPECT_TRUE(log.Contains("row 1, column E: \"\""));
    EXPECT_EQ(log.Count("Gone is missing"), 1);
}

// Gives each test an empty resource folder. TearDown runs before the members are destroyed, so the
// resource root is reset before the temporary directory goes.
class FixtureRoot : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(dir_.Path());
        std::filesystem::create_directories(dir_.Path() / "Data");
    }
    void TearDown() override { engine::Resources::ResetRoot(); }
    void Write(const char* name, const char* text) {
        std::ofstream(dir_.Path() / "Data" / name, std::ios::binary) << text;
    }
    zk::test::CleanWorld world_;
    zk::test::TempDir dir_;
};

TEST_F(FixtureRoot, InitDataReadsTheResource) {
    Write("Small.csv", "Id,A\r\n1,x\r\n");
    zk::IData table;
    EXPECT_TRUE(table.InitData("Data/Small"));
    EXPECT_EQ(table.GetFileName(), "Data/Small");
    EXPECT_EQ(table.GetProperty("A", 1), "x");
}

TEST_F(FixtureRoot, MissingResourceFailsWithOneLine) {
    engine::LogCapture log;
    zk::IData table;
    EXPECT_FALSE(table.InitData("Data/Absent"));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Data/Absent"));
}

// Loading in the constructor makes each attempt to build the singleton an attempt to read the
// file.
struct RetryTable : zk::IData, zk::TableSingleton<RetryTable> {
    RetryTable() { InitData("Data/Retry"); }
};

TEST_F(FixtureRoot, BrokenTableStaysAbsentAndTheNextAccessTriesAgain) {
    Write("Retry.csv", "Id,A\r\n1,x\r\n1,y\r\n");
    {
        engine::LogCapture log;
        EXPECT_EQ(RetryTable::TryInstance(), nullptr);
        // TryInstance reports a broken table as null, while Instance still hands out an unloaded
        // table, so callers can look cells up without a null check and get empty text.
        RetryTable& standIn = RetryTable::Instance();
        EXPECT_FALSE(standIn.IsLoaded());
        EXPECT_EQ(standIn.GetProperty("A", 1), "");
        EXPECT_TRUE(log.Contains("Data/Retry key : 1 and A is missing"));
    }
    Write("Retry.csv", "Id,A\r\n1,x\r\n");
    ASSERT_NE(RetryTable::TryInstance(), nullptr);
    EXPECT_TRUE(RetryTable::IsTableLoaded());
    EXPECT_EQ(RetryTable::Instance().GetProperty("A", 1), "x");

    // Once loaded it is not read again.
    Write("Retry.csv", "Id,A\r\n1,changed\r\n");
    EXPECT_EQ(RetryTable::Instance().GetProperty("A", 1), "x");
}

// A type of its own keeps its instance and its remembered fault apart from those of RetryTable.
struct QuietRetryTable : zk::IData, zk::TableSingleton<QuietRetryTable> {
    QuietRetryTable() { InitData("Data/Quiet"); }
};

// A broken table is tried again at every use, which for some tables is every frame: its fault is
// written once, and again only when it changes.
TEST_F(FixtureRoot, ATableThatKeepsFailingTheSameWayLogsItsFaultOnce) {
    // This capture spans the whole test, so the counts below add up: the duplicate fault is
    // expected once, then twice, then three times.
    engine::LogCapture log;
    auto tries = [] {
        for (int i = 0; i < 5; ++i) EXPECT_EQ(QuietRetryTable::TryInstance(), nullptr);
    };
    tries();  // missing
    EXPECT_EQ(log.Count("Resource not found: Data/Quiet"), 1);

    Write("Quiet.csv", "Id,A\r\n1,x\r\n1,y\r\n");
    tries();
    EXPECT_EQ(log.Count("duplicate entry for column A and row 1"), 1);

    Write("Quiet.csv", "Id,A,B\r\n1,x\r\n");
    tries();
    EXPECT_EQ(log.Count("row 1 has 2 cells, the header has 3"), 1);

    // Back to the first fault: that is news again after the other one.
    Write("Quiet.csv", "Id,A\r\n1,x\r\n1,y\r\n");
    tries();
    EXPECT_EQ(log.Count("duplicate entry for column A and row 1"), 2);

    // The stand-in's own lookups still say what they miss.
    EXPECT_EQ(QuietRetryTable::Instance().GetProperty("A", 1), "");
    EXPECT_TRUE(log.Contains("Data/Quiet key : 1 and A is missing"));

    // Mended, it loads; broken again in a fresh world, it is reported afresh.
    Write("Quiet.csv", "Id,A\r\n1,x\r\n");
    ASSERT_NE(QuietRetryTable::TryInstance(), nullptr);
    // Drops the loaded table. Without this the good instance would keep being returned and the
    // broken file would not be read at all.
    zk::SingletonRegistry::ResetAll();
    Write("Quiet.csv", "Id,A\r\n1,x\r\n1,y\r\n");
    tries();
    EXPECT_EQ(log.Count("duplicate entry for column A and row 1"), 3);
}

}  // namespace
