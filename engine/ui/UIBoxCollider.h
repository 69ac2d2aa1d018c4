#pragma once
// The touch area of a UI object: a 2D rectangle around its position. Switching the component off
// makes touches pass through. An input blocker covers the whole screen.
#include "engine/core/Component.h"
#include "engine/ui/UISpace.h"

namespace engine {

class ComponentRegistry;

class UIBoxCollider : public Component {
public:
    Vec2 size{100.0f, 100.0f};  // UI units before scale
    Vec2 center{0.0f, 0.0f};    // offset from the object's position

    void SetSize(Vec2 s) { size = s; }
    virtual UIRect WorldRect() const;

    static void Register(ComponentRegistry& r);
};

// Swallows every touch on its layers that reaches it, wherever it lands.
class UIInputBlocker : public UIBoxCollider {
public:
    UIRect WorldRect() const override;

    static void Register(ComponentRegistry& r);
};

}  // namespace engine
