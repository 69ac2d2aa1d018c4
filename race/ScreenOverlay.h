#pragma once
// A full-screen effect laid over the race view while its object is active: the race camera's
// speed lines during a boost or a drift, and the flicker of a lightning strike. Only drawing
// reads it, through the race's drawing contribution.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class ComponentRegistry;
struct RenderList;
}  // namespace engine

namespace zk {

class ScreenOverlay : public engine::Component {
public:
    enum class Style { SpeedLines = 0, Flash = 1 };

    Style style = Style::Flash;
    engine::Color colour{1.0f, 1.0f, 1.0f, 0.5f};

    // The overlay's sprites for this moment of race time, under the HUD.
    void AddTo(engine::RenderList& list, float time) const;

    static void Register(engine::ComponentRegistry& r);
};

}  // namespace zk
