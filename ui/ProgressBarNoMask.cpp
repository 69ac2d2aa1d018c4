/*
 * Shows a fraction by resizing up to two sprites along one axis. SetProgress cleans the value,
 * stores it and hands it to Apply for each sprite present, so both parts keep the same length on
 * that axis.
 */
#include "ui/ProgressBarNoMask.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UISprite.h"

namespace zk {

void ProgressBarNoMask::Apply(engine::UISprite* sprite, float v) const {
    // The other axis keeps its current size. With minX 20 and maxX 220, v = 0.25 gives a width of
    // 20 + 0.25 * 200 = 70.
    engine::Vec2 size = sprite->size;
    if (changeType == ChangeType::ChangeX) size.x = minX + v * (maxX - minX);
    else size.y = minY + v * (maxY - minY);
    sprite->SetSize(size);
}

void ProgressBarNoMask::SetProgress(float value) {
    // NaN is caught first because std::clamp would pass it through, its comparisons being false.
    const float v = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    progress_ = v;
    // At 0 both parts hide: a tiled part left at its last size would show a stale fill.
    for (engine::UISprite* sprite : {changeSprite.Get(), tiledSprite.Get()}) {
        if (!sprite) continue;
        sprite->gameObject()->SetActive(v > 0.0f);
        Apply(sprite, v);
    }
}

void ProgressBarNoMask::Register(engine::ComponentRegistry& r) {
    r.Add<ProgressBarNoMask>("ProgressBarNoMask")
        .Field("changeSprite", &ProgressBarNoMask::changeSprite)
        .Field("tiledSprite", &ProgressBarNoMask::tiledSprite)
        .Field("changeType", &ProgressBarNoMask::changeType, {{"ChangeX", ChangeType::ChangeX}, {"ChangeY", ChangeType::ChangeY}})
        .Field("minX", &ProgressBarNoMask::minX)
        .Field("maxX", &ProgressBarNoMask::maxX)
        .Field("minY", &ProgressBarNoMask::minY)
        .Field("maxY", &ProgressBarNoMask::maxY);
}

}  // namespace zk
