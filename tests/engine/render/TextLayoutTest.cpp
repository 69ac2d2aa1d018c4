// UTF-8 decoding and line layout (no GL needed: SDL_ttf alone).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/Text.h"

namespace engine {
namespace {

// Follows text from bytes to placed glyphs: decoding to code points, breaking and aligning lines,
// and choosing the face that draws a character. The decoding cases need no font. The Layout
// fixture's tests measure with the default font and are skipped where it isn't installed, so they
// compare widths with each other or with the wrap limit instead of fixed numbers. The last two
// tests build their own libraries to see what a missing fallback or main font does.
TEST(Utf8, DecodesAndReplacesBrokenBytes) {
    struct Case { std::string in; std::u32string out; };
    // A broken sequence gives one U+FFFD per byte, not one for the whole: E2 98 before a letter
    // gives two. A good one joins its payload bits: E2 98 85 is 2, 0x18 and 5, making 0x2605. Some
    // literals are split because a hex escape would swallow a following 'a' or 'b' as another
    // digit.
    const Case cases[] = {
        {"abc", U"abc"},
        {"\xC3\xA9", U"\u00E9"},                          // é
        {"\xE2\x98\x85", U"\u2605"},                      // ★
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xE6\xB5\x8B\xE8\xAF\x95", U"\u6D4B\u8BD5"},   // two CJK characters
        {"a\x80" "b", U"a\uFFFDb"},                       // stray continuation byte
        {"\xC3", U"\uFFFD"},                              // cut short at the end
        {"\xE2\x98" "a", U"\uFFFD\uFFFDa"},               // cut short before a letter
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                    // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},          // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {"\xFF", U"\uFFFD"},
        {"", U""},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.in), c.out) << testing::PrintToString(c.in);
}

class Layout : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running with a font that can't measure.
        if (!fonts.Ok()) GTEST_SKIP() << "font " << fonts.path() << " is not installed";
    }
    FontLibrary fonts;
};

TEST_F(Layout, OneLineGrowsWithTheText) {
    TextLayout a = fonts.Layout("Go", 24), b = fonts.Layout("Go go go", 24);
    EXPECT_EQ(a.lineCount, 1);
    EXPECT_GT(b.width, a.width * 2);
    EXPECT_EQ(a.height, a.lineHeight);
    // Spaces get glyphs too: six letters and two spaces.
    EXPECT_EQ(b.glyphs.size(), 8u);
    EXPECT_GT(fonts.Layout("Go", 48).width, a.width * 1.8f);
}

TEST_F(Layout, EmptyTextHasNoLines) {
    TextLayout l = fonts.Layout("", 24);
    EXPECT_EQ(l.lineCount, 0);
    EXPECT_EQ(l.height, 0.0f);
}

TEST_F(Layout, NewlinesStartLines) {
    TextLayout l = fonts.Layout("one\ntwo\n\nfour", 20);
    EXPECT_EQ(l.lineCount, 4);
    EXPECT_FLOAT_EQ(l.height, l.lineHeight * 4);
    // A glyph's line is its vertical offset, so the fourth line stands at three line heights, the
    // blank one included. Newlines give no glyph, which makes index 3 the 't' after "one".
    EXPECT_FLOAT_EQ(l.glyphs.back().line, l.lineHeight * 3);
    EXPECT_FLOAT_EQ(l.glyphs[3].x, 0.0f);  // 't' of "two" starts its line
}

TEST_F(Layout, WrapsAtSpacesWithinTheWidth) {
    const std::string text = "the quick brown fox jumps over the lazy dog";
    for (float wrap : {60.0f, 120.0f, 250.0f}) {
        TextLayout l = fonts.Layout(text, 20, wrap);
        EXPECT_LE(l.width, wrap) << wrap;
        EXPECT_GT(l.lineCount, 1) << wrap;
        for (const PlacedGlyph& g : l.glyphs) {
            if (g.x == 0.0f) {
                EXPECT_NE(g.codepoint, U' ') << wrap;  // no line starts with the space it broke at
            }
        }
        // Every letter is drawn, and a word that fits the width is never split.
        std::vector<bool> wordFits(text.size(), true);
        // Marks the letters of each word with whether the word, measured alone, fits the width; a
        // word too wide may be split, so it is exempt below.
        for (std::size_t i = 0; i < text.size();) {
            std::size_t end = text.find(' ', i);
            if (end == std::string::npos) end = text.size();
            bool fits = fonts.Measure(text.substr(i, end - i), 20).x <= wrap;
            for (std::size_t j = i; j < end; ++j) wordFits[j] = fits;
            i = end + 1;
        }
        std::vector<const PlacedGlyph*> letters;
        for (const PlacedGlyph& g : l.glyphs)
            if (g.codepoint != U' ') letters.push_back(&g);
        std::size_t k = 0;
        // Walks the text and the drawn letters in step, k counting the letters met so far, so a
        // lost, added or reordered letter shows up.
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == ' ') continue;
            ASSERT_LT(k, letters.size()) << wrap;
            EXPECT_EQ(letters[k]->codepoint, static_cast<char32_t>(text[i])) << wrap;
            // A previous character that isn't a space was a letter already counted, so k is at
            // least 1 and k - 1 is a valid index.
            if (i > 0 && text[i - 1] != ' ' && wordFits[i]) {
                EXPECT_EQ(letters[k]->line, letters[k - 1]->line) << wrap << " at " << i;
            }
            ++k;
        }
        EXPECT_EQ(k, letters.size()) << wrap;
    }
}

