/*
 * Turns a number or a touch point into a slider value and shows it. Touches and code both go
 * through SetValue, which stores the clamped value and updates the visuals before telling the
 * handlers.
 */
#include "engine/ui/UISlider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UISprite.h"

namespace engine {

namespace {
// std::clamp would hand not-a-number back unchanged, so it is caught first.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

void UISlider::Awake() {
    value = Clamp01(value);
    Show();
}

void UISlider::SetValue(float v) {
    v = Clamp01(v);
    const bool changed = v != value;
    value = v;
    Show();
    if (changed) onValueChanged.Invoke(value);
}

void UISlider::SetValueFromPoint(Vec2 p) {
    const UIBoxCollider* c = GetComponent<UIBoxCollider>();
    if (!c) return;
    const UIRect r = c->WorldRect();
    if (direction == UISliderDirection::Horizontal)
        SetValue(r.Width() > 0 ? (p.x - r.xMin) / r.Width() : 0.0f);
    else
        SetValue(r.Height() > 0 ? (p.y - r.yMin) / r.Height() : 0.0f);
}

void UISlider::Show() {
    if (UISprite* fg = foreground.Get()) fg->SetFillAmount(value);
    GameObject* t = thumb.Get();
    const UIBoxCollider* c = GetComponent<UIBoxCollider>();
    if (!t || !c) return;
    // Along the collider in the slider's own frame, then into the thumb's parent frame.
    Vec3 local(c->center, 0.0f);
    // Value 0.5 is the collider's centre: with a width of 200, 0.75 puts the thumb 50 units right
    // of it.
    if (direction == UISliderDirection::Horizontal) local.x += (value - 0.5f) * c->size.x;
    else local.y += (value - 0.5f) * c->size.y;
    const Vec3 world = transform().TransformPoint(local);
    // Only x and y are replaced, so the thumb keeps its z.
    Vec3 p = t->transform().position();
    p.x = world.x;
    p.y = world.y;
    t->transform().SetPosition(p);
}

}  // namespace engine
