#pragma once
// The weapons a car wears for a while: the fireball circling it, the boxing gloves, the hit volume
// of a mushroom-grown car; the lightning bolt's visual; and the spin of the shield bubble. Their
// time counts only while the race runs, and a second Show restarts the one countdown.
#include "items/weapons/BehaviourBase.h"

namespace zk {

// What the fireball and the gloves share: shown on the owner's car for a time, then gone.
class WornWeapon : public BehaviourBase {
public:
    float waitTime = 0.0f;  // seconds left

    void Show(float seconds);
    void Hide();
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    // The owner's flag that the weapon is on the car.
    virtual bool& Worn(PropControl& owner) const = 0;
    virtual void HitCar(PropControl& victim) = 0;
    virtual void HitTraffic(CarMove& traffic) = 0;

private:
    bool shown_ = false;
};

class FireBallBehaviour : public WornWeapon {
public:
    float rotateSpeed = 6.0f;  // degrees the fire circles the car per frame at 30 frames a second

    void Update() override;
    static void Register(engine::ComponentRegistry& r);

protected:
    bool& Worn(PropControl& owner) const override;
    void HitCar(PropControl& victim) override;
    void HitTraffic(CarMove& traffic) override;

private:
    float angle_ = 0.0f;
};

class GlovesBehaviour : public WornWeapon {
public:
    static void Register(engine::ComponentRegistry& r);

protected:
    bool& Worn(PropControl& owner) const override;
    void HitCar(PropControl& victim) override;
    void HitTraffic(CarMove& traffic) override;

private:
    void Punch(float victimOffset);
};

class MushroomBehaviour : public BehaviourBase {
public:
    float waitTime = 0.0f;

    void Launch(float seconds);
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    static void Register(engine::ComponentRegistry& r);
};

class LightingBehaviour : public BehaviourBase {
public:
    static constexpr float kRise = 15.0f;
    static constexpr float kSeconds = 0.5f;

    void Show();
    void Update() override;
    static void Register(engine::ComponentRegistry& r);

private:
    float elapsed_ = -1.0f;
    float baseHeight_ = 0.0f;
};

// Turns the shield bubble about its right axis.
class ShieldAnim : public engine::Component {
public:
    float degreesPerSecond = 150.0f;
    void Update() override;
    static void Register(engine::ComponentRegistry& r);
};

}  // namespace zk
