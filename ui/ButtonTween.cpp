/*
 * Drives a button's scale from one progress value between 0 and 1. The press and release callbacks
 * only set flags; Update hands the frame time to Advance, which moves the progress and writes the
 * scale. Enabling resets flags, progress and scale together.
 */
#include "ui/ButtonTween.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UIButton.h"

namespace zk {

void ButtonTween::Awake() {
    onUpScale = transform().localScale();
    if (auto* button = GetComponent<engine::UIButton>()) {
        engine::Handle<ButtonTween> self(this);
        pressId_ = button->onPress.Add([self](engine::Vec2) {
            if (self) self->Press();
        });
        releaseId_ = button->onRelease.Add([self](engine::Vec2) {
            if (self) self->Release();
        });
    }
}

void ButtonTween::OnDestroy() {
    if (auto* button = GetComponent<engine::UIButton>()) {
        button->onPress.Remove(pressId_);
        button->onRelease.Remove(releaseId_);
    }
}

void ButtonTween::OnEnable() {
    held_ = bounce_ = false;
    progress_ = 0.0f;
    transform().SetLocalScale(onUpScale);
}

void ButtonTween::Press() {
    held_ = true;
    bounce_ = !canButtonBeHeldDown;
}

void ButtonTween::Release() { held_ = false; }

void ButtonTween::Update() { Advance(engine::Time::deltaTime()); }

void ButtonTween::Advance(float dt) {
    // A duration of zero or less covers the whole way in one frame and avoids the division; a
    // negative dt counts as zero.
    const float step = tweenDuration > 0.0f ? std::max(dt, 0.0f) / tweenDuration : 1.0f;
    // At full progress a bounce already steps back in this frame, before the flags are cleared
    // below.
    const bool down = held_ && !(bounce_ && progress_ >= 1.0f);
    if (bounce_ && progress_ >= 1.0f) held_ = bounce_ = false;
    const float before = progress_;
    progress_ = std::clamp(progress_ + (down ? step : -step), 0.0f, 1.0f);
    // An idle button writes nothing, leaving its scale to others.
    if (progress_ != before) transform().SetLocalScale(onUpScale + (onDownScale - onUpScale) * progress_);
}

void ButtonTween::Register(engine::ComponentRegistry& r) {
    r.Add<ButtonTween>("ButtonTween")
        .Field("onDownScale", &ButtonTween::onDownScale)
        .Field("tweenDuration", &ButtonTween::tweenDuration)
        .Field("canButtonBeHeldDown", &ButtonTween::canButtonBeHeldDown);
}

}  // namespace zk
