#pragma once
// A slow pulse that draws the eye to a button: half a second after it shows, the node grows by
// ScaleValue and back, over and over, while the player record's breathing switch is on.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class ComponentRegistry;
}

namespace zk {

class BreathingEffect : public engine::Component {
public:
    static constexpr float kStartDelay = 0.5f;

    float ScaleValue = 0.1f;
    float ScaleDuration = 0.8f;
    engine::Vec3 originalScale{1.0f};
    engine::Vec3 effectedScale{1.1f};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Register(engine::ComponentRegistry& r);

private:
    engine::Routine StartBreathing();
};

}  // namespace zk
