// The HUD's prompt to fire a power-up the player has held unused for a while on the first levels.
#include "engine/core/Time.h"
#include "player/GameData.h"
#include "player/PlayerData.h"
#include "race/CarManager.h"
#include "race/GameController.h"
#include "race_screens/GamePlayerUIControllor.h"
#include "ui/UIGuideControllor.h"

namespace zk {

void GamePlayerUIControllor::StartUsePropGuide() {
    if (isPreShowUsePropGuide || PlayerData::Instance().GetCurrentChallengeLevel() > kLastUsePropGuideLevel) return;
    StartRoutine(IEShowUsePropGuide(), kUsePropGuideRoutine);
}

void GamePlayerUIControllor::StopUsePropGuide() {
    StopRoutine(kUsePropGuideRoutine);
    isPreShowUsePropGuide = false;
}

engine::Routine GamePlayerUIControllor::IEShowUsePropGuide() {
    isPreShowUsePropGuide = true;
    // Only racing time counts: a pause or another step does not bring the prompt nearer.
    for (float waited = 0.0f; waited < kUsePropGuideSeconds;) {
        co_await engine::NextFrame();
        const GameData* session = GameData::Instance();
        if (!session || !session->IsPause()) waited += engine::Time::deltaTime();
    }
    isPreShowUsePropGuide = false;
    const CarManager* director = CarManager::Instance();
    const GameData* session = GameData::Instance();
    GameController* race = GameController::Instance();
    if (!race || (director && director->isFinish) || isPropLock || (session && session->IsWin)) co_return;
    // A record that has done the step would be left paused with nothing to touch.
    if (!PlayerData::Instance().GetUIGuideState(UIGuideType::GamePlayerUIUseCurPropGuide)) co_return;
    race->PauseGame();
    if (!UIGuideControllor::ShowStep(UIGuideType::GamePlayerUIUseCurPropGuide)) {
        race->ResumeGame();
        co_return;
    }
    if (UIGuideControllor* guide = UIGuideControllor::Instance()) guide->ShowBubbleTipByID(kUsePropGuideBubble);
}

}  // namespace zk
