#pragma once
// The cross-reference checks over the tables under the current resource root. Each finding names
// table, row and column.
#include <string>
#include <vector>

namespace zk::content {

class ContentChecker {
public:
    std::vector<std::string> problems;

    void EveryTableLoads();
    void HeroesHaveEveryLevelUpToTheirMaximum();
    void LevelsResolveRoadsGroupsAndModes();
    void OpponentsFitTheFourSlotsForEveryHero();
    void LevelMissionsDropsAndStarAwards();
    void EndlessModeTracksGroupsAndJewels();
    void PropsPricesRewardsAndMissionsAreWellFormed();
    void SignInDaysAndStaminaOffersAreWellFormed();
    void ItemGroupEntriesStayOnTheRoad();
    // Every entry names an item template (under Items/ or, for traffic, Cars/) that builds cleanly
    // and carries a track item; coins and traffic cars are worth coins; every level and the endless
    // mode meet traffic somewhere in their groups.
    void ItemGroupEntriesNameItemTemplates();
    // Three chains of rising targets starting at rows 1, 3 and 5, one per mission type; every
    // reward a currency amount, every icon a sprite.
    void DailyMissionChainsAndRewards();
    // Twelve achievements of three levels in row order, counted as their reports imply, with
    // rising targets, existing rewards and sprites.
    void AchievementLevelsAndRewards();
    // The reward activities' tables: every row resolves, no draw table weighs nothing, no
    // conversion is free.
    void ActivityTablesResolve();

private:
    void Problem(const std::string& table, const std::string& row, const std::string& column, const std::string& what) {
        problems.push_back(table + " row " + row + ", column " + column + ": " + what);
    }
    void Problem(const std::string& table, int row, const std::string& column, const std::string& what) {
        Problem(table, std::to_string(row), column, what);
    }
    std::vector<int> HeroTypesInUse();
    bool RewardExists(int id);
    bool SpriteExists(const std::string& name);
    bool IsItemTypeValue(int value);
};

}  // namespace zk::content
