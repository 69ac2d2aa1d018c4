/*
 * Tests the JSON table: lookups by one or two keys, adding and changing entries, and refusing bad
 * text. Most tests fill the table from a literal, and the last reads a file below a temporary
 * resource root. A lookup returns a pointer that is null when the key is absent, with a line in
 * the log.
 */
#include "foundation/IJsonData.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "tests/support/TempDir.h"

namespace {

// Holds an object, a text and an array, so a second key can be tried both where inner keys exist
// and where they cannot.
constexpr const char* kWheel = R"({"Timing":{"SpinTime":3.5,"Turns":6},"Title":"Wheel","Prizes":[1,2]})";

TEST(IJsonData, ReadsOneAndTwoKeys) {
    zk::IJsonData table;
    ASSERT_TRUE(table.InitDataFromText("Wheel", kWheel));
    EXPECT_EQ(*table.GetProperty("Title"), "Wheel");
    EXPECT_EQ(table.GetProperty("Timing", "Turns")->get<int>(), 6);
    EXPECT_EQ(table.GetProperty("Timing", "SpinTime")->get<float>(), 3.5f);
}

TEST(IJsonData, AbsentKeysAreErrorsForTheCaller) {
    zk::IJsonData table;
    ASSERT_TRUE(table.InitDataFromText("Wheel", kWheel));
    engine::LogCapture log;
    EXPECT_EQ(table.GetProperty("Nope"), nullptr);
    EXPECT_EQ(table.GetProperty("Timing", "Nope"), nullptr);
    EXPECT_EQ(table.GetProperty("Title", "Inner"), nullptr) << "a text has no inner keys";
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_TRUE(log.Contains("Data/Wheel"));
}

TEST(IJsonData, GetOrAddAddsAnEmptyTextOnce) {
    zk::IJsonData table;
    ASSERT_TRUE(table.InitDataFromText("Wheel", kWheel));
    const engine::json::Value* added = table.GetOrAddProperty("Timing", "Delay");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(*added, "");
    EXPECT_EQ(*table.GetProperty("Timing", "Delay"), "");
    engine::LogCapture log;
    // An absent inner key is added under an outer key that exists, but an absent outer key is not
    // created. The capture starts just before this call, so the one line belongs to it.
    EXPECT_EQ(table.GetOrAddProperty("Missing", "Delay"), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(IJsonData, SetPropertyChangesMemoryOnly) {
    zk::IJsonData table;
    ASSERT_TRUE(table.InitDataFromText("Wheel", kWheel));
    table.SetProperty("Title", "Prize wheel");
    table.SetProperty("Timing", "Turns", 9);
    EXPECT_EQ(*table.GetProperty("Title"), "Prize wheel");
    EXPECT_EQ(*table.GetProperty("Timing", "Turns"), 9);
    engine::LogCapture log;
    // Title holds a text, so it cannot take an inner key. The call must log and leave the text as
    // it was.
    table.SetProperty("Title", "Inner", 1);
    EXPECT_EQ(*table.GetProperty("Title"), "Prize wheel");
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(IJsonData, TextThatIsNotOneObjectFailsTheLoad) {
    // An array, an object cut short, a bare text and empty input: valid JSON is not enough, the
    // top level has to be an object.
    for (const char* text : {"[1,2]", "{\"a\":", "\"text\"", ""}) {
        engine::LogCapture log;
        zk::IJsonData table;
        EXPECT_FALSE(table.InitDataFromText("Bad", text)) << text;
        EXPECT_FALSE(table.IsLoaded());
        ASSERT_EQ(log.Lines().size(), 1u) << text;
        EXPECT_TRUE(log.Contains("Data/Bad")) << log.Lines()[0];
    }
}

TEST(IJsonData, InitDataReadsUnderData) {
    zk::test::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "Data");
    std::ofstream(dir.Path() / "Data/Wheel.json") << kWheel;
    engine::Resources::SetRoot(dir.Path());
    zk::IJsonData table;
    EXPECT_TRUE(table.InitData("Wheel"));
    EXPECT_EQ(table.GetDataFileName(), "Wheel");
    EXPECT_EQ(*table.GetProperty("Title"), "Wheel");
    engine::LogCapture log;
    zk::IJsonData missing;
    EXPECT_FALSE(missing.InitData("Absent"));
    EXPECT_EQ(log.Lines().size(), 1u);
    // The root is process-wide and no fixture resets it here. The checks above are EXPECTs, so
    // this line is reached even when one fails; an ASSERT would return before it.
    engine::Resources::ResetRoot();
}

}  // namespace
