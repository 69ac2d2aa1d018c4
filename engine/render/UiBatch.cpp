/*
 * Flattens sprites and texts into quads of four vertices and groups them into draws, keeping the
 * order of the items. Build sends each item to AddSprite or AddText; sprites go through AddStyle,
 * and icons and texts through AddGlyphs, until all of them reach Quad, which extends the last draw
 * or opens a new one. A model adds no vertices, only a draw carrying its item index. Positions are
 * in design units with y up, while glyphs are laid out in framebuffer pixels with y down and
 * converted.
 */
#include "engine/render/UiBatch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

// Where sprite-local coordinates (design pixels from the sprite's centre) land on screen.
struct UiBatch::Place {
    Vec2 centre{0.0f};
    float cosA = 1.0f, sinA = 0.0f;
    Vec2 mirror{1.0f, 1.0f};
    Vec2 operator()(Vec2 local) const {
        // Mirroring comes before rotation, so it acts along the sprite's own axes. With mirror
        // (-1, 1) and a 90 degree turn, local (10, 0) becomes (-10, 0) and then (0, -10).
        local *= mirror;
        return centre + Vec2(local.x * cosA - local.y * sinA, local.x * sinA + local.y * cosA);
    }
};

namespace {
constexpr float kNoClip = 1e9f;
// Stands in for an absent clip, so that every vertex carries a rectangle.
const UiRect kWholeScreen{-kNoClip, -kNoClip, kNoClip, kNoClip};

// These values travel to the UI shader in shape[0], so both sides must agree on the numbers.
enum Kind { kRect = 0, kRoundRect = 1, kCircle = 2, kDiamond = 3, kStar = 4, kText = 5 };

Rgba8 Bytes(const Color& c) {
    // Adding 0.5 rounds to the nearest step: 0.5 becomes 128. Values outside 0..1 are clamped
    // first, as the cast could not hold them.
    auto b = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

void SetClip(UiVertex& v, const UiRect& clip) {
    v.clip[0] = clip.xMin, v.clip[1] = clip.yMin, v.clip[2] = clip.xMax, v.clip[3] = clip.yMax;
}

float Sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }
}  // namespace

void UiBatch::Build(const std::vector<UiItem>& items, float pixelsPerUnit) {
    vertices_.clear();
    draws_.clear();
    // AddGlyphs divides by this, so zero or less falls back to 1.
    pixelsPerUnit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const UiItem& item = items[i];
        const UiRect& clip = item.clipRect ? *item.clipRect : kWholeScreen;
        if (clip.xMax < clip.xMin || clip.yMax < clip.yMin) continue;
        // A model's draw keeps quadCount 0, and its index is what makes Quad start a fresh draw
        // for whatever comes after it.
        if (const auto* s = std::get_if<UiSprite>(&item.content)) AddSprite(*s, clip);
        else if (const auto* t = std::get_if<UiText>(&item.content)) AddText(*t, clip);
        else draws_.push_back({static_cast<std::uint32_t>(vertices_.size() / 4), 0, -1, static_cast<int>(i)});
    }
}

// A draw without a page takes the first one it meets. Sprite, text on page 0, sprite, text on page
// 1 gives two draws: three quads with page 0, then one with page 1.
void UiBatch::Quad(const UiVertex (&corners)[4], int page) {
    auto quad = static_cast<std::uint32_t>(vertices_.size() / 4);
    // Sprites draw with any page bound; only text forces a page.
    if (draws_.empty() || draws_.back().model >= 0 ||
        (page >= 0 && draws_.back().page >= 0 && draws_.back().page != page)) {
        draws_.push_back({quad, 0, page});
    }
    if (page >= 0) draws_.back().page = page;
    draws_.back().quadCount++;
    vertices_.insert(vertices_.end(), std::begin(corners), std::end(corners));
}

void UiBatch::AddSprite(const UiSprite& s, const UiRect& clip) {
    const SpriteStyle* style = sprites_.Find(s.sprite);
    if (!style) {
        AddMissing(s, clip);
        return;
    }
    AddStyle(*style, s, clip);
}

