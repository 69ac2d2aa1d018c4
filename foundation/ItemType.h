#pragma once
// Inventory item kinds (the player record's PlayerData::ItemType); tables name them by member name.
#include <optional>
#include <string_view>

#include "foundation/EnumNames.h"

namespace zk {

#define ZK_ITEM_TYPES(X)  \
    X(Coin, 1)            \
    X(Jewel, 2)           \
    X(Strength, 3)        \
    X(DoubleCoin, 4)      \
    X(FlyBomb, 5)         \
    X(ProtectShield, 6)   \
    X(SpeedUp, 7)         \
    X(ChangeToRobot, 8)   \
    X(AddTime, 9)         \
    X(Apple, 10)          \
    X(Pear, 11)           \
    X(Banana, 12)         \
    X(Grape, 13)          \
    X(Ginseng, 14)        \
    X(Ganoderma, 15)      \
    X(Magnet, 16)         \
    X(ExtraPower, 17)     \
    X(ColorEgg, 18)       \
    X(Score, 19)
enum class ItemType : int { ZK_ITEM_TYPES(ZK_ENUM_MEMBER) };

inline constexpr std::array kItemTypeNames = {ZK_ITEM_TYPES(ZK_ENUM_NAME)};
static_assert(ValuesRise(kItemTypeNames));

constexpr bool IsItemType(int value) { return !NameOf(kItemTypeNames, value).empty(); }

// The member name ("Coin"); empty for a value outside the enumeration.
constexpr std::string_view ItemTypeName(ItemType type) { return NameOf(kItemTypeNames, static_cast<int>(type)); }

// Exact, case-sensitive member name; nothing for any other text.
constexpr std::optional<ItemType> ParseItemType(std::string_view name) {
    if (const std::optional<int> value = ValueOf(kItemTypeNames, name)) return static_cast<ItemType>(*value);
    return std::nullopt;
}

static_assert(ItemTypeName(ItemType::Score) == "Score" && !IsItemType(0) && !IsItemType(20));

}  // namespace zk
