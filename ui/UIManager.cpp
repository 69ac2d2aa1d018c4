#include "ui/UIManager.h"

#include "engine/resources/ComponentRegistry.h"
#include "player/GlobalConst.h"
#include "player/LoadingPage.h"

namespace zk {

void UIManager::Start() {
    if (GlobalConst::FirstIn) LoadingPage::FirstStart(SceneType::UIScene);
    BeginScene();
}

void UIManager::RaiseReadyFlags() {
    GlobalConst::IsReady = true;
    GlobalConst::IsUIReady = true;
}

const std::vector<UIManagerBase::BoxPlan>& UIManager::Plan() {
    using M = UISceneModuleType;
    using C = Canvas;
    auto box = [](M m, C c, bool sameFrame = false) { return BoxPlan{BoxPlan::Kind::Box, m, c, sameFrame}; };
    static const std::vector<BoxPlan> plan = {
        box(M::MainInterface, C::UICanvas),
        box(M::LevelSelect, C::UICanvas),
        box(M::UIGuide, C::ThirdCanvas),
        box(M::PropertyDisplay, C::FirstCanvas),
        box(M::SignIn, C::SecondCanvas),
        box(M::LevelInfo, C::FirstCanvas),
        BoxPlan{BoxPlan::Kind::RaiseReady, M::MainInterface, C::UICanvas, true},
        box(M::CharacterDetail, C::FirstCanvas),
        box(M::Activity, C::FirstCanvas),
        box(M::Strength, C::FirstCanvas),
        box(M::Setting, C::SecondCanvas),
        box(M::ZephonZhaohuan, C::SecondCanvas),
        box(M::ExitGame, C::SecondCanvas),
        box(M::Complain, C::SecondCanvas),
        box(M::Turnplate, C::SecondCanvas),
        box(M::SmashEgg, C::SecondCanvas),
        box(M::ConvertCenter, C::SecondCanvas),
        box(M::ExchangeActivity, C::SecondCanvas),
        box(M::LuckyNumbers, C::SecondCanvas),
        box(M::GamePlayingActivity, C::SecondCanvas),
        box(M::ClearanceRedPaper, C::SecondCanvas),
        box(M::Achievement, C::SecondCanvas),
        box(M::DailyMission, C::SecondCanvas),
        box(M::LockTip, C::SecondCanvas),
        box(M::HuaFeiDisplay, C::ThirdCanvas),
        box(M::HistoricHuaFeiDisplay, C::ThirdCanvas),
        box(M::PhoneNumberInput, C::ThirdCanvas, true),
        box(M::SignInReward, C::ThirdCanvas),
        box(M::TurnplateAward, C::ThirdCanvas),
        box(M::AwardItemBox, C::ThirdCanvas),
        box(M::DailyMissionReward, C::ThirdCanvas),
    };
    return plan;
}

void UIManager::Register(engine::ComponentRegistry& r) { r.Add<UIManager>("UIManager"); }

}  // namespace zk
