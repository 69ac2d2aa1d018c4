#pragma once
// A ballistic body: gravity and velocity integrated each fixed step, before contacts are found.
// It has no collision response; it flies through everything (flung traffic cars need no more).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;

enum class ForceMode {
    Force,           // mass-scaled, spread over the next step
    Acceleration,    // spread over the next step, mass ignored
    Impulse,         // at once, mass-scaled
    VelocityChange,  // at once, mass ignored
};

class Rigidbody : public Component {
public:
    // Moved by code only: velocity and forces are dropped at each step, so a body made kinematic
    // does not carry an old flight into its next launch.
    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1.0f;
    Vec3 velocity{0.0f};
    Vec3 angularVelocity{0.0f};  // radians per second about world axes

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    // A push away from centre that falls off linearly to nothing at radius (a radius of 0 or
    // less does not fall off). Distance is measured to the nearest point of this object's
    // enabled colliders, or to the body's position if it has none. The direction runs from
    // centre lowered by upwardsModifier to the body, so a positive modifier lifts.
    void AddExplosionForce(float strength, const Vec3& centre, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::VelocityChange);

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;
    // Inline for the kinematic bodies (every car), which only drop their motion each step.
    void Integrate(float dt, const Vec3& gravity) {
        if (isKinematic) {
            velocity = angularVelocity = pendingAcceleration_ = Vec3(0.0f);
            return;
        }
        Fly(dt, gravity);
    }
    void Fly(float dt, const Vec3& gravity);
    float SafeMass() const;

    PhysicsWorld* world_ = nullptr;
    Vec3 pendingAcceleration_{0.0f};
};

}  // namespace engine
