#pragma once
// The driver of an opponent car: it never brakes or accelerates, it only changes lane, around
// cars ahead and now and then at random.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace zk {

class CarMove;
class PropState;
class CarParticleControl;

class OpponenetCarControl : public engine::Component {
public:
    bool isDebug = false;
    engine::Handle<engine::GameObject> selfTrans;
    engine::Handle<CarMove> carMove;
    engine::Handle<PropState> propCon;
    engine::Handle<CarParticleControl> carParticleCon;
    engine::Vec3 rayCheckUpOffset{0.0f, 0.8f, 0.0f};
    int checkForwarCount = 0;

    int ExecutionOrder() const override { return -20; }

    void Init();
    void FixedUpdate() override;
    // One random lane change of 2 to 4 units toward the free side.
    void ChangeOffsetRand();
    // True when either forward ray sees a car within 10 units.
    bool IsBlockedAhead() const;

private:
    engine::Routine IERandomChange();
};

}  // namespace zk
