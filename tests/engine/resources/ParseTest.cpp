/*
 * Checks the text-to-value parsers with tables of input and expected result, where an empty
 * optional means the text was refused. Surrounding white space is accepted, but the rest must be a
 * value in full: "12abc" is refused, not read as 12.
 */
#include "engine/resources/Parse.h"

#include <gtest/gtest.h>

namespace {

TEST(Parse, Integers) {
    struct Case { const char* text; std::optional<int> value; };
    // 2147483647 is the largest 32-bit int; one more must be refused, not wrapped to a negative
    // number.
    for (auto [text, value] : {Case{"7", 7}, Case{" 7 ", 7}, Case{"\n7", 7}, Case{"-12", -12},
                               Case{"+3", 3}, Case{"2147483647", 2147483647},
                               Case{"2147483648", std::nullopt}, Case{"", std::nullopt},
                               Case{"1.5", std::nullopt}, Case{"12abc", std::nullopt},
                               Case{"+-1", std::nullopt}, Case{"0x10", std::nullopt}}) {
        EXPECT_EQ(engine::ParseInt(text), value) << '"' << text << '"';
    }
}

TEST(Parse, FloatsAreCultureIndependent) {
    struct Case { const char* text; std::optional<float> value; };
    // A comma is refused under any locale. "1e99" is well formed but beyond the float range of
    // about 3.4e38, so it gives nothing, like "inf" and "nan".
    for (auto [text, value] : {Case{"1.5", 1.5f}, Case{" 0.25", 0.25f}, Case{"-3", -3.0f},
                               Case{".5", 0.5f}, Case{"+2.0", 2.0f}, Case{"1e2", 100.0f},
                               Case{"1,5", std::nullopt}, Case{"", std::nullopt},
                               Case{"abc", std::nullopt}, Case{"inf", std::nullopt},
                               Case{"nan", std::nullopt}, Case{"1e99", std::nullopt}}) {
        EXPECT_EQ(engine::ParseFloat(text), value) << '"' << text << '"';
    }
}

TEST(Parse, Booleans) {
    struct Case { const char* text; std::optional<bool> value; };
    // Case is ignored, but numbers and other words for yes are not booleans.
    for (auto [text, value] : {Case{"True", true}, Case{"true", true}, Case{"FALSE", false},
                               Case{" False\r", false}, Case{"1", std::nullopt},
                               Case{"yes", std::nullopt}, Case{"", std::nullopt}}) {
        EXPECT_EQ(engine::ParseBool(text), value) << '"' << text << '"';
    }
}

}  // namespace
