/*
 * Maps prop ids to names and back by position in one array, offset by 11.
 */
#include "foundation/PropType.h"

#include <array>

namespace zk {
namespace {

// Order carries the id: index 0 is 11 and index 14 is 25, so moving a name changes its id.
constexpr std::array<std::string_view, 15> kNames{
    "SpeedUp", "FlyBmob", "Shield", "ShapeShift", "Missile", "BananaPeel", "Mushroom", "FireBall",
    "Mine", "Gloves", "CuttleFish", "GreenTurtleShell", "RedTurtleShell", "Lighting", "SpeedAdd"};

}  // namespace

std::string_view PropTypeName(int id) { return IsPropType(id) ? kNames[static_cast<size_t>(id - 11)] : ""; }

std::optional<PropType> ParsePropType(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<PropType>(static_cast<int>(i) + 11);
    }
    return std::nullopt;
}

}  // namespace zk
