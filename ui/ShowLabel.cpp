/*
 * Plays one announcement as a single tween sequence, from activating the pooled node to handing it
 * back.
 */
#include "ui/ShowLabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/TweenSequence.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/PoolManager.h"
#include "engine/ui/UILabel.h"

namespace zk {

void ShowLabel::Show(const std::string& text) {
    engine::GameObject* node = gameObject();
    // Recycle switched the node off, so a reused label must be switched on again.
    node->SetActive(true);
    if (engine::UILabel* label = coutText.Get()) label->SetText(text);
    // Each run starts from the left edge of the path; the whole pass takes 0.4 + 0.8 + 0.4 = 1.6
    // seconds.
    node->transform().SetLocalPosition(engine::Vec3(-600.0f, 0.0f, 0.0f));
    // The callback holds a handle, not this, so it does nothing if the label is gone by then.
    engine::Handle<ShowLabel> self(this);
    engine::Sequence::Create()
        .Append(engine::Tween::LocalMove(node, engine::Vec3(0.0f), kInSeconds).SetEase(engine::Ease::OutBounce))
        .AppendInterval(kRestSeconds)
        .Append(engine::Tween::LocalMove(node, engine::Vec3(600.0f, 0.0f, 0.0f), kOutSeconds).SetEase(engine::Ease::InBounce))
        .SetTarget(node)
        .OnComplete([self] {
            if (ShowLabel* label = self.Get()) label->Recycle();
        });
}

void ShowLabel::Recycle() {
    gameObject()->SetActive(false);
    engine::Pools().Despawn(gameObject());
}

void ShowLabel::Register(engine::ComponentRegistry& r) {
    r.Add<ShowLabel>("ShowLabel").Field("coutText", &ShowLabel::coutText);
}

}  // namespace zk
