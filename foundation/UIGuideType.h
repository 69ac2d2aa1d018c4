#pragma once
// Tutorial steps; the member name is the inner key of the player record's "UIGuide" object.
#include <string_view>

#include "foundation/EnumNames.h"

namespace zk {

#define ZK_UI_GUIDE_TYPES(X)            \
    X(LevelInfoGuide, 1)                \
    X(MainInterfaceUpgradeGuide, 2)     \
    X(MainInterfaceStartGameGuide, 3)   \
    X(CharaterDetailGuide, 4)           \
    X(GameRebornGuide, 5)               \
    X(GameEndingScoreNextGuide, 6)      \
    X(GameEndingScoreCloseGuide, 7)     \
    X(GamePlayerUILeftGuide, 8)         \
    X(GamePlayerUIRightGuide, 9)        \
    X(GamePlayerUIUseCurPropGuide, 10)  \
    X(GamePlayerUIUseFlyBmobGuide, 11)  \
    X(GamePlayerUIUseSpeedupGuide, 12)  \
    X(GamePlayerUIShowTextGuide, 13)    \
    X(LeftRoleGuide, 14)

enum class UIGuideType : int { ZK_UI_GUIDE_TYPES(ZK_ENUM_MEMBER) };

inline constexpr std::array kUIGuideTypeNames = {ZK_UI_GUIDE_TYPES(ZK_ENUM_NAME)};
static_assert(ValuesRise(kUIGuideTypeNames));

// The member name; empty for a value outside the enumeration.
constexpr std::string_view UIGuideTypeName(UIGuideType type) {
    return NameOf(kUIGuideTypeNames, static_cast<int>(type));
}

static_assert(UIGuideTypeName(UIGuideType::LeftRoleGuide) == "LeftRoleGuide");

}  // namespace zk
