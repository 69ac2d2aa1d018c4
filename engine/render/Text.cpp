/*
 * Turns UTF-8 strings into positioned glyphs measured with SDL_ttf. FontLibrary::Get opens and
 * caches one Font per pixel size; Layout decodes the text, asks that Font for drawable code
 * points, advances and kerning, breaks the lines and then aligns them. A Font opens its second
 * face through the library that made it, so the library has to outlive its fonts. Failed opens are
 * remembered in flags, which keeps a missing file from being tried and logged again for each
 * string.
 */
#include "engine/render/Text.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

// Each pass consumes one whole sequence or one bad byte. After a bad byte, decoding resumes at the
// very next one: E2 82 41 gives U+FFFD, U+FFFD, 'A', so the valid letter is not swallowed.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        // A sequence cut off by the end of the string is rejected here, before the loop below
        // would read past it. The added 1 keeps the bounds test from firing for ASCII bytes.
        if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte. For C3 A9, extra is 1, 0xC3 & 0x1F is
        // 3, and (3 << 6) | 0x29 gives U+00E9.
        char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto nb = static_cast<unsigned char>(s[i + k]);
            if ((nb & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (nb & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not text.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(c);
        i += extra + 1;
    }
    return out;
}

Font::Font(TTF_Font* handle, int pixelSize, FontLibrary* library)
    : handle_(handle), library_(library), pixelSize_(pixelSize) {}

Font::~Font() {
    TTF_CloseFont(handle_);
    if (fallback_) TTF_CloseFont(fallback_);
}

bool Font::Provides(TTF_Font* face, char32_t c) const {
    return face && TTF_GlyphIsProvided32(face, static_cast<Uint32>(c)) != 0;
}

TTF_Font* Font::Fallback() const {
    if (!fallbackTried_) {
        // Set before the attempt, so this font does not repeat an open that failed.
        fallbackTried_ = true;
        fallback_ = library_ ? library_->OpenFallback(pixelSize_) : nullptr;
    }
    return fallback_;
}

// When neither face has c, the main face is returned and draws its own missing-glyph box.
TTF_Font* Font::HandleFor(char32_t c) const {
    if (Provides(handle_, c)) return handle_;
    TTF_Font* fallback = Fallback();
    return Provides(fallback, c) ? fallback : handle_;
}

// With an ascent of 20 for the main face and 17 for the other, the glyph moves down 3 pixels.
int Font::BaselineShift(TTF_Font* face) const {
    return face == handle_ || !face ? 0 : TTF_FontAscent(handle_) - TTF_FontAscent(face);
}

char32_t Font::Drawable(char32_t c) const {
    // Full-width punctuation and letters (U+FF01 to U+FF5E) read as their plain forms when no
    // face has a glyph of its own for them, rather than as empty boxes.
    if (c < 0xFF01 || c > 0xFF5E || Provides(handle_, c) || Provides(Fallback(), c)) return c;
    // The two ranges run in parallel: U+FF21 becomes U+0041, 'A'.
    return c - 0xFEE0;
}

// A glyph whose metrics cannot be read gets an advance of 0, and that result is cached too.
float Font::Advance(char32_t c) {
    auto it = advances_.find(c);
    if (it != advances_.end()) return it->second;
    int minx, maxx, miny, maxy, advance = 0;
    if (TTF_GlyphMetrics32(HandleFor(c), static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) != 0)
        advance = 0;
    advances_[c] = static_cast<float>(advance);
    return static_cast<float>(advance);
}

float Font::Kerning(char32_t left, char32_t right) const {
    TTF_Font* face = HandleFor(left);
    if (face != HandleFor(right)) return 0.0f;  // no kerning pairs across faces
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face, static_cast<Uint32>(left),
                                                             static_cast<Uint32>(right)));
}

int Font::LineSkip() const { return TTF_FontLineSkip(handle_); }

const char* FontLibrary::DefaultPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

const char* FontLibrary::DefaultFallbackPath() { return "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"; }

FontLibrary::FontLibrary(std::string path, std::string fallbackPath)
    : path_(std::move(path)), fallbackPath_(std::move(fallbackPath)) {}

FontLibrary::~FontLibrary() {
    // The faces must close before TTF_Quit. Left to the member's own destruction, they would close
    // after this body has run.
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
}

bool FontLibrary::Ok() { return Get(16) != nullptr; }

// The cache is searched before failed_ is tested, so sizes already open keep working after a
// failure while no new ones are tried. The library owns the result; the pointer survives later
// insertions because the map holds unique_ptrs.
Font* FontLibrary::Get(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second.get();
    if (failed_) return nullptr;
    if (!ttfReady_) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
            failed_ = true;
            return nullptr;
        }
        ttfReady_ = true;
    }
    TTF_Font* handle = TTF_OpenFont(path_.c_str(), pixelSize);
    if (!handle) {
        Log::Error("text: cannot open font " + path_ + ": " + TTF_GetError());
        failed_ = true;
        return nullptr;
    }
    auto& slot = fonts_[pixelSize];
    slot = std::make_unique<Font>(handle, pixelSize, this);
    return slot.get();
}

