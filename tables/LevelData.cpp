#include "tables/LevelData.h"

#include "engine/core/Log.h"
#include "engine/resources/Parse.h"
#include "tables/RewardData.h"

namespace zk {

std::string LevelData::GetLevelAwardStarStr(int star, int level) const {
    const std::string column = "LevelAward" + std::to_string(star) + "Star";
    const std::string& cell = GetProperty(column, level);
    if (cell.empty()) {
        if (&cell != &MissingText()) LogMalformedText(column, level, "no awards listed");
        return {};
    }
    const RewardData& rewards = RewardData::Instance();
    std::string result;
    size_t start = 0;
    while (start <= cell.size()) {
        size_t bar = cell.find('|', start);
        if (bar == std::string::npos) bar = cell.size();
        const std::string_view award = std::string_view(cell).substr(start, bar - start);
        const size_t equals = award.find('=');
        std::optional<int> rewardId =
            equals == std::string_view::npos ? std::nullopt : engine::ParseInt(award.substr(0, equals));
        const std::optional<int> count =
            equals == std::string_view::npos ? std::nullopt : engine::ParseInt(award.substr(equals + 1));
        if (!rewardId || !count || *count < 1) {
            LogMalformedText(column, level, "award \"" + std::string(award) + "\" is not <reward id>=<count>");
            return {};
        }
        if (!rewards.HasProperty("ItemType", std::to_string(*rewardId))) {
            LogMalformedText(column, level, "award \"" + std::string(award) + "\" names reward " +
                                                std::to_string(*rewardId) + ", which " + rewards.GetFileName() +
                                                " does not have");
            return {};
        }
        if (!result.empty()) result.push_back('|');
        result += rewards.GetName(*rewardId);
        result += '=';
        result += rewards.GetItemTypeName(*rewardId);
        result += '=';
        result += rewards.GetIconName(*rewardId);
        result += '=';
        result.append(award.substr(equals + 1));
        start = bar + 1;
    }
    return result;
}

}  // namespace zk
