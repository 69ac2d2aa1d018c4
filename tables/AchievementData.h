#pragma once
// The achievement table: twelve achievements of three levels each, rows in the order
// (achievement 1 level 1, level 2, level 3, achievement 2 level 1, ...).
#include <optional>
#include <string>
#include <vector>

#include "foundation/AchievementType.h"
#include "foundation/IData.h"
#include "foundation/TableSingleton.h"

namespace zk {

class AchievementData : public IData, public TableSingleton<AchievementData> {
public:
    static constexpr int kLevels = 3;

    AchievementData() { InitData("Data/AchievementData"); }

    const std::string& GetTitleName(int id) const { return GetProperty("TitleName", id); }
    const std::string& GetIconName(int id) const { return GetProperty("IconName", id); }
    const std::string& GetDesc(int id) const { return GetProperty("Desc", id); }
    // Nothing (logged) when the cell is no AchievementType value.
    std::optional<AchievementType> GetCheckType(int id) const;
    bool GetIsCumulative(int id) const { return ReadBool("IsCumulative", id).value_or(false); }
    int GetLevel(int id) const { return ReadInt("Level", id).value_or(0); }
    int GetTargetNum(int id) const { return ReadInt("TargetNum", id).value_or(0); }
    std::vector<int> GetRewardId(int id) const { return ReadList<int>("RewardId", id, '|'); }
    std::vector<int> GetRewardCount(int id) const { return ReadList<int>("RewardCount", id, '|'); }
};

}  // namespace zk
