#pragma once
// The tutorial overlay (module UIGuide, on the Guide input layer): one step at a time it shows a
// copy of the guided button where the real one is, a hand bobbing towards it and optionally a
// bubble. Touching the copy ends the step, records it where the step is a one-off, and does what
// the real button does. Screens start their step with ShowStep.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/SingleInstance.h"
#include "foundation/UIGuideType.h"
#include "ui/UIBoxBase.h"

namespace engine {
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

namespace zk {

class UIGuideControllor : public engine::SingleInstance<UIGuideControllor, UIBoxBase> {
public:
    enum class DirectionType : int { LeftUp = 0, RightUp = 1, LeftDown = 2, RightDown = 3 };
    using Action = std::function<void()>;

    static constexpr float kHandSeconds = 0.5f;
    // How long a steering step holds the real steering button down.
    static constexpr float kLeftHoldSeconds = 0.5f;
    static constexpr float kRightHoldSeconds = 0.6f;

    engine::Handle<engine::GameObject> HandGO;
    engine::Handle<engine::GameObject> BubbleTran;
    engine::Handle<engine::UILabel> TipText;
    engine::Handle<engine::UISprite> UseCurPropSprite;
    engine::Handle<engine::UILabel> useFlyBombCountText, useSpeedUpCountText;
    engine::Handle<engine::UILabel> MainInterfaceUpgradeCountText, CharaterDetailUpgradeCountText;

    engine::Vec3 LeftUpHandPos{-40, 35, 0}, LeftUpMovePos{-60, 55, 0};
    engine::Vec3 RightUpHandPos{40, 35, 0}, RightUpMovePos{60, 55, 0};
    engine::Vec3 LeftDownHandPos{-50, -10, 0}, LeftDownMovePos{-70, -30, 0};
    engine::Vec3 RightDownHandPos{50, -10, 0}, RightDownMovePos{70, -30, 0};
    float LeftUpHandRotation = 270, RightUpHandRotation = 90, LeftDownHandRotation = 330, RightDownHandRotation = 30;

    void Init() override;
    void Show() override;
    void Hide() override;
    void Back() override {}
    void RegisterHandlers(Handlers& handlers) override;

    // Starts a step; a step already showing is put away first.
    void Show(UIGuideType step);
    // Ends a step: the box closes, the back key comes back, an in-race step resumes the race.
    void Hide(UIGuideType step);
    void ShowBubbleTipByID(int id);
    void ShowBubbleTip(const std::string& text, const engine::Vec3& position, float xScale);
    void SetUpgradeCount();

    void LevelInfoGuideBtnOnClick();
    void MainInterfaceUpgradeGuideBtnOnClick();
    void MainInterfaceStartGameGuideBtnOnClick();
    void CharaterDetailGuideBtnOnClick();
    void GameRebornGuideBtnOnClick();
    void GameEndingScoreNextGuideBtnOnClick();
    void GameEndingScoreCloseGuideBtnOnClick();
    void LeftRoleGuideBtnOnClick();
    void GamePlayerUILeftGuideBtnOnClick();
    void GamePlayerUIRightGuideBtnOnClick();
    void GamePlayerUIUseCurPropGuideBtnOnClick();
    void GamePlayerUIUseFlyBmobGuideBtnOnClick();
    void GamePlayerUIUseSpeedupGuideBtnOnClick();
    static void LeftRecov();
    static void RightRecov();

    // What a step's real button does, set by the screen that owns that button. For the steering
    // steps `release` lets the button go again after the hold.
    static void SetStepAction(UIGuideType step, Action press, Action release = {});
    // The one call a screen makes: shows the step over the current scene when the player record
    // still has it pending, with what its real button does (replacing any action set before).
    // False when it is not shown (step done, no guide box in this scene). The screen decides
    // when its step is due (level, stars, first visit); this only shows it.
    static bool ShowStep(UIGuideType step, Action realAction = {});
    // Run after an in-race step ends; the race lifecycle sets it to resume the race.
    static Action& ResumeRace();
    // The sprite of the power-up the HUD holds now, for the copy of the power-up button.
    static std::function<std::string()>& HeldPropIcon();
    // How many upgrades the player's money pays for, for the badges on the upgrade copies.
    static std::function<int()>& UpgradeTipCount();

    // Steps 8 to 13 are shown over a paused race.
    static bool IsRaceStep(UIGuideType step);
    // Whether the guide box is active and shows that step's object (or, for step 13, the step).
    static bool StepShows(UIGuideType step);
    std::optional<UIGuideType> ShowingStep() const { return showing_; }
    engine::GameObject* StepObject(UIGuideType step) const;
    engine::UIButton* StepButton(UIGuideType step) const;

    static void Register(engine::ComponentRegistry& r);

private:
    struct StepActions {
        Action press, release;
    };
    static std::array<StepActions, 15>& Actions();
    static void Run(UIGuideType step);
    void ShowHandAnim(DirectionType direction, engine::UIButton* button);
    void PutAway(UIGuideType step);
    void ShowPriceGroups();

    std::optional<UIGuideType> showing_;
};

}  // namespace zk
