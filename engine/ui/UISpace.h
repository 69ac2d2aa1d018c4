#pragma once
// UI coordinates. UI world units are pixels of a 1280 x 720 design screen with the origin at its
// centre and y up. The design screen is fitted whole into the window (the smaller of the two
// ratios, as the renderer does), so a wider window shows more UI space at the sides and a taller
// one more above and below. Screen coordinates are window pixels with the origin bottom left.
#include <algorithm>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

inline constexpr float kUIDesignWidth = 1280.0f;
inline constexpr float kUIDesignHeight = 720.0f;

// Axis-aligned rectangle in UI units.
struct UIRect {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;

    static UIRect FromCenter(Vec2 centre, Vec2 size) {
        return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, centre.x + size.x * 0.5f,
                centre.y + size.y * 0.5f};
    }
    float Width() const { return xMax - xMin; }
    float Height() const { return yMax - yMin; }
    Vec2 Center() const { return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f}; }
    Vec2 Size() const { return {Width(), Height()}; }
    bool Empty() const { return !(xMax > xMin && yMax > yMin); }
    bool Contains(Vec2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
    // Nothing when the two do not overlap with some area.
    std::optional<UIRect> Intersect(const UIRect& o) const {
        UIRect r{std::max(xMin, o.xMin), std::max(yMin, o.yMin), std::min(xMax, o.xMax), std::min(yMax, o.yMax)};
        if (r.Empty()) return std::nullopt;
        return r;
    }
    UIRect Union(const UIRect& o) const {
        return {std::min(xMin, o.xMin), std::min(yMin, o.yMin), std::max(xMax, o.xMax), std::max(yMax, o.yMax)};
    }
    friend bool operator==(const UIRect&, const UIRect&) = default;
};

// The mapping between one window size and UI units.
class UISpace {
public:
    UISpace(int screenWidth, int screenHeight);
    // The window size of the running loop's input.
    static UISpace Current();

    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    // Window pixels per UI unit.
    float scale() const { return scale_; }

    Vec2 ScreenToUI(Vec2 screen) const;
    Vec2 UIToScreen(Vec2 ui) const;
    // The part of UI space that the window shows.
    UIRect VisibleRect() const;

    // Projects a 3D world point through a camera's view-projection matrix to window pixels; nothing
    // when the point lies behind the camera.
    std::optional<Vec2> WorldToScreen(const Mat4& viewProjection, const Vec3& world) const;
    std::optional<Vec2> WorldToUI(const Mat4& viewProjection, const Vec3& world) const;

private:
    int width_, height_;
    float scale_;
};

// Bit of a render layer in a layer mask (layers 0 to 31; masks are ints, -1 holds every layer).
inline int LayerBit(int layer) { return layer >= 0 && layer < 32 ? static_cast<int>(1u << layer) : 0; }
inline bool MaskHasLayer(int mask, int layer) { return (static_cast<unsigned>(mask) & static_cast<unsigned>(LayerBit(layer))) != 0; }

}  // namespace engine
