/*
 * Converts between window pixels, UI units and projected 3D points for one window size. The
 * constructor fixes the size and scale that the conversions share, so an instance does not follow
 * a later resize; Current reads the size afresh.
 */
#include "engine/ui/UISpace.h"

#include "engine/core/Runtime.h"

namespace engine {

UISpace::UISpace(int screenWidth, int screenHeight)
    : width_(std::max(screenWidth, 1)), height_(std::max(screenHeight, 1)) {
    // A 1920 x 720 window gives min(1.5, 1.0) = 1, so 320 extra units show at each side.
    scale_ = std::max(std::min(width_ / kUIDesignWidth, height_ / kUIDesignHeight), 1e-3f);
}

UISpace UISpace::Current() {
    if (!Runtime::HasCurrent()) return UISpace(static_cast<int>(kUIDesignWidth), static_cast<int>(kUIDesignHeight));
    const InputState& in = Runtime::Current().input();
    return UISpace(in.ScreenWidth(), in.ScreenHeight());
}

Vec2 UISpace::ScreenToUI(Vec2 screen) const {
    return {(screen.x - width_ * 0.5f) / scale_, (screen.y - height_ * 0.5f) / scale_};
}

Vec2 UISpace::UIToScreen(Vec2 ui) const { return {ui.x * scale_ + width_ * 0.5f, ui.y * scale_ + height_ * 0.5f}; }

UIRect UISpace::VisibleRect() const {
    const float hw = width_ * 0.5f / scale_, hh = height_ * 0.5f / scale_;
    return {-hw, -hh, hw, hh};
}

std::optional<Vec2> UISpace::WorldToScreen(const Mat4& viewProjection, const Vec3& world) const {
    const Vec4 clip = viewProjection * Vec4(world, 1.0f);
    // The divide by w below would flip a point behind the camera onto the screen.
    if (clip.w <= 1e-6f) return std::nullopt;
    const Vec2 ndc{clip.x / clip.w, clip.y / clip.w};
    return Vec2{(ndc.x + 1.0f) * 0.5f * width_, (ndc.y + 1.0f) * 0.5f * height_};
}

std::optional<Vec2> UISpace::WorldToUI(const Mat4& viewProjection, const Vec3& world) const {
    auto screen = WorldToScreen(viewProjection, world);
    if (!screen) return std::nullopt;
    return ScreenToUI(*screen);
}

}  // namespace engine
