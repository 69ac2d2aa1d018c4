#pragma once
// Ids of the props and power-ups; stored and compared as these numbers across the game.
#include <optional>
#include <string_view>

namespace zk {

enum class PropType {
    SpeedUp = 11,
    FlyBmob = 12,
    Shield = 13,
    ShapeShift = 14,
    Missile = 15,
    BananaPeel = 16,
    Mushroom = 17,
    FireBall = 18,
    Mine = 19,
    Gloves = 20,
    CuttleFish = 21,
    GreenTurtleShell = 22,
    RedTurtleShell = 23,
    Lighting = 24,
    SpeedAdd = 25,
};

inline constexpr int kFirstRandomBoxProp = 14;  // ShapeShift .. SpeedAdd take part in the draw
inline constexpr int kLastRandomBoxProp = 25;

constexpr bool IsPropType(int id) { return id >= 11 && id <= 25; }
constexpr int ToId(PropType type) { return static_cast<int>(type); }

// Member name for logs and tests ("BananaPeel"); empty for ids outside the enumeration.
std::string_view PropTypeName(int id);
std::optional<PropType> ParsePropType(std::string_view name);

}  // namespace zk
