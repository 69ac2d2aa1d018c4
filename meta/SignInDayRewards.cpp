/*
 * Turns one day's table row into the list of heroes and items it is worth to a given player, and
 * pays out single entries of such a list. Building the list changes no player data, so a card can
 * preview a day that the reward box grants later. An element naming a hero stands for that hero
 * until the player owns it, and for its reward item from then on.
 */
#include "meta/SignInDayRewards.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "foundation/IDTool.h"
#include "player/PlayerData.h"
#include "tables/ModelData.h"
#include "tables/RewardData.h"
#include "tables/SignInData.h"

namespace zk {
namespace {

void Problem(int day, const std::string& column, const std::string& what) {
    engine::Log::Error("Data/SignInData row " + std::to_string(day) + ", column " + column + ": " + what);
}

}  // namespace

std::vector<SignInDayReward> SignInDayRewards(int day, const std::vector<int>& ownedHeroes) {
    const SignInData& table = SignInData::Instance();
    const std::vector<std::string> ids = table.GetRewardIdArr(day);
    const std::vector<int> counts = table.GetRewardCountArr(day);
    const RewardData& rewards = RewardData::Instance();
    std::vector<SignInDayReward> list;
    // The index runs over the raw ids and also picks the count, so a skipped element does not
    // shift those after it: with counts 10, 20, 30 and an unusable second id, the third still gets
    // 30.
    for (size_t i = 0; i < ids.size(); ++i) {
        const std::optional<SignInReward> element = ParseSignInReward(ids[i], day);
        if (!element) continue;
        // Matched by model type, not exact id, so the same hero held under another id of its type
        // counts as owned.
        const bool heroOwned = element->hero != 0 &&
                               std::any_of(ownedHeroes.begin(), ownedHeroes.end(), [&](int owned) {
                                   return IDTool::GetModelType(owned) == IDTool::GetModelType(element->hero);
                               });
        SignInDayReward shown;
        if (element->hero != 0 && !heroOwned) {
            shown.hero = element->hero;
            shown.amount = 1;
            shown.icon = ModelData::Instance().GetPlayerIcon(element->hero);
            shown.name = ModelData::Instance().GetName(element->hero);
            list.push_back(shown);
            continue;
        }
        // Plain items and heroes already owned come here; a new hero needs no count, its amount
        // being fixed at 1.
        if (i >= counts.size()) {
            Problem(day, "RewardCount", "no amount for reward " + ids[i]);
            continue;
        }
        shown.item = rewards.GetItemType(element->reward);
        if (!shown.item) {
            Problem(day, "RewardId", "reward " + std::to_string(element->reward) + " grants no item");
            continue;
        }
        shown.amount = counts[i];
        shown.icon = rewards.GetIconName(element->reward);
        shown.name = rewards.GetName(element->reward);
        list.push_back(shown);
    }
    return list;
}

void GrantSignInReward(const SignInDayReward& reward) {
    PlayerData& player = PlayerData::Instance();
    if (reward.hero != 0) player.UpdateModelState(reward.hero);
    else if (reward.item) player.AddItemNum(*reward.item, reward.amount);
}

}  // namespace zk
