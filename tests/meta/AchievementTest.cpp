// The achievements: every type counted at each of its levels, collected once per level, and a
// record without, with or with a damaged achievement list.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/storage/AtomicFile.h"
#include "meta/AchievementCheckManager.h"
#include "player/PlayerData.h"
#include "tables/AchievementData.h"
#include "tests/support/TempDir.h"
#include "tests/support/game/CleanWorld.h"

namespace {

using zk::AchievementCheckManager;
using zk::AchievementData;
using zk::AchievementType;
using zk::PlayerData;
using State = AchievementCheckManager::ItemState;

// Members are built in the order declared, so the clean world exists before the runtime and is
// destroyed after it. Both outlive TearDown, which puts the resource root back.
class Achievement : public ::testing::Test {
protected:
    void SetUp() override { engine::Resources::SetRoot(ZK_SOURCE_ASSETS); }
    void TearDown() override { engine::Resources::ResetRoot(); }
    // Init runs on every call, which brings the manager in line with the record as it now stands.
    // A test that prepares the record by hand must therefore do so before calling this, and one
    // that restarts the world must call it again.
    AchievementCheckManager& Manager() {
        AchievementCheckManager& manager = AchievementCheckManager::Instance();
        manager.Init();
        return manager;
    }
    // A record with no list reads as an empty one, so a comparison fails plainly rather than on an
    // absent value.
    static std::vector<int> Ids() { return PlayerData::Instance().GetAchievementIds().value_or(std::vector<int>{}); }
    // Each achievement owns three consecutive row ids, one per level, so entry j starts at 3j + 1:
    // 1, 4, 7 and so on up to 34.
    static std::vector<int> FirstLevels() {
        std::vector<int> ids;
        for (int j = 0; j < 12; ++j) ids.push_back(3 * j + 1);
        return ids;
    }