void UiBatch::AddMissing(const UiSprite& s, const UiRect& clip) {
    // The set outlives Build, so a missing name is logged once per batch object and not every
    // frame.
    if (reportedMissing_.insert(s.sprite).second)
        Log::Warning("sprites: no sprite named \"" + s.sprite + "\"; drawing a placeholder");
    SpriteStyle magenta;
    magenta.name = s.sprite;
    magenta.shape = SpriteShape::Rect;
    magenta.size = {100.0f, 40.0f};
    magenta.fillTop = magenta.fillBottom = {1.0f, 0.0f, 1.0f, 1.0f};
    magenta.border = {0.3f, 0.0f, 0.3f, 1.0f};
    magenta.borderWidth = 2.0f;
    UiSprite plain = s;
    plain.form = SpriteForm::Sliced;  // keep the border thin whatever the size
    AddStyle(magenta, plain, clip);
    // The same size rule as in AddStyle, so the name is fitted to the rectangle drawn above.
    Vec2 size = (s.size.x > 0.0f && s.size.y > 0.0f) ? s.size : magenta.size;
    size *= glm::abs(s.scale);
    float textSize = std::clamp(size.y * 0.35f, 8.0f, 20.0f);
    // The mirror stays at 1 so the name remains readable on a flipped sprite.
    Place place{s.position, std::cos(glm::radians(s.rotation)), std::sin(glm::radians(s.rotation)), {1, 1}};
    AddGlyphs(s.sprite, textSize, {0, 0, 0, s.colour.a}, size.x, TextAlign::Center, TextVAlign::Middle, place, clip);
}

