/*
 * Serves the rows of Data/WuJingScenepathData, one per endless track, with text handed out as
 * stored and numbers parsed on each call. The three time columns are read per track here, whereas
 * WuJingConfigData reads columns of the same names from its single row 1.
 */
#pragma once
// The endless-mode tracks, rows 1 .. row count: road, scenery and the shrinking lap allowance.
#include <string>

#include "foundation/IData.h"
#include "foundation/TableSingleton.h"

namespace zk {

class WuJingScenepathData : public IData, public TableSingleton<WuJingScenepathData> {
public:
    WuJingScenepathData() { InitData("Data/WuJingScenepathData"); }

    const std::string& GetSceneName(int id) const { return GetProperty("SceneName", id); }
    const std::string& GetPathModelName(int id) const { return GetProperty("PathModelName", id); }
    // The column is spelled "PathId", unlike the getter; an unreadable cell gives 0.
    int GetPathID(int id) const { return ReadInt("PathId", id).value_or(0); }
    float GetInitTime(int id) const { return ReadFloat("InitTime", id).value_or(0.0f); }
    float GetReduceTime(int id) const { return ReadFloat("ReduceTime", id).value_or(0.0f); }
    float GetMinTime(int id) const { return ReadFloat("MinTime", id).value_or(0.0f); }
};

}  // namespace zk
