/*
 * Carries missiles and shells along the road as a path length plus a sideways offset, turned into
 * a world position on each physics step. Launch fills in the flight state and sets isFlying last;
 * FixedUpdate then advances the length until a contact, the range or the lifetime ends the flight.
 * Both classes clear isFlying before Recycle, so a late step or contact on a finished weapon
 * returns at once.
 */
#include "items/weapons/Projectiles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/resources/ComponentRegistry.h"
#include "foundation/PropType.h"
#include "items/PropControl.h"
#include "items/PropTips.h"
#include "race/CarMove.h"
#include "race/RoadPathManager.h"
#include "race/SceneEffects.h"
#include "sound/AudioManger.h"

namespace zk {

namespace {

// Places a weapon on the track and turns it along the track.
void PlaceOnTrack(engine::Transform& t, float len, float offset, bool easeHeading, float dt) {
    const RoadPathManager* road = RoadPathManager::Instance();
    if (!road) return;
    const engine::Vec3 at = road->GetPointByLen(len, offset);
    // The heading comes from a second point one unit further on at the same offset, so it follows
    // the road's curve.
    const engine::Vec3 ahead = road->GetPointByLen(len + 1.0f, offset) - at;
    t.SetPosition(at);
    // Where the two points coincide there is no direction to normalize; the weapon has moved but
    // keeps its old rotation.
    if (glm::length(ahead) < 1e-5f) return;
    const engine::Quat along = engine::LookRotation(glm::normalize(ahead));
    // An eased turn covers 10 * dt of the remaining angle, a fifth per step at dt 0.02. The cap at
    // 1 stops a long step from overshooting.
    t.SetRotation(easeHeading ? glm::slerp(t.rotation(), along, glm::min(10.0f * dt, 1.0f)) : along);
}

}  // namespace

void MissileBehaviour::Launch(float pathLen, float offset, CarMove* target, float settleOffset) {
    startLen = moveLen = pathLen;
    xOffset = offset;
    mOffset = settleOffset;
    const PropControl* owner = selfPropControl.Get();
    const CarMove* ownerCar = owner ? owner->carMove.Get() : nullptr;
    // The missile starts at its owner's pace, or at 1 without an owner car.
    speed = ownerCar ? ownerCar->speed : 1.0f;
    targetCarMove = engine::Handle<CarMove>(target);
    targetDistance = -1.0f;
    flown_ = 0.0f;
    PlaceOnTrack(transform(), moveLen, xOffset, false, 0.0f);
    isFlying = true;
}

void MissileBehaviour::FixedUpdate() {
    if (!isFlying || CarMove::RacePaused()) return;
    const float dt = engine::Time::deltaTime();
    flown_ += dt;
    if (flown_ > lifetime) {
        isFlying = false;
        Recycle();
        return;
    }
    // The target is looked up anew on each step; once it is gone, the missile flies on unguided.
    CarMove* target = targetCarMove.Get();
    if (!target) {
        targetDistance = -1.0f;
        MoveAlongTrack(dt);
        return;
    }
    targetDistance = glm::distance(transform().position(), target->transform().position());
    // Within 20 units the missile leaves the track and closes 40 * dt of the gap: at dt 0.02 a gap
    // of 10 shrinks to 2. The range is not tested on this branch, so the lifetime bounds the
    // chase.
    if (targetDistance > 0.0f && targetDistance < kHomingDistance)
        transform().SetPosition(glm::mix(transform().position(), target->transform().position(), glm::min(40.0f * dt, 1.0f)));
    else
        MoveAlongTrack(dt);
}

void MissileBehaviour::MoveAlongTrack(float dt) {
    const CarMove* target = targetCarMove.Get();
    const float settle = target ? target->xOffset : mOffset;
    // The offset eases toward the target's lane, or toward mOffset without a target. At dt 0.02 it
    // covers 0.2 or 0.16 of the difference.
    xOffset += (settle - xOffset) * glm::min((target ? 10.0f : 8.0f) * dt, 1.0f);
    // The gain is per physics step, not per second: with an acceleration of 2, a speed of 30
    // becomes 32, then 34, up to maxSpeed.
    speed = glm::min(speed + acceleration, maxSpeed);
    moveLen += speed * dt;
    PlaceOnTrack(transform(), moveLen, xOffset, true, dt);
    if (moveLen - startLen > maxLen) {
        isFlying = false;
        Recycle();
    }
}

void MissileBehaviour::OnTriggerEnter(engine::Collider& other) {
    if (!isFlying) return;
    PropControl* car = nullptr;
    CarMove* traffic = nullptr;
    const Touched touched = Classify(other, &car, &traffic);
    // A guided missile ignores traffic and race cars other than its target; an unguided one bursts
    // on traffic alone. The kind is tested before car is read, because car starts out null.
    const bool hitsTarget = touched == Touched::RaceCar && targetCarMove && car->carMove == targetCarMove;
    const bool hitsTraffic = touched == Touched::Traffic && !targetCarMove;
    if (hitsTarget || hitsTraffic) Explode();
}

void MissileBehaviour::Explode() {
    // Cleared first, so another contact cannot set off a second blast.
    isFlying = false;
    const engine::Vec3 at = transform().position();
    SceneEffects::Play("FX_daodan02_hg", at + engine::Vec3(0.0f, 0.3f, 0.0f));
    // The blast takes in the cars within effectRadius, not just the one touched, with a tip for
    // each race car hit.
    for (engine::Collider* c : CarsWithin(at, effectRadius)) {
        PropControl* car = nullptr;
        CarMove* traffic = nullptr;
        switch (Classify(*c, &car, &traffic)) {
        case Touched::RaceCar:
            car->MissileHit();
            ShowHitTip(ToId(PropType::Missile));
            break;
        case Touched::Traffic: FlingTraffic(*traffic, false); break;
        default: break;
        }
    }
    if (OwnerIsPlayer())
        if (AudioManger* audio = AudioManger::Instance()) audio->PlaySound(AudioManger::SoundName::MissileExplode);
    Recycle();
}

void MissileBehaviour::Register(engine::ComponentRegistry& r) {
    r.Add<MissileBehaviour>("MissileBehaviour")
        .Field("acceleration", &MissileBehaviour::acceleration)
        .Field("maxSpeed", &MissileBehaviour::maxSpeed)
        .Field("maxLen", &MissileBehaviour::maxLen)
        .Field("effectRadius", &MissileBehaviour::effectRadius)
        .Field("lifetime", &MissileBehaviour::lifetime);
}

void TurtleShellBehaviour::Launch(float pathLen, float offset, float topSpeed) {
    startLen = moveLen = pathLen;
    xOffset = offset;
    maxSpeed = topSpeed;
    const PropControl* owner = selfPropControl.Get();
    const CarMove* ownerCar = owner ? owner->carMove.Get() : nullptr;
    speed = ownerCar ? ownerCar->speed : 1.0f;
    flown_ = 0.0f;
    PlaceOnTrack(transform(), moveLen, xOffset, false, 0.0f);
    isFlying = true;
}

void TurtleShellBehaviour::FixedUpdate() {
    // Shells wait for the race like everything else on the road.
    if (!isFlying || CarMove::RacePaused()) return;
    const float dt = engine::Time::deltaTime();
    flown_ += dt;
    speed = glm::min(speed + acceleration, maxSpeed);
    moveLen += speed * dt;
    // The shell keeps its launch offset for the whole flight and takes the road's heading at once,
    // without easing.
    PlaceOnTrack(transform(), moveLen, xOffset, false, dt);
    if (moveLen - startLen > maxLen || flown_ > lifetime) {
        isFlying = false;
        Recycle();
    }
}

// One id serves both the hit given to the victim and the tips, so they agree on the shell's
// colour.
int TurtleShellBehaviour::TipId() const {
    return ToId(shellType == ShellType::Red ? PropType::RedTurtleShell : PropType::GreenTurtleShell);
}

void TurtleShellBehaviour::OnTriggerEnter(engine::Collider& other) {
    if (!isFlying) return;
    PropControl* car = nullptr;
    CarMove* traffic = nullptr;
    switch (Classify(other, &car, &traffic)) {
    case Touched::RaceCar: {
        // Unlike the missile, a shell has no target to match: the first race car or traffic car it
        // meets ends its flight.
        isFlying = false;
        SceneEffects::Play("explosion", car->transform().position() + engine::Vec3(0.0f, 3.0f, 0.0f));
        car->TurtleShellHit(static_cast<PropType>(TipId()));
        if (car->isPlayer)
            if (PropTips* tips = PropTips::Instance()) tips->ShowBeHit(static_cast<PropType>(TipId()));
        ShowHitTip(TipId());
        Recycle();
        break;
    }
    case Touched::Traffic:
        isFlying = false;
        SceneEffects::Play("explosion", traffic->transform().position() + engine::Vec3(0.0f, 3.0f, 0.0f));
        FlingTraffic(*traffic, false);
        Recycle();
        break;
    default: break;
    }
}

void TurtleShellBehaviour::Register(engine::ComponentRegistry& r) {
    r.Add<TurtleShellBehaviour>("TurtleShellBehaviour")
        .Field("shellType", &TurtleShellBehaviour::shellType, {{"Green", ShellType::Green}, {"Red", ShellType::Red}})
        .Field("maxLen", &TurtleShellBehaviour::maxLen)
        .Field("acceleration", &TurtleShellBehaviour::acceleration)
        .Field("lifetime", &TurtleShellBehaviour::lifetime);
}

}  // namespace zk
