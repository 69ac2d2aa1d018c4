/*
 * Shows a message for a given number of seconds and then switches its node off. Init registers the
 * instance, parks the node, hooks up the background button if there is one and deactivates the
 * node. ShowDialog activates it and starts the countdown, which a click cuts short.
 */
#include "ui/DialogBox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "player/GameData.h"
#include "player/GlobalConst.h"

namespace zk {

void DialogBox::Init() {
    BecomeInstance();
    transform().SetLocalPosition(GlobalConst::RightHidePos);
    if (engine::GameObject* bg = goBgImageBtn.Get())
        if (auto* button = bg->GetComponent<engine::UIButton>()) {
            engine::Handle<DialogBox> self(this);
            button->onClick.Add([self] {
                if (self) self->OnButtonClick();
            });
        }
    gameObject()->SetActive(false);
}

void DialogBox::OnEnable() {
    // However it is switched on, a shown message is on the screen, not parked beside it.
    transform().SetLocalPosition(GlobalConst::ShowPos);
}

void DialogBox::Show() { gameObject()->SetActive(true); }

void DialogBox::Hide() { gameObject()->SetActive(false); }

void DialogBox::ShowDialog(const std::string& text, float seconds) {
    gameObject()->SetActive(true);
    if (engine::UILabel* label = TextInfo.Get()) label->SetText(text);
    transform().SetLocalPosition(GlobalConst::ShowPos);
    // Set before the routine starts, because the countdown runs on this field.
    TimeHideTime = seconds;
    // Keyed: a new message replaces the running timer instead of racing it.
    StartRoutine(TimeHide(), "TimeHide");
}

engine::Routine DialogBox::TimeHide() {
    // With zero or negative seconds the loop is skipped and the box hides without waiting a frame.
    while (TimeHideTime > 0.0f) {
        co_await engine::NextFrame();
        const GameData* race = GameData::Instance();
        // A paused race holds the message on screen; with no race the time simply runs.
        if (!race || !race->IsPause()) TimeHideTime -= engine::Time::deltaTime();
    }
    Hide();
}

void DialogBox::OnButtonClick() {
    StopRoutine("TimeHide");
    engine::Tween::Kill("DialogAni");
    Hide();
}

void DialogBox::Register(engine::ComponentRegistry& r) {
    r.Add<DialogBox>("DialogBox")
        .Field("goBgImageBtn", &DialogBox::goBgImageBtn)
        .Field("TextInfo", &DialogBox::TextInfo)
        .Field("TimeHideTime", &DialogBox::TimeHideTime);
}

}  // namespace zk
