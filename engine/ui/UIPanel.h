#pragma once
// Groups widgets: its alpha multiplies theirs, and with clipping on nothing of its object or its
// children shows (or takes a touch) outside its clip rect.
#include "engine/core/Component.h"
#include "engine/ui/UISpace.h"

namespace engine {

class ComponentRegistry;

class UIPanel : public Component {
public:
    float alpha = 1.0f;
    bool clipping = false;
    Vec2 clipSize{0.0f, 0.0f};    // UI units before scale
    Vec2 clipOffset{0.0f, 0.0f};  // centre of the clip rect from the object's position

    void SetAlpha(float a) { alpha = a; }
    // The clip rect in UI units (meaningful when clipping is on).
    UIRect ClipWorldRect() const;

    static void Register(ComponentRegistry& r);
};

}  // namespace engine
