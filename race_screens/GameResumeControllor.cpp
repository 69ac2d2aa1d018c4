/*
 * Counts down on screen and then lets the paused race run again. Show starts the count unless the
 * pause box still holds the race, IECountDown steps through the numbers, and CountDownIECall
 * resumes the race and closes the box. Cancel is the way out that leaves the race paused.
 * counting_ marks a running count, and the Android back key is off from its start until it
 * finishes or is cancelled.
 */
#include "race_screens/GameResumeControllor.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UILabel.h"
#include "player/GlobalConst.h"
#include "race/GameController.h"
#include "race_screens/GamePauseControllor.h"
#include "sound/AudioManger.h"
#include "ui/PublicSceneObject.h"
#include "ui/UIManagerBase.h"

namespace zk {
namespace {

constexpr const char* kTweenId = "ResumeCountDown";

void SetBackKey(bool on) {
    if (PublicSceneObject* shared = PublicSceneObject::Existing()) shared->SetIsReceiveAndroidBackKeyEvent(on);
}

}  // namespace

void GameResumeControllor::Init() {
    BecomeInstance();
    if (engine::GameObject* node = gameObject()->FindChild("CountDown"))
        textCountDown = engine::Handle<engine::UILabel>(node->GetComponent<engine::UILabel>());
    // A missing label only costs the number on screen: the count, its sounds and the resume still
    // run.
    if (!textCountDown)
        engine::Log::Warning("resume countdown: template " + gameObject()->name() + " has no label at \"CountDown\"");
    UIBoxBase::Init();
}

void GameResumeControllor::Show() {
    UIBoxBase::Show();
    gameObject()->transform().SetLocalPosition(GlobalConst::ShowPos);
    // Under an open pause box the race must stay paused: that box starts the countdown when it closes.
    const GamePauseControllor* pause = GamePauseControllor::Instance();
    if (pause && pause->IsHolding()) {
        // CloseBox rather than Hide, since no count is started here and there is nothing to reset.
        CloseBox();
        return;
    }
    // A second open while counting must not start a second countdown or lengthen this one.
    if (!counting_) CountDown();
}

void GameResumeControllor::CountDown() {
    SetBackKey(false);
    if (textCountDown) textCountDown->gameObject()->SetActive(true);
    iCount = kFirstCount;
    // Set before the routine starts, so a further Show or a Cancel sees the count as running from
    // the first step.
    counting_ = true;
    StartRoutine(IECountDown(), "IECountDown");
}

// Shows 3, 2 and 1 for 1.5 seconds each, so the race resumes about 4.5 seconds after the start.
engine::Routine GameResumeControllor::IECountDown() {
    while (iCount >= 1) {
        if (engine::UILabel* label = textCountDown.Get()) {
            label->SetText(std::to_string(iCount));
            engine::GameObject* number = label->gameObject();
            number->transform().SetLocalScale(engine::Vec3(2.0f));
            // The previous number's tween is ended before a new one starts under the same id, so
            // two never scale the label at once. The number drops from scale 2 to 1.2 in 0.8
            // seconds, well inside its 1.5 second step.
            engine::Tween::Kill(kTweenId);
            engine::Tween::Scale(number, engine::Vec3(1.2f), kShrinkSeconds).SetEase(engine::Ease::OutBack).SetId(kTweenId);
        }
        if (AudioManger* audio = AudioManger::Instance()) audio->PlaySound(AudioManger::SoundName::CountDown);
        co_await engine::Seconds(kStepSeconds);
        --iCount;
    }
    CountDownIECall();
}

// counting_ is cleared first, so the box already reports no running count when the race resumes.
void GameResumeControllor::CountDownIECall() {
    counting_ = false;
    if (GameController* race = GameController::Instance()) race->ResumeGame();
    SetBackKey(true);
    Hide();
}

void GameResumeControllor::Cancel() {
    if (!counting_) return;
    counting_ = false;
    // The name must match the one given to StartRoutine in CountDown, or the routine would run on
    // and resume the race.
    StopRoutine("IECountDown");
    SetBackKey(true);
    Hide();
}

void GameResumeControllor::Hide() {
    // Hiding mid-count (the box closed from outside) drops the count; the race stays paused.
    counting_ = false;
    engine::Tween::Kill(kTweenId);
    CloseBox();
}

// The closing shared by Hide and by a Show that finds the race held; it leaves counting_ and the
// tween alone.
void GameResumeControllor::CloseBox() {
    UIBoxBase::Hide();
    gameObject()->SetActive(false);
    if (UIManagerBase* owner = Manager()) owner->HideModule(moduleType);
}

void GameResumeControllor::Register(engine::ComponentRegistry& r) {
    r.Add<GameResumeControllor>("GameResumeControllor").Inherit<UIBoxBase>().Field("iCount", &GameResumeControllor::iCount);
}

}  // namespace zk
