/*
 * Runs the weapons that are dropped or thrown: a mine that climbs and falls, a peel that lies in
 * wait, and a bomb that flies a straight line. Each is started by Launch or Drop, which resets the
 * state left from its last use, and is then advanced by FixedUpdate, which stands still while the
 * race is paused. Each ends in Recycle, which comes last because despawning clears the owner that
 * the tip and sound checks read.
 */
#include "items/weapons/Droppers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/resources/ComponentRegistry.h"
#include "foundation/PropType.h"
#include "items/PropControl.h"
#include "race/CarCameraFollow.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/RoadPathManager.h"
#include "race/SceneEffects.h"
#include "sound/AudioManger.h"

namespace zk {

namespace {

void PlayExplosionSound() {
    if (AudioManger* audio = AudioManger::Instance()) audio->PlaySound(AudioManger::SoundName::MissileExplode);
}

}  // namespace

void MineBehaviour::Launch(float pathLen, float offset, CarMove* ownerCar) {
    moveLen = pathLen;
    xOffset = offset;
    targetCarMove = engine::Handle<CarMove>(ownerCar);
    const RoadPathManager* road = RoadPathManager::Instance();
    roadHeight = road ? road->GetPointByLen(pathLen, offset).y : transform().position().y;
    maxHeight = 50.0f;
    height_ = 0.0f;
    isFlying = isFlyingUp = true;
    SetLookShown(true);
}

void MineBehaviour::SetLookShown(bool shown) {
    for (engine::Transform* child : transform().children()) child->gameObject()->SetActive(shown);
}

void MineBehaviour::FixedUpdate() {
    if (!isFlying || CarMove::RacePaused()) return;
    const float dt = engine::Time::deltaTime();
    const RoadPathManager* road = RoadPathManager::Instance();
    if (isFlyingUp) {
        // While climbing, the mine keeps level with its owner along the road, but its sideways
        // offset stays as it was at launch.
        if (const CarMove* owner = targetCarMove.Get()) moveLen = owner->moveLen;
        height_ += upSpeed * dt;
        if (height_ >= maxHeight) {
            // Over the top it comes down ahead of where its owner is now.
            isFlyingUp = false;
            height_ = maxHeight;
            // With the owner at 200 when the mine tops out, it comes down at 250. From here on
            // moveLen is fixed, so the owner can close that gap during the fall.
            moveLen += 50.0f;
        }
    } else {
        height_ -= upSpeed * dt;
    }
    // The look is hidden near the top: with maxHeight at 50 it shows only below 35, on the way up
    // and on the way down.
    SetLookShown(height_ < maxHeight - 15.0f);
    if (road) {
        const engine::Vec3 ground = road->GetPointByLen(moveLen, xOffset);
        roadHeight = ground.y;
        transform().SetPosition(ground + engine::Vec3(0.0f, height_, 0.0f));
    }
    // Height runs on even without a road, so the mine still goes off and returns to the pool.
    if (!isFlyingUp && height_ <= 0.0f) Explode();
}

void MineBehaviour::Explode() {
    isFlying = false;
    const engine::Vec3 at = transform().position();
    SceneEffects::Play("FX_baozha02_hg", at + engine::Vec3(0.0f, 1.5f, 0.0f));
    // The blast spares nobody, its owner included.
    for (engine::Collider* c : CarsWithin(at, effectRadius)) {
        // Looks for the controller directly because Classify would report the owner as a separate
        // case, and the mine must hit the owner as well.
        if (auto* car = c->gameObject()->GetComponentInParent<PropControl>()) {
            car->MineHit();
            ShowHitTip(ToId(PropType::Mine));
            continue;
        }
        CarMove* traffic = nullptr;
        if (Classify(*c, nullptr, &traffic) == Touched::Traffic) FlingTraffic(*traffic, false);
    }
    const CarMove* owner = targetCarMove.Get();
    const CarManager* director = CarManager::Instance();
    const CarMove* player = director ? director->playerCarMove.Get() : nullptr;
    if (owner && player) {
        const float ahead = player->moveLen - owner->moveLen;
        // Shakes the camera only when the player is level with the owner or up to 45 ahead, and
        // the mine fell within 50 of the owner. If the player is the owner, ahead is 0, so only
        // the second distance matters.
        if (ahead >= 0.0f && ahead <= 45.0f && std::abs(moveLen - owner->moveLen) <= 50.0f)
            if (CarCameraFollow* camera = CarCameraFollow::Instance()) camera->ActiveShake(0.5f, 1.0f);
    }
    if (OwnerIsPlayer()) PlayExplosionSound();
    Recycle();
}

void MineBehaviour::Register(engine::ComponentRegistry& r) {
    r.Add<MineBehaviour>("MineBehaviour")
        .Field("upSpeed", &MineBehaviour::upSpeed)
        .Field("effectRadius", &MineBehaviour::effectRadius);
}

void BananaBehaviour::Drop() {
    lying_ = 0.0f;
    isPlayerCanHit = false;
}

void BananaBehaviour::FixedUpdate() {
    if (CarMove::RacePaused()) return;
    lying_ += engine::Time::deltaTime();
    // Until this moment the peel ignores the car that dropped it, which would otherwise slip on it
    // at once. Other race cars can be hit from the start.
    if (lying_ >= kOwnerSafeSeconds) isPlayerCanHit = true;
    if (lying_ >= lifetime) Recycle();
}

void BananaBehaviour::OnTriggerEnter(engine::Collider& other) {
    PropControl* car = nullptr;
    const Touched touched = Classify(other, &car, nullptr);
    // Classify does not fill car for the owner, so it is taken from the owner handle.
    if (touched == Touched::Owner && isPlayerCanHit) car = selfPropControl.Get();
    else if (touched != Touched::RaceCar) return;
    if (!car) return;
    car->SlipHit();
    ShowHitTip(ToId(PropType::BananaPeel));
    Recycle();
}

void BananaBehaviour::Register(engine::ComponentRegistry& r) {
    r.Add<BananaBehaviour>("BananaBehaviour").Field("lifetime", &BananaBehaviour::lifetime);
}

void FlyBmobBehaviour::Launch(const engine::Vec3& from, const engine::Vec3& to) {
    startPos = from;
    endPos = to;
    elapsed_ = 0.0f;
    transform().SetPosition(from);
    // Normalizing a zero vector gives no valid direction, so if both points coincide the old
    // rotation stays.
    if (glm::length(to - from) > 1e-5f) transform().SetRotation(engine::LookRotation(glm::normalize(to - from)));
    isFlying = true;
}

void FlyBmobBehaviour::FixedUpdate() {
    if (!isFlying || CarMove::RacePaused()) return;
    elapsed_ += engine::Time::deltaTime();
    // The share of the path flown: with a flyTime of 2, 0.5 seconds gives 0.25. A flyTime of 0 or
    // less counts as arrived, which also avoids dividing by zero.
    const float t = flyTime > 0.0f ? glm::min(elapsed_ / flyTime, 1.0f) : 1.0f;
    transform().SetPosition(glm::mix(startPos, endPos, t));
    if (t >= 1.0f) Explode();
}

void FlyBmobBehaviour::Explode() {
    isFlying = false;
    const engine::Vec3 at = transform().position();
    SceneEffects::Play("FX_baozha02_hg", at + engine::Vec3(0.0f, 0.3f, 0.0f));
    for (engine::Collider* c : CarsWithin(at, effectRadius)) {
        PropControl* car = nullptr;
        CarMove* traffic = nullptr;
        // Unlike the mine, this blast spares its owner, who falls to the default case. Race cars
        // and traffic are hit only while running.
        switch (Classify(*c, &car, &traffic)) {
        case Touched::RaceCar:
            if (const CarMove* move = car->carMove.Get(); move && move->isRunning) car->FlyBombHit();
            break;
        case Touched::Traffic:
            if (traffic->isRunning) FlingTraffic(*traffic, false);
            break;
        default: break;
        }
    }
    PlayExplosionSound();
    Recycle();
}

void FlyBmobBehaviour::Register(engine::ComponentRegistry& r) {
    r.Add<FlyBmobBehaviour>("FlyBmobBehaviour")
        .Field("flyTime", &FlyBmobBehaviour::flyTime)
        .Field("effectRadius", &FlyBmobBehaviour::effectRadius);
}

}  // namespace zk
