#include "race/PlayerWheelsRotation.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "race/CarMove.h"
#include "race/RaceWait.h"

namespace zk {

namespace {

bool SameBits(const engine::Quat& a, const engine::Quat& b) { return std::memcmp(&a, &b, sizeof(engine::Quat)) == 0; }

// The wheels of a car turn alike and take their step one after another, so the last turn made
// is most often the one asked for next.
engine::Quat WheelTurn(const engine::Quat& steer, float spinDegrees) {
    struct Last {
        engine::Quat steer{1, 0, 0, 0};
        float spin = 0.0f;
        engine::Quat turn{1, 0, 0, 0};
        bool set = false;
    };
    thread_local Last last;
    if (!last.set || std::memcmp(&last.spin, &spinDegrees, sizeof(float)) != 0 || !SameBits(last.steer, steer)) {
        last.steer = steer;
        last.spin = spinDegrees;
        last.turn = steer * glm::angleAxis(spinDegrees * engine::kDegToRad, engine::Vec3(1, 0, 0));
        last.set = true;
    }
    return last.turn;
}

}  // namespace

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
    transform().SetLocalRotation(WheelTurn(steerTurn_, rotateX));
}

void PlayerWheelsRotation::Register(engine::ComponentRegistry& r) {
    r.Add<PlayerWheelsRotation>("PlayerWheelsRotation")
        .Field("rotateDeltaX", &PlayerWheelsRotation::rotateDeltaX)
        .Field("rotateDeltaY", &PlayerWheelsRotation::rotateDeltaY)
        .Field("rotateYPercent", &PlayerWheelsRotation::rotateYPercent);
}

}  // namespace zk
