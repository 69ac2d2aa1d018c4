/*
 * Moves one pooled coin icon in two eased legs, both timed by a single elapsed counter.
 * ShowOneAndMoveToBar records the end points and starts the clock, then Update places the icon
 * each frame until it goes back to the pool.
 */
#include "items/DropCoinItem.h"

#include "engine/core/Ease.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/PoolManager.h"
#include "engine/ui/UILabel.h"

namespace zk {

void DropCoinItem::ShowOneAndMoveToBar(const engine::Vec3& barPos) {
    if (engine::UILabel* label = coutText.Get()) label->gameObject()->SetActive(false);
    // The start is read from the icon's present local position, so the spawner must place the icon
    // before this call.
    from_ = transform().localPosition();
    burst_ = from_ + engine::Vec3(40.0f + 40.0f * engine::Random::Value(), 40.0f + 40.0f * engine::Random::Value(), 0.0f);
    bar_ = barPos;
    elapsed_ = 0.0f;
    flying_ = true;
}

void DropCoinItem::Update() {
    if (!flying_) return;
    elapsed_ += engine::Time::deltaTime();
    engine::Vec3 at;
    if (elapsed_ < kBurstSeconds) {
        at = glm::mix(from_, burst_, engine::EvaluateEase(engine::Ease::OutExpo, elapsed_ / kBurstSeconds));
    } else {
        // Clamped so a long frame still ends on the bar: at 1.5 s elapsed, 0.9 / 0.6 gives 1.5,
        // cut to 1.
        const float t = std::min((elapsed_ - kBurstSeconds) / kToBarSeconds, 1.0f);
        at = glm::mix(burst_, bar_, engine::EvaluateEase(engine::kDefaultEase, t));
    }
    transform().SetLocalPosition(at);
    if (elapsed_ < kBurstSeconds + kToBarSeconds) return;
    flying_ = false;
    gameObject()->SetActive(false);
    engine::Pools().Despawn(gameObject());
}

void DropCoinItem::Register(engine::ComponentRegistry& r) {
    r.Add<DropCoinItem>("DropCoinItem").Field("coutText", &DropCoinItem::coutText);
}

}  // namespace zk
