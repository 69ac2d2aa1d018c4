#pragma once
// Spins a wheel node with its car's speed and turns it with the car's steering lean.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class ComponentRegistry;
}

namespace zk {

class CarMove;

class PlayerWheelsRotation : public engine::Component {
public:
    engine::Handle<CarMove> runCar;
    float rotateX = 0.0f;
    float rotateY = 0.0f;
    float rotateDeltaX = 100.0f;
    float rotateDeltaY = 10.0f;
    float rotateYPercent = 1.0f;

    // Wheels move after their car in the step.
    int ExecutionOrder() const override { return 5; }
    void Start() override;
    void FixedUpdate() override;

    static void Register(engine::ComponentRegistry& r);

private:
    engine::Quat steerTurn_{1, 0, 0, 0};
    bool steerReady_ = false;
};

}  // namespace zk
