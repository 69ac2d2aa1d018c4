#pragma once
// The start countdown box: "3, 2, 1, go" over the paused race, then the race runs (StartGo).
#include "engine/core/SingleInstance.h"
#include "ui/UIBoxBase.h"

namespace engine {
class UISprite;
}

namespace zk {

class GameSkillControl : public engine::SingleInstance<GameSkillControl, UIBoxBase> {
public:
    engine::Handle<engine::UISprite> CountDownSprite;
    float Duration = 4.0f;
    float ColorA = 1.0f;

    // Seconds each tick stays on screen.
    static constexpr float kTickTime = 0.85f;
    // Tween ids of the current tick's fade and growth.
    static constexpr const char* kFadeTweenId = "GameSkillCountDownFade";
    static constexpr const char* kScaleTweenId = "GameSkillCountDownScale";

    void Init() override;
    void Show() override;
    void Hide() override;
    // The back key does nothing during the countdown.
    void Back() override {}
    void OnDestroy() override;

    // The sprite image of a tick: "Countdown_go" for the last, else the count left.
    static std::string TickImage(float old);

    static void Register(engine::ComponentRegistry& r);

private:
    engine::Routine IEDelayHide();
    void StartTick(float old);
};

}  // namespace zk