// The calling Font owns the returned face and closes it in its destructor. One failure ends the
// attempts for all sizes.
TTF_Font* FontLibrary::OpenFallback(int pixelSize) {
    if (fallbackPath_.empty() || fallbackFailed_) return nullptr;
    TTF_Font* fallback = TTF_OpenFont(fallbackPath_.c_str(), pixelSize);
    if (!fallback) {
        Log::Warning("text: cannot open fallback font " + fallbackPath_ + " (" + TTF_GetError() +
                     "): characters " + path_ + " lacks draw as boxes");
        fallbackFailed_ = true;
    }
    return fallback;
}

namespace {
bool BreaksAnywhere(char32_t c) { return c >= 0x2E80; }  // CJK scripts have no spaces between words
}  // namespace

TextLayout FontLibrary::Layout(std::string_view utf8, int pixelSize, float wrapWidth, TextAlign align) {
    TextLayout layout;
    Font* font = Get(pixelSize);
    if (!font) return layout;
    layout.lineHeight = static_cast<float>(font->LineSkip());

    struct Line {
        std::vector<PlacedGlyph> glyphs;
        float width = 0.0f;
    };
    std::vector<Line> lines;
    auto widthOf = [font](const std::vector<PlacedGlyph>& glyphs) {
        return glyphs.empty() ? 0.0f : glyphs.back().x + font->Advance(glyphs.back().codepoint);
    };

    std::u32string text = DecodeUtf8(utf8);
    if (text.empty()) return layout;
    std::size_t begin = 0;
    // The <= lets a trailing '\n' produce a last, empty line: "a\n" lays out as two lines.
    while (begin <= text.size()) {
        std::size_t end = text.find(U'\n', begin);
        if (end == std::u32string::npos) end = text.size();
        std::vector<PlacedGlyph> line;
        float pen = 0.0f;
        char32_t previous = 0;
        std::size_t breakAt = 0;  // glyphs before this index stay when the line must break
        for (std::size_t i = begin; i < end; ++i) {
            char32_t c = font->Drawable(text[i]);
            if (c == U'\r') continue;
            float kern = previous ? font->Kerning(previous, c) : 0.0f;
            float advance = font->Advance(c);
            // A space never starts a wrap, and a line must hold at least one glyph first, so a
            // glyph wider than the box still gets placed.
            if (wrapWidth > 0.0f && c != U' ' && !line.empty() && pen + kern + advance > wrapWidth) {
                std::vector<PlacedGlyph> moved;
                // With 10-pixel glyphs and a width of 45, "ab cd" overflows at 'd' with breakAt 2.
                // " c" moves out, loses its space and shifts from x 30 to 0, and 'd' follows at
                // 10. With breakAt 0 the line breaks right before c.
                if (breakAt > 0) {
                    moved.assign(line.begin() + static_cast<long>(breakAt), line.end());
                    line.resize(breakAt);
                }
                while (!line.empty() && line.back().codepoint == U' ') line.pop_back();
                while (!moved.empty() && moved.front().codepoint == U' ') moved.erase(moved.begin());
                lines.push_back({line, widthOf(line)});
                float shift = moved.empty() ? 0.0f : moved.front().x;
                for (PlacedGlyph& g : moved) g.x -= shift;
                line = std::move(moved);
                pen = widthOf(line);
                previous = line.empty() ? 0 : line.back().codepoint;
                breakAt = 0;
                // The glyph before c may have changed or gone, so the old kerning no longer
                // applies.
                kern = previous ? font->Kerning(previous, c) : 0.0f;
            }
            // The index is that of c itself, so a space goes along with the moved part and is
            // trimmed there.
            if (c == U' ' || (BreaksAnywhere(c) && !line.empty())) breakAt = line.size();
            line.push_back({c, pen + kern, 0.0f});
            pen += kern + advance;
            previous = c;
        }
        lines.push_back({line, pen});
        begin = end + 1;
    }

    layout.lineCount = static_cast<int>(lines.size());
    for (const Line& l : lines) layout.width = std::max(layout.width, l.width);
    layout.height = layout.lineHeight * layout.lineCount;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        // Alignment is relative to the widest line, not to wrapWidth: in a 100-pixel layout, a
        // 60-pixel line shifts by 20 when centred and 40 when right-aligned.
        float offset = align == TextAlign::Left     ? 0.0f
                       : align == TextAlign::Center ? (layout.width - l.width) * 0.5f
                                                    : layout.width - l.width;
        for (PlacedGlyph g : l.glyphs) {
            g.x += offset;
            g.line = layout.lineHeight * static_cast<float>(li);
            layout.glyphs.push_back(g);
        }
    }
    return layout;
}

}  // namespace engine
