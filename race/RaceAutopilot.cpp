#include "race/RaceAutopilot.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "race/CarMove.h"

namespace zk {

using engine::Vec3;

void RaceAutopilot::FixedUpdate() {
    CarMove* car = GetComponent<CarMove>();
    if (!car || CarMove::RacePaused()) return;
    if (!car->isRunning) {
        car->isTurnLeft = car->isTurnRight = false;
        steering_ = false;
        return;
    }
    if (steering_) {
        const bool reached = std::abs(target_ - car->xOffset) <= car->leftRightChange ||
                             (target_ > car->xOffset && car->xOffset >= car->maxXOffset - 0.5f) ||
                             (target_ < car->xOffset && car->xOffset <= car->minXOffset + 0.5f);
        if (reached) {
            steering_ = false;
            car->isTurnLeft = car->isTurnRight = false;
        } else {
            car->isTurnLeft = target_ > car->xOffset;
            car->isTurnRight = !car->isTurnLeft;
        }
        return;
    }
    if (++checkCount_ < 4) return;
    checkCount_ = 0;
    ChooseTarget();
}

void RaceAutopilot::ChooseTarget() {
    CarMove* car = GetComponent<CarMove>();
    const engine::Transform& t = transform();
    const Vec3 origin = t.position() + Vec3(0.0f, 0.8f, 0.0f);
    const Vec3 side = t.right() * 0.7f;
    const std::uint32_t cars = engine::Physics::LayerBit(kItemCarLayer);
    engine::RaycastHit hit;
    const bool blocked = engine::Physics::Raycast(origin - side, t.forward(), lookAhead, cars, hit) ||
                         engine::Physics::Raycast(origin + side, t.forward(), lookAhead, cars, hit);
    if (!blocked) return;
    const bool rightBlocked = engine::Physics::Raycast(origin, t.right(), sideLook, cars, hit);
    const bool leftBlocked = engine::Physics::Raycast(origin, -t.right(), sideLook, cars, hit);
    float step = static_cast<float>(engine::Random::Range(3, 6));
    if (leftBlocked && !rightBlocked)
        step = -step;
    else if (leftBlocked && rightBlocked)
        return;
    else if (!leftBlocked && !rightBlocked)
        step = engine::Random::Value() > 0.5f ? step : -step;
    // Near a limit the free side is the one toward the middle.
    if (car->xOffset + step > car->maxXOffset - 0.5f || car->xOffset + step < car->minXOffset + 0.5f) step = -step;
    target_ = car->xOffset + step;
    steering_ = true;
}

}  // namespace zk
