#pragma once
// The level star-mission table: what each mission counts and how it is worded.
#include <optional>
#include <string>
#include <string_view>

#include "foundation/IData.h"
#include "foundation/TableSingleton.h"

namespace zk {

enum class MissionType {
    LimitTime = 0,
    Ranking = 1,
    Coin = 2,
    Crash = 3,
    Item = 4,
    BeHitByItem = 5,
    SpeedUp = 6,
    CrashCar = 7,
};

// Exact member name; nothing for any other text.
std::optional<MissionType> ParseMissionType(std::string_view name);
std::string_view MissionTypeName(MissionType type);

class MissionData : public IData, public TableSingleton<MissionData> {
public:
    MissionData() { InitData("Data/MissionData"); }

    // Level-panel text; every "N" stands for the target number.
    const std::string& GetDesc(int id) const { return GetProperty("Desc", id); }
    const std::string& GetGameDes(int id) const { return GetProperty("GameDes", id); }
    const std::string& GetIcon(int id) const { return GetProperty("Icon", id); }
    const std::string& GetItemType(int id) const { return GetProperty("ItemType", id); }
    const std::string& GetMissionTypeName(int id) const { return GetProperty("MissionType", id); }
    // Nothing (logged) when the cell names no MissionType member.
    std::optional<MissionType> GetMissionType(int id) const;
};

}  // namespace zk
