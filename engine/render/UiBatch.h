#pragma once
// Turns the UI items of a render list into one vertex stream for the UI shader, split where the
// text atlas page changes and where a model stands between the items. Internal to the renderer.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/render/GlyphAtlas.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderList.h"
#include "engine/render/SpriteStyle.h"

namespace engine {

struct UiVertex {
    float position[2];
    float local[2];
    float shape[4];
    float space[4];
    Rgba8 fillTop, fillBottom, border, colour;
    float uv[2];
    float clip[4];
    float extra[4];
};

struct UiDraw {
    std::uint32_t firstQuad = 0;
    std::uint32_t quadCount = 0;
    int page = -1;  // atlas page bound for the range; -1: no text in it
    int model = -1; // index of a UiModel item drawn at this point instead of quads
};

class UiBatch {
public:
    UiBatch(const SpriteLibrary& sprites, FontLibrary& fonts, GlyphAtlas& atlas)
        : sprites_(sprites), fonts_(fonts), atlas_(atlas) {}

    // `pixelsPerUnit`: framebuffer pixels per design pixel, so text is rasterised at its drawn size.
    void Build(const std::vector<UiItem>& items, float pixelsPerUnit);
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiDraw>& draws() const { return draws_; }

private:
    struct Place;
    void AddSprite(const UiSprite& s, const UiRect& clip);
    void AddMissing(const UiSprite& s, const UiRect& clip);
    void AddText(const UiText& t, const UiRect& clip);
    void AddStyle(const SpriteStyle& style, const UiSprite& s, const UiRect& clip);
    // Glyphs of `text` at `size` design pixels, laid out around the origin and then placed.
    void AddGlyphs(std::string_view text, float size, const Color& colour, float wrapWidth, TextAlign align,
                   TextVAlign valign, const Place& place, const UiRect& clip);
    void Quad(const UiVertex (&corners)[4], int page);

    const SpriteLibrary& sprites_;
    FontLibrary& fonts_;
    GlyphAtlas& atlas_;
    float pixelsPerUnit_ = 1.0f;
    std::vector<UiVertex> vertices_;
    std::vector<UiDraw> draws_;
    std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace engine
