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
    rotateY = car->yMaxRotate * rotateYPercent * std::min(dt * rotateDeltaY, 1.0f);
    transform().SetLocalEulerAngles(engine::Vec3(rotateX, rotateY, 0.0f));
}

void PlayerWheelsRotation::Register(engine::ComponentRegistry& r) {
    r.Add<PlayerWheelsRotation>("PlayerWheelsRotation")
        .Field("rotateDeltaX", &PlayerWheelsRotation::rotateDeltaX)
        .Field("rotateDeltaY", &PlayerWheelsRotation::rotateDeltaY)
        .Field("rotateYPercent", &PlayerWheelsRotation::rotateYPercent);
}

}  // namespace zk
