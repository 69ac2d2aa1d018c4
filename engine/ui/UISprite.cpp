/*
 * Keeps the fill amount in range and works out which part of the sprite its clip leaves.
 */
#include "engine/ui/UISprite.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine {

void UISprite::SetFillAmount(float amount) {
    fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

// Checked again on reading, since the public field can be set without SetFillAmount.
float UISprite::FillAmount() const { return std::isnan(fillAmount) ? 0.0f : std::clamp(fillAmount, 0.0f, 1.0f); }

std::optional<UIRect> UISprite::ClippedWorldRect() const {
    const UIRect full = WorldRect();
    // The clip is in the sprite's own frame; a mirrored sprite keeps the mirrored part.
    float x0 = clipRect.x, x1 = clipRect.x + clipRect.z;
    float y0 = clipRect.y, y1 = clipRect.y + clipRect.w;
    // Mirroring swaps the ends: a clip from 0 to 0.25 becomes 0.75 to 1.
    if (IsMirroredX()) std::tie(x0, x1) = std::pair{1.0f - x1, 1.0f - x0};
    if (IsMirroredY()) std::tie(y0, y1) = std::pair{1.0f - y1, 1.0f - y0};
    const UIRect kept{full.xMin + full.Width() * x0, full.yMin + full.Height() * y0, full.xMin + full.Width() * x1,
                      full.yMin + full.Height() * y1};
    // Cuts off clip parts outside the sprite.
    return kept.Intersect(full);
}

}  // namespace engine
