/*
 * Animates the child named "Look" with a steady turn and a sine bob. The child is looked up on
 * demand and its height at that moment becomes the centre of the bob. Nothing advances while the
 * race is paused or nothing is being drawn.
 */
#include "items/ItemSpin.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SceneRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "race/CarMove.h"

namespace zk {

void ItemSpin::LateUpdate() {
    if (!engine::SceneRenderer::AnyDrawing() || CarMove::RacePaused()) return;
    engine::GameObject* look = look_.Get();
    if (!look) {
        // The look is put on by the race's visuals; until then there is nothing to turn.
        look = gameObject()->FindChild("Look");
        if (!look) return;
        look_ = engine::Handle<engine::GameObject>(look);
        baseLift_ = look->transform().localPosition().y;
    }
    const float dt = engine::Time::deltaTime();
    angle_ = std::fmod(angle_ + spinSpeed * dt, 360.0f);
    // The phase counts bobs, so 1 is a full sine cycle: at the default speed a 0.1 s frame adds
    // 0.2. Wrapping keeps the value small and the float precise.
    phase_ = std::fmod(phase_ + bobSpeed * dt, 1.0f);
    engine::Transform& t = look->transform();
    t.SetLocalEulerAngles(engine::Vec3(0.0f, angle_, 0.0f));
    engine::Vec3 p = t.localPosition();
    p.y = baseLift_ + bobHeight * std::sin(phase_ * 6.2831853f);
    t.SetLocalPosition(p);
}

void ItemSpin::Register(engine::ComponentRegistry& r) {
    r.Add<ItemSpin>("ItemSpin")
        .Field("spinSpeed", &ItemSpin::spinSpeed)
        .Field("bobHeight", &ItemSpin::bobHeight)
        .Field("bobSpeed", &ItemSpin::bobSpeed);
}

}  // namespace zk
