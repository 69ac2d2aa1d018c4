#include "race/PlayerWheelsRotation.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Time.h"
#include "engine/render/SceneRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "race/CarMove.h"
#include "race/RaceWait.h"

namespace zk {

namespace {

template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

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
    if (!last.set || !SameBits(last.spin, spinDegrees) || !SameBits(last.steer, steer)) {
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
    rotateY = car->yMaxRotate * rotateYPercent * std::min(dt * rotateDeltaY, 1.0f);
    // Only drawing reads a wheel's pose.
    if (engine::SceneRenderer::AnyDrawing()) transform().SetLocalRotation(Turn());
}

engine::Quat PlayerWheelsRotation::Turn() {
    // The steer part only changes while the car leans, so it is kept between steps.
    if (!steerReady_ || !SameBits(steerTurnFor_, rotateY)) {
        steerTurnFor_ = rotateY;
        steerTurn_ = glm::angleAxis(rotateY * engine::kDegToRad, engine::Vec3(0, 1, 0));
        steerReady_ = true;
    }
    return WheelTurn(steerTurn_, rotateX);
}

void PlayerWheelsRotation::Register(engine::ComponentRegistry& r) {
    r.Add<PlayerWheelsRotation>("PlayerWheelsRotation")
        .Field("rotateDeltaX", &PlayerWheelsRotation::rotateDeltaX)
        .Field("rotateDeltaY", &PlayerWheelsRotation::rotateDeltaY)
        .Field("rotateYPercent", &PlayerWheelsRotation::rotateYPercent);
}

}  // namespace zk
