/*
 * Estimates text widths without a font and breaks text into lines that fit. WrapText decodes UTF-8
 * to code points, splits at newlines and hands each paragraph to WrapParagraph, which adds up
 * CodepointWidth and encodes each finished line again. Working on code points keeps a break from
 * falling inside a multi-byte character. Malformed input does not stop the process; it becomes
 * U+FFFD.
 */
#include "engine/ui/TextMeasure.h"

#include <algorithm>

namespace engine {

// The lead byte gives the number of continuation bytes and the first bits, and each continuation
// adds six more. E2 82 AC starts with cp = 0x2, then becomes 0x82 and 0x20AC. minimum is the
// smallest value that needs this length, which exposes overlong forms such as C0 80.
std::u32string Utf8Codepoints(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1, cp = b0 & 0x1F, minimum = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2, cp = b0 & 0x0F, minimum = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3, cp = b0 & 0x07, minimum = 0x10000;
        } else {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The last continuation byte sits at i + extra and must lie inside the text; a sequence
        // cut off at the end fails here before it is read.
        bool ok = i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (b & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not text.
        if (ok && (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (ok) {
            out.push_back(cp);
            i += extra + 1;
        } else {
            out.push_back(U'\uFFFD');
            // Only the lead byte is skipped, so valid text after it survives: E2 followed by "A"
            // gives U+FFFD and then "A".
            ++i;
        }
    }
    return out;
}

// The reverse of the decoder: 0x20AC becomes E2 82 AC. The value is not checked here; WrapText
// passes only what Utf8Codepoints let through.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool IsWideCodepoint(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) ||   // hangul jamo
           (c >= 0x2E80 && c <= 0xA4CF) ||   // CJK radicals, punctuation, kana, ideographs, yi
           (c >= 0xAC00 && c <= 0xD7A3) ||   // hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||   // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||   // compatibility forms
           (c >= 0xFF00 && c <= 0xFF60) ||   // full-width forms
           (c >= 0xFFE0 && c <= 0xFFE6) ||
           (c >= 0x20000 && c <= 0x3FFFD);   // supplementary ideographs
}

// At size 20 a wide character counts 20 and any other 11, spaces included.
float CodepointWidth(char32_t c, float size) { return (IsWideCodepoint(c) ? 1.0f : 0.55f) * size; }

float MeasureLineWidth(std::u32string_view line, float size) {
    float w = 0;
    for (char32_t c : line) w += CodepointWidth(c, size);
    return w;
}

namespace {

std::string Encode(std::u32string_view cps) {
    std::string s;
    for (char32_t c : cps) AppendUtf8(s, c);
    return s;
}

// Greedy filling. At size 20 and width 60, "ab cdefg" overflows at "e" (55 + 11), goes back to the
// space and gives "ab" and "cdefg"; "abcdefg" has no space and is cut into "abcde" and "fg".
void WrapParagraph(std::u32string_view para, float size, float lineWidth, std::vector<std::string>& out) {
    // Without a usable width the paragraph stays whole, and an empty one still gives a line, so
    // blank lines survive.
    if (lineWidth <= 0 || para.empty()) {
        out.push_back(Encode(para));
        return;
    }
    std::size_t start = 0;
    while (start < para.size()) {
        float w = 0;
        std::size_t end = start;
        std::size_t lastSpace = std::u32string_view::npos;
        while (end < para.size()) {
            const float cw = CodepointWidth(para[end], size);
            // The first character is taken even if it is wider than the line, otherwise start
            // would never advance. The small tolerance keeps rounding in the sum from breaking a
            // line that fits exactly.
            if (end > start && w + cw > lineWidth + 1e-4f) break;
            if (para[end] == U' ') lastSpace = end;
            w += cw;
            ++end;
        }
        if (end >= para.size()) {
            out.push_back(Encode(para.substr(start)));
            break;
        }
        if (para[end] == U' ') {
            // The break falls on a space: it is dropped with the line end.
            out.push_back(Encode(para.substr(start, end - start)));
            start = end + 1;
        } else if (lastSpace != std::u32string_view::npos && lastSpace > start) {
            out.push_back(Encode(para.substr(start, lastSpace - start)));
            start = lastSpace + 1;
        } else {
            out.push_back(Encode(para.substr(start, end - start)));
            start = end;
        }
    }
}

}  // namespace

std::vector<std::string> WrapText(std::string_view utf8, float size, float lineWidth) {
    const std::u32string all = Utf8Codepoints(utf8);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        // After a final newline start equals the length, which substr allows, so "a\n" gives "a"
        // and an empty line; empty text gives one empty line.
        const std::size_t nl = all.find(U'\n', start);
        const std::u32string_view para = std::u32string_view(all).substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start);
        WrapParagraph(para, size, lineWidth, lines);
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace engine
