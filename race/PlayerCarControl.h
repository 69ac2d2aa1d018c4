#pragma once
// The hub of the player's car: binds its movement, power-up controller and effects, starts it,
// announces each new lap, and tells the HUD how far through the race the car is.
#include "engine/core/SingleInstance.h"

namespace engine {
class ComponentRegistry;
}

namespace zk {

class CarMove;
class PropState;
class CarParticleControl;

class PlayerCarControl : public engine::SingleInstance<PlayerCarControl> {
public:
    engine::Handle<CarMove> carMove;
    engine::Handle<PropState> propCon;
    engine::Handle<CarParticleControl> carParticleCon;
    int preCircleCount = 1;

    void Init();
    // Progress for the HUD: the lap's fraction in endless mode, -1 in weed-out, else the race's.
    float GetPathPercent() const;

    // Runs after the cars have moved so a lap is announced in the step it begins.
    int ExecutionOrder() const override { return 10; }
    void FixedUpdate() override;

    static void Register(engine::ComponentRegistry& r);

private:
    void AnnounceLap(int lap);
};

}  // namespace zk
