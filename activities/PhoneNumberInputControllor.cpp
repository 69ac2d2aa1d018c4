/*
 * Takes a phone number from a text field, checks it, stores it and then runs the one callback
 * another box left waiting. The button and the Enter key go through the same commit path. A
 * refused number shows a short message and leaves both the box and the callback in place, so the
 * player can try again.
 */
#include "activities/PhoneNumberInputControllor.h"

#include "engine/core/Time.h"
#include "engine/core/Input.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UITextField.h"
#include "player/PlayerData.h"

namespace zk {
namespace {
engine::Handle<PhoneNumberInputControllor>& Current() {
    static engine::Handle<PhoneNumberInputControllor> current;
    return current;
}
}  // namespace

PhoneNumberInputControllor* PhoneNumberInputControllor::Instance() { return Current().Get(); }

void PhoneNumberInputControllor::Init() {
    Current() = engine::Handle<PhoneNumberInputControllor>(this);
    SetShown("RefusalText", false);
    UIBoxBase::Init();
}

void PhoneNumberInputControllor::Show() {
    UIBoxBase::Show();
    SetShown("RefusalText", false);
    refusalLeft_ = 0.0f;
    if (auto* field = Widget<engine::UITextField>("NumberField")) {
        field->SetText(PlayerData::Instance().GetPhoneNumber());
        field->Focus();
    }
}

void PhoneNumberInputControllor::Update() {
    // The refusal text hides itself when the time set by ShowNumDisableText has run out.
    if (refusalLeft_ > 0.0f) {
        refusalLeft_ -= engine::Time::deltaTime();
        if (refusalLeft_ <= 0.0f) SetShown("RefusalText", false);
    }
    if (engine::Input::GetKeyDown(engine::Key::Enter)) CommitPhoneNumBtOnClick();
}

// Compares plain characters, so spaces, dashes or a leading plus sign make a number fail.
bool PhoneNumberInputControllor::CheckPhoneNumberEnabled(std::string_view num) {
    if (num.size() != 11) return false;
    for (char c : num)
        if (c < '0' || c > '9') return false;
    return true;
}

void PhoneNumberInputControllor::CommitPhoneNumBtOnClick() {
    Play(AudioManger::SoundName::ButtonClick);
    auto* field = Widget<engine::UITextField>("NumberField");
    // A missing field gives an empty text, which is refused like any other wrong length.
    ConfirmPhoneNumber(field ? field->Text() : std::string());
}

void PhoneNumberInputControllor::ConfirmPhoneNumber(const std::string& num) {
    if (!CheckPhoneNumberEnabled(num)) {
        // The number itself is never logged.
        engine::Log::Info("phone number refused: not 11 digits");
        ShowNumDisableText();
        return;
    }
    // Stored before the callback runs, because callbacks such as the smash-egg claim read the
    // number back from PlayerData.
    PlayerData::Instance().SetPhoneNumber(num);
    // The callback is taken out and the member cleared before the call, so it runs once and may
    // itself set a new callback without having it wiped afterwards.
    std::function<void()> callBack = std::move(commitCallBack_);
    commitCallBack_ = nullptr;
    Hide();
    if (callBack) callBack();
}

void PhoneNumberInputControllor::ShowNumDisableText() {
    SetShown("RefusalText", true);
    refusalLeft_ = kRefusalSeconds;
}

void PhoneNumberInputControllor::RegisterHandlers(Handlers& handlers) {
    ActivityBox::RegisterHandlers(handlers);
    engine::Handle<PhoneNumberInputControllor> self(this);
    handlers["CommitPhoneNumBtOnClick"] = [self] {
        if (self) self->CommitPhoneNumBtOnClick();
    };
}

void PhoneNumberInputControllor::Register(engine::ComponentRegistry& r) {
    r.Add<PhoneNumberInputControllor>("PhoneNumberInputControllor").Inherit<UIBoxBase>();
}

}  // namespace zk
