/*
 * Shows one tip at a time by running a scale animation on a scene object. ShowHit and ShowBeHit
 * differ only in the object and sprite they hand to ShowTip, which raises isShowing and starts the
 * sequence. When the sequence completes, Recycle hides the object and lowers the flag, and until
 * then new requests are turned away.
 */
#include "items/PropTips.h"

#include "engine/core/Log.h"
#include "engine/core/TweenSequence.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "tables/PropConfigData.h"

namespace zk {

void PropTips::Start() {
    // A tip shows over a running race: its icons' names must not need new memory then.
    for (engine::UISprite* sprite : {hitSprite.Get(), beHitSprite.Get()})
        if (sprite) sprite->ReserveNameRoom();
}

void PropTips::OnDestroy() { engine::Tween::Kill(kTweenId); }

void PropTips::ShowHit(PropType propType) { ShowTip(typeHit.Get(), hitSprite.Get(), propType); }

void PropTips::ShowBeHit(PropType propType) { ShowTip(typeBeHit.Get(), beHitSprite.Get(), propType); }

void PropTips::ShowTip(engine::GameObject* tip, engine::UISprite* sprite, PropType propType) {
    // Tested before the sprite is touched, so a dropped request cannot swap the icon of the tip on
    // screen.
    if (isShowing) return;
    if (sprite) sprite->SetSpriteName(PropConfigData::Instance().GetIconName(propType));
    if (!tip) {
        engine::Log::Warning("PropTips: the tip object is not set");
        return;
    }
    // Raised only once the tip object is known to exist; set earlier, a missing object would block
    // later tips, as no sequence would run to clear it.
    isShowing = true;
    curTransform = engine::Handle<engine::GameObject>(tip);
    tip->SetActive(true);
    // Starts from nothing, then grows to 2 in 0.1 seconds, settles to 1 in 0.2, holds for 1 and
    // shrinks in 0.2: about 1.5 seconds in all.
    tip->transform().SetLocalScale(engine::Vec3(0.0f));
    // The completion callback runs later, so it holds a handle and checks it instead of keeping
    // this.
    engine::Handle<PropTips> self(this);
    engine::Sequence::Create()
        .Append(engine::Tween::Scale(tip, 2.0f, 0.1f))
        .Append(engine::Tween::Scale(tip, 1.0f, 0.2f))
        .AppendInterval(1.0f)
        .Append(engine::Tween::Scale(tip, 0.0f, 0.2f))
        .SetId(kTweenId)
        .OnComplete([self] {
            if (PropTips* tips = self.Get()) tips->Recycle();
        });
}

void PropTips::Recycle() {
    if (engine::GameObject* tip = curTransform.Get()) tip->SetActive(false);
    isShowing = false;
}

void PropTips::Register(engine::ComponentRegistry& r) {
    r.Add<PropTips>("PropTips")
        .Field("typeBeHit", &PropTips::typeBeHit)
        .Field("typeHit", &PropTips::typeHit)
        .Field("beHitSprite", &PropTips::beHitSprite)
        .Field("hitSprite", &PropTips::hitSprite)
        .Field("beText", &PropTips::beText)
        .Field("hitText", &PropTips::hitText);
}

}  // namespace zk
