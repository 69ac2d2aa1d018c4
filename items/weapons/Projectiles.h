#pragma once
// The weapons that run along the track: the homing missile and the turtle shells. Each lives at
// most its range and its lifetime, and stands still while the race is paused.
#include "items/weapons/BehaviourBase.h"

namespace zk {

class MissileBehaviour : public BehaviourBase {
public:
    static constexpr float kHomingDistance = 20.0f;
    float xOffset = 0.0f;
    float moveLen = 0.0f;
    float speed = 1.0f;
    float acceleration = 2.0f;
    float maxSpeed = 200.0f;
    bool isFlying = false;
    float maxLen = 300.0f;
    float startLen = 0.0f;
    float targetDistance = -1.0f;
    engine::Handle<CarMove> targetCarMove;
    float mOffset = 0.0f;
    float effectRadius = 5.0f;
    float lifetime = 6.0f;  // a missile chasing a car it never reaches gives up

    void Launch(float pathLen, float offset, CarMove* target, float settleOffset);
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Register(engine::ComponentRegistry& r);

private:
    void MoveAlongTrack(float dt);
    void Explode();
    float flown_ = 0.0f;
};

class TurtleShellBehaviour : public BehaviourBase {
public:
    enum class ShellType { Green = 0, Red = 1 };
    ShellType shellType = ShellType::Green;
    float xOffset = 0.0f;
    float moveLen = 0.0f;
    float speed = 1.0f;
    bool isFlying = false;
    float maxLen = 400.0f;
    float startLen = 0.0f;
    float maxSpeed = 60.0f;
    float acceleration = 2.0f;
    float lifetime = 8.0f;

    void Launch(float pathLen, float offset, float topSpeed);
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Register(engine::ComponentRegistry& r);

private:
    int TipId() const;
    float flown_ = 0.0f;
};

}  // namespace zk
