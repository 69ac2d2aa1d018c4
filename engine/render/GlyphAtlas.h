#pragma once
// Rasterised glyphs of each font size, packed into shared single-channel atlas textures that
// grow a page at a time. Internal to the renderer.
#include <map>
#include <utility>
#include <vector>

#include "engine/render/Gl.h"
#include "engine/render/Text.h"

namespace engine {

struct GlyphImage {
    int page = -1;  // -1: nothing to draw (a space)
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int width = 0, height = 0;
    int offsetX = 0, offsetY = 0;  // from the pen position and the top of the line
};

class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;

    explicit GlyphAtlas(const gl::Api& gl) : gl_(gl) {}
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    const GlyphImage& Get(Font& font, char32_t codepoint);
    GLuint PageTexture(int page) const { return pages_[static_cast<std::size_t>(page)].texture; }
    int PageCount() const { return static_cast<int>(pages_.size()); }

private:
    struct Page {
        GLuint texture = 0;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };
    bool Place(int w, int h, int& page, int& x, int& y);
    void AddPage();

    const gl::Api& gl_;
    std::vector<Page> pages_;
    std::map<std::pair<int, char32_t>, GlyphImage> glyphs_;
};

}  // namespace engine
