#pragma once
// Text through SDL2_ttf: fonts by pixel size, UTF-8 decoding, and line layout with wrapping and
// alignment. Needs no GL, so widgets can measure labels headless.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

// Invalid bytes decode to U+FFFD, one per bad byte, so broken text still shows where it broke.
std::u32string DecodeUtf8(std::string_view text);

struct PlacedGlyph {
    char32_t codepoint;
    float x;     // pen position, pixels from the left of the text box
    float line;  // top of its line, pixels down from the top of the text box
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    float width = 0.0f;   // widest line
    float height = 0.0f;  // lines x line height
    float lineHeight = 0.0f;
    int lineCount = 0;
};

class FontLibrary;

// One size of the main face, with a second face for the code points the main one lacks (CJK text
// in a Latin face), opened from the library the first time such a code point comes up.
class Font {
public:
    Font(TTF_Font* handle, int pixelSize, FontLibrary* library = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int pixelSize() const { return pixelSize_; }
    TTF_Font* handle() const { return handle_; }
    // The face that draws c: the main one unless only the fallback has the glyph.
    TTF_Font* HandleFor(char32_t c) const;
    // Pixels to move a glyph of the given face down so its baseline meets the main face's.
    int BaselineShift(TTF_Font* face) const;
    // The code point to draw for c: c itself unless no face has it and it has a plain stand-in.
    char32_t Drawable(char32_t c) const;
    float Advance(char32_t c);
    float Kerning(char32_t left, char32_t right) const;
    int LineSkip() const;

private:
    bool Provides(TTF_Font* face, char32_t c) const;
    TTF_Font* Fallback() const;

    TTF_Font* handle_;
    FontLibrary* library_;
    mutable TTF_Font* fallback_ = nullptr;
    mutable bool fallbackTried_ = false;
    int pixelSize_;
    std::map<char32_t, float> advances_;
};

class FontLibrary {
public:
    static const char* DefaultPath();          // DejaVuSans from Debian's fonts-dejavu-core
    static const char* DefaultFallbackPath();  // Droid Sans Fallback from fonts-droid-fallback
    // An empty or missing fallback leaves text the main face cannot draw as empty boxes.
    explicit FontLibrary(std::string path = DefaultPath(), std::string fallbackPath = DefaultFallbackPath());
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    const std::string& path() const { return path_; }
    // Whether the font file opens; a missing font logs once and every text then draws nothing.
    bool Ok();
    Font* Get(int pixelSize);

    // Lines break at '\n', and at spaces (or anywhere in a word wider than the box) past
    // wrapWidth when it is above 0.
    TextLayout Layout(std::string_view utf8, int pixelSize, float wrapWidth = 0.0f, TextAlign align = TextAlign::Left);
    Vec2 Measure(std::string_view utf8, int pixelSize, float wrapWidth = 0.0f) {
        TextLayout l = Layout(utf8, pixelSize, wrapWidth);
        return {l.width, l.height};
    }

private:
    friend class Font;
    TTF_Font* OpenFallback(int pixelSize);  // null, logged once, when there is none

    std::string path_;
    std::string fallbackPath_;
    bool ttfReady_ = false;
    bool failed_ = false;
    bool fallbackFailed_ = false;
    std::map<int, std::unique_ptr<Font>> fonts_;
};

}  // namespace engine
