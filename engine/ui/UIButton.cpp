/*
 * Runs a button's press state and scale animation. Touch dispatch calls the Notify methods, which
 * update the pressed flag, start a tween based on the rest scale captured in Awake, and then fire
 * the event. Click reaches the same onClick event from code, after checking that the button can be
 * touched.
 */
#include "engine/ui/UIButton.h"

#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UISystem.h"

namespace engine {

void UIButton::Awake() { restScale_ = transform().localScale(); }

UIBoxCollider* UIButton::collider() const { return GetComponent<UIBoxCollider>(); }

bool UIButton::CanBeTouched() const {
    if (!isActiveAndEnabled()) return false;
    const UIBoxCollider* c = collider();
    return c && c->enabled() && UISystem::LayerReceivesTouches(gameObject()->layer());
}

bool UIButton::Click() {
    if (!CanBeTouched()) return false;
    NotifyClick();
    return true;
}

void UIButton::SetPressAnimationEnabled(bool on) {
    pressAnimation = on;
    if (!on) {
        pressTween_.Kill();
        transform().SetLocalScale(restScale_);
    }
}

void UIButton::AnimateTo(const Vec3& scale) {
    // The running tween is killed first, so a quick release does not leave two tweens writing the
    // same scale.
    pressTween_.Kill();
    if (pressDuration <= 0.0f) {
        transform().SetLocalScale(scale);
        return;
    }
    pressTween_ = Tween::Scale(gameObject(), scale, pressDuration);
}

void UIButton::NotifyPress(Vec2 position) {
    pressed_ = true;
    // Multiplies the rest scale, not the current one, so repeated presses do not compound: rest
    // 1.0 times 1.1 gives 1.1 each time.
    if (pressAnimation) AnimateTo(restScale_ * pressedScale);
    onPress.Invoke(position);
}

void UIButton::NotifyRelease(Vec2 position) {
    pressed_ = false;
    if (pressAnimation) AnimateTo(restScale_);
    onRelease.Invoke(position);
}

void UIButton::NotifyClick() { onClick.Invoke(); }

void UIButton::OnDisable() {
    // A button hidden while held must not come back scaled up.
    if (pressAnimation && (pressed_ || pressTween_.IsActive())) {
        pressTween_.Kill();
        transform().SetLocalScale(restScale_);
    }
    pressed_ = false;
}

}  // namespace engine
