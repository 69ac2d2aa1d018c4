/*
 * Steers an opponent car by asking its CarMove for sideways offsets; the driving itself is left to
 * CarMove. Two things lead to a lane change: a ray test ahead in FixedUpdate, and a routine that
 * Init starts and that fires at random intervals. Both go through ChangeOffsetRand, which picks
 * the side.
 */
#include "race/OpponenetCarControl.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "race/PropState.h"
#include "race/CarMove.h"
#include "race/CarParticleControl.h"

namespace zk {

using engine::Vec3;

// Power-ups and particles are set up before the car starts to run. The random routine is started
// only on an object active in the scene.
void OpponenetCarControl::Init() {
    selfTrans = engine::Handle<engine::GameObject>(gameObject());
    carMove = engine::Handle<CarMove>(GetComponent<CarMove>());
    propCon = engine::Handle<PropState>(GetComponent<PropState>());
    carParticleCon = engine::Handle<CarParticleControl>(GetComponent<CarParticleControl>());
    if (PropState* props = propCon.Get()) props->Init();
    if (CarParticleControl* particles = carParticleCon.Get()) particles->Init();
    if (gameObject()->activeInHierarchy()) StartRoutine(IERandomChange(), "IERandomChange");
    if (CarMove* car = carMove.Get()) car->StartRun();
}

void OpponenetCarControl::FixedUpdate() {
    if (!carMove || CarMove::RacePaused()) return;
    // The rays are cast on every fourth unpaused step, to save physics queries.
    if (++checkForwarCount < 4) return;
    checkForwarCount = 0;
    if (IsBlockedAhead()) ChangeOffsetRand();
}

bool OpponenetCarControl::IsBlockedAhead() const {
    const engine::Transform& t = gameObject()->transform();
    const Vec3 origin = t.position() + rayCheckUpOffset;
    // The two rays start 0.7 units either side of the centre, so a car that overlaps only one
    // flank is seen too.
    const Vec3 side = t.right() * 0.7f;
    const std::uint32_t mask = engine::Physics::LayerBit(kItemCarLayer);
    return engine::Physics::AnyHit({origin - side, origin + side}, t.forward(), 10.0f, mask);
}

void OpponenetCarControl::ChangeOffsetRand() {
    CarMove* car = carMove.Get();
    if (!car) return;
    const engine::Transform& t = gameObject()->transform();
    const Vec3 origin = t.position() + rayCheckUpOffset;
    engine::RaycastHit hit;
    // The sides are tested 5 units out against all layers, so barriers and scenery with colliders
    // block a change as well as cars do.
    const bool rightBlocked = engine::Physics::Raycast(origin, t.right(), 5.0f, engine::Physics::kAllLayers, hit);
    const bool leftBlocked = engine::Physics::Raycast(origin, -t.right(), 5.0f, engine::Physics::kAllLayers, hit);
    // The upper bound is excluded, giving 2, 3 or 4. With the left blocked, 3 becomes -3 and the
    // car goes right; with only the right blocked it stays 3; with both blocked no change is
    // requested.
    float step = static_cast<float>(engine::Random::Range(2, 5));
    // Offsets grow to the left, so moving right is a negative step.
    if (leftBlocked && !rightBlocked)
        step = -step;
    else if (leftBlocked && rightBlocked)
        step = 0.0f;
    else if (!leftBlocked && !rightBlocked)
        step = engine::Random::Value() > 0.5f ? step : -step;
    if (isDebug)
        engine::Log::Debug(std::string("checkOffsetRand ") + (leftBlocked ? "True" : "False") + " " +
                           (rightBlocked ? "True" : "False"));
    if (step != 0.0f) car->ChangeOffsetTo(car->xOffset + step, false);
}

// Waits in game time, paused or not; requests made meanwhile take effect when the race moves.
engine::Routine OpponenetCarControl::IERandomChange() {
    // Together with the first random wait, the earliest random change comes 9 to 12 s after the
    // start.
    co_await engine::Seconds(6.0f);
    while (true) {
        co_await engine::Seconds(engine::Random::Range(3.0f, 6.0f));
        // A lane change under way is left to finish; this turn is skipped, not postponed.
        if (CarMove* car = carMove.Get(); car && !car->isChangeXOffset) ChangeOffsetRand();
    }
}

}  // namespace zk
