/*
 * Opens and closes the complaint box, reports each opening to analytics and ties its two buttons
 * to their methods. Init expects the template to have filled the label handles by then, Show sends
 * the event with the selected level, and the close button and Back both end in Hide.
 */
#include "meta/ComplainControllor.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UILabel.h"
#include "online/CollectInfoEvent.h"
#include "player/PlayerData.h"
#include "sound/AudioManger.h"
#include "ui/UIManagerBase.h"

namespace zk {

void ComplainControllor::Init() {
    BecomeInstance();
    const std::string box = gameObject()->name();
    // A missing label is logged with the box's name and nothing more; setup goes on and the box
    // can still open.
    if (!PhoneComplainTitle) engine::Log::Error("template " + box + ": no PhoneComplainTitle label");
    if (!PhoneComplainNO) engine::Log::Error("template " + box + ": no PhoneComplainNO label");
    UIBoxBase::Init();
}

void ComplainControllor::Show() {
    UIBoxBase::Show();
    CollectInfoEvent::SendEvent(static_cast<CollectInfoEvent::EventType>(kComplainEvent),
                                {"Level", std::to_string(PlayerData::Instance().GetSelectedLevel())});
}

void ComplainControllor::Hide() {
    UIBoxBase::Hide();
    // The owner is told as well, so that it does not go on counting this module as shown.
    if (UIManagerBase* owner = Manager()) owner->HideModule(UISceneModuleType::Complain);
}

void ComplainControllor::CloseOnClick() {
    AudioManger::GetOrCreate().PlaySound(AudioManger::SoundName::CloseBtClick);
    Hide();
}

void ComplainControllor::ComplainOnClick() {
    AudioManger::GetOrCreate().PlaySound(AudioManger::SoundName::ButtonClick);
    Complain();
}

void ComplainControllor::Back() {
    AudioManger::GetOrCreate().PlaySound(AudioManger::SoundName::ButtonClick);
    Hide();
}

void ComplainControllor::RegisterHandlers(Handlers& handlers) {
    engine::Handle<ComplainControllor> self(this);
    handlers["CloseOnClick"] = [self] {
        if (self) self->CloseOnClick();
    };
    handlers["ComplainOnClick"] = [self] {
        if (self) self->ComplainOnClick();
    };
}

void ComplainControllor::Register(engine::ComponentRegistry& r) {
    // The template refers to these fields by their text names, so renaming one here breaks its
    // link to the template.
    r.Add<ComplainControllor>("ComplainControllor")
        .Inherit<UIBoxBase>()
        .Field("goCloseBtn", &ComplainControllor::goCloseBtn)
        .Field("goComplainBtn", &ComplainControllor::goComplainBtn)
        .Field("PhoneComplainTitle", &ComplainControllor::PhoneComplainTitle)
        .Field("PhoneComplainNO", &ComplainControllor::PhoneComplainNO);
}

}  // namespace zk
