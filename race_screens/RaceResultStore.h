#pragma once
// What a finished race writes into the player record: coins, eggs, item rewards, stars and their
// awards, missions, the next level, the failure count; the record is saved at the end.
#include <utility>
#include <vector>

#include "foundation/ItemType.h"

namespace zk {

class PlayerData;

// The race as the final score screen reads it from the race session and the director.
struct FinishedRace {
    bool isWin = false;
    int curCoin = 0;
    float addCoinPecent = 1.0f;
    int eggs = 0;
    int stars = 0;
    std::vector<int> missions;
    std::vector<std::pair<ItemType, int>> rewards;
    float distance = 0.0f;  // endless: metres driven
};

struct StoredResult {
    int coins = 0;              // credited (0 for a lost level race)
    int level = 0;              // the level raced
    int oldChallengeLevel = 0;
    int oldStarCount = 0;
    bool showLockTip = false;   // the first win of the level before the endless mode opens
    std::vector<std::pair<ItemType, int>> shownRewards;  // the credited item rewards, in order
    int distance = 0;           // endless
    int jewels = 0;             // endless: shown, not credited
};

// Coins times the hero's factor, halves to the even integer.
int CoinsOfRace(int curCoin, float addCoinPecent);
// The challenge level stops at 40 or at the last level of the level table, whichever is smaller.
int ChallengeLevelCap();

// The stars of a level: the record is first padded with 0 up to the level before it, so the entry
// lands at the level's own place; a level's stars never go down and each new star's award is paid once.
void StoreLevelStars(PlayerData& player, int level, int stars);
// The missions met at a level, merged with earlier ones; padded like the stars.
void StoreLevelMissions(PlayerData& player, int level, const std::vector<int>& missionIds);

StoredResult StoreLevelResult(PlayerData& player, const FinishedRace& race);
StoredResult StoreEndlessResult(PlayerData& player, const FinishedRace& race);

}  // namespace zk
