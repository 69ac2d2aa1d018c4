/*
 * Ties component names and field names used in templates to the race's classes and members.
 * Components with simple fields are listed here directly, while others bring their own static
 * Register and the looks come in through RegisterRaceVisuals. The strings are the link to the
 * template data, so renaming one here breaks templates that use it, while a C++ member can be
 * renamed freely as long as its string stays.
 */
#include "race/RegisterRace.h"

#include "engine/resources/ComponentRegistry.h"
#include "race/AnimatorManager.h"
#include "race/CarCameraFollow.h"
#include "race/CarMove.h"
#include "race/CarParticleControl.h"
#include "race/GameController.h"
#include "race/MechaAnimatorManager.h"
#include "race/ModelAnimatorController.h"
#include "race/Move.h"
#include "race/NormalCarItem.h"
#include "race/OpponenetCarControl.h"
#include "race/PlayerCarControl.h"
#include "race/PlayerWheelsRotation.h"
#include "race/RaceAutopilot.h"
#include "race/RaceVisuals.h"

namespace zk {

void RegisterRace(engine::ComponentRegistry& r) {
    using Type = CarMove::CarType;
    // The enum field is given as a table of names, so a template writes "NormalCar" rather than a
    // number. A new CarType needs an entry here before templates can use it.
    r.Add<CarMove>("CarMove")
        .Field("carType", &CarMove::carType,
               {{"PlayerCar", Type::PlayerCar}, {"OpponentCar", Type::OpponentCar}, {"NormalCar", Type::NormalCar}})
        .Field("isDebug", &CarMove::isDebug)
        .Field("startPosLen", &CarMove::startPosLen)
        .Field("xOffset", &CarMove::xOffset)
        .Field("explodeSpeed", &CarMove::explodeSpeed)
        .Field("speed", &CarMove::speed)
        .Field("acceleration", &CarMove::acceleration)
        .Field("maxSpeed", &CarMove::maxSpeed)
        .Field("origMaxSpeed", &CarMove::origMaxSpeed)
        .Field("minXOffset", &CarMove::minXOffset)
        .Field("maxXOffset", &CarMove::maxXOffset)
        .Field("leftRightChange", &CarMove::leftRightChange)
        .Field("maxChangeAngle", &CarMove::maxChangeAngle)
        .Field("turnSpeed", &CarMove::turnSpeed)
        .Field("turnSpeedAcc", &CarMove::turnSpeedAcc)
        .Field("turnSpeedMin", &CarMove::turnSpeedMin)
        .Field("turnSpeedMax", &CarMove::turnSpeedMax)
        .Field("changeSpeedAcc", &CarMove::changeSpeedAcc)
        .Field("minChangeSpeed", &CarMove::minChangeSpeed)
        .Field("explodeChangeSpeed", &CarMove::explodeChangeSpeed)
        .Field("maxChangeSpeedUp", &CarMove::maxChangeSpeedUp)
        .Field("maxChangeSpeedDown", &CarMove::maxChangeSpeedDown);
    // The spelling of this key is part of the template format and has to match there exactly.
    r.Add<OpponenetCarControl>("OpponenetCarControl")
        .Field("isDebug", &OpponenetCarControl::isDebug)
        .Field("rayCheckUpOffset", &OpponenetCarControl::rayCheckUpOffset);
    r.Add<NormalCarItem>("NormalCarItem").Field("id", &NormalCarItem::id).Field("addCoin", &NormalCarItem::addCoin);
    // Registered without fields: a template can add it but has nothing to set.
    r.Add<NormalCarControl>("NormalCarControl");
    r.Add<RaceAutopilot>("RaceAutopilot")
        .Field("lookAhead", &RaceAutopilot::lookAhead)
        .Field("sideLook", &RaceAutopilot::sideLook);
    GameController::Register(r);
    CarCameraFollow::Register(r);
    PlayerCarControl::Register(r);
    AnimatorManager::Register(r);
    MechaAnimatorManager::Register(r);
    ModelAnimatorController::Register(r);
    PlayerWheelsRotation::Register(r);
    CarParticleControl::Register(r);
    Move::Register(r);
    // Adds the road ribbon, scenery, overlay and dresser components, so callers need no separate
    // call for them.
    RegisterRaceVisuals(r);
}

}  // namespace zk
