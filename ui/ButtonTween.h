#pragma once
// The press pulse of a button: held, it grows towards onDownScale; let go, it returns to the
// scale it was made with. Each way takes tweenDuration seconds of frame time.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class ComponentRegistry;
}

namespace zk {

class ButtonTween : public engine::Component {
public:
    engine::Vec3 onUpScale{1.0f};  // taken from the node when it is created
    engine::Vec3 onDownScale{1.1f, 1.1f, 1.1f};
    float tweenDuration = 0.1f;
    // Off: a press plays down and straight back up, without waiting for the release.
    bool canButtonBeHeldDown = true;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

    void Press();
    void Release();
    // Moves the scale one frame of dt seconds towards where it is going.
    void Advance(float dt);
    bool IsHeld() const { return held_; }

    static void Register(engine::ComponentRegistry& r);

private:
    float progress_ = 0.0f;  // 0 at onUpScale, 1 at onDownScale
    bool held_ = false;
    bool bounce_ = false;    // a press that does not hold: back up once down
    int pressId_ = -1, releaseId_ = -1;
};

}  // namespace zk
