#include "items/DropCoinItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TweenSequence.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/PoolManager.h"
#include "engine/ui/UILabel.h"

namespace zk {

void DropCoinItem::ShowOneAndMoveToBar(const engine::Vec3& barPos) {
    if (engine::UILabel* label = coutText.Get()) label->gameObject()->SetActive(false);
    engine::GameObject* icon = gameObject();
    const engine::Vec3 burst(40.0f + 40.0f * engine::Random::Value(), 40.0f + 40.0f * engine::Random::Value(), 0.0f);
    engine::Handle<engine::GameObject> self(icon);
    engine::Sequence::Create()
        .Append(engine::Tween::LocalMove(icon, burst, 0.6f).SetRelative().SetEase(engine::Ease::OutExpo))
        .Append(engine::Tween::LocalMove(icon, barPos, 0.6f))
        .SetTarget(icon)
        .OnComplete([self] {
            if (engine::GameObject* done = self.Get()) {
                done->SetActive(false);
                engine::Pools().Despawn(done);
            }
        });
}

void DropCoinItem::Register(engine::ComponentRegistry& r) {
    r.Add<DropCoinItem>("DropCoinItem").Field("coutText", &DropCoinItem::coutText);
}

}  // namespace zk
