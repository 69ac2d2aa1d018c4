/*
 * Slides the notice between its shown place and a parking place on the left. InitData picks the
 * text, while Show and Hide run the base's step and then move the node through MoveTo. Back and
 * CloseOnClick both end in Hide and differ only in their sound.
 */
#include "ui/LockTipControllor.h"

#include "engine/core/Tween.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "player/GlobalConst.h"
#include "sound/AudioManger.h"
#include "ui/QualitySetting.h"
#include "ui/UIManagerBase.h"

namespace zk {

void LockTipControllor::Init() {
    // A close button that names its handler is bound by the base with the others.
    if (closeButton && closeButton->handler.empty()) {
        // The callback holds a handle instead of a bare this, so a click after the notice is gone
        // does nothing.
        engine::Handle<LockTipControllor> self(this);
        closeButton->onClick.Add([self] {
            if (self) self->CloseOnClick();
        });
    }
    UIBoxBase::Init();
}

void LockTipControllor::InitData(LockTipType type) {
    if (type == LockTipType::LockTip) text_ = tipStr1;
    else if (type == LockTipType::UnlockTip) text_ = tipStr2;
    else return;
    if (tipText) tipText->SetText(text_);
}

std::string LockTipControllor::TipText() const { return tipText ? tipText->GetText() : text_; }

void LockTipControllor::MoveTo(const engine::Vec3& target) {
    // Ends a slide still under way, so a Hide during the opening does not compete with it for the
    // position.
    engine::Tween::KillTarget(gameObject());
    if (QualitySetting::IsHighQuality())
        engine::Tween::LocalMove(gameObject(), target, GlobalConst::PlayTime).SetEase(engine::Ease::OutBack);
    else
        transform().SetLocalPosition(target);
}

void LockTipControllor::Show() {
    UIBoxBase::Show();
    // Each opening starts from the left, even if the last slide out was cut short.
    transform().SetLocalPosition(GlobalConst::LeftHidePos);
    MoveTo(GlobalConst::ShowPos);
}

void LockTipControllor::Hide() {
    UIBoxBase::Hide();
    MoveTo(GlobalConst::LeftHidePos);
    // A notice without a manager still slides out.
    if (UIManagerBase* owner = Manager()) owner->HideModule(UISceneModuleType::LockTip);
}

void LockTipControllor::Back() {
    if (AudioManger* audio = AudioManger::Instance()) audio->PlaySound(AudioManger::SoundName::ButtonClick);
    Hide();
}

void LockTipControllor::RegisterHandlers(Handlers& handlers) {
    engine::Handle<LockTipControllor> self(this);
    // Serves buttons that name this handler; Init binds only a close button without a name, so one
    // click does not close twice.
    handlers["CloseOnClick"] = [self] {
        if (self) self->CloseOnClick();
    };
}

void LockTipControllor::CloseOnClick() {
    if (AudioManger* audio = AudioManger::Instance()) audio->PlaySound(AudioManger::SoundName::CloseBtClick);
    Hide();
}

void LockTipControllor::Register(engine::ComponentRegistry& r) {
    r.Add<LockTipControllor>("LockTipControllor")
        .Field("tipText", &LockTipControllor::tipText)
        .Field("closeButton", &LockTipControllor::closeButton)
        .Field("tipStr1", &LockTipControllor::tipStr1)
        .Field("tipStr2", &LockTipControllor::tipStr2);
}

}  // namespace zk
