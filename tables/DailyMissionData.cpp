/*
 * Converts text cells of the daily mission table into typed values: mission types by exact name
 * lookup, rewards by splitting at a star. Both getters return nothing when the cell is missing or
 * does not parse.
 */
#include "tables/DailyMissionData.h"

#include <array>

#include "engine/resources/Parse.h"

namespace zk {
namespace {

// Positions must match the DailyMissionType values, because the index is cast to the enum and
// back.
constexpr std::array<std::string_view, 3> kNames{"UseProp", "ClassModel", "LevelModel"};

}  // namespace

std::optional<DailyMissionType> ParseDailyMissionType(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<DailyMissionType>(i);
    return std::nullopt;
}

std::string_view DailyMissionTypeName(DailyMissionType type) {
    const auto index = static_cast<size_t>(type);
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

std::optional<DailyMissionType> DailyMissionData::GetMissionType(int id) const {
    const std::string& cell = GetProperty("missionType", id);
    std::optional<DailyMissionType> type = ParseDailyMissionType(cell);
    // A missing cell is recognised by address, since GetProperty then returns the MissingText
    // object itself; it adds no log line here.
    if (!type && &cell != &MissingText()) LogMalformed("missionType", id, cell, "a daily mission type name");
    return type;
}

std::optional<DailyMissionReward> DailyMissionData::GetMissionReward(int id) const {
    const std::string& cell = GetProperty("missionReward", id);
    if (&cell == &MissingText()) return std::nullopt;
    // "1*50" splits at index 1 into type 1 and count 50.
    const size_t star = cell.find('*');
    std::optional<int> type, count;
    if (star != std::string::npos) {
        type = engine::ParseInt(std::string_view(cell).substr(0, star));
        count = engine::ParseInt(std::string_view(cell).substr(star + 1));
    }
    if (!type || !count) {
        LogMalformed("missionReward", id, cell, "\"type*count\"");
        return std::nullopt;
    }
    return DailyMissionReward{*type, *count};
}

}  // namespace zk
