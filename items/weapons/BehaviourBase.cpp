/*
 * Gives weapons a shared life cycle. Init stores the owner, Classify sorts the volumes a weapon
 * meets against that owner, and Recycle sends the object back to the pool. OnDespawned empties
 * both handles, so a reused weapon does not start with its last owner.
 */
#include "items/weapons/BehaviourBase.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/resources/PoolManager.h"
#include "items/PropControl.h"
#include "items/PropTips.h"
#include "race/CarMove.h"
#include "race/NormalCarItem.h"
#include "sound/AudioManger.h"

namespace zk {

void BehaviourBase::Init(PropControl* owner) { selfPropControl = engine::Handle<PropControl>(owner); }

void BehaviourBase::Recycle() { engine::Pools().Despawn(gameObject()); }

void BehaviourBase::OnDespawned() {
    selfPropControl = {};
    propControl = {};
}

bool BehaviourBase::OwnerIsPlayer() const {
    const PropControl* owner = selfPropControl.Get();
    return owner && owner->isPlayer;
}

BehaviourBase::Touched BehaviourBase::Classify(const engine::Collider& other, PropControl** car, CarMove** traffic) const {
    if (!other.CompareTag(kItemCarTag)) return Touched::Nothing;
    engine::GameObject* object = other.gameObject();
    // Race cars are looked for first, so only an object without a PropControl above it can count
    // as traffic. Each out pointer is written only for its own result and may be null.
    if (auto* props = object->GetComponentInParent<PropControl>()) {
        if (props == selfPropControl.Get()) return Touched::Owner;
        if (car) *car = props;
        return Touched::RaceCar;
    }
    auto* move = object->GetComponentInParent<CarMove>();
    // A car already flung counts as nothing, so it is not hit twice.
    if (!move || move->carType != CarMove::CarType::NormalCar || move->isFlung) return Touched::Nothing;
    if (traffic) *traffic = move;
    return Touched::Traffic;
}

void BehaviourBase::FlingTraffic(CarMove& traffic, bool crashSound) const {
    // ExplodeCar runs whoever owns the weapon; the sound and coins follow only if it succeeded for
    // the player.
    if (!traffic.ExplodeCar() || !OwnerIsPlayer()) return;
    if (crashSound)
        if (AudioManger* audio = AudioManger::Instance()) audio->PlaySound(AudioManger::SoundName::CarCrashFly);
    if (auto* item = traffic.GetComponent<NormalCarItem>()) item->AddCoinByID();
}

const std::vector<engine::Collider*>& BehaviourBase::CarsWithin(const engine::Vec3& centre, float radius) {
    // The list is reused, so the returned reference holds only until the next call.
    engine::Physics::OverlapSphere(centre, radius, engine::Physics::LayerBit(kItemCarLayer), nearby_);
    return nearby_;
}

void BehaviourBase::ShowHitTip(int propId) const {
    if (!OwnerIsPlayer()) return;
    if (PropTips* tips = PropTips::Instance()) tips->ShowHit(static_cast<PropType>(propId));
}

}  // namespace zk
