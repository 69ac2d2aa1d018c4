/*
 * Joins an enabled collider to the current runtime's physics world and takes it out when disabled;
 * tag and body are looked up through the game object on each call.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

const std::string& Collider::tag() const { return gameObject()->tag(); }

Rigidbody* Collider::attachedRigidbody() const { return gameObject()->GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() { Runtime::Current().Service<PhysicsWorld>().Add(*this); }

void Collider::OnDisable() {
    // Leaves through world_, and does nothing when the collider is in no world.
    if (world_) world_->Remove(*this, gameObject()->IsDestroyed());
}

}  // namespace engine
