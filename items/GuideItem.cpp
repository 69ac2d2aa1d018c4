/*
 * Decides which tutorial step a track trigger shows, and pauses the race when one is shown.
 * GetItem asks GuideFor for a step that fits the trigger's curStep, the current level and the
 * player's items, then passes it to the ShowGuide hook or, if that is unset, to ShowTutorialStep.
 * ApplyOtherInfo sets curStep, and Reset puts back the value saved in Awake.
 */
#include "items/GuideItem.h"

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "online/CollectInfoEvent.h"
#include "player/PlayerData.h"
#include "player/RaceSelection.h"
#include "race/GameController.h"
#include "race/PropState.h"
#include "ui/UIGuideControllor.h"

namespace zk {

const char* GameGuideStepName(GameGuideStep step) {
    switch (step) {
    case GameGuideStep::Left: return "Left";
    case GameGuideStep::Right: return "Right";
    case GameGuideStep::UseCurProp: return "UseCurProp";
    case GameGuideStep::UseFlyBmob: return "UseFlyBmob";
    case GameGuideStep::UseSpeedup: return "UseSpeedup";
    }
    return "";
}

// One hook serves all triggers. The reference lets a caller set or clear it, and the local static
// is built on first use, so it does not depend on static initialisation order.
std::function<bool(UIGuideType)>& GuideItem::ShowGuide() {
    static std::function<bool(UIGuideType)> show;
    return show;
}

bool GuideItem::ShowTutorialStep(UIGuideType step) {
    if (!UIGuideControllor::ShowStep(step)) return false;
    if (UIGuideControllor* guide = UIGuideControllor::Instance()) guide->ShowBubbleTipByID(static_cast<int>(step));
    return true;
}

// An ApplyOtherInfo call made before this point would become the step that Reset restores.
void GuideItem::Awake() { templateStep_ = curStep; }

// The first three steps show on level 1 only. The other two need level 2 and at least one of their
// item: UseSpeedup on level 2 with no SpeedUp held gives nothing.
std::optional<UIGuideType> GuideItem::GuideFor() const {
    PlayerData& player = PlayerData::Instance();
    const int level = player.GetCurrentChallengeLevel();
    switch (curStep) {
    case GameGuideStep::Left:
        if (level == 1) return UIGuideType::GamePlayerUILeftGuide;
        break;
    case GameGuideStep::Right:
        if (level == 1) return UIGuideType::GamePlayerUIRightGuide;
        break;
    case GameGuideStep::UseCurProp:
        if (level == 1) return UIGuideType::GamePlayerUIUseCurPropGuide;
        break;
    case GameGuideStep::UseFlyBmob:
        if (level == 2 && player.GetItemNum(ItemType::FlyBomb) >= 1) return UIGuideType::GamePlayerUIUseFlyBmobGuide;
        break;
    case GameGuideStep::UseSpeedup:
        if (level == 2 && player.GetItemNum(ItemType::SpeedUp) >= 1) return UIGuideType::GamePlayerUIUseSpeedupGuide;
        break;
    }
    return std::nullopt;
}

void GuideItem::GetItem(PropState* propCon) {
    // Other cars and endless races leave the trigger active and send no event.
    if (!propCon || !propCon->isPlayer || RaceSelection::Current().endless) return;
    if (const std::optional<UIGuideType> guide = GuideFor()) {
        const auto& show = ShowGuide();
        // The race is paused only when the step was really shown, as otherwise there would be no
        // tutorial to wait for.
        if (show ? show(*guide) : ShowTutorialStep(*guide))
            if (GameController* controller = GameController::Instance()) controller->PauseGame();
    }
    gameObject()->SetActive(false);
    CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::Guide, {"Step", GameGuideStepName(curStep)});
}

void GuideItem::ApplyOtherInfo(int /*first*/, int second) {
    // Accepts 0 to 4 and otherwise keeps the present step. The check relies on UseSpeedup being
    // the highest value of the enum.
    if (second < 0 || second > static_cast<int>(GameGuideStep::UseSpeedup)) {
        engine::Log::Error("GuideItem: tutorial step " + std::to_string(second) + " does not exist");
        return;
    }
    curStep = static_cast<GameGuideStep>(second);
}

void GuideItem::Register(engine::ComponentRegistry& r) {
    r.Add<GuideItem>("GuideItem")
        .Field("id", &GuideItem::id)
        .Field("curStep", &GuideItem::curStep,
               {{"Left", GameGuideStep::Left},
                {"Right", GameGuideStep::Right},
                {"UseCurProp", GameGuideStep::UseCurProp},
                {"UseFlyBmob", GameGuideStep::UseFlyBmob},
                {"UseSpeedup", GameGuideStep::UseSpeedup}});
}

}  // namespace zk
