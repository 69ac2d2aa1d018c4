#include "ui/GameUIManager.h"

#include "engine/resources/ComponentRegistry.h"
#include "player/GlobalConst.h"
#include "player/LoadingPage.h"

namespace zk {

void GameUIManager::Init() {
    if (initialised_) return;
    initialised_ = true;
    if (GlobalConst::FirstIn) LoadingPage::FirstStart(SceneType::GameScene);
    BeginScene();
}

void GameUIManager::RaiseReadyFlags() { GlobalConst::IsUIReady = true; }

const std::vector<UIManagerBase::BoxPlan>& GameUIManager::Plan() {
    using M = UISceneModuleType;
    using C = Canvas;
    auto box = [](M m, C c) { return BoxPlan{BoxPlan::Kind::Box, m, c, false}; };
    static const std::vector<BoxPlan> plan = {
        box(M::GamePlayerUI, C::UICanvas),
        box(M::GameSkill, C::UICanvas),
        BoxPlan{BoxPlan::Kind::RaiseReady, M::MainInterface, C::UICanvas, true},
        BoxPlan{BoxPlan::Kind::DialogBox, M::MainInterface, C::ThirdCanvas, false},
        box(M::UIGuide, C::ThirdCanvas),
        box(M::HintInGame, C::UICanvas),
        box(M::GameResume, C::UICanvas),
        box(M::PropertyDisplay, C::FirstCanvas),
        box(M::GamePause, C::FirstCanvas),
        box(M::GameRank, C::FirstCanvas),
        box(M::GameReborn, C::FirstCanvas),
        box(M::GameEndingScore, C::FirstCanvas),
        box(M::CharacterDetail, C::FirstCanvas),
        box(M::Strength, C::SecondCanvas),
    };
    return plan;
}

void GameUIManager::Register(engine::ComponentRegistry& r) { r.Add<GameUIManager>("GameUIManager"); }

}  // namespace zk
