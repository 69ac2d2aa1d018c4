#pragma once
// Spins a wheel node with its car's speed and turns it with the car's steering lean. The angles
// follow the car every step; the node itself is posed only while something draws.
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
    // The local rotation the node takes: Euler angles (rotateX, rotateY, 0).
    engine::Quat Turn();

    static void Register(engine::ComponentRegistry& r);

private:
    engine::Quat steerTurn_{1, 0, 0, 0};
    float steerTurnFor_ = 0.0f;  // the rotateY steerTurn_ was made for
    bool steerReady_ = false;
};

}  // namespace zk