TEST_F(Layout, AWordWiderThanTheBoxBreaksInsideIt) {
    TextLayout l = fonts.Layout("Supercalifragilistic", 20, 50.0f);
    EXPECT_GT(l.lineCount, 2);
    EXPECT_LE(l.width, 50.0f);
    // The word has 20 letters, so breaking it neither drops one nor adds a hyphen.
    EXPECT_EQ(l.glyphs.size(), 20u);
}

TEST_F(Layout, CjkTextBreaksBetweenCharacters) {
    TextLayout l = fonts.Layout("\xE9\x80\x89\xE6\x8B\xA9\xE6\xA8\xA1\xE5\xBC\x8F\xE9\x80\x89\xE6\x8B\xA9\xE5\x85\xB3\xE5\x8D\xA1", 20, 45.0f);
    EXPECT_GT(l.lineCount, 1);
    EXPECT_LE(l.width, 45.0f);
}

TEST_F(Layout, AlignmentShiftsShortLines) {
    const char* text = "a long first line\nshort";
    TextLayout left = fonts.Layout(text, 20, 0, TextAlign::Left);
    TextLayout centre = fonts.Layout(text, 20, 0, TextAlign::Center);
    TextLayout right = fonts.Layout(text, 20, 0, TextAlign::Right);
    // "a long first line" takes glyphs 0 to 16 and the newline none, so the second line starts at
    // 17.
    const PlacedGlyph& s0 = left.glyphs[17];  // 's' of "short"
    ASSERT_EQ(s0.codepoint, U's');
    EXPECT_FLOAT_EQ(s0.x, 0.0f);
    float shortWidth = fonts.Measure("short", 20).x;
    EXPECT_NEAR(centre.glyphs[17].x, (left.width - shortWidth) * 0.5f, 0.5f);
    EXPECT_NEAR(right.glyphs[17].x, left.width - shortWidth, 0.5f);
    EXPECT_FLOAT_EQ(right.glyphs[0].x, left.glyphs[0].x);  // the widest line does not move
}

TEST(Fonts, CharactersTheMainFaceLacksComeFromTheFallback) {
    FontLibrary both;
    if (!both.Ok() || !std::filesystem::exists(FontLibrary::DefaultFallbackPath()))
        GTEST_SKIP() << "fonts are not installed";
    LogCapture log;
    // The same main face with a fallback that can't be opened, to compare with the library that
    // has both.
    FontLibrary mainOnly(FontLibrary::DefaultPath(), "/nonexistent/NoFallback.ttf");
    Font* font = both.Get(24);
    Font* plain = mainOnly.Get(24);
    ASSERT_NE(plain, nullptr);

    struct Case { char32_t c; bool fromFallback; char32_t drawn; char32_t drawnWithoutFallback; };
    // With no fallback, the CJK character stays as it is, but U+FF01 turns into '!', its ASCII
    // twin 0xFEE0 lower at 0x21.
    const Case cases[] = {
        {U'A', false, U'A', U'A'},
        {U'\u00E9', false, U'\u00E9', U'\u00E9'},  // the main face has accents
        {U'\u5DF2', true, U'\u5DF2', U'\u5DF2'},   // a CJK character
        {U'\uFF01', true, U'\uFF01', U'!'},         // full-width '!' reads as '!' with no face for it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(font->HandleFor(c.c) != font->handle(), c.fromFallback) << static_cast<int>(c.c);
        EXPECT_EQ(font->Drawable(c.c), c.drawn) << static_cast<int>(c.c);
        EXPECT_EQ(plain->Drawable(c.c), c.drawnWithoutFallback) << static_cast<int>(c.c);
        EXPECT_EQ(plain->HandleFor(c.c), plain->handle());
        EXPECT_GT(font->Advance(font->Drawable(c.c)), 0.0f) << static_cast<int>(c.c);
    }
    EXPECT_EQ(log.Count("NoFallback.ttf"), 1);  // logged once, and the main face still draws
    // A CJK line keeps the main face's line height, so mixed labels do not jump.
    TextLayout mixed = both.Layout("OK \xE5\xB7\xB2\xE9\xA2\x86\xE5\x8F\x96", 24);
    EXPECT_EQ(mixed.lineHeight, static_cast<float>(plain->LineSkip()));
    // Asks at least 12 units, half the font size, of each of the three CJK characters.
    EXPECT_GT(mixed.width, both.Measure("OK ", 24).x + 3 * 12.0f);
    EXPECT_EQ(font->BaselineShift(font->handle()), 0);
}

TEST(Fonts, MissingFontLogsOnceAndLaysOutNothing) {
    LogCapture log;
    FontLibrary fonts("/nonexistent/NoSuchFont.ttf");
    EXPECT_FALSE(fonts.Ok());
    EXPECT_EQ(fonts.Layout("hello", 20).glyphs.size(), 0u);
    EXPECT_EQ(fonts.Get(30), nullptr);
    // Creating the library and asking for sizes 20 and 30 together log one line, so a missing font
    // doesn't fill the log.
    EXPECT_EQ(log.Count("NoSuchFont.ttf"), 1);
}

}  // namespace
}  // namespace engine
