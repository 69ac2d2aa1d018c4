/*
 * Supplies the menu scene's side of the shared manager: its start, a creation plan built once from
 * each screen's menu placement with no dialog step, and the two flags that its ready step raises.
 */
#include "ui/UIManager.h"

#include "engine/resources/ComponentRegistry.h"
#include "player/GlobalConst.h"
#include "ui/SceneSwitch.h"

namespace zk {

void UIManager::Start() {
    if (GlobalConst::FirstIn) SceneSwitch::FirstStart(SceneType::UIScene);
    BeginScene();
}

void UIManager::RaiseReadyFlags() {
    GlobalConst::IsReady = true;
    GlobalConst::IsUIReady = true;
}

const std::vector<UIManagerBase::BoxPlan>& UIManager::Plan() {
    static const std::vector<BoxPlan> plan = PlanFromScreens(&ScreenInfo::menu, false);
    return plan;
}

void UIManager::Register(engine::ComponentRegistry& r) { r.Add<UIManager>("UIManager"); }

}  // namespace zk
