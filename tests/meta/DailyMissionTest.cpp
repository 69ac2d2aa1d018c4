// Today's daily missions against a fixed clock: when a day starts again, what a report counts,
// collecting each reward once and moving a chain on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "meta/DailyMissionCheckManager.h"
#include "player/PlayerData.h"
#include "tests/support/game/CleanWorld.h"

namespace {

using engine::DateTime;
using zk::DailyMissionCheckManager;
using zk::DailyMissionType;
using zk::PlayerData;
using State = DailyMissionCheckManager::MissionState;

// A mid-morning time leaves room for cases later on the same date as well as before and after it.
const DateTime kDay{2026, 12, 22, 10, 0, 0, 0};

// The clock is shared by the whole process, so TearDown hands it back to the system; otherwise the
// fixed date would reach later tests. The members are built before SetUp runs, hence the missions
// must first be asked for in a test body, where the clock is already fixed.
class DailyMission : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Clock::SetFixed(kDay);
        engine::Resources::SetRoot(ZK_SOURCE_ASSETS);
    }
    void TearDown() override {
        engine::Clock::UseSystem();
        engine::Resources::ResetRoot();
    }
    // Runs Init on each call, which compares the stored day with the clock: the same day keeps
    // counts and collected rewards, a later one starts over. Tests call it again after moving the
    // clock to stand for a new start.
    DailyMissionCheckManager& Missions() {
        DailyMissionCheckManager& missions = DailyMissionCheckManager::Instance();
        missions.Init();
        return missions;
    }
    static std::vector<int> Stored(const PlayerData::IntList& list) { return list.value_or(std::vector<int>{}); }

    zk::test::CleanWorld world_;
    engine::Runtime runtime_;
};

