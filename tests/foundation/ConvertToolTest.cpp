/*
 * Checks the conversion between delimited text and typed lists, in both directions. Absence is
 * kept apart from emptiness by std::nullopt, which also reports a failed parse; the reason goes to
 * the caller's error string or, without one, to the log.
 */
#include "foundation/ConvertTool.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

using zk::ConvertTool;

TEST(ConvertTool, SplitsIntoTypedArrays) {
    EXPECT_EQ(ConvertTool::StringToAnyTypeArray<int>("1|2|3", '|'), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ConvertTool::StringToAnyTypeArray<int>("42", '|'), (std::vector<int>{42}));
    EXPECT_EQ(ConvertTool::StringToAnyTypeList<float>("0.5*-2*3.25", '*'),
              (std::vector<float>{0.5f, -2.0f, 3.25f}));
    // An empty piece is a valid string, so it is kept, while the same gap in a list of ints is an
    // error.
    EXPECT_EQ(ConvertTool::StringToAnyTypeArray<std::string>("a||b", '|'),
              (std::vector<std::string>{"a", "", "b"}));
}

TEST(ConvertTool, EmptyTextIsNoListNotAnEmptyOne) {
    EXPECT_EQ(ConvertTool::StringToAnyTypeArray<int>("", '|'), std::nullopt);
    EXPECT_EQ(ConvertTool::StringToAnyTypeList<std::string>("", '|'), std::nullopt);
}

TEST(ConvertTool, APieceThatIsNotANumberFailsTheWholeConversion) {
    // A number must use up its whole piece: 1.5 is not read as 1 with the rest dropped.
    for (const char* text : {"1||3", "1|", "|1", "1|x|3", "1.5|2"}) {
        std::string error;
        EXPECT_EQ(ConvertTool::StringToAnyTypeArray<int>(text, '|', &error), std::nullopt) << text;
        // The message quotes the whole input, not just the piece that failed.
        EXPECT_NE(error.find(text), std::string::npos) << error;
    }
    engine::LogCapture log;
    EXPECT_EQ(ConvertTool::StringToAnyTypeArray<float>("1|a", '|'), std::nullopt);
    EXPECT_EQ(log.Lines().size(), 1u) << "without an error slot the failure is logged";
}

TEST(ConvertTool, JoinsArraysBack) {
    EXPECT_EQ(ConvertTool::AnyTypeArrayToString(std::vector<int>{1, 2}, "|"), "1|2");
    EXPECT_EQ(ConvertTool::AnyTypeArrayToString(std::vector<int>{}, "|"), "");
    // No list gives no text, while the empty list above gives empty text. Reading that empty text
    // back yields nullopt, so an empty list does not survive a round trip.
    EXPECT_EQ(ConvertTool::AnyTypeArrayToString(std::optional<std::vector<int>>{}, "|"), std::nullopt);
    EXPECT_EQ(ConvertTool::AnyTypeListToString(std::vector<float>{1.0f, 0.1f, -2.5f}, "*"), "1*0.1*-2.5");
    EXPECT_EQ(ConvertTool::AnyTypeListToString(std::vector<std::string>{"a", "b"}, ", "), "a, b");
}

TEST(ConvertTool, RoundTripsThroughText) {
    // These values need more care than six significant digits: 123456.78f would come back as
    // 123457.
    const std::vector<float> values{0.1f, 1e-7f, 123456.78f, -0.0f};
    auto text = ConvertTool::AnyTypeArrayToString(values, "|");
    EXPECT_EQ(ConvertTool::StringToAnyTypeArray<float>(text, '|'), values) << text;
}

TEST(ConvertTool, AddItemLeavesTheInputAlone) {
    const std::optional<std::vector<int>> original = std::vector<int>{1, 2};
    EXPECT_EQ(ConvertTool::AnyTypeArrayAddItem(original, 3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(original, (std::vector<int>{1, 2}));
    // Adding to an absent list starts a new one.
    EXPECT_EQ(ConvertTool::AnyTypeArrayAddItem(std::optional<std::vector<int>>{}, 9),
              (std::vector<int>{9}));
}

}  // namespace
