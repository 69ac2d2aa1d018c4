#include "engine/physics/Collider.h"

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

int Collider::layer() const {
    const int l = gameObject()->layer();
    // A layer outside the 32 mask bits reads as the default layer.
    return l >= 0 && l < 32 ? l : 0;
}

const std::string& Collider::tag() const { return gameObject()->tag(); }

Rigidbody* Collider::attachedRigidbody() const { return gameObject()->GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() { Runtime::Current().Service<PhysicsWorld>().Add(*this); }

void Collider::OnDisable() {
    if (world_) world_->Remove(*this, gameObject()->IsDestroyed());
}

}  // namespace engine