TEST_F(DailyMission, AFirstStartDrawsTheThreeChainStartsWithNothingCounted) {
    DailyMissionCheckManager& missions = Missions();
    // The six missions form three chains, 1 to 2, 3 to 4 and 5 to 6. One slot is shown per chain,
    // and a new day puts the first of each in place.
    EXPECT_EQ(missions.CurMissionId, (std::vector<int>{1, 3, 5}));
    PlayerData& player = PlayerData::Instance();
    EXPECT_EQ(Stored(player.GetDailMissionCurMissionId()), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(Stored(player.GetDailyMissionCurNum()), std::vector<int>(missions.missionList.size(), 0));
    ASSERT_TRUE(player.GetDailyMissionDateTime());
    EXPECT_EQ(*player.GetDailyMissionDateTime(), kDay);
    // The date is kept as ISO text, which is the form the tests with an unreadable date replace.
    EXPECT_EQ(player.GetProperty("DailyMission", "DateTime"), "2026-12-22T10:00:00");
}

// A use-prop report, then the clock moves on and the game starts again: is yesterday's count kept?
TEST_F(DailyMission, ANewCalendarDayStartsAgainAndOnlyThen) {
    struct Case { const char* name; DateTime later; bool newDay; };
    const Case cases[] = {
        {"same day, later", DateTime{2026, 12, 22, 23, 59, 59, 0}, false},
        {"next day, just past midnight", DateTime{2026, 12, 23, 0, 0, 1, 0}, true},
        {"a missed day", DateTime{2026, 12, 24, 10, 0, 0, 0}, true},
        {"next year", DateTime{2027, 1, 1, 8, 0, 0, 0}, true},
        {"clock set back a day", DateTime{2026, 12, 21, 10, 0, 0, 0}, false},
        {"clock set back a year", DateTime{2025, 12, 22, 10, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        world_.Restart();
        engine::Clock::SetFixed(kDay);
        // The previous case saved a count of 3 for this same day. Wiping the date makes the record
        // start over; without that, the next report would bring the count to 6.
        PlayerData::Instance().SetProperty("DailyMission", "DateTime", std::string());
        Missions().Check(DailyMissionType::UseProp, 3);
        PlayerData::Instance().SaveData();
        engine::Clock::SetFixed(c.later);
        world_.Restart();  // read back from the save, as a new start would
        DailyMissionCheckManager& missions = Missions();
        EXPECT_EQ(missions.missionList[0].missionCurCount, c.newDay ? 0 : 3) << c.name;
        // On a new day the stored date moves forward to it. When the clock is set back it stays at
        // the later day, which is what keeps an earlier date from counting as new.
        EXPECT_EQ(PlayerData::Instance().GetDailyMissionDateTime()->SameDate(c.newDay ? c.later : kDay), true) << c.name;
    }
}

TEST_F(DailyMission, AClockSetBackThenForwardGivesNoRewardTwice) {
    PlayerData& player = PlayerData::Instance();
    Missions().Check(DailyMissionType::LevelModel, 1);
    ASSERT_TRUE(Missions().Collect(5));
    const int coins = player.GetItemNum(zk::ItemType::Coin);
    // Backward, forward to the same day, then back further: none of these passes the stored date,
    // so the third slot stays at mission 6 and mission 5 cannot be collected again.
    for (const DateTime& moment : {DateTime{2026, 12, 21, 9, 0, 0, 0}, kDay, DateTime{2026, 12, 20, 9, 0, 0, 0}}) {
        engine::Clock::SetFixed(moment);
        DailyMissionCheckManager& missions = Missions();
        EXPECT_FALSE(missions.Collect(5)) << moment.ToIso();
        EXPECT_EQ(missions.CurMissionId, (std::vector<int>{1, 3, 6})) << moment.ToIso();
    }
    EXPECT_EQ(player.GetItemNum(zk::ItemType::Coin), coins);
    // This is the first date later than the stored one, so the chains go back to their starts.
    engine::Clock::SetFixed(DateTime{2026, 12, 23, 9, 0, 0, 0});
    EXPECT_EQ(Missions().CurMissionId, (std::vector<int>{1, 3, 5})) << "the real next day starts again";
}

TEST_F(DailyMission, AGameLeftRunningOverMidnightStartsTheNewDayWithinAMinute) {
    engine::Clock::SetFixed(DateTime{2026, 12, 22, 23, 59, 0, 0});
    DailyMissionCheckManager& missions = Missions();
    missions.Check(DailyMissionType::UseProp, 5);
    ASSERT_TRUE(missions.Collect(1));
    ASSERT_EQ(missions.CurMissionId[0], 2);
    // Advancing the clock runs no game code; the steps give the game its chance to notice the
    // date. No test line calls Init after midnight, so the change of day has to come from the
    // running game itself.
    runtime_.Step(1.0f / 30);
    engine::Clock::Advance(30);   // 23:59:30: the same day
    runtime_.Step(1.0f / 30);
    EXPECT_EQ(missions.CurMissionId[0], 2);
    // 23:59:30 plus 45 s is 00:00:15 on the next date, so mission 1 returns to the first slot with
    // its count at 0.
    engine::Clock::Advance(45);   // 00:00:15
    runtime_.Step(1.0f / 30);
    EXPECT_EQ(missions.CurMissionId, (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(missions.missionList[0].missionCurCount, 0);
    EXPECT_EQ(missions.StateOf(1), State::Unfinished);
}

TEST_F(DailyMission, AReportOnANewDayCountsTowardTheNewDay) {
    Missions().Check(DailyMissionType::ClassModel, 1);
    engine::Clock::SetFixed(DateTime{2026, 12, 23, 0, 30, 0, 0});
    // Taken without Init, so Check itself has to notice that the date has changed. If it added
    // first, the count would be 2, or be lost when the day started over.
    DailyMissionCheckManager& missions = DailyMissionCheckManager::Instance();   // no screen built since
    missions.Check(DailyMissionType::ClassModel, 1);
    EXPECT_EQ(missions.missionList[2].missionCurCount, 1);
    EXPECT_EQ(Stored(PlayerData::Instance().GetDailyMissionCurNum())[2], 1);
}

TEST_F(DailyMission, AnUnreadableStoredDateIsNoDate) {
    // The texts are an empty one, a word, an ISO form with month 13 and day 45, and another date
    // layout. Each must read as no date rather than as some wrong day.
    for (const char* text : {"", "yesterday", "2026-13-45T10:00:00", "22/12/2026 10:00:00"}) {
        world_.Restart();
        PlayerData& player = PlayerData::Instance();
        // A chain that has moved on makes the restart visible: without a readable date these valid
        // ids are still dropped for 1, 3 and 5, and a new date is stored.
        player.SetDailyMissionCurMissionId(std::vector<int>{2, 4, 6});
        player.SetProperty("DailyMission", "DateTime", std::string(text));
        EXPECT_EQ(Missions().CurMissionId, (std::vector<int>{1, 3, 5})) << text;
        EXPECT_TRUE(player.GetDailyMissionDateTime()) << text;
    }
}

TEST_F(DailyMission, AReportCountsOnEveryMissionOfItsTypeShownOrNot) {
    DailyMissionCheckManager& missions = Missions();
    missions.Check(DailyMissionType::UseProp, 4);
    missions.Check(DailyMissionType::UseProp, 3);
    missions.Check(DailyMissionType::LevelModel, 1);
    // 4 + 3 lands on both use-prop missions, although mission 2 is not shown yet, and the single
    // level race on missions 5 and 6.
    const std::vector<int> expected{7, 7, 0, 0, 1, 1};
    EXPECT_EQ(Stored(PlayerData::Instance().GetDailyMissionCurNum()), expected);
    // Zero and negative reports are ignored, so a count cannot fall during the day.
    missions.Check(DailyMissionType::UseProp, 0);
    missions.Check(DailyMissionType::UseProp, -5);
    EXPECT_EQ(Stored(PlayerData::Instance().GetDailyMissionCurNum()), expected) << "nothing counts down";
}

TEST_F(DailyMission, CollectingPaysOnceAndShowsTheChainsNextMissionWithWhatItCounted) {
    PlayerData& player = PlayerData::Instance();
    DailyMissionCheckManager& missions = Missions();
    EXPECT_FALSE(missions.Collect(1)) << "not done yet";
    missions.Check(DailyMissionType::UseProp, 6);
    EXPECT_EQ(missions.StateOf(1), State::CanGet);
    EXPECT_EQ(missions.RewardsReadyCount(), 1);
    const int coins = player.GetItemNum(zk::ItemType::Coin);
    bool moved = false;
    // The flag tells the caller whether the slot now shows another mission; it is true here
    // because mission 1 has a successor.
    ASSERT_TRUE(missions.Collect(1, &moved));
    EXPECT_TRUE(moved);
    EXPECT_EQ(player.GetItemNum(zk::ItemType::Coin), coins + 300);
    EXPECT_FALSE(missions.Collect(1)) << "mission 1 is no longer shown";
    EXPECT_EQ(player.GetItemNum(zk::ItemType::Coin), coins + 300);
    EXPECT_EQ(missions.CurMissionId, (std::vector<int>{2, 3, 5}));
    EXPECT_EQ(Stored(player.GetDailMissionCurMissionId()), (std::vector<int>{2, 3, 5}));
    // Mission 2 counted all 6 while hidden, but it needs 15, so nothing is ready at once.
    EXPECT_EQ(missions.missionList[1].missionCurCount, 6) << "props used before mission 2 showed count";
    EXPECT_EQ(missions.StateOf(2), State::Unfinished);
    EXPECT_EQ(missions.RewardsReadyCount(), 0);

    // The chain's last mission stays in place, collected, for the rest of the day; its reward is jewels.
    missions.Check(DailyMissionType::UseProp, 9);
    const int jewels = player.GetItemNum(zk::ItemType::Jewel);
    ASSERT_TRUE(missions.Collect(2, &moved));
    // The chain ends here, so the collection pays without changing the slot, and the collected
    // state is what refuses a second payment.
    EXPECT_FALSE(moved);
    EXPECT_EQ(player.GetItemNum(zk::ItemType::Jewel), jewels + 5);
    EXPECT_EQ(missions.CurMissionId, (std::vector<int>{2, 3, 5}));
    EXPECT_EQ(missions.StateOf(2), State::HasGot);
    EXPECT_FALSE(missions.Collect(2));
    EXPECT_EQ(player.GetItemNum(zk::ItemType::Jewel), jewels + 5);

    // A new start the same day keeps all of it.
    player.SaveData();
    world_.Restart();
    DailyMissionCheckManager& again = Missions();
    EXPECT_EQ(again.CurMissionId, (std::vector<int>{2, 3, 5}));
    EXPECT_EQ(again.StateOf(2), State::HasGot);
    EXPECT_FALSE(again.Collect(2));
}

TEST_F(DailyMission, ANewDayStartsOverEvenWithRewardsLeftUncollected) {
    DailyMissionCheckManager& missions = Missions();
    // 20 covers both use-prop missions. After mission 1 is collected, mission 2 takes its slot
    // already done, and with mission 5 that makes two ready.
    missions.Check(DailyMissionType::UseProp, 20);
    missions.Check(DailyMissionType::LevelModel, 1);
    ASSERT_TRUE(missions.Collect(1));
    ASSERT_EQ(missions.RewardsReadyCount(), 2);
    engine::Clock::SetFixed(DateTime{2026, 12, 23, 7, 0, 0, 0});
    // The same manager object is brought up to date, so the reference taken earlier sees the new
    // day; the two uncollected rewards are gone.
    Missions();
    EXPECT_EQ(missions.CurMissionId, (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(missions.RewardsReadyCount(), 0);
    EXPECT_EQ(Stored(PlayerData::Instance().GetDailyMissionState()), std::vector<int>(6, 0));
}

TEST_F(DailyMission, ADamagedRecordKeepsWhatItCanRead) {
    PlayerData& player = PlayerData::Instance();
    // The date must be today's, or the whole record would be dropped as an old day and nothing
    // could be seen to survive.
    player.SetDailyMissionDateTime(kDay);
    player.SetDailyMissionCurMissionId(std::vector<int>{2, 77, 5});
    player.SetDailyMissionCurNum(std::vector<int>{9, 9});
    player.SetDailyMissionState(std::vector<int>{1});
    DailyMissionCheckManager& missions = Missions();
    // 77 is no mission, so its slot falls back to 3, the start of that chain, while 2 and 5 stay.
    // The short lists are read as far as they go: two counts of 9, then zeros, and mission 1
    // marked as collected.
    EXPECT_EQ(missions.CurMissionId, (std::vector<int>{2, 3, 5}));
    EXPECT_EQ(missions.missionList[1].missionCurCount, 9);
    EXPECT_EQ(missions.missionList[3].missionCurCount, 0);
    EXPECT_TRUE(missions.missionList[0].isGetReward);
}

// Reports reuse what the last one read from the record; a record changed in between (by the
// menus, a restored save, a hand edit) is read afresh by the next report.
TEST_F(DailyMission, AReportReadsTheRecordAgainOnceSomethingElseChangedIt) {
    struct Case {
        const char* name;
        // A plain function pointer suffices because the lambdas below capture nothing.
        void (*change)(PlayerData&);
        std::vector<int> curNum;  // stored after the next report of one used item
        std::vector<int> ids;
    };
    // Two reports come before the change and one after it. Unchanged, that gives 2 + 1 = 3 on
    // missions 1 and 2; a set {5, 6} becomes {6, 7}, and a short {4} becomes {5, 1}. An older or
    // wiped date empties the counts first, which leaves just the last report, 1.
    const Case cases[] = {
        {"nothing changed", [](PlayerData&) {}, {3, 3, 0, 0, 0, 0}, {1, 3, 5}},
        {"counts set", [](PlayerData& p) { p.SetDailyMissionCurNum(std::vector<int>{5, 6, 1, 1, 2, 2}); },
         {6, 7, 1, 1, 2, 2}, {1, 3, 5}},
        {"a short count list", [](PlayerData& p) { p.SetDailyMissionCurNum(std::vector<int>{4}); },
         {5, 1, 0, 0, 0, 0}, {1, 3, 5}},
        {"chain moved", [](PlayerData& p) { p.SetDailyMissionCurMissionId(std::vector<int>{2, 3, 5}); },
         {3, 3, 0, 0, 0, 0}, {2, 3, 5}},
        {"a damaged chain", [](PlayerData& p) { p.SetDailyMissionCurMissionId(std::vector<int>{99, 4, 6}); },
         {3, 3, 0, 0, 0, 0}, {1, 4, 6}},
        {"yesterday stored", [](PlayerData& p) { p.SetDailyMissionDateTime(kDay.AddDays(-1)); },
         {1, 1, 0, 0, 0, 0}, {1, 3, 5}},
        {"date wiped", [](PlayerData& p) { p.SetProperty("DailyMission", "DateTime", std::string()); },
         {1, 1, 0, 0, 0, 0}, {1, 3, 5}},
    };
    for (const Case& c : cases) {
        world_.Restart();
        engine::Clock::SetFixed(kDay);
        // Starts the day over, so each case begins at zero instead of on counts left by the one
        // before.
        PlayerData::Instance().SetProperty("DailyMission", "DateTime", std::string());
        DailyMissionCheckManager& missions = Missions();
        missions.Check(DailyMissionType::UseProp, 1);
        missions.Check(DailyMissionType::UseProp, 1);
        PlayerData& player = PlayerData::Instance();
        // Changes the record directly, with no Init afterwards, so the next Check has to find the
        // difference on its own.
        c.change(player);
        missions.Check(DailyMissionType::UseProp, 1);
        EXPECT_EQ(Stored(player.GetDailyMissionCurNum()), c.curNum) << c.name;
        EXPECT_EQ(missions.CurMissionId, c.ids) << c.name;
        // The record was compared above; this compares the manager's own counts with the same
        // numbers, as the two must agree after each report.
        for (std::size_t i = 0; i < c.curNum.size() && i < missions.missionList.size(); ++i)
            EXPECT_EQ(missions.missionList[i].missionCurCount, c.curNum[i]) << c.name << " mission " << i + 1;
    }
}

// A reward marked collected on the record between two reports is not paid again.
TEST_F(DailyMission, StateChangedOnTheRecordIsSeenByTheNextCollect) {
    DailyMissionCheckManager& missions = Missions();
    missions.Check(DailyMissionType::UseProp, 1000);
    EXPECT_EQ(missions.StateOf(1), State::CanGet);
    PlayerData::Instance().SetDailyMissionState(std::vector<int>{1, 0, 0, 0, 0, 0});
    // This report is what makes the manager read the changed state. The slot still shows mission 1
    // and its count is far past the target, so only the collected mark stops the payment.
    missions.Check(DailyMissionType::UseProp, 1);
    EXPECT_EQ(missions.StateOf(1), State::HasGot);
    EXPECT_FALSE(missions.Collect(1)) << "collected already, as the record says";
}

}  // namespace
