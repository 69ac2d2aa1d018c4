/*
 * Maps mission type names to MissionType values and back through one name table, and reads a
 * mission row's type with the same parser.
 */
#include "tables/MissionData.h"

#include <array>
#include <utility>

namespace zk {
namespace {

// The order must follow MissionType's numeric values, since both directions cast the index: "Coin"
// at index 2 is MissionType::Coin.
constexpr std::array<std::string_view, 8> kNames{"LimitTime", "Ranking", "Coin",    "Crash",
                                                 "Item",      "BeHitByItem", "SpeedUp", "CrashCar"};

}  // namespace

std::optional<MissionType> ParseMissionType(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<MissionType>(i);
    }
    return std::nullopt;
}

std::string_view MissionTypeName(MissionType type) {
    const auto index = static_cast<size_t>(type);
    // A value outside the table gives an empty name; a negative one wraps to a huge index and
    // lands here too.
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

std::optional<MissionType> MissionData::GetMissionType(int id) const {
    const std::string& cell = GetProperty("MissionType", id);
    std::optional<MissionType> type = ParseMissionType(cell);
    // Compares addresses, not text: the shared MissingText() object is passed over silently, while
    // a cell that is present but empty is logged as malformed.
    if (!type && &cell != &MissingText()) LogMalformed("MissionType", id, cell, "a mission type name");
    return type;
}

}  // namespace zk
