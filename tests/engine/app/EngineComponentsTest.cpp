/*
 * Checks that registering the engine's components makes them findable by name in the shared
 * registry, also after a second registration, and that the box collider's type lists its fields by
 * name.
 */
#include <gtest/gtest.h>

#include "engine/app/EngineComponents.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/ComponentRegistry.h"

namespace {

TEST(EngineComponents, TemplatesCanCarryCollidersAndBodiesWithTheirFields) {
    engine::Runtime runtime;
    engine::ComponentRegistry& r = engine::ComponentRegistry::Global();
    engine::RegisterEngineComponents(r);
    engine::RegisterEngineComponents(r);  // twice is harmless
    for (const char* name : {"BoxCollider", "Rigidbody", "Animator", "ParticleEmitter", "MeshRenderer", "CameraView"})
        EXPECT_NE(r.Find(name), nullptr) << name;
    const engine::ComponentType* box = r.Find("BoxCollider");
    // ASSERT and not EXPECT: the loop below dereferences box, so a failed lookup has to end the
    // test here.
    ASSERT_NE(box, nullptr);
    for (const char* field : {"center", "size", "isTrigger"}) EXPECT_NE(box->FindField(field), nullptr) << field;
}

}  // namespace
