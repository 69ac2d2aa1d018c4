#pragma once
// A coin icon that flies from where a coin was taken to the HUD's coin counter: a quick burst up
// and aside, then on to the counter, and back to the drop pool. It moves itself each frame, so a
// stream of coins costs no allocation.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/resources/Poolable.h"

namespace engine {
class ComponentRegistry;
class UILabel;
}  // namespace engine

namespace zk {

class DropCoinItem : public engine::Component, public engine::Poolable {
public:
    static constexpr float kBurstSeconds = 0.6f;
    static constexpr float kToBarSeconds = 0.6f;

    engine::Handle<engine::UILabel> coutText;

    void ShowOneAndMoveToBar(const engine::Vec3& barPos);

    void Update() override;
    void OnDespawned() override { flying_ = false; }

    bool isFlying() const { return flying_; }

    static void Register(engine::ComponentRegistry& r);

private:
    bool flying_ = false;
    float elapsed_ = 0.0f;
    engine::Vec3 from_{0.0f}, burst_{0.0f}, bar_{0.0f};
};

}  // namespace zk
