/*
 * Reads the awards a level gives for a star count and can flatten them into display text. Each
 * award is checked for form and for a matching row in the reward table before it is accepted. One
 * bad award empties the whole list, so callers see either every listed award or none, and the text
 * form is empty in the same cases.
 */
#include "tables/LevelData.h"

#include "engine/core/Log.h"
#include "engine/resources/Parse.h"
#include "tables/RewardData.h"

namespace zk {

std::vector<LevelData::StarAward> LevelData::GetLevelAwardStar(int star, int level) const {
    // The star count is part of the column name: 3 selects "LevelAward3Star".
    const std::string column = "LevelAward" + std::to_string(star) + "Star";
    const std::string& cell = GetProperty(column, level);
    if (cell.empty()) {
        if (&cell != &MissingText()) LogMalformedText(column, level, "no awards listed");
        return {};
    }
    const RewardData& rewards = RewardData::Instance();
    std::vector<StarAward> awards;
    size_t start = 0;
    // For "5=2|7=1" the passes start at 0 and 4, then start becomes 8, past the size of 7, and the
    // loop ends. Using <= lets a trailing '|' produce an empty last award, which is rejected below
    // instead of being silently dropped.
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
        // The ItemType column serves as the test that the reward row exists, so the name and icon
        // lookups below work on known ids.
        if (!rewards.HasProperty("ItemType", std::to_string(*rewardId))) {
            LogMalformedText(column, level, "award \"" + std::string(award) + "\" names reward " +
                                                std::to_string(*rewardId) + ", which " + rewards.GetFileName() +
                                                " does not have");
            return {};
        }
        awards.push_back({*rewardId, *count});
        start = bar + 1;
    }
    return awards;
}

std::string LevelData::GetLevelAwardStarStr(int star, int level) const {
    const RewardData& rewards = RewardData::Instance();
    std::string result;
    // Each award becomes name=type=icon=count, joined by '|' with none at the end.
    for (const StarAward& award : GetLevelAwardStar(star, level)) {
        if (!result.empty()) result.push_back('|');
        result += rewards.GetName(award.rewardId);
        result += '=';
        result += rewards.GetItemTypeName(award.rewardId);
        result += '=';
        result += rewards.GetIconName(award.rewardId);
        result += '=';
        result += std::to_string(award.count);
    }
    return result;
}

}  // namespace zk
