#include "engine/ui/TextMeasure.h"

#include <gtest/gtest.h>

#include "engine/ui/UILabel.h"
#include "engine/core/Runtime.h"

using engine::WrapText;
using Lines = std::vector<std::string>;

TEST(TextMeasure, DecodesUtf8AndReplacesEachBadByte) {
    struct Case {
        std::string in;
        std::u32string out;
    };
    const Case cases[] = {
        {"abc", U"abc"},
        {"\xC3\xA9", U"\u00E9"},                 // two bytes
        {"\xE4\xB8\xAD\xE6\x96\x87", U"\u4E2D\u6587"},  // three bytes each
        {"\xF0\x9F\x98\x80", U"\U0001F600"},     // four bytes
        {"\xE4\xB8", U"\uFFFD\uFFFD"},           // cut short
        {"a\xFFz", U"a\uFFFDz"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},           // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}, // a surrogate
    };
    for (const auto& c : cases) EXPECT_EQ(engine::Utf8Codepoints(c.in), c.out) << c.in;
}

TEST(TextMeasure, WidthIsFixedPerCodePoint) {
    EXPECT_FLOAT_EQ(engine::MeasureLineWidth(U"abcd", 20), 4 * 11.0f);
    EXPECT_FLOAT_EQ(engine::MeasureLineWidth(U"\u4E2D\u6587", 20), 40.0f);
    EXPECT_FLOAT_EQ(engine::MeasureLineWidth(U"\uFF01", 20), 20.0f);  // full-width '!'
    EXPECT_FLOAT_EQ(engine::MeasureLineWidth(U"", 20), 0.0f);
}

TEST(TextMeasure, WrapsAtSpacesThenInsideWordsTooWide) {
    // Size 20: 11 units per Latin code point, 20 per ideograph.
    struct Case {
        std::string text;
        float width;
        Lines lines;
    };
    const Case cases[] = {
        {"hello world", 0, {"hello world"}},                 // no wrapping
        {"hello world", 200, {"hello world"}},               // fits
        {"hello world", 70, {"hello", "world"}},             // 6 fit: break at the space
        {"hello world", 55, {"hello", "world"}},             // exactly 5 fit; the space goes
        {"abcdefghijk", 110, {"abcdefghij", "k"}},           // a word wider than the line
        {"a\nb c", 0, {"a", "b c"}},                         // explicit breaks always count
        {"a\n\nb", 100, {"a", "", "b"}},
        {"\u4E2D\u6587\u5B57\u7B26\u6D4B", 45, {"\u4E2D\u6587", "\u5B57\u7B26", "\u6D4B"}},
        {"x", 1, {"x"}},                                     // a line keeps one code point at least
        {"", 50, {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(WrapText(c.text, 20, c.width), c.lines) << c.text << " @" << c.width;
}

TEST(TextMeasure, WrapNeverSplitsAMultiByteCodePoint) {
    // "é" is two bytes; a byte-counting wrap would cut one in half.
    const Lines lines = WrapText("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 20, 25);
    EXPECT_EQ(lines, (Lines{"\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9"}));
    for (const auto& l : lines)
        for (char32_t c : engine::Utf8Codepoints(l)) EXPECT_NE(c, U'\uFFFD');
}

TEST(TextMeasure, LabelLinesAndBoundsFollowTextSizeAndAlignment) {
    engine::Runtime rt;
    auto* go = engine::GameObject::Create("label");
    go->transform().SetLocalPosition({100, 50, 0});
    auto* label = go->AddComponent<engine::UILabel>();
    label->fontSize = 20;
    label->text = "hello world";
    label->lineWidth = 70;
    EXPECT_EQ(label->Lines(), (Lines{"hello", "world"}));
    EXPECT_FLOAT_EQ(label->TextSize().x, 55.0f);
    EXPECT_FLOAT_EQ(label->TextSize().y, 40.0f);

    label->alignment = engine::UITextAlign::Left;
    EXPECT_FLOAT_EQ(label->WorldRect().xMin, 100.0f);
    label->alignment = engine::UITextAlign::Right;
    EXPECT_FLOAT_EQ(label->WorldRect().xMax, 100.0f);
    label->alignment = engine::UITextAlign::Center;
    EXPECT_FLOAT_EQ(label->WorldRect().Center().x, 100.0f);
    EXPECT_FLOAT_EQ(label->WorldRect().Center().y, 50.0f);

    // Changing a field directly (as a template does) lays the text out again.
    label->text = "hi";
    EXPECT_EQ(label->Lines(), (Lines{"hi"}));
    label->SetText("");
    EXPECT_TRUE(label->Lines().empty());
    EXPECT_TRUE(label->WorldRect().Empty());
}
