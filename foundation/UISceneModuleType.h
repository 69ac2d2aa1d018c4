#pragma once
// The id of every screen module; a module's box is built from the template named after it.
#include <array>
#include <optional>
#include <string_view>

#include "foundation/EnumNames.h"

namespace zk {

// Every module once, with its id: the enum, the names and the list of all members come from this one
// list, so a name cannot drift from its member.
#define ZK_UI_SCENE_MODULES(X)   \
    X(MainInterface, 0)          \
    X(LevelSelect, 1)            \
    X(PropertyDisplay, 2)        \
    X(Activity, 3)               \
    X(CharacterDetail, 4)        \
    X(Strength, 6)               \
    X(LevelInfo, 7)              \
    X(Setting, 9)                \
    X(ZephonZhaohuan, 10)        \
    X(ExitGame, 11)              \
    X(LockTip, 12)               \
    X(Complain, 14)              \
    X(Turnplate, 15)             \
    X(SmashEgg, 16)              \
    X(ConvertCenter, 17)         \
    X(ExchangeActivity, 18)      \
    X(SignIn, 19)                \
    X(Achievement, 22)           \
    X(DayTask, 23)               \
    X(DailyMission, 24)          \
    X(PlayerLevel, 26)           \
    X(LuckyNumbers, 27)          \
    X(GamePlayingActivity, 28)   \
    X(ClearanceRedPaper, 29)     \
    X(HuaFeiDisplay, 30)         \
    X(HistoricHuaFeiDisplay, 31) \
    X(PhoneNumberInput, 32)      \
    X(SignInReward, 34)          \
    X(TurnplateAward, 36)        \
    X(DailyMissionReward, 37)    \
    X(AwardItemBox, 38)          \
    X(GamePlayerUI, 51)          \
    X(GamePause, 52)             \
    X(GameRank, 53)              \
    X(GameReborn, 54)            \
    X(GameEndingScore, 55)       \
    X(HintInGame, 57)            \
    X(GameResume, 58)            \
    X(GameSkill, 59)             \
    X(UIGuide, 60)

enum class UISceneModuleType : int { ZK_UI_SCENE_MODULES(ZK_ENUM_MEMBER) };

// Every member with its name, in id order.
inline constexpr std::array kUISceneModules = {ZK_UI_SCENE_MODULES(ZK_ENUM_NAME)};
static_assert(ValuesRise(kUISceneModules), "module ids must be unique and listed in rising order");

// The member's name, which is also its box template's name; "" for a value that is no member.
constexpr std::string_view ModuleName(UISceneModuleType type) { return NameOf(kUISceneModules, static_cast<int>(type)); }

constexpr std::optional<UISceneModuleType> ModuleFromName(std::string_view name) {
    if (const std::optional<int> id = ValueOf(kUISceneModules, name)) return static_cast<UISceneModuleType>(*id);
    return std::nullopt;
}

static_assert(ModuleName(UISceneModuleType::UIGuide) == "UIGuide");
static_assert(ModuleFromName("GamePause") == UISceneModuleType::GamePause);
static_assert(ModuleName(static_cast<UISceneModuleType>(5)).empty());
static_assert(!ModuleFromName("mainInterface"));

}  // namespace zk
