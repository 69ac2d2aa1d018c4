/*
 * Draws a glyph on the CPU the first time it is asked for, trims it to its visible pixels, copies
 * them into a texture page and remembers where they went. Get drives this: it looks in the cache,
 * renders, has Place reserve a cell, uploads and stores the result. Place packs cells left to
 * right on shelves in the newest page and calls AddPage when that is full. Uploads and the
 * destructor need the GL context current.
 */
#include "engine/render/GlyphAtlas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

namespace engine {

GlyphAtlas::~GlyphAtlas() {
    for (Page& p : pages_) gl_.DeleteTextures(1, &p.texture);
}

void GlyphAtlas::AddPage() {
    Page page;
    gl_.GenTextures(1, &page.texture);
    gl_.BindTexture(GL_TEXTURE_2D, page.texture);
    // Clearing the page keeps the padding around glyphs at zero, so linear filtering at a glyph's
    // edge blends with nothing.
    std::vector<unsigned char> zeros(static_cast<std::size_t>(kPageSize) * kPageSize, 0);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, kPageSize, kPageSize, 0, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
    // The default minifying filter expects mipmaps; with only level 0 uploaded the texture would
    // be incomplete.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    pages_.push_back(page);
}

bool GlyphAtlas::Place(int w, int h, int& page, int& x, int& y) {
    const int pad = 1;
    // An oversized glyph is refused before any page is made, as a new page could not hold it
    // either.
    if (w + 2 * pad > kPageSize || h + 2 * pad > kPageSize) return false;
    if (pages_.empty()) AddPage();
    Page* p = &pages_.back();
    if (p->shelfX + w + 2 * pad > kPageSize) {  // next shelf
        p->shelfY += p->shelfHeight;
        p->shelfX = 0;
        p->shelfHeight = 0;
    }
    if (p->shelfY + h + 2 * pad > kPageSize) {
        // The page list may reallocate here, so the pointer has to be taken again.
        AddPage();
        p = &pages_.back();
    }
    page = static_cast<int>(pages_.size()) - 1;
    // On a fresh page a 10 by 12 glyph lands at (1, 1) and uses a 12 by 14 cell; the next starts
    // at x = 13.
    x = p->shelfX + pad;
    y = p->shelfY + pad;
    p->shelfX += w + 2 * pad;
    p->shelfHeight = std::max(p->shelfHeight, h + 2 * pad);
    return true;
}

const GlyphImage& GlyphAtlas::Get(Font& font, char32_t codepoint) {
    auto key = std::make_pair(font.pixelSize(), codepoint);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    GlyphImage image;
    TTF_Font* face = font.HandleFor(codepoint);
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(face, static_cast<Uint32>(codepoint), SDL_Color{255, 255, 255, 255});
    SDL_Surface* surface = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    if (surface) {
        SDL_LockSurface(surface);
        auto alphaAt = [surface](int x, int y) {
            const auto* row = static_cast<const Uint32*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * (surface->pitch / 4);
            return static_cast<unsigned char>(row[x] >> 24);
        };
        // The box starts inside out, so x1 is still -1 if no pixel has any alpha.
        int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                if (alphaAt(x, y)) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        int page, px, py;
        if (x1 >= 0 && Place(x1 - x0 + 1, y1 - y0 + 1, page, px, py)) {
            int w = x1 - x0 + 1, h = y1 - y0 + 1;
            std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) pixels[static_cast<std::size_t>(y) * w + x] = alphaAt(x0 + x, y0 + y);
            gl_.BindTexture(GL_TEXTURE_2D, PageTexture(page));
            // Rows are w bytes with no padding; under the default alignment of 4, a row of 5 would
            // be read as 8.
            gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
            gl_.TexSubImage2D(GL_TEXTURE_2D, 0, px, py, w, h, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
            const float inv = 1.0f / kPageSize;
            image = {page, px * inv, py * inv, (px + w) * inv, (py + h) * inv, w, h, x0, y0 + font.BaselineShift(face)};
        }
        SDL_UnlockSurface(surface);
        SDL_FreeSurface(surface);
    }
    // Blank and failed glyphs are stored too, with page -1, so they are not rendered again.
    return glyphs_.emplace(key, image).first->second;
}

}  // namespace engine
