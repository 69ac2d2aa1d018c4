/*
 * Turns a finished race into changes to the player record and a StoredResult for the score screen.
 * StoreLevelResult handles level races and StoreEndlessResult the endless mode; both credit eggs
 * and coins and save once, after all changes. The old challenge level and star count are read
 * before anything is written, so the result can show what changed. Stars and missions are kept as
 * one entry per level, in level order, which is why gaps are padded before an entry is added.
 */
#include "race_screens/RaceResultStore.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "foundation/Split.h"
#include "player/GlobalConst.h"
#include "player/PlayerData.h"
#include "tables/LevelData.h"
#include "tables/RewardData.h"
#include "tables/WuJingConfigData.h"

namespace zk {

// The product is taken in double and rounded, not cut off: 3 coins at 1.5 make 4.5 and give 4,
// while 5 coins make 7.5 and give 8.
int CoinsOfRace(int curCoin, float addCoinPecent) {
    // nearbyint rounds in the current mode, which is to nearest with halves to even.
    return static_cast<int>(std::nearbyint(static_cast<double>(addCoinPecent) * curCoin));
}

int ChallengeLevelCap() { return std::min(40, GlobalConst::MaxLevel()); }

void StoreLevelStars(PlayerData& player, int level, int stars) {
    if (level < 1) {
        engine::Log::Error(player.DataFileName() + ": no level " + std::to_string(level) + " to store stars for");
        return;
    }
    // Read before the list is padded or changed, since the award loop below pays from this value
    // upwards.
    const int old = player.GetLevelStarState(level);
    std::vector<int> list = player.GetLevelStarState().value_or(std::vector<int>{});
    // Storing level 3 into a list of one entry first pads it to two. The list is then still
    // shorter than 3, so the next step adds the level's own entry, even if it is 0.
    if (list.size() < static_cast<std::size_t>(level - 1)) {
        list.resize(level - 1, 0);
        player.SetLevelStarState(list);
    }
    if (list.size() < static_cast<std::size_t>(level)) {
        player.SetLevelStarState(level, std::max(stars, 0));
    } else if (stars > old) {
        player.SetLevelStarState(level, stars);
    }
    // Going from 1 star to 3 pays the awards for stars 2 and 3. An equal or lower result never
    // enters the loop. An award whose reward id has no item type is skipped.
    for (int star = old + 1; star <= stars; ++star) {
        for (const LevelData::StarAward& award : LevelData::Instance().GetLevelAwardStar(star, level)) {
            if (std::optional<ItemType> item = RewardData::Instance().GetItemType(award.rewardId))
                player.AddItemNum(*item, award.count);
        }
    }
}

void StoreLevelMissions(PlayerData& player, int level, const std::vector<int>& missionIds) {
    if (level < 1) {
        engine::Log::Error(player.DataFileName() + ": no level " + std::to_string(level) + " to store missions for");
        return;
    }
    const std::string text = player.GetLevelMissionState();
    std::vector<std::string> entries;
    if (!text.empty())
        for (std::string_view piece : Split(text, '|')) entries.emplace_back(piece);
    // An existing entry is handed to the record to update; a race that met no missions leaves it
    // as it was.
    if (entries.size() >= static_cast<std::size_t>(level)) {
        if (!missionIds.empty()) player.SetLevelMissionState(level, missionIds);
        return;
    }
    // The level has no entry yet: empty entries fill the levels before it.
    entries.resize(level - 1);
    // Ids within a level are joined by "*", and levels are split by "|". Storing ids 3 and 4 for
    // level 3 when only level 1 has an entry adds an empty entry for level 2 and then "3*4".
    std::string entry;
    for (int id : missionIds) entry += (entry.empty() ? "" : "*") + std::to_string(id);
    entries.push_back(entry);
    player.SetLevelMissionState(entries);
}

namespace {

// Amounts below 1 are neither credited nor returned, so the screen lists exactly what was added.
std::vector<std::pair<ItemType, int>> CreditRewards(PlayerData& player,
                                                   const std::vector<std::pair<ItemType, int>>& rewards) {
    std::vector<std::pair<ItemType, int>> credited;
    for (const auto& [item, amount] : rewards) {
        if (amount < 1) continue;
        player.AddItemNum(item, amount);
        credited.emplace_back(item, amount);
    }
    return credited;
}

}  // namespace

StoredResult StoreLevelResult(PlayerData& player, const FinishedRace& race) {
    StoredResult result;
    result.level = player.GetSelectedLevel();
    result.oldChallengeLevel = player.GetCurrentChallengeLevel();
    result.oldStarCount = player.GetLevelStarState(result.level);
    // A lost race credits nothing, not even its eggs. The failure list is padded before the count
    // is set, and the record is saved before this early return.
    if (!race.isWin) {
        player.PadEachLevelFailCount();
        player.SetEachLevelFailCount(1);
        player.SaveData();
        return result;
    }
    // A win counts as first when the level raced is the current challenge level. At challenge
    // level 5, winning level 5 moves it to 6, while winning level 3 again leaves it at 5. At the
    // cap it stays put.
    const bool firstWin = result.level == result.oldChallengeLevel;
    player.AddItemNum(ItemType::ColorEgg, race.eggs);
    player.SetCurrentChallengeLevel(firstWin && result.level < ChallengeLevelCap() ? result.level + 1
                                                                                   : result.oldChallengeLevel);
    result.showLockTip = firstWin && result.level == GlobalConst::UnlockWujinLevel() - 1;
    StoreLevelMissions(player, result.level, race.missions);
    result.coins = CoinsOfRace(race.curCoin, race.addCoinPecent);
    player.AddItemNum(ItemType::Coin, result.coins);
    if (player.GetNewPlayerState()) player.SetNewPlayerToFalse();
    result.shownRewards = CreditRewards(player, race.rewards);
    StoreLevelStars(player, result.level, race.stars);
    player.ResetEachLevelFailCount();
    player.SaveData();
    return result;
}

StoredResult StoreEndlessResult(PlayerData& player, const FinishedRace& race) {
    StoredResult result;
    player.AddItemNum(ItemType::ColorEgg, race.eggs);
    result.coins = CoinsOfRace(race.curCoin, race.addCoinPecent);
    player.AddItemNum(ItemType::Coin, result.coins);
    // The distance is cut to whole metres before the jewel lookup, so 1234.9 metres show as 1234
    // and the jewels match the number shown.
    result.distance = static_cast<int>(race.distance);
    result.jewels = WuJingConfigData::Instance().GetJewelCountByDistance(static_cast<float>(result.distance));
    player.SaveData();
    return result;
}

}  // namespace zk
