#pragma once
// Turns and bobs a track item's look so pick-ups catch the eye. Only the drawn look moves: the
// item and its trigger volume stay where the placement put them.
#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace zk {

class ItemSpin : public engine::Component {
public:
    float spinSpeed = 90.0f;  // degrees a second about the up axis
    float bobHeight = 0.0f;   // units up and down
    float bobSpeed = 2.0f;    // bobs a second

    void LateUpdate() override;

    static void Register(engine::ComponentRegistry& r);

private:
    engine::Handle<engine::GameObject> look_;
    float angle_ = 0.0f;
    float phase_ = 0.0f;
    float baseLift_ = 0.0f;
};

}  // namespace zk
