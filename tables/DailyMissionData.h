#pragma once
// The daily mission table: three chains of missions of rising difficulty, what each counts, its
// target and its reward.
#include <optional>
#include <string>
#include <string_view>

#include "foundation/IData.h"
#include "foundation/TableSingleton.h"

namespace zk {

enum class DailyMissionType : int {
    UseProp = 0,      // a prop used by the player's car
    ClassModel = 1,   // an endless race finished
    LevelModel = 2,   // a level race won
};

// Exact member name; nothing for any other text.
std::optional<DailyMissionType> ParseDailyMissionType(std::string_view name);
std::string_view DailyMissionTypeName(DailyMissionType type);

// A "missionReward" cell: currency code (1 coins, any other jewels) and amount.
struct DailyMissionReward {
    int type = 0;
    int count = 0;
};

class DailyMissionData : public IData, public TableSingleton<DailyMissionData> {
public:
    DailyMissionData() { InitData("Data/DailyMissionData"); }

    const std::string& GetMissionName(int id) const { return GetProperty("missionName", id); }
    const std::string& GetMissionDes(int id) const { return GetProperty("missionDes", id); }
    const std::string& GetMissionIcon(int id) const { return GetProperty("missionIcon", id); }
    // Nothing (logged) when the cell names no DailyMissionType member.
    std::optional<DailyMissionType> GetMissionType(int id) const;
    int GetMissionTarget(int id) const { return ReadInt("missonTarget", id).value_or(0); }
    // Nothing (logged) unless the cell is two integers joined by "*".
    std::optional<DailyMissionReward> GetMissionReward(int id) const;
};

}  // namespace zk
