/*
 * Makes the race screens known to the component registry and binds the tutorial's race steps in
 * the same call.
 */
#include "race_screens/RegisterRaceScreens.h"

#include "engine/resources/ComponentRegistry.h"
#include "race_screens/GameEndingScoreControllor.h"
#include "race_screens/GamePauseControllor.h"
#include "race_screens/GamePlayerUIBox.h"
#include "race_screens/GamePlayerUIControllor.h"
#include "race_screens/GameRebornControllor.h"
#include "race_screens/GameResumeControllor.h"
#include "race_screens/GameRankControler.h"
#include "race_screens/GameRankItem.h"
#include "race_screens/RaceGuideSteps.h"

namespace zk {

// The guide steps look up the HUD only when they run, so they can be bound here before any race
// exists.
void RegisterRaceScreens(engine::ComponentRegistry& r) {
    GamePauseControllor::Register(r);
    GamePlayerUIBox::Register(r);
    GameResumeControllor::Register(r);
    GameRebornControllor::Register(r);
    GameRankItem::Register(r);
    GameRankControler::Register(r);
    GameEndingScoreControllor::Register(r);
    BindRaceGuideSteps();
}

// The HUD is put on the race manager directly in code, not through a template.
void AddRaceScreensToRaceManager(engine::GameObject& manager) { manager.AddComponent<GamePlayerUIControllor>(); }

}  // namespace zk
