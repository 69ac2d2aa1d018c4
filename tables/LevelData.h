#pragma once
// Per-level extras: star missions, drop rewards, star awards and the opponents' pacing distances.
#include <string>
#include <vector>

#include "foundation/IData.h"
#include "foundation/TableSingleton.h"

namespace zk {

class LevelData : public IData, public TableSingleton<LevelData> {
public:
    LevelData() { InitData("Data/LevelData"); }

    // Lists are empty when their cell is empty or missing.
    std::vector<int> GetDropItemRewardIdList(int level) const {
        return ReadList<int>("DropItemRewardIdList", level, '|');
    }
    std::vector<int> GetDropItemRewardIdListCount(int level) const {
        return ReadList<int>("DropItemRewardIdListCount", level, '|');
    }
    std::vector<int> GetMissionIdList(int level) const { return ReadList<int>("MissionIdList", level, '|'); }
    std::vector<int> GetMissionNumList(int level) const { return ReadList<int>("MissionNumList", level, '|'); }
    const std::string& GetLevelIcon(int level) const { return GetProperty("LevelIcon", level); }
    float GetAheadDis(int level) const { return ReadFloat("AheadDis", level).value_or(0.0f); }
    float GetLastDis(int level) const { return ReadFloat("LastDis", level).value_or(0.0f); }

    // The awards for reaching `star` stars, one entry per award joined by '|', each
    // "<reward name>=<item type name>=<icon>=<count>". A cell that is empty or holds an award
    // without '=' is a table error: logged, and the result is "".
    std::string GetLevelAwardStarStr(int star, int level) const;

    // The same awards as reward ids and counts, which is what gets credited: a display name may
    // itself hold '=' or '|'. Empty on the same table errors, logged the same way.
    struct StarAward {
        int rewardId = 0;
        int count = 0;
    };
    std::vector<StarAward> GetLevelAwardStar(int star, int level) const;
};

}  // namespace zk
