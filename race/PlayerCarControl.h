#pragma once
// The hub of the player's car: binds its movement, power-up controller and effects and starts it.
#include "engine/core/Component.h"

namespace zk {

class CarMove;
class PropControl;
class CarParticleControl;

class PlayerCarControl : public engine::Component {
public:
    static PlayerCarControl* Instance() { return Slot().Get(); }
    void Awake() override { Slot() = engine::Handle<PlayerCarControl>(this); }

    engine::Handle<CarMove> carMove;
    engine::Handle<PropControl> propCon;
    engine::Handle<CarParticleControl> carParticleCon;
    int preCircleCount = 1;

    void Init();

private:
    static engine::Handle<PlayerCarControl>& Slot() {
        static engine::Handle<PlayerCarControl> slot;
        return slot;
    }
};

}  // namespace zk
