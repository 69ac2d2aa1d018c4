#pragma once
// The id of every screen module; a module's box is built from the template named after it.
#include <array>
#include <optional>
#include <string_view>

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

enum class UISceneModuleType : int {
#define ZK_MODULE_MEMBER(member, id) member = id,
    ZK_UI_SCENE_MODULES(ZK_MODULE_MEMBER)
#undef ZK_MODULE_MEMBER
};

struct UISceneModuleName {
    UISceneModuleType module;
    std::string_view name;
};

// Every member with its name, in id order.
inline constexpr std::array kUISceneModules = {
#define ZK_MODULE_ENTRY(member, id) UISceneModuleName{UISceneModuleType::member, #member},
    ZK_UI_SCENE_MODULES(ZK_MODULE_ENTRY)
#undef ZK_MODULE_ENTRY
};

// The member's name, which is also its box template's name; "" for a value that is no member.
constexpr std::string_view ModuleName(UISceneModuleType type) {
    for (const UISceneModuleName& entry : kUISceneModules)
        if (entry.module == type) return entry.name;
    return {};
}

constexpr std::optional<UISceneModuleType> ModuleFromName(std::string_view name) {
    for (const UISceneModuleName& entry : kUISceneModules)
        if (entry.name == name) return entry.module;
    return std::nullopt;
}

namespace detail {
// Two members sharing an id would make one of them unreachable by name.
constexpr bool ModuleIdsRise() {
    for (std::size_t i = 1; i < kUISceneModules.size(); ++i)
        if (static_cast<int>(kUISceneModules[i - 1].module) >= static_cast<int>(kUISceneModules[i].module)) return false;
    return true;
}
}  // namespace detail

static_assert(detail::ModuleIdsRise(), "module ids must be unique and listed in rising order");
static_assert(ModuleName(UISceneModuleType::UIGuide) == "UIGuide");
static_assert(ModuleFromName("GamePause") == UISceneModuleType::GamePause);
static_assert(ModuleName(static_cast<UISceneModuleType>(5)).empty());
static_assert(!ModuleFromName("mainInterface"));

}  // namespace zk
