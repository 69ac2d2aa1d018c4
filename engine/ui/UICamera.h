#pragma once
// A camera of the 2D UI. It draws the widgets on the layers of its culling mask (a widget is drawn
// once, by the first camera in depth order that draws its layer) and lets touches reach colliders
// on the layers of its touch mask. Masks hold one bit per render layer; -1 holds all.
#include "engine/core/Component.h"

namespace engine {

class ComponentRegistry;

class UICamera : public Component {
public:
    float depth = 0.0f;     // lower draws first; equal depths go by creation
    int cullingMask = -1;
    int touchMask = -1;

    void SetTouchMask(int mask) { touchMask = mask; }
    void SetCullingMask(int mask) { cullingMask = mask; }
    void SetDepth(float d) { depth = d; }
    bool DrawsLayer(int layer) const;
    bool TouchesLayer(int layer) const;

    // Installs touch dispatch for the runtime the camera lives in.
    void Awake() override;

    static void Register(ComponentRegistry& r);
};

}  // namespace engine
