/*
 * Pulses a node between its scale at Awake and that scale plus ScaleValue on each axis, using a
 * delayed routine on enable and an endless tween that disabling kills.
 */
#include "ui/BreathingEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/resources/ComponentRegistry.h"
#include "player/PlayerData.h"

namespace zk {

void BreathingEffect::Awake() {
    originalScale = transform().localScale();
    effectedScale = originalScale + engine::Vec3(ScaleValue);
}

void BreathingEffect::OnEnable() { StartRoutine(StartBreathing(), "StartBreathing"); }

void BreathingEffect::OnDisable() {
    engine::Tween::KillTarget(gameObject());
    // A pulse cut off midway would otherwise leave the node partly grown.
    transform().SetLocalScale(originalScale);
}

engine::Routine BreathingEffect::StartBreathing() {
    co_await engine::Seconds(kStartDelay);
    // Read once per enable, after the delay; switching it on later takes effect at the next
    // enable.
    if (!PlayerData::Instance().GetPlayBreathingEffectState()) co_return;
    engine::Tween::KillTarget(gameObject());
    transform().SetLocalScale(originalScale);
    engine::Tween::Scale(gameObject(), effectedScale, ScaleDuration)
        .SetEase(engine::Ease::Linear)
        .SetLoops(engine::kEndlessLoops, engine::LoopType::Yoyo);
}

void BreathingEffect::Register(engine::ComponentRegistry& r) {
    r.Add<BreathingEffect>("BreathingEffect")
        .Field("ScaleValue", &BreathingEffect::ScaleValue)
        .Field("ScaleDuration", &BreathingEffect::ScaleDuration);
}

}  // namespace zk
