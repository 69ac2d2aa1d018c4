#pragma once
// A looping finger that points at a button a template wants noticed, drawn just above the mask
// of its render layer.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ease.h"
#include "engine/core/Math.h"

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine

namespace zk {

class FingerGuideEffect : public engine::Component {
public:
    // The sorting orders of the finger, its circle and its background on a render layer; layers
    // without a row keep the fields' values.
    struct LayerOrders {
        int finger, circle, background;
    };
    static std::optional<LayerOrders> OrdersFor(int renderLayer);

    bool IgnoreVisibleConfig = false;
    bool IsShowBgPS = true;
    int FingerLayer = 19, CircleLayer = 18, BgLayer = 1;
    engine::Handle<engine::GameObject> Finger, CirclePS, BgPS;
    float Duration = 0.55f;
    engine::Ease EaseType = engine::Ease::Linear;
    engine::Vec3 StartPos{70, -81, 0};
    engine::Vec3 EndPos{35, -30, 0};

    void OnEnable() override;
    void OnDisable() override;
    void StartFingerGuideEffect();
    void StopFingerGuideEffect();

    static void Register(engine::ComponentRegistry& r);

private:
    void Prepare();
};

}  // namespace zk
