/*
 * Ties component types to the names and fields under which a ComponentRegistry knows them. The
 * physics and animation types are described here field by field through member pointers. The
 * drawing and UI types are added by their own registration functions, which are handed the same
 * registry.
 */
#include "engine/app/EngineComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UIRegistry.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& r) {
    // Physics and animation sit below resources and have no registry of their own, so their
    // fields are listed here.
    r.Add<BoxCollider>("BoxCollider")
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size)
        .Field("isTrigger", &BoxCollider::isTrigger);
    // The strings are separate from the C++ identifiers, so renaming a member leaves its
    // registered name as it was.
    r.Add<Rigidbody>("Rigidbody")
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("mass", &Rigidbody::mass)
        .Field("velocity", &Rigidbody::velocity);
    r.Add<Animator>("Animator").Field("speed", &Animator::speed).Field("defaultState", &Animator::defaultState);
    r.Add<ParticleEmitter>("ParticleEmitter")
        .Field("effectName", &ParticleEmitter::effectName)
        .Field("duration", &ParticleEmitter::duration)
        .Field("playOnAwake", &ParticleEmitter::playOnAwake);
    RegisterRenderComponents(r);
    ui::RegisterAll(r);
}

}  // namespace engine
