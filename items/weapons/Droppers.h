#pragma once
// The weapons that come down on the road: the mine thrown up and ahead, the banana peel left
// behind, and the fly-bombs of a volley. Each has a lifetime and waits while the race is paused.
#include "items/weapons/BehaviourBase.h"

namespace zk {

class MineBehaviour : public BehaviourBase {
public:
    float xOffset = 0.0f;
    float moveLen = 0.0f;
    float upSpeed = 100.0f;
    engine::Handle<CarMove> targetCarMove;  // the owner's car, which the mine follows up
    bool isFlying = false;
    bool isFlyingUp = false;
    float maxHeight = 0.0f;
    float roadHeight = 0.0f;
    float effectRadius = 20.0f;

    void Launch(float pathLen, float offset, CarMove* ownerCar);
    void FixedUpdate() override;

    static void Register(engine::ComponentRegistry& r);

private:
    void SetLookShown(bool shown);
    void Explode();
    float height_ = 0.0f;  // above the road
};

class BananaBehaviour : public BehaviourBase {
public:
    static constexpr float kOwnerSafeSeconds = 3.0f;
    bool isPlayerCanHit = false;  // the owner may slip on it
    float lifetime = 30.0f;       // a peel nobody meets is swept away

    void Drop();
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Register(engine::ComponentRegistry& r);

private:
    float lying_ = 0.0f;
};

class FlyBmobBehaviour : public BehaviourBase {
public:
    bool isFlying = false;
    engine::Vec3 startPos{0.0f};
    engine::Vec3 endPos{0.0f};
    float flyTime = 1.0f;
    float effectRadius = 20.0f;

    void Launch(const engine::Vec3& from, const engine::Vec3& to);
    void FixedUpdate() override;

    static void Register(engine::ComponentRegistry& r);

private:
    void Explode();
    float elapsed_ = 0.0f;
};

}  // namespace zk
