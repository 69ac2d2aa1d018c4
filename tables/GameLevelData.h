#pragma once
// The level table: track, scenery, mode, laps, time and opponents of each numbered level.
#include <string>
#include <vector>

#include "foundation/IData.h"
#include "foundation/TableSingleton.h"

namespace zk {

// The accessors of a level table, shared by the shipped table and the local override file.
class GameLevelColumns : public IData {
public:
    const std::string& GetNode(int id) const { return GetProperty("Note", id); }
    const std::string& GetContent(int id) const { return GetProperty("Content", id); }
    // Item-group ids laid along the track; empty when the cell is empty. An id that is no row of
    // the item-group table is logged (table, row and column) and left out.
    std::vector<std::string> GetGroupIDList(int id) const;
    int GetUseTime(int id) const { return ReadInt("UseTime", id).value_or(0); }
    int GetCircleCount(int id) const { return ReadInt("CircleCount", id).value_or(0); }
    const std::string& GetStrOpponent(int id) const { return GetProperty("OpponentList", id); }
    // Opponent hero ids in start-slot order.
    std::vector<int> GetOpponentList(int id) const { return ReadList<int>("OpponentList", id, '|'); }
    // The mode's name ("Rank", "DualMeet", "Weedout", "LimitTime"); see ParseGameLevelModel.
    const std::string& GetGameLevelModel(int id) const { return GetProperty("GameLevelModel", id); }
    const std::string& GetSceneType(int id) const { return GetProperty("SceneType", id); }
    const std::string& GetRoadModelName(int id) const { return GetProperty("RoadModelName", id); }
    // A row id of the road table, as text.
    const std::string& GetRoadPointID(int id) const { return GetProperty("RoadPointID", id); }
};

class GameLevelData : public GameLevelColumns, public TableSingleton<GameLevelData> {
public:
    GameLevelData() { InitData("Data/GameLevelData"); }
};

}  // namespace zk
