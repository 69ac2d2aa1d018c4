/*
 * Ties the component and field names used by the car templates to the C++ members they fill. One
 * function registers the race core's group without asking whether it is there already; the other
 * checks the global registry first and adds what it does not find, so it can be called again
 * before any use of the templates.
 */
#include "race/RaceCoreComponents.h"

#include "engine/app/EngineComponents.h"
#include "engine/resources/ComponentRegistry.h"
#include "items/PropControl.h"
#include "race/CarMove.h"
#include "race/CarParticleControl.h"
#include "race/NormalCarItem.h"
#include "race/OpponenetCarControl.h"
#include "race/PlayerCarControl.h"
#include "race/RaceAutopilot.h"

namespace zk {

void RegisterRaceCoreComponents(engine::ComponentRegistry& r) {
    using Type = CarMove::CarType;
    // The braces pair the text for carType with its enum value; a new car type needs a pair here
    // before a template can name it.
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
    r.Add<OpponenetCarControl>("OpponenetCarControl")
        .Field("isDebug", &OpponenetCarControl::isDebug)
        .Field("rayCheckUpOffset", &OpponenetCarControl::rayCheckUpOffset);
    r.Add<NormalCarItem>("NormalCarItem").Field("id", &NormalCarItem::id).Field("addCoin", &NormalCarItem::addCoin);
    r.Add<NormalCarControl>("NormalCarControl");
    // Just the two sensing ranges are open to templates; pickUpLook, fireAfter and answerTutorial
    // keep their defaults unless code sets them.
    r.Add<RaceAutopilot>("RaceAutopilot")
        .Field("lookAhead", &RaceAutopilot::lookAhead)
        .Field("sideLook", &RaceAutopilot::sideLook);
    // The power-up controller's own registration replaces this once its logic exists.
    if (!r.Find("PropControl")) r.Add<PropControl>("PropControl").Field("isPlayer", &PropControl::isPlayer);
}

void EnsureRaceCoreComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Global();
    // Either name missing brings in the engine's whole set.
    if (!r.Find("BoxCollider") || !r.Find("Rigidbody")) engine::RegisterEngineComponents(r);
    // CarMove stands for its whole group here, so registering it alone elsewhere would leave the
    // opponent, traffic and autopilot components out.
    if (!r.Find("CarMove")) RegisterRaceCoreComponents(r);
    // These last two are not part of the group above and are also registered by the full race
    // setup, so each is looked up by itself.
    if (!r.Find("CarParticleControl")) CarParticleControl::Register(r);
    if (!r.Find("PlayerCarControl")) PlayerCarControl::Register(r);
}

}  // namespace zk
