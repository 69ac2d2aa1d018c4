/*
 * Turns pushes into motion for a body that is not kinematic. A push either changes velocity at
 * once or gathers in pendingAcceleration_, which Fly spends over one step. Enabling enters the
 * body in the runtime's PhysicsWorld, whose step drives the flight; disabling takes it out.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

float Rigidbody::SafeMass() const { return std::max(mass, 1e-6f); }

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        // With mass 2 and a step of 0.02, a Force of 10 adds 0.1 to velocity; an Impulse of 10
        // adds 5.
        case ForceMode::Force: pendingAcceleration_ += force / SafeMass(); break;
        case ForceMode::Acceleration: pendingAcceleration_ += force; break;
        case ForceMode::Impulse: velocity += force / SafeMass(); break;
        case ForceMode::VelocityChange: velocity += force; break;
    }
}

void Rigidbody::AddExplosionForce(float strength, const Vec3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (isKinematic) return;
    const Vec3 position = transform().position();
    float distance = INFINITY;
    for (const auto& component : gameObject()->components())
        if (const auto* c = dynamic_cast<const Collider*>(component.get()); c && c->isActiveAndEnabled())
            distance = std::min(distance, Distance(c->ClosestPoint(centre), centre));
    if (std::isinf(distance)) distance = Distance(position, centre);

    float scale = 1.0f;
    if (radius > 0.0f) {
        if (distance > radius) return;
        // At radius 10, a distance of 4 leaves 0.6 of the strength.
        scale = 1.0f - distance / radius;
    }
    Vec3 direction = position - (centre - Vec3(0, upwardsModifier, 0));
    const float length = glm::length(direction);
    // A body at the lowered centre has no direction to normalize, so it goes straight up.
    direction = length > 1e-6f ? direction / length : Vec3(0, 1, 0);
    AddForce(direction * (strength * scale), mode);
}

void Rigidbody::Fly(float dt, const Vec3& gravity) {
    Vec3 acceleration = pendingAcceleration_;
    if (useGravity) acceleration += gravity;
    // Cleared so each push counts once; while bodiesPaused holds, pushes pile up instead.
    pendingAcceleration_ = Vec3(0.0f);
    // Semi-implicit Euler: the new velocity moves the body this step.
    velocity += acceleration * dt;
    Transform& t = transform();
    t.SetPosition(t.position() + velocity * dt);
    const float spin = glm::length(angularVelocity);
    // Multiplying on the left turns about world axes; normalizing stops rounding drift.
    if (spin > 1e-9f) t.SetRotation(glm::normalize(glm::angleAxis(spin * dt, angularVelocity / spin) * t.rotation()));
}

void Rigidbody::OnEnable() { Runtime::Current().Service<PhysicsWorld>().Add(*this); }

void Rigidbody::OnDisable() {
    // Null once the world has been destroyed first.
    if (world_) world_->Remove(*this);
}

}  // namespace engine
