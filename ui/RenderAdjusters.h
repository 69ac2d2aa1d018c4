#pragma once
// Small adjusters templates put on drawn nodes: a fixed sorting order for an effect, and a grey
// look for a locked item.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class ComponentRegistry;
class MeshRenderer;
}  // namespace engine

namespace zk {

// Gives the widget on its node the sorting order OrderInLayer when it is created.
class ParticleLayer : public engine::Component {
public:
    int OrderInLayer = 0;

    void Start() override;
    static void Register(engine::ComponentRegistry& r);
};

// Each time it shows, its mesh renderer (or, on a UI node, its widget) takes the grey tint.
class ChangeToGrayMaterial : public engine::Component {
public:
    engine::Color grayMaterial{0.45f, 0.45f, 0.45f, 1.0f};
    engine::Handle<engine::MeshRenderer> mr;

    void OnEnable() override;
    static void Register(engine::ComponentRegistry& r);
};

}  // namespace zk
