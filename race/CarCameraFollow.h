#pragma once
// The race camera. Only the speed overlay switch the car movement uses exists so far.
#include "engine/core/Component.h"

namespace zk {

class CarCameraFollow : public engine::Component {
public:
    static CarCameraFollow* Instance() { return Slot().Get(); }
    void Awake() override { Slot() = engine::Handle<CarCameraFollow>(this); }

    void SetSpeedUpEffect(bool isShow) { isSpeedUpEffectShown = isShow; }
    bool isSpeedUpEffectShown = false;

private:
    static engine::Handle<CarCameraFollow>& Slot() {
        static engine::Handle<CarCameraFollow> slot;
        return slot;
    }
};

}  // namespace zk
