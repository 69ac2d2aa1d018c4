#pragma once
// Text measurement without a font: a fixed width estimate per code point, so headless layout and
// word wrapping give the same lines on every machine. The renderer may draw with real glyph widths.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// UTF-8 to code points; every byte that does not start a valid sequence becomes U+FFFD.
std::u32string Utf8Codepoints(std::string_view text);
void AppendUtf8(std::string& out, char32_t codepoint);

// Ideographs, kana, hangul and full-width forms, which take a whole em.
bool IsWideCodepoint(char32_t c);
// 1.0 x size for wide code points, 0.55 x size for the rest.
float CodepointWidth(char32_t c, float size);
float MeasureLineWidth(std::u32string_view line, float size);
// Height of one line of text of this size.
inline float LineHeight(float size) { return size; }

// Breaks text into lines at '\n' and, when lineWidth > 0, wherever the next code point would pass
// lineWidth: at the last space of the line if there is one (the space is dropped), else before
// that code point. A line always keeps at least one code point, so nothing loops.
std::vector<std::string> WrapText(std::string_view utf8, float size, float lineWidth);

}  // namespace engine
