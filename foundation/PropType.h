#pragma once
// Ids of the props and power-ups; stored and compared as these numbers across the game.
#include <optional>
#include <string_view>

#include "foundation/EnumNames.h"

namespace zk {

#define ZK_PROP_TYPES(X)     \
    X(SpeedUp, 11)           \
    X(FlyBmob, 12)           \
    X(Shield, 13)            \
    X(ShapeShift, 14)        \
    X(Missile, 15)           \
    X(BananaPeel, 16)        \
    X(Mushroom, 17)          \
    X(FireBall, 18)          \
    X(Mine, 19)              \
    X(Gloves, 20)            \
    X(CuttleFish, 21)        \
    X(GreenTurtleShell, 22)  \
    X(RedTurtleShell, 23)    \
    X(Lighting, 24)          \
    X(SpeedAdd, 25)

enum class PropType : int { ZK_PROP_TYPES(ZK_ENUM_MEMBER) };

inline constexpr std::array kPropTypeNames = {ZK_PROP_TYPES(ZK_ENUM_NAME)};
static_assert(ValuesRise(kPropTypeNames));

inline constexpr int kFirstRandomBoxProp = 14;  // ShapeShift .. SpeedAdd take part in the draw
inline constexpr int kLastRandomBoxProp = 25;

constexpr bool IsPropType(int id) { return !NameOf(kPropTypeNames, id).empty(); }
constexpr int ToId(PropType type) { return static_cast<int>(type); }

// Member name for logs and tests ("BananaPeel"); empty for ids outside the enumeration.
constexpr std::string_view PropTypeName(int id) { return NameOf(kPropTypeNames, id); }
constexpr std::optional<PropType> ParsePropType(std::string_view name) {
    if (const std::optional<int> id = ValueOf(kPropTypeNames, name)) return static_cast<PropType>(*id);
    return std::nullopt;
}

static_assert(IsPropType(11) && IsPropType(25) && !IsPropType(10) && !IsPropType(26));

}  // namespace zk
