/*
 * Spawns a pooled effect under a given object, plays its emitter as it leaves the pool and hands
 * it back once its lifetime has run out.
 */
#include "items/PickUpEffect.h"

#include "engine/anim/ParticleEmitter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/render/SceneRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/PoolManager.h"

namespace zk {

void PickUpEffect::Play(std::string_view templateName, engine::GameObject* parent, const engine::Vec3& localPos) {
    if (!engine::SceneRenderer::AnyDrawing() || !parent) return;
    if (engine::GameObject* effect = engine::Pools().Get(kPoolName).Spawn(templateName, parent))
        effect->transform().SetLocalPosition(localPos);
}

void PickUpEffect::OnSpawned() {
    if (auto* emitter = GetComponent<engine::ParticleEmitter>()) emitter->Play();
    StartRoutine(Expire());
}

// The elapsed time is a local, so a reused instance counts from zero on each spawn. With the
// default 0.6 and frames of 0.25 s it ends on the third frame, at 0.75.
engine::Routine PickUpEffect::Expire() {
    for (float shown = 0.0f; shown < lifetime;) {
        co_await engine::NextFrame{};
        shown += engine::Time::deltaTime();
    }
    if (auto* emitter = GetComponent<engine::ParticleEmitter>()) emitter->Stop();
    engine::Pools().Despawn(gameObject());
}

void PickUpEffect::Register(engine::ComponentRegistry& r) {
    r.Add<PickUpEffect>("PickUpEffect").Field("lifetime", &PickUpEffect::lifetime);
}

}  // namespace zk
