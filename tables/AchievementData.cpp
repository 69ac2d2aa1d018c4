/*
 * Reads an achievement's CheckType cell as a number and casts it to the enum only after a range
 * check, so the caller gets no out-of-range value.
 */
#include "tables/AchievementData.h"

namespace zk {

std::optional<AchievementType> AchievementData::GetCheckType(int id) const {
    const std::optional<int> value = ReadInt("CheckType", id);
    if (!value) return std::nullopt;
    if (*value < static_cast<int>(AchievementType::CollectCoin_Total) ||
        *value > static_cast<int>(AchievementType::DealMeatWinCount)) {
        LogMalformed("CheckType", id, GetProperty("CheckType", id), "an achievement type (1-12)");
        return std::nullopt;
    }
    return static_cast<AchievementType>(*value);
}

}  // namespace zk
