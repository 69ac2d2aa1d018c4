/*
 * Runs the countdown that starts the race. Show starts a routine that steps a count down to zero,
 * calling StartTick at each step to swap the sprite, play the sound and start a fade and a growth
 * tween. After the last step the routine calls StartGo on the race controller and hides the box.
 * Successive ticks share the same two tween ids, which is how a tick can stop the one before it.
 */
#include "items/GameSkillControl.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UISprite.h"
#include "race/GameController.h"
#include "sound/AudioManger.h"
#include "ui/GameUIManager.h"
#include "ui/UIBoxTween.h"

namespace zk {

namespace {

void Play(AudioManger::SoundName name) {
    if (AudioManger* audio = AudioManger::Instance()) audio->PlaySound(name);
}

}  // namespace

void GameSkillControl::Init() {
    // A sprite already bound through the registered field is kept. Without any sprite StartTick
    // returns early, so the count still runs and starts the race, but with no picture or tick
    // sound.
    if (!CountDownSprite)
        if (engine::GameObject* node = gameObject()->FindChild("CountDownSprite"))
            CountDownSprite = engine::Handle<engine::UISprite>(node->GetComponent<engine::UISprite>());
    if (!CountDownSprite) engine::Log::Error("UIScene/GameSkill: no sprite at \"CountDownSprite\"");
    UIBoxBase::Init();
}

void GameSkillControl::OnDestroy() {
    engine::Tween::Kill(kFadeTweenId);
    engine::Tween::Kill(kScaleTweenId);
}

// The number shown is one less than the count: 4 gives "Countdown_3", 2 gives "Countdown_1", and 1
// or less gives the go image.
std::string GameSkillControl::TickImage(float old) {
    if (old <= 1.0f) return "Countdown_go";
    return "Countdown_" + std::to_string(static_cast<int>(old - 1.0f));
}

void GameSkillControl::Show() {
    UIBoxBase::Show();
    StartRoutine(IEDelayHide(), "IEDelayHide");
}

void GameSkillControl::StartTick(float old) {
    engine::UISprite* sprite = CountDownSprite.Get();
    if (!sprite) return;
    // The last tick's tweens end now: a late completion would hide this tick's sprite.
    engine::Tween::Kill(kFadeTweenId);
    engine::Tween::Kill(kScaleTweenId);
    engine::GameObject* node = sprite->gameObject();
    node->SetActive(true);
    sprite->SetSpriteName(TickImage(old));
    Play(AudioManger::SoundName::CountDown);
    node->transform().SetLocalScale(engine::Vec3(0.0f));
    // Full opacity is put both in the field the fade reads from and on the sprite itself. The fade
    // runs down to 0.5 and not to zero, so it is the growth tween's completion that takes the
    // sprite away.
    ColorA = 1.0f;
    sprite->SetColor(engine::Color{1, 1, 1, 1});
    engine::Handle<GameSkillControl> self(this);
    engine::Handle<engine::UISprite> target(sprite);
    engine::Tween::To([self] { return self ? self->ColorA : 0.0f; },
                      [self](float v) {
                          if (self) self->ColorA = v;
                      },
                      0.5f, kTickTime, node)
        .SetEase(engine::Ease::Linear)
        .SetId(kFadeTweenId)
        .OnUpdate([self, target] {
            if (self && target) target->SetColor(engine::Color{1, 1, 1, self->ColorA});
        });
    engine::Tween::Scale(node, 1.5f, kTickTime)
        .SetEase(engine::Ease::Linear)
        .SetId(kScaleTweenId)
        .OnComplete([target] {
            if (target) target->gameObject()->SetActive(false);
        });
}

engine::Routine GameSkillControl::IEDelayHide() {
    float count = Duration;
    if (engine::UISprite* sprite = CountDownSprite.Get()) sprite->gameObject()->SetActive(true);
    Play(AudioManger::SoundName::StartGo);
    // Ticks keep to a fixed schedule, so frame rounding does not pile up over the count.
    const double start = engine::Time::timeSinceStart();
    int tick = 0;
    // With the default Duration of 4 the loop runs for counts 4, 3, 2 and 1, about 3.4 s in all. A
    // Duration of zero or less goes straight to StartGo.
    while (count > 0.0f) {
        const float old = count;
        count = old - 1.0f;
        StartTick(old);
        ++tick;
        // A microsecond early, so float rounding of the tick length never costs a whole frame.
        const double due = start + static_cast<double>(kTickTime) * tick - 1e-6;
        // Waits only for what is left until the due time: a second tick that begins 0.01 s late,
        // at 0.86 s, waits about 0.84 s and still ends near 1.70 s.
        co_await engine::Seconds(static_cast<float>(due - engine::Time::timeSinceStart()));
    }
    // The race is started before Hide, since Hide may deactivate the object this routine was
    // started on.
    if (GameController* controller = GameController::Instance())
        controller->StartGo();
    else
        engine::Log::Warning("GameSkillControl: no race lifecycle to start");
    Hide();
}

void GameSkillControl::Hide() {
    UIBoxBase::Hide();
    // Without an exit movement nothing else would take the box off the screen.
    if (!GetComponent<UIBoxTween>()) gameObject()->SetActive(false);
    if (GameUIManager* ui = GameUIManager::Instance()) ui->HideModule(UISceneModuleType::GameSkill);
}

void GameSkillControl::Register(engine::ComponentRegistry& r) {
    r.Add<GameSkillControl>("GameSkillControl")
        .Field("CountDownSprite", &GameSkillControl::CountDownSprite)
        .Field("Duration", &GameSkillControl::Duration);
}

}  // namespace zk
