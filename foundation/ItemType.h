#pragma once
// Inventory item kinds (the player record's PlayerData::ItemType); tables name them by member name.
#include <optional>
#include <string_view>

namespace zk {

enum class ItemType : int {
    Coin = 1,
    Jewel = 2,
    Strength = 3,
    DoubleCoin = 4,
    FlyBomb = 5,
    ProtectShield = 6,
    SpeedUp = 7,
    ChangeToRobot = 8,
    AddTime = 9,
    Apple = 10,
    Pear = 11,
    Banana = 12,
    Grape = 13,
    Ginseng = 14,
    Ganoderma = 15,
    Magnet = 16,
    ExtraPower = 17,
    ColorEgg = 18,
    Score = 19,
};

inline constexpr std::string_view kItemTypeNames[] = {
    "",           "Coin",      "Jewel",  "Strength", "DoubleCoin", "FlyBomb",   "ProtectShield",
    "SpeedUp",    "ChangeToRobot", "AddTime", "Apple", "Pear",     "Banana",    "Grape",
    "Ginseng",    "Ganoderma", "Magnet", "ExtraPower", "ColorEgg", "Score"};

constexpr bool IsItemType(int value) { return value >= 1 && value <= 19; }

// The member name ("Coin"); empty for a value outside the enumeration.
constexpr std::string_view ItemTypeName(ItemType type) {
    const int value = static_cast<int>(type);
    return IsItemType(value) ? kItemTypeNames[value] : std::string_view{};
}

// Exact, case-sensitive member name; nothing for any other text.
constexpr std::optional<ItemType> ParseItemType(std::string_view name) {
    for (int value = 1; value <= 19; ++value) {
        if (kItemTypeNames[value] == name) return static_cast<ItemType>(value);
    }
    return std::nullopt;
}

}  // namespace zk
