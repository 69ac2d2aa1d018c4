#include "ui/EventLayer.h"

namespace zk {

namespace {
constexpr int Bit(int layer) { return 1 << layer; }
}  // namespace

int EventLayerMask(EventLayer layer) {
    switch (layer) {
        case EventLayer::Nothing: return 0;
        case EventLayer::EveryThing: return -1;
        case EventLayer::UI: return Bit(kUILayer);
        case EventLayer::FirstDialog: return Bit(kFirstDialogLayer);
        case EventLayer::SecondDialog: return Bit(kSecondDialogLayer);
        case EventLayer::ThirdDialog: return Bit(kThirdDialogLayer);
        case EventLayer::FourthDialog: return Bit(kFourthDialogLayer);
        case EventLayer::Guide: return Bit(kGuideLayer);
    }
    return 0;
}

std::optional<EventLayer> ModuleEventLayer(UISceneModuleType module) {
    using M = UISceneModuleType;
    switch (module) {
        case M::MainInterface:
        case M::LevelSelect:
        case M::GamePlayerUI:
            return EventLayer::UI;
        case M::Activity:
        case M::LevelInfo:
        case M::Setting:
        case M::ExitGame:
        case M::LockTip:
        case M::Complain:
        case M::SignIn:
        case M::DayTask:
        case M::DailyMission:
        case M::GamePause:
        case M::GameRank:
        case M::GameReborn:
        case M::GameEndingScore:
            return EventLayer::FirstDialog;
        case M::CharacterDetail:
        case M::Turnplate:
        case M::SmashEgg:
        case M::ConvertCenter:
        case M::ExchangeActivity:
        case M::Achievement:
        case M::LuckyNumbers:
        case M::GamePlayingActivity:
        case M::ClearanceRedPaper:
        case M::SignInReward:
            return EventLayer::SecondDialog;
        case M::Strength:
        case M::ZephonZhaohuan:
        case M::HuaFeiDisplay:
        case M::HistoricHuaFeiDisplay:
        case M::PhoneNumberInput:
        case M::TurnplateAward:
        case M::DailyMissionReward:
        case M::AwardItemBox:
            return EventLayer::ThirdDialog;
        case M::PlayerLevel:
            return EventLayer::FourthDialog;
        case M::UIGuide:
            return EventLayer::Guide;
        case M::HintInGame:
        case M::GameResume:
        case M::GameSkill:
            return EventLayer::Nothing;
        case M::PropertyDisplay:
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace zk