    zk::test::CleanWorld world_;
    engine::Runtime runtime_;
};

// For each type, level by level: a report short of the target, then one past it; collecting pays
// the row's rewards and opens the next level (the record's own reports are not connected here), where a running total keeps what went past the
// target and a total starts from nothing.
TEST_F(Achievement, EveryTypeCountsAndPaysAtEachLevel) {
    for (int entry = 0; entry < 12; ++entry) {
        // Each type starts from a fresh world, and the table, player and manager are fetched after
        // the restart, so nothing counted for the previous type carries over.
        world_.Restart();
        const AchievementData& table = AchievementData::Instance();
        PlayerData& player = PlayerData::Instance();
        player.SetModelState(std::vector<int>{});   // no hero to re-count after a collection
        AchievementCheckManager& manager = Manager();
        // Types count from 1 and entries from 0: entry 8 is type 9, and its rows are 25, 26 and
        // 27.
        const auto type = static_cast<AchievementType>(entry + 1);
        const int first = 3 * entry + 1;
        ASSERT_EQ(table.GetCheckType(first), type) << "entry " << entry;
        const bool cumulative = table.GetIsCumulative(first);
        // Entries 0 to 2 and 7 to 11 add their reports up; entries 3 to 6 hold a total that each
        // report replaces.
        EXPECT_EQ(cumulative, entry < 3 || entry >= 7) << "entry " << entry;
        double total = 0;   // what a running total holds
        for (int level = 1; level <= 3; ++level) {
            const int id = first + level - 1;
            const std::string where = "type " + std::to_string(entry + 1) + " level " + std::to_string(level);
            ASSERT_EQ(manager.IdOf(entry), id) << where;
            // The short report brings a running total to one below the target whatever it already
            // holds. With targets 3 and 10: report 2, then 2 more makes 4; level 2 then needs 10 -
            // 1 - 4 = 5 to stand at 9, and 2 more makes 11.
            const int target = table.GetTargetNum(id);
            // Short of the target.
            const int shortReport = cumulative ? std::max(0, target - 1 - static_cast<int>(total)) : target - 1;
            // Nothing is reported when the carried total already stands one below the target, or
            // when a total's target is 1.
            if (shortReport > 0) manager.Check(type, shortReport);
            total += shortReport;
            EXPECT_EQ(manager.StateOf(entry), State::BeforeGet) << where;
            EXPECT_FALSE(manager.Collect(entry)) << where;
            // Past it: a running total by one more than it needs, a total exactly at it.
            manager.Check(type, cumulative ? 2 : target);
            // Added for both kinds, but the sum is read only where the type is cumulative.
            total += 2;
            EXPECT_EQ(manager.StateOf(entry), State::NowGet) << where;
            // The count shown stops at the target, although a running total now holds one more
            // than that.
            EXPECT_EQ(manager.ShownCount(entry), target) << where;
            // Exactly one is ready because the coins and jewels paid out do not come back as
            // reports; otherwise the coin entry could become ready beside the one under test.
            EXPECT_EQ(manager.RewardsReadyCount(), 1) << where;
            const std::vector<int> counts = table.GetRewardCount(id);
            const int coins = player.GetItemNum(zk::ItemType::Coin);
            const int jewels = player.GetItemNum(zk::ItemType::Jewel);
            ASSERT_TRUE(manager.Collect(entry)) << where;
            EXPECT_EQ(player.GetItemNum(zk::ItemType::Coin), coins + counts.at(0)) << where;
            EXPECT_EQ(player.GetItemNum(zk::ItemType::Jewel), jewels + counts.at(1)) << where;
            // A second collection must fail at each level: below level 3 the entry has moved to a
            // row whose target is not reached, and at level 3 it is marked as collected.
            EXPECT_FALSE(manager.Collect(entry)) << where << ": paid once";
            EXPECT_EQ(player.GetItemNum(zk::ItemType::Coin), coins + counts.at(0)) << where;
            if (level < 3) {
                EXPECT_EQ(manager.IdOf(entry), id + 1) << where;
                EXPECT_EQ(player.GetAchievementCurrentNum(entry), cumulative ? static_cast<float>(total) : 0.0f) << where;
            }
        }
        EXPECT_EQ(manager.StateOf(entry), State::AfterGet);
        EXPECT_EQ(player.GetAchievementAreadyIsGet(entry), 1);
        const float done = player.GetAchievementCurrentNum(entry);
        // Once the last level is collected the entry is closed, so even a huge report leaves its
        // stored count alone and makes nothing ready.
        manager.Check(type, 1000000);
        EXPECT_EQ(player.GetAchievementCurrentNum(entry), done) << "type " << entry + 1 << " after its last level";
        EXPECT_EQ(manager.RewardsReadyCount(), 0);
        // Every other entry is untouched.
        for (int other = 0; other < 12; ++other) {
            if (other == entry) continue;
            EXPECT_EQ(manager.IdOf(other), 3 * other + 1) << entry << " moved " << other;
        }
    }
}

// The 12 is kept through both collections: it covers level 1 (3) and level 2 (10), so row 26 is
// ready without a new report. Row 27 shows the full 12 because its target is higher.
TEST_F(Achievement, ARunningTotalPastTwoTargetsLeavesTheNextLevelReadyAtOnce) {
    AchievementCheckManager& manager = Manager();
    manager.Check(AchievementType::WeedoutWinCount, 12);   // level 1 needs 3, level 2 needs 10
    ASSERT_TRUE(manager.Collect(8));
    EXPECT_EQ(manager.IdOf(8), 26);
    EXPECT_EQ(manager.StateOf(8), State::NowGet);
    ASSERT_TRUE(manager.Collect(8));
    EXPECT_EQ(manager.IdOf(8), 27);
    EXPECT_EQ(manager.ShownCount(8), 12);
    EXPECT_EQ(manager.StateOf(8), State::BeforeGet);
}

TEST_F(Achievement, ATotalIsReplacedBelowItsTargetAndNeverLoweredOnceReached) {
    AchievementCheckManager& manager = Manager();
    PlayerData& player = PlayerData::Instance();
    const int entry = 6;   // Level_Count: reach level 5
    struct Case { int report; float stored; };
    // The cases run in order on one stored value. Reports 3, 1 and 4 each replace it, even
    // downward; 9 reaches the target and is stored as 5, and from then on 2 and 0 change nothing.
    for (auto [report, stored] : {Case{3, 3}, Case{1, 1}, Case{4, 4}, Case{9, 5}, Case{2, 5}, Case{0, 5}}) {
        manager.Check(AchievementType::Level_Count, report);
        EXPECT_EQ(player.GetAchievementCurrentNum(entry), stored) << report;
    }
}

// The 400 collected stays counted after 300 is taken from the balance and a report of 0 follows:
// the entry measures what was gathered, not what is left.
TEST_F(Achievement, SpendingCountsNothingTowardARunningTotal) {
    AchievementCheckManager& manager = Manager();
    manager.Check(AchievementType::CollectCoin_Total, 400);
    PlayerData::Instance().AddItemNum(zk::ItemType::Coin, -300);
    manager.Check(AchievementType::CollectCoin_Total, 0);
    EXPECT_EQ(PlayerData::Instance().GetAchievementCurrentNum(0), 400.0f);
}

TEST_F(Achievement, TheRecordReportsCoinsJewelsAndHeroes) {
    AchievementCheckManager& manager = Manager();
    // Connects the record's own reports to the manager. From here on, changes to items and heroes
    // count by themselves, with no direct call to Check.
    PlayerData::Achievements().Check = [&](AchievementType type, int num) { manager.Check(type, num); };
    PlayerData& player = PlayerData::Instance();
    player.AddItemNum(zk::ItemType::Coin, 1200);
    player.AddItemNum(zk::ItemType::Jewel, 3);
    // The hundreds tell the heroes apart and the remainder is the level: 103 raises the hero of
    // 101 to level 3, and 201 adds a second hero at level 1. That makes two heroes, the highest at
    // level 3.
    player.SetModelState(std::vector<int>{101});
    player.UpdateModelState(201);
    player.UpdateModelState(103);
    EXPECT_EQ(player.GetAchievementCurrentNum(0), 1200.0f);
    EXPECT_EQ(player.GetAchievementCurrentNum(1), 3.0f);
    EXPECT_EQ(player.GetAchievementCurrentNum(3), 2.0f);   // two heroes owned
    EXPECT_EQ(player.GetAchievementCurrentNum(4), 2.0f);   // capped at level 1's target of 2
    // Collecting the hero-count level re-reads the heroes owned for the next level.
    ASSERT_TRUE(manager.Collect(3));
    EXPECT_EQ(manager.IdOf(3), 11);
    EXPECT_EQ(player.GetAchievementCurrentNum(3), 2.0f);
    // The stored value was cut to 2 at level 1, so the 3 expected next can only come from reading
    // the heroes again after the collection.
    ASSERT_TRUE(manager.Collect(4));
    EXPECT_EQ(player.GetAchievementCurrentNum(4), 3.0f) << "the highest hero level, 3";
}

TEST_F(Achievement, TwoReadyRewardsShowTwoOnTheBadgeAndNoneOnceCollected) {
    AchievementCheckManager& manager = Manager();
    manager.Check(AchievementType::WinCountTotal, 5);
    manager.Check(AchievementType::RankWinCount, 3);
    // The badge counts entries, not levels or reports: types 8 and 10 are entries 7 and 9, one
    // reward each.
    EXPECT_EQ(manager.RewardsReadyCount(), 2);
    ASSERT_TRUE(manager.Collect(7));
    ASSERT_TRUE(manager.Collect(9));
    EXPECT_EQ(manager.RewardsReadyCount(), 0);
}

// Init alone fills the record: four parallel lists of twelve, for ids, counts, collected flags and
// states, with the same index meaning the same achievement in each.
TEST_F(Achievement, ARecordWithoutAchievementsGetsTwelveAtTheirFirstLevel) {
    Manager();
    PlayerData& player = PlayerData::Instance();
    EXPECT_EQ(Ids(), FirstLevels());
    EXPECT_EQ(player.GetAchievementCurrentNum().value_or(std::vector<float>{}), std::vector<float>(12, 0.0f));
    EXPECT_EQ(player.GetAchievementAreadyIsGet().value_or(std::vector<int>{}), std::vector<int>(12, 0));
    EXPECT_EQ(player.GetAchievementState().value_or(std::vector<int>{}), std::vector<int>(12, 0));
}

TEST_F(Achievement, AWholeListIsKeptAsItStands) {
    PlayerData& player = PlayerData::Instance();
    std::vector<int> ids = FirstLevels();
    // Both ids are valid for their place: 3 is the last level of entry 0, and 17 the second level
    // of entry 5, whose rows are 16 to 18. Init must leave such a list alone.
    ids[0] = 3, ids[5] = 17;
    std::vector<float> nums(12, 1.0f);
    nums[0] = 123456.0f;
    std::vector<int> collected(12, 0);
    collected[0] = 1;
    player.SetAchievementIds(ids);
    player.SetAchievementCurrentNum(nums);
    player.SetAchievementState(std::vector<int>(12, 0));
    player.SetAchievementAreadyIsGet(collected);
    AchievementCheckManager& manager = Manager();
    EXPECT_EQ(Ids(), ids);
    EXPECT_EQ(player.GetAchievementCurrentNum().value_or(std::vector<float>{}), nums);
    EXPECT_EQ(manager.StateOf(0), State::AfterGet);
    // The set of finished achievements holds row ids, so it is asked for 3 and not for entry 0.
    EXPECT_TRUE(manager.AchievementAlreadyDone.count(3));
}

// Mending goes entry by entry: an id must be one of the three rows of its own place, a list is cut
// or padded to twelve, and whatever passes is kept.
TEST_F(Achievement, ADamagedListIsMendedWhereDamagedAndKeptElsewhere) {
    struct Case { const char* name; std::vector<int> ids; std::vector<float> nums; std::vector<int> expectedIds; std::vector<float> expectedNums; };
    std::vector<int> twelve = FirstLevels();
    std::vector<int> wrongAt3 = twelve;
    // Place 3 accepts 10, 11 or 12, so 99 falls back to 10.
    wrongAt3[3] = 99;
    std::vector<int> mendedShort = twelve;
    mendedShort[0] = 2, mendedShort[1] = 6;   // the other three of the five are first levels
    std::vector<float> zeros(12, 0.0f);
    std::vector<float> shortNums = zeros;
    shortNums[0] = 1500.0f, shortNums[1] = 30.0f;
    std::vector<float> wrongNums(12, 2.0f);
    std::vector<float> wrongNumsMended = wrongNums;
    // The count goes back to 0 together with the bad id, while the neighbours keep their 2.
    wrongNumsMended[3] = 0.0f;
    const Case cases[] = {
        {"five entries", {2, 6, 7, 10, 13}, {1500.0f, 30.0f}, mendedShort, shortNums},
        {"an id of another achievement", wrongAt3, wrongNums, twelve, wrongNumsMended},
        {"fourteen entries", {1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 31, 34, 1, 1}, std::vector<float>(14, 2.0f), twelve,
         std::vector<float>(12, 2.0f)},
        {"a negative count", twelve, {-5.0f}, twelve, zeros},
    };
    for (const Case& c : cases) {
        world_.Restart();
        PlayerData& player = PlayerData::Instance();
        player.SetAchievementIds(c.ids);
        player.SetAchievementCurrentNum(c.nums);
        Manager();
        EXPECT_EQ(Ids(), c.expectedIds) << c.name;
        EXPECT_EQ(player.GetAchievementCurrentNum().value_or(std::vector<float>{}), c.expectedNums) << c.name;
        // No case writes the collected flags, so a list of twelve here shows that Init creates
        // them even when only the other lists were given.
        EXPECT_EQ(player.GetAchievementAreadyIsGet().value_or(std::vector<int>{}).size(), 12u) << c.name;
    }
}

// A table that is not 36 rows long must not make every start rebuild the list and lose progress.
TEST_F(Achievement, AShorterTableKeepsProgressFromOneStartToTheNext) {
    zk::test::TempDir assets;
    std::filesystem::copy(std::filesystem::path(ZK_SOURCE_ASSETS) / "Data", assets.Path() / "Data");
    const std::filesystem::path csv = assets.Path() / "Data" / "AchievementData.csv";
    std::string text = *engine::ReadWholeFile(csv);
    // The cut falls just after the line break before row 34, leaving rows 1 to 33, which is three
    // levels for each of eleven achievements.
    text = text.substr(0, text.find("\r\n34,") + 2);   // achievements 1-11 only
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the shortened table is loaded.
    std::ofstream(csv, std::ios::binary | std::ios::trunc) << text;
    engine::Resources::SetRoot(assets.Path());
    // The restart comes after the new root is set, so that the table is read from the copy; the
    // entry count of 11 below confirms it.
    world_.Restart();
    AchievementCheckManager& manager = Manager();
    ASSERT_EQ(manager.EntryCount(), 11);
    manager.Check(AchievementType::CollectCoin_Total, 700);
    // The second start reads the record from the save, so the 700 has to be written before the
    // restart.
    PlayerData::Instance().SaveData();
    world_.Restart();
    Manager();
    EXPECT_EQ(PlayerData::Instance().GetAchievementCurrentNum(0), 700.0f);
    EXPECT_EQ(Ids().size(), 11u);
}

// 0 and 13 lie just outside the types 1 to 12 on either side, so neither may touch a stored count.
TEST_F(Achievement, AReportOfATypeWithoutRowsIsIgnored) {
    AchievementCheckManager& manager = Manager();
    manager.Check(static_cast<AchievementType>(13), 5);
    manager.Check(static_cast<AchievementType>(0), 5);
    EXPECT_EQ(PlayerData::Instance().GetAchievementCurrentNum().value_or(std::vector<float>{}),
              std::vector<float>(12, 0.0f));
}

}  // namespace
