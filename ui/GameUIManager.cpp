/*
 * Starts the race scene's UI once and gives the base manager its plan, built from the race entry
 * of the screen rows, and its ready flag.
 */
#include "ui/GameUIManager.h"

#include "engine/resources/ComponentRegistry.h"
#include "player/GlobalConst.h"
#include "ui/SceneSwitch.h"

namespace zk {

void GameUIManager::Init() {
    if (initialised_) return;
    // Set before the work below, so a nested call returns at once.
    initialised_ = true;
    if (GlobalConst::FirstIn) SceneSwitch::FirstStart(SceneType::GameScene);
    BeginScene();
}

void GameUIManager::RaiseReadyFlags() { GlobalConst::IsUIReady = true; }

const std::vector<UIManagerBase::BoxPlan>& GameUIManager::Plan() {
    static const std::vector<BoxPlan> plan = PlanFromScreens(&ScreenInfo::race, true);
    return plan;
}

void GameUIManager::Register(engine::ComponentRegistry& r) { r.Add<GameUIManager>("GameUIManager"); }

}  // namespace zk
