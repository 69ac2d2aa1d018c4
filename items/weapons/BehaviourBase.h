#pragma once
// Base of every weapon: its owner's power-up controller, what a touched volume is (a race car,
// the owner, a traffic car), the traffic car it flings, and the way back to the item pool.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/resources/Poolable.h"

namespace engine {
class Collider;
class ComponentRegistry;
}  // namespace engine

namespace zk {

class CarMove;
class PropControl;

class BehaviourBase : public engine::Component, public engine::Poolable {
public:
    // The cars near a blast fill a kept list: room for a crowd, made with the pooled weapon.
    BehaviourBase() { nearby_.reserve(8); }
    engine::Handle<PropControl> selfPropControl;  // the owner
    engine::Handle<PropControl> propControl;      // the last race car touched

    void Init(PropControl* owner);
    void Recycle();
    bool OwnerIsPlayer() const;

    void OnDespawned() override;

protected:
    enum class Touched { Nothing, Owner, RaceCar, Traffic };
    // What a volume tagged "ItemCar" belongs to; the car's controller or movement on the way out.
    Touched Classify(const engine::Collider& other, PropControl** car, CarMove** traffic) const;
    // Flings a traffic car off the road; the owner's coins for it if the owner is the player.
    void FlingTraffic(CarMove& traffic, bool crashSound) const;
    // Every car volume within radius of the point, for a blast.
    const std::vector<engine::Collider*>& CarsWithin(const engine::Vec3& centre, float radius);
    void ShowHitTip(int propId) const;

private:
    std::vector<engine::Collider*> nearby_;
};

}  // namespace zk
