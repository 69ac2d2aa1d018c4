#include "race/ScreenOverlay.h"

#include <cmath>

#include "engine/render/RenderList.h"
#include "engine/resources/ComponentRegistry.h"

namespace zk {

namespace {

constexpr float kHalfWidth = 640.0f, kHalfHeight = 360.0f;  // the UI design space

float Hash(float x) {
    const float h = std::sin(x * 12.9898f) * 43758.5453f;
    return h - std::floor(h);
}

// Streaks around the edge of the view, pointing at its centre, each rushing outwards and starting again.
void SpeedLines(engine::RenderList& list, const engine::Color& colour, float time) {
    constexpr int kLines = 40;
    for (int i = 0; i < kLines; ++i) {
        const float angle = (static_cast<float>(i) + Hash(i + 0.5f) * 0.6f) * 6.2831853f / kLines;
        float life = time * (1.4f + Hash(i + 0.9f)) + Hash(i + 0.3f);
        life -= std::floor(life);
        const float reach = 0.62f + 0.45f * life;  // of the way from the centre to the frame's edge
        const engine::Vec2 dir(std::cos(angle), std::sin(angle));
        engine::UiSprite s;
        s.sprite = "white";
        s.position = {dir.x * kHalfWidth * reach, dir.y * kHalfHeight * reach};
        s.size = {120.0f + 140.0f * Hash(i + 0.7f), 4.0f + 4.0f * Hash(i + 0.2f)};
        s.rotation = std::atan2(dir.y * kHalfHeight, dir.x * kHalfWidth) * 57.29578f;
        s.colour = colour;
        s.colour.a *= std::sin(life * 3.1415927f);
        list.Add(s);
    }
}

// The whole view lit up, flickering.
void Flash(engine::RenderList& list, const engine::Color& colour, float time) {
    engine::UiSprite s;
    s.sprite = "white";
    s.size = {kHalfWidth * 2.0f, kHalfHeight * 2.0f};
    s.colour = colour;
    s.colour.a *= 0.55f + 0.45f * std::abs(std::sin(time * 23.0f) * std::sin(time * 7.0f + 1.0f));
    list.Add(s);
}

}  // namespace

void ScreenOverlay::AddTo(engine::RenderList& list, float time) const {
    if (style == Style::SpeedLines)
        SpeedLines(list, colour, time);
    else
        Flash(list, colour, time);
}

void ScreenOverlay::Register(engine::ComponentRegistry& r) {
    r.Add<ScreenOverlay>("ScreenOverlay")
        .Field("style", &ScreenOverlay::style, {{"SpeedLines", Style::SpeedLines}, {"Flash", Style::Flash}})
        .Field("colour", &ScreenOverlay::colour);
}

}  // namespace zk
