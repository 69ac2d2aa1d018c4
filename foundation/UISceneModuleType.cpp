/*
 * Translates screen module ids to names and back by scanning one table of pairs from the front.
 * The ids have gaps, 5 and 8 among them, so each entry carries its id instead of relying on its
 * position.
 */
#include "foundation/UISceneModuleType.h"

#include <array>
#include <utility>

namespace zk {
namespace {

using M = UISceneModuleType;
// The size must match the number of entries. Too many do not compile, but too few leave blank
// pairs at the end with id 0 and an empty name, and an empty text would then be found as
// MainInterface.
constexpr std::array<std::pair<M, std::string_view>, 40> kNames{{
    {M::MainInterface, "MainInterface"},
    {M::LevelSelect, "LevelSelect"},
    {M::PropertyDisplay, "PropertyDisplay"},
    {M::Activity, "Activity"},
    {M::CharacterDetail, "CharacterDetail"},
    {M::Strength, "Strength"},
    {M::LevelInfo, "LevelInfo"},
    {M::Setting, "Setting"},
    {M::ZephonZhaohuan, "ZephonZhaohuan"},
    {M::ExitGame, "ExitGame"},
    {M::LockTip, "LockTip"},
    {M::Complain, "Complain"},
    {M::Turnplate, "Turnplate"},
    {M::SmashEgg, "SmashEgg"},
    {M::ConvertCenter, "ConvertCenter"},
    {M::ExchangeActivity, "ExchangeActivity"},
    {M::SignIn, "SignIn"},
    {M::Achievement, "Achievement"},
    {M::DayTask, "DayTask"},
    {M::DailyMission, "DailyMission"},
    {M::PlayerLevel, "PlayerLevel"},
    {M::LuckyNumbers, "LuckyNumbers"},
    {M::GamePlayingActivity, "GamePlayingActivity"},
    {M::ClearanceRedPaper, "ClearanceRedPaper"},
    {M::HuaFeiDisplay, "HuaFeiDisplay"},
    {M::HistoricHuaFeiDisplay, "HistoricHuaFeiDisplay"},
    {M::PhoneNumberInput, "PhoneNumberInput"},
    {M::SignInReward, "SignInReward"},
    {M::TurnplateAward, "TurnplateAward"},
    {M::DailyMissionReward, "DailyMissionReward"},
    {M::AwardItemBox, "AwardItemBox"},
    {M::GamePlayerUI, "GamePlayerUI"},
    {M::GamePause, "GamePause"},
    {M::GameRank, "GameRank"},
    {M::GameReborn, "GameReborn"},
    {M::GameEndingScore, "GameEndingScore"},
    {M::HintInGame, "HintInGame"},
    {M::GameResume, "GameResume"},
    {M::GameSkill, "GameSkill"},
    {M::UIGuide, "UIGuide"},
}};

}  // namespace

std::string_view ModuleName(UISceneModuleType type) {
    for (const auto& [m, name] : kNames)
        if (m == type) return name;
    // Reached by a number cast to the enum without being a member, such as 5.
    return {};
}

// Names must match exactly, case included: "GamePause" gives id 52, while "gamepause" runs through
// the whole table and gives nothing.
std::optional<UISceneModuleType> ModuleFromName(std::string_view name) {
    for (const auto& [m, n] : kNames)
        if (n == name) return m;
    return std::nullopt;
}

}  // namespace zk
