#pragma once
// A touchable button: press and release with the pointer position, click when a touch is
// released over it, and an optional press animation (scales up while held). It needs a
// UIBoxCollider on its object; switching that off makes the button untouchable.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ComponentRegistry;
class UIBoxCollider;

class UIButton : public Component {
public:
    bool pressAnimation = false;
    Vec3 pressedScale{1.1f, 1.1f, 1.1f};  // times the rest scale while held
    float pressDuration = 0.1f;           // seconds to scale either way
    // The name of the screen controller's handler this button calls when clicked (set by
    // templates; the controller binds it when its box is created).
    std::string handler;

    UIEvent<> onClick;
    UIEvent<Vec2> onPress;    // pointer position in UI units
    UIEvent<Vec2> onRelease;

    UIBoxCollider* collider() const;
    bool HasClickHandler() const { return !onClick.Empty(); }
    bool IsPressed() const { return pressed_; }
    // Whether a touch could reach it now: active, enabled, its collider on, its layer touchable.
    bool CanBeTouched() const;
    // A click from code, such as focus navigation. It fires only when CanBeTouched; returns
    // whether it fired.
    bool Click();
    // Off returns it to its rest scale at once.
    void SetPressAnimationEnabled(bool on);
    bool IsPressAnimationEnabled() const { return pressAnimation; }
    const Vec3& RestScale() const { return restScale_; }

    // Called by touch dispatch.
    void NotifyPress(Vec2 position);
    void NotifyRelease(Vec2 position);
    void NotifyClick();

    void Awake() override;
    void OnDisable() override;

    static void Register(ComponentRegistry& r);

private:
    void AnimateTo(const Vec3& scale);
    Vec3 restScale_{1.0f};
    TweenHandle pressTween_;
    bool pressed_ = false;
};

}  // namespace engine