void UiBatch::AddStyle(const SpriteStyle& style, const UiSprite& s, const UiRect& clip) {
    // Both sides must be positive to override the style's native size; a size of (50, 0) uses the
    // native one.
    Vec2 size = (s.size.x > 0.0f && s.size.y > 0.0f) ? s.size : style.size;
    Vec2 drawn = size * glm::abs(s.scale);
    if (drawn.x <= 0.0f || drawn.y <= 0.0f || s.colour.a <= 0.0f) return;

    // The kept part of the sprite in its own 0..1 units: the clip rectangle, then a linear fill.
    float u0 = std::clamp(s.clip.x, 0.0f, 1.0f), v0 = std::clamp(s.clip.y, 0.0f, 1.0f);
    float u1 = std::clamp(s.clip.x + s.clip.z, 0.0f, 1.0f), v1 = std::clamp(s.clip.y + s.clip.w, 0.0f, 1.0f);
    // -1 tells the shader that there is no radial cut. A full radial fill keeps it as well.
    float radial = -1.0f;
    if (s.form == SpriteForm::Filled) {
        float amount = std::clamp(s.fillAmount, 0.0f, 1.0f);
        if (amount <= 0.0f) return;
        // The fill is measured over the whole sprite and then intersected with the clip. An amount
        // of 0.25 keeps u 0..0.25, or 0.75..1 when inverted; with a clip starting at 0.5, the
        // first case leaves nothing and returns below.
        if (s.fill == FillMethod::Horizontal) {
            if (s.fillInvert) u0 = std::max(u0, 1.0f - amount);
            else u1 = std::min(u1, amount);
        } else if (s.fill == FillMethod::Vertical) {
            if (s.fillInvert) v0 = std::max(v0, 1.0f - amount);
            else v1 = std::min(v1, amount);
        } else if (amount < 1.0f) {
            radial = amount;
        }
    }
    if (u1 <= u0 || v1 <= v0) return;

    // This is the space in which radius and border width are measured. A simple sprite uses the
    // native size, so both grow with it; sliced and tiled ones use the drawn size, so a border of
    // 2 stays 2. Only tiling passes a nonzero tile.
    Vec2 extent = style.size, tile(0.0f);
    if (s.form == SpriteForm::Sliced) extent = drawn;
    if (s.form == SpriteForm::Tiled) extent = drawn, tile = style.size;
    float kind = style.shape == SpriteShape::Rect        ? kRect
                 : style.shape == SpriteShape::RoundRect ? kRoundRect
                 : style.shape == SpriteShape::Circle    ? kCircle
                 : style.shape == SpriteShape::Diamond   ? kDiamond
                                                         : kStar;
    // The scale is split: its magnitude is already in drawn, its sign goes into the mirror.
    Place place{s.position, std::cos(glm::radians(s.rotation)), std::sin(glm::radians(s.rotation)),
                {Sign(s.scale.x), Sign(s.scale.y)}};
    UiVertex corners[4];
    // The corners are cropped, but stay in units of the whole sprite, so a partial fill cuts the
    // shape instead of squeezing it. AddGlyphs uses the same corner order.
    const Vec2 locals[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    for (int i = 0; i < 4; ++i) {
        UiVertex& v = corners[i];
        Vec2 p = place((locals[i] - Vec2(0.5f)) * drawn);
        v.position[0] = p.x, v.position[1] = p.y;
        v.local[0] = locals[i].x, v.local[1] = locals[i].y;
        v.shape[0] = kind, v.shape[1] = style.radius, v.shape[2] = style.borderWidth, v.shape[3] = 0.0f;
        v.space[0] = extent.x, v.space[1] = extent.y, v.space[2] = tile.x, v.space[3] = tile.y;
        v.fillTop = Bytes(style.fillTop);
        v.fillBottom = Bytes(style.fillBottom);
        v.border = Bytes(style.border);
        v.colour = Bytes(s.colour);
        v.uv[0] = v.uv[1] = 0.0f;
        SetClip(v, clip);
        v.extra[0] = style.starInner, v.extra[1] = radial, v.extra[2] = s.fillInvert ? 1.0f : 0.0f, v.extra[3] = 0.0f;
    }
    Quad(corners, -1);

    if (!style.icon.empty()) {
        Color c{style.iconColour.r * s.colour.r, style.iconColour.g * s.colour.g, style.iconColour.b * s.colour.b,
                style.iconColour.a * s.colour.a};
        Place iconPlace = place;
        // The offset passes through the sprite's own placement, so the icon follows its rotation
        // and mirroring.
        iconPlace.centre = place(style.iconOffset * drawn);
        float textSize = style.iconSize * std::min(drawn.x, drawn.y);
        AddGlyphs(style.icon, textSize, c, 0.0f, TextAlign::Center, TextVAlign::Middle, iconPlace, clip);
    }
}

void UiBatch::AddText(const UiText& t, const UiRect& clip) {
    // A size of 0 has to stop here, because AddGlyphs raises its pixel size to at least 1.
    if (t.text.empty() || t.colour.a <= 0.0f || t.size <= 0.0f) return;
    Place place{t.position, 1.0f, 0.0f, {1, 1}};
    AddGlyphs(t.text, t.size, t.colour, t.wrapWidth, t.align, t.valign, place, clip);
}

void UiBatch::AddGlyphs(std::string_view text, float size, const Color& colour, float wrapWidth, TextAlign align,
                        TextVAlign valign, const Place& place, const UiRect& clip) {
    // Text of size 20 at 1.5 pixels per unit is laid out at 30 pixels, and a pen position of 45
    // comes back as 30 units.
    int pixels = std::max(1, static_cast<int>(std::lround(size * pixelsPerUnit_)));
    Font* font = fonts_.Get(pixels);
    if (!font) return;
    const float toDesign = 1.0f / pixelsPerUnit_;
    TextLayout layout = fonts_.Layout(text, pixels, wrapWidth * pixelsPerUnit_, align);
    float boxW = layout.width * toDesign, boxH = layout.height * toDesign;
    // Top-left corner of the text box relative to the anchor (y up).
    float left = align == TextAlign::Left ? 0.0f : align == TextAlign::Center ? -boxW * 0.5f : -boxW;
    // With y up, a middle-aligned box starts half its height above the anchor, and a
    // bottom-aligned one its full height.
    float top = valign == TextVAlign::Top ? 0.0f : valign == TextVAlign::Middle ? boxH * 0.5f : boxH;
    const Rgba8 c = Bytes(colour);
    for (const PlacedGlyph& g : layout.glyphs) {
        const GlyphImage& img = atlas_.Get(*font, g.codepoint);
        // Skipping the quad leaves no gap to correct, since later glyphs already have their pen
        // positions from the layout.
        if (img.page < 0) continue;
        float x0 = left + (g.x + img.offsetX) * toDesign;
        float y0 = top - (g.line + img.offsetY) * toDesign;
        float x1 = x0 + img.width * toDesign, y1 = y0 - img.height * toDesign;
        const Vec2 pts[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
        // img.v0 pairs with y0, the upper edge, so the image stands upright.
        const Vec2 uvs[4] = {{img.u0, img.v1}, {img.u1, img.v1}, {img.u1, img.v0}, {img.u0, img.v0}};
        UiVertex corners[4];
        for (int i = 0; i < 4; ++i) {
            UiVertex& v = corners[i];
            Vec2 p = place(pts[i]);
            v.position[0] = p.x, v.position[1] = p.y;
            v.local[0] = v.local[1] = 0.0f;
            v.shape[0] = kText, v.shape[1] = v.shape[2] = v.shape[3] = 0.0f;
            v.space[0] = v.space[1] = 1.0f, v.space[2] = v.space[3] = 0.0f;
            v.fillTop = v.fillBottom = v.border = Rgba8{};
            v.colour = c;
            v.uv[0] = uvs[i].x, v.uv[1] = uvs[i].y;
            SetClip(v, clip);
            v.extra[0] = v.extra[2] = v.extra[3] = 0.0f, v.extra[1] = -1.0f;
        }
        Quad(corners, img.page);
    }
}

}  // namespace engine
