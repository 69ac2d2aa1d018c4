#include "race/PlayerWheelsRotation.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "race/CarMove.h"
#include "race/RaceWait.h"

namespace zk {

void PlayerWheelsRotation::Start() {
    if (!runCar) runCar = engine::Handle<CarMove>(gameObject()->GetComponentInParent<CarMove>());
}

void PlayerWheelsRotation::FixedUpdate() {
    const CarMove* car = runCar.Get();
    if (!car || IsRacePaused()) return;
    const float dt = engine::Time::deltaTime();
    rotateX += car->speed * rotateDeltaX * dt;
    if (rotateX >= 360.0f) rotateX -= 360.0f;
    const float steer = car->yMaxRotate * rotateYPercent * std::min(dt * rotateDeltaY, 1.0f);
    // The same turn as local Euler angles (rotateX, rotateY, 0); the steer part only changes
    // while the car leans, so it is kept between steps.
    if (steer != rotateY || !steerReady_) {
        rotateY = steer;
        steerTurn_ = glm::angleAxis(rotateY * engine::kDegToRad, engine::Vec3(0, 1, 0));
        steerReady_ = true;
    }
    transform().SetLocalRotation(steerTurn_ * glm::angleAxis(rotateX * engine::kDegToRad, engine::Vec3(1, 0, 0)));
}

void PlayerWheelsRotation::Register(engine::ComponentRegistry& r) {
    r.Add<PlayerWheelsRotation>("PlayerWheelsRotation")
        .Field("rotateDeltaX", &PlayerWheelsRotation::rotateDeltaX)
        .Field("rotateDeltaY", &PlayerWheelsRotation::rotateDeltaY)
        .Field("rotateYPercent", &PlayerWheelsRotation::rotateYPercent);
}

}  // namespace zk
