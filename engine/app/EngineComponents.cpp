#include "engine/app/EngineComponents.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UIRegistry.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& r) {
    // Physics has no registry of its own (it sits below resources), so its fields are listed here.
    r.Add<BoxCollider>("BoxCollider")
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size)
        .Field("isTrigger", &BoxCollider::isTrigger);
    r.Add<Rigidbody>("Rigidbody")
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("mass", &Rigidbody::mass)
        .Field("velocity", &Rigidbody::velocity);
    RegisterRenderComponents(r);
    ui::RegisterAll(r);
}

}  // namespace engine
