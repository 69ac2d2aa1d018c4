#pragma once
// Tutorial steps; the member name is the inner key of the player record's "UIGuide" object.
#include <string_view>

namespace zk {

enum class UIGuideType : int {
    LevelInfoGuide = 1,
    MainInterfaceUpgradeGuide = 2,
    MainInterfaceStartGameGuide = 3,
    CharaterDetailGuide = 4,
    GameRebornGuide = 5,
    GameEndingScoreNextGuide = 6,
    GameEndingScoreCloseGuide = 7,
    GamePlayerUILeftGuide = 8,
    GamePlayerUIRightGuide = 9,
    GamePlayerUIUseCurPropGuide = 10,
    GamePlayerUIUseFlyBmobGuide = 11,
    GamePlayerUIUseSpeedupGuide = 12,
    GamePlayerUIShowTextGuide = 13,
    LeftRoleGuide = 14,
};

inline constexpr std::string_view kUIGuideTypeNames[] = {
    "",
    "LevelInfoGuide",
    "MainInterfaceUpgradeGuide",
    "MainInterfaceStartGameGuide",
    "CharaterDetailGuide",
    "GameRebornGuide",
    "GameEndingScoreNextGuide",
    "GameEndingScoreCloseGuide",
    "GamePlayerUILeftGuide",
    "GamePlayerUIRightGuide",
    "GamePlayerUIUseCurPropGuide",
    "GamePlayerUIUseFlyBmobGuide",
    "GamePlayerUIUseSpeedupGuide",
    "GamePlayerUIShowTextGuide",
    "LeftRoleGuide",
};

// The member name; empty for a value outside the enumeration.
constexpr std::string_view UIGuideTypeName(UIGuideType type) {
    const int value = static_cast<int>(type);
    return value >= 1 && value <= 14 ? kUIGuideTypeNames[value] : std::string_view{};
}

}  // namespace zk
