/*
 * Carries a pick-up from lying on the track to being collected. UseAbsorbAnim checks that a pull
 * is allowed and starts the UseAbsorb routine, which waits, flies toward the target and finishes
 * through the virtual GetItem. isUseAbsorbing marks the flight itself and is cleared on every way
 * out, so a recycled item can be pulled again.
 */
#include "items/PropsBase.h"

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resources/ComponentRegistry.h"
#include "player/GameData.h"
#include "race/CarMove.h"
#include "tables/PropConfigData.h"

namespace zk {

namespace {
constexpr const char* kAbsorbRoutine = "UseAbsorb";
}

void PropsBase::Init() { ItemBase::Init(); }

void PropsBase::GetItem(PropState* /*propCon*/) { gameObject()->SetActive(false); }

void PropsBase::AddValueByID() {
    // An id of 0 earns nothing. Otherwise the table value is multiplied by the race's curMulti: an
    // item worth 5 at a multiplier of 2 adds 10.
    if (id == 0) return;
    if (GameData* session = GameData::Instance())
        session->SetcurCoin(session->curCoin() + session->curMulti * PropConfigData::Instance().GetAddCoin(id));
}

void PropsBase::UseAbsorbAnim(engine::GameObject* target, float delay, float /*offsetZ*/) {
    if (!isCanBeAbsorb || !target || !gameObject()->activeInHierarchy() || isUseAbsorbing) return;
    StartRoutine(UseAbsorb(engine::Handle<engine::GameObject>(target), delay), kAbsorbRoutine);
}

engine::Routine PropsBase::UseAbsorb(engine::Handle<engine::GameObject> target, float delay) {
    // Race time only: a paused race holds the pick-up where it is.
    for (float waited = 0.0f; waited < delay;) {
        co_await engine::NextFrame{};
        if (!CarMove::RacePaused()) waited += engine::Time::deltaTime();
    }
    isUseAbsorbing = true;
    float timer = 0.0f;
    while (true) {
        co_await engine::NextFrame{};
        engine::GameObject* aim = target.Get();
        // A target that has vanished ends the flight, and the item is still collected below.
        if (!aim) break;
        if (CarMove::RacePaused()) continue;
        const float dt = engine::Time::deltaTime();
        timer += dt;
        const engine::Vec3 aimPoint = aim->transform().position() + engine::Vec3(0.0f, 1.5f, 2.0f);
        // Covers a share of the remaining distance each frame: a dt of 0.02 moves it 20 percent
        // closer. The cap at 1 keeps a long frame from overshooting.
        const engine::Vec3 now = glm::mix(transform().position(), aimPoint, glm::min(10.0f * dt, 1.0f));
        transform().SetPosition(now);
        // The 0.3 second limit ends the chase even if the target outruns the item.
        if (glm::distance(now, aimPoint) < 0.8f || timer > 0.3f) break;
    }
    isUseAbsorbing = false;
    GetItem(nullptr);
}

void PropsBase::OnDespawned() {
    isUseAbsorbing = false;
    ItemBase::OnDespawned();
}

void PropsBase::SetChildrenActive(bool active) {
    for (engine::Transform* child : transform().children()) child->gameObject()->SetActive(active);
}

}  // namespace zk
