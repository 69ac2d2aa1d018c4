/*
 * Sets the car's two turn flags and presses buttons in the player's place; the car's own movement
 * does the rest. A step first answers the tutorial, then ends early if the race is paused or the
 * car is not running, then times the held power-up. After that it either holds the turn toward
 * target_ or now and then looks for a new one. steering_ tells the two apart, and target_ counts
 * only while it is set.
 */
#include "race/RaceAutopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "race/CarMove.h"
#include "race/PropState.h"
#include "engine/core/Time.h"
#include "engine/ui/UIButton.h"
#include "ui/UIGuideControllor.h"

namespace zk {

using engine::Vec3;

namespace {
// The tag of a pick-up's trigger volume.
constexpr const char* kPickUpTag = "Item";
}  // namespace

void RaceAutopilot::AnswerTutorial() {
    // A tutorial step holds the race until its copy is touched; the autopilot touches it as the
    // player it stands in for would.
    if (!answerTutorial) return;
    UIGuideControllor* guide = UIGuideControllor::Instance();
    const std::optional<UIGuideType> step = guide ? guide->ShowingStep() : std::nullopt;
    if (!step || !UIGuideControllor::IsRaceStep(*step) || !UIGuideControllor::StepShows(*step)) return;
    if (engine::UIButton* copy = guide->StepButton(*step)) copy->Click();
}

void RaceAutopilot::FixedUpdate() {
    // Comes before the pause check: the tutorial step is what holds the race, so behind that check
    // it would never be answered.
    AnswerTutorial();
    CarMove* car = GetComponent<CarMove>();
    if (!car || CarMove::RacePaused()) return;
    if (!car->isRunning) {
        // Both flags and the target are dropped, so a car that runs again does not resume a turn
        // chosen for its old place.
        car->isTurnLeft = car->isTurnRight = false;
        steering_ = false;
        return;
    }
    // A held power-up is fired after a moment, as a player thumbs the button.
    if (PropState* props = car->propCon.Get(); props && props->curHavePropId != 0) {
        held_ += engine::Time::deltaTime();
        if (held_ >= fireAfter) {
            // Restarts the wait, so a prop still held after this use waits the full fireAfter
            // again.
            held_ = 0.0f;
            props->UseCurProp();
        }
    } else {
        held_ = 0.0f;
    }
    if (steering_) {
        // The two limit tests end a turn whose target lies past what the car can reach. With
        // maxXOffset 8, xOffset 7.6 and target_ 9, the car is past 7.5 and stops steering.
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
    // Counts only running steps without a target, so the casts and the overlap query run on one
    // such step in four.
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
    const bool blocked = engine::Physics::AnyHit({origin - side, origin + side}, t.forward(), lookAhead, cars);
    if (!blocked) {
        const float aim = NearestPickUpOffset();
        // With no pick-up ahead aim equals xOffset, the difference is 0 and the car keeps its
        // line.
        if (std::abs(aim - car->xOffset) > car->leftRightChange) {
            target_ = glm::clamp(aim, car->minXOffset + 0.5f, car->maxXOffset - 0.5f);
            steering_ = true;
        }
        return;
    }
    engine::RaycastHit hit;
    const bool rightBlocked = engine::Physics::Raycast(origin, t.right(), sideLook, cars, hit);
    const bool leftBlocked = engine::Physics::Raycast(origin, -t.right(), sideLook, cars, hit);
    float step = static_cast<float>(engine::Random::Range(3, 6));
    // A positive step goes left. If only the right is blocked, no branch applies and the step
    // stays positive; if both sides are blocked the car holds its line until the next look.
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

float RaceAutopilot::NearestPickUpOffset() const {
    const CarMove* car = GetComponent<CarMove>();
    const engine::Transform& t = transform();
    const Vec3 position = t.position();
    const Vec3 forward = t.forward();
    // A sphere of half the range, centred half the range ahead, reaches from the car to
    // pickUpLook: with 40, from 0 to 40 ahead.
    engine::Physics::OverlapSphereWithTag(position + forward * (pickUpLook * 0.5f), pickUpLook * 0.5f, kPickUpTag,
                                          engine::Physics::kAllLayers, nearby_);
    float best = pickUpLook;
    float offset = car->xOffset;
    for (const engine::Collider* c : nearby_) {
        const Vec3 delta = c->transform().position() - position;
        const float ahead = glm::dot(delta, forward);
        // Offsets grow to the car's left.
        const float lateral = -glm::dot(delta, t.right());
        // Drops what is behind or too close to steer for, no nearer than the best so far, or too
        // far aside.
        if (ahead < 4.0f || ahead >= best || std::abs(lateral) > 12.0f) continue;
        best = ahead;
        // A pick-up 2 to the right gives lateral -2, so a car at offset 1 aims for -1.
        offset = car->xOffset + lateral;
    }
    return offset;
}

}  // namespace zk
