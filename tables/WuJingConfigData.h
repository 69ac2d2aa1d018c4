#pragma once
// Endless-mode settings, all in row 1: the item groups of endless tracks and the jewel reward by
// distance driven.
#include <string>
#include <vector>

#include "foundation/IData.h"
#include "foundation/TableSingleton.h"

namespace zk {

class WuJingConfigData : public IData, public TableSingleton<WuJingConfigData> {
public:
    WuJingConfigData() { InitData("Data/WuJingConfigData"); }

    std::vector<std::string> GetIDList() const { return ReadList<std::string>("IDList", 1, '|'); }
    float GetInitTime() const { return ReadFloat("InitTime", 1).value_or(0.0f); }
    float GetMinTime() const { return ReadFloat("MinTime", 1).value_or(0.0f); }
    float GetReduceTime() const { return ReadFloat("ReduceTime", 1).value_or(0.0f); }
    std::vector<int> GetOpponentList() const { return ReadList<int>("OpponentList", 1, '|'); }
    std::vector<int> GetRewardDis() const { return ReadList<int>("RewardDis", 1, '|'); }
    std::vector<int> GetRewardJewelCount() const { return ReadList<int>("RewardJewelCount", 1, '|'); }

    // Jewels for an endless run of `distance`: the count of the highest threshold strictly below
    // it (the first when none is), never past the last count; 0 when no counts are configured.
    int GetJewelCountByDistance(float distance) const;
};

}  // namespace zk
