// The level's star missions in the real race scene: the ranking target the director decides a rank
// race by, the counts fed by the race as they change, and which missions the finish counts as met.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "player/GameData.h"
#include "race/GameController.h"
#include "tests/meta/MissionFixture.h"

namespace {

using zk::MissionType;

// Opens a rank race and checks that its mission board exists, so the tests can use Board(),
// Session() and Director() at once. The session holds the stars and completed ids, the board the
// missions and their state.
class Missions : public meta_test::MissionRace {
protected:
    void SetUp() override {
        MissionRace::SetUp();
        OpenRace();
        ASSERT_NE(zk::MissionBoard::Instance(), nullptr);
    }
    // Stars and ids are cleared together because they must agree in number. The board's own
    // completion flags are left alone.
    void ClearOutcome() {
        Session().StarCount = 0;
        Session().completeMissionIds.clear();
    }
};

TEST_F(Missions, TheRankingMissionSetsTheRankThatWinsAndALevelWithoutOneNeedsFirstPlace) {
    Board().InitRankTarget(1);  // Ranking 3, Item 2, Coin 55
    EXPECT_EQ(Board().minRank, 3);
    EXPECT_EQ(Director().minRank, 3);
    // Runs after level 1 on purpose: the 3 it left behind must be replaced by 1 on the board and
    // on the director.
    Board().InitRankTarget(4);  // Coin, Item and Crash: no ranking mission
    EXPECT_EQ(Board().minRank, 1);
    EXPECT_EQ(Director().minRank, 1);
}

TEST_F(Missions, TheSceneStartsWithTheSelectedLevelsMissions) {
    ASSERT_EQ(Board().missionList.size(), 3u);
    // Ids and targets in the order of the level's row: finish third or better, use 2 items,
    // collect 55 coins.
    const int ids[] = {2, 5, 3};
    const float targets[] = {3, 2, 55};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& m = Board().missionList[i];
        EXPECT_EQ(m.id, ids[i]) << i;
        EXPECT_EQ(m.maxNum, targets[i]) << i;
        // The ranking row follows the rank the HUD reads; the counts start at nothing.
        const float start = m.type == zk::MissionType::Ranking ? static_cast<float>(zk::GameData::Instance()->rank()) : 0.0f;
        EXPECT_EQ(m.curNum, start) << i;
        EXPECT_FALSE(m.isComplete) << i;
    }
    EXPECT_EQ(Board().missionList[0].type, MissionType::Ranking);
    EXPECT_EQ(Board().missionList[2].icon, "mission_coin");
    // The result points at the entry inside missionList, not at a copy. A type the level does not
    // have gives null.
    EXPECT_EQ(Board().GetMissionByType(MissionType::Item), &Board().missionList[1]);
    EXPECT_EQ(Board().GetMissionByType(MissionType::SpeedUp), nullptr);
}

TEST_F(Missions, EveryMissionTypeIsMetOrMissed) {
    struct Case {
        int level;
        MissionType type;
        int missionId;
        // Puts the race into the state under test, through the session's setters or the director's
        // fields, before the finish is judged.
        std::function<void(zk::GameData&, zk::CarManager&)> race;
        bool met;
    };
    // These helpers return a function that keeps its number by value, so a row of the table can be
    // built now and run later.
    auto coins = [](int n) { return [n](zk::GameData& s, zk::CarManager&) { s.SetcurCoin(n); }; };
    auto crashes = [](int n) { return [n](zk::GameData& s, zk::CarManager&) { s.SetcrashCount(n); }; };
    auto finish = [](int rank) { return [rank](zk::GameData&, zk::CarManager& d) { d.finalRank = rank; }; };
    // Sets the limit along with the time used, so the outcome does not depend on the clock of the
    // race that is open.
    auto used = [](float seconds) {
        return [seconds](zk::GameData&, zk::CarManager& d) {
            d.totalUseTime = 85.0f;
            d.playerUseTime = seconds;
        };
    };
    auto items = [](int n) { return [n](zk::GameData& s, zk::CarManager&) { s.SetitemUseCount(n); }; };
    auto hits = [](int n) { return [n](zk::GameData& s, zk::CarManager&) { s.SetbeHitCount(n); }; };
    auto boosts = [](int n) { return [n](zk::GameData& s, zk::CarManager&) { s.SetspeeedUpCount(n); }; };
    auto rammed = [](int n) { return [n](zk::GameData& s, zk::CarManager&) { s.SetcrashCarCount(n); }; };
    // The rows sit at or close to the limits. Coins, items, boosts and rammed cars need at least
    // their target: 50 coins pass, 49 do not. Crashes, hits taken, rank and time must not go above
    // theirs: 2 crashes pass and 3 fail, 85.0 s passes and 85.1 s fails.
    const std::vector<Case> cases = {
        {91, MissionType::Coin, 3, coins(50), true},         {91, MissionType::Coin, 3, coins(49), false},
        {91, MissionType::Crash, 4, crashes(0), true},       {91, MissionType::Crash, 4, crashes(2), true},
        {91, MissionType::Crash, 4, crashes(3), false},      {91, MissionType::Ranking, 2, finish(1), true},
        {91, MissionType::Ranking, 2, finish(2), true},      {91, MissionType::Ranking, 2, finish(3), false},
        {92, MissionType::LimitTime, 1, used(84.9f), true},  {92, MissionType::LimitTime, 1, used(85.0f), true},
        {92, MissionType::LimitTime, 1, used(85.1f), false}, {92, MissionType::Item, 5, items(2), true},
        {92, MissionType::Item, 5, items(1), false},         {92, MissionType::BeHitByItem, 6, hits(2), true},
        {92, MissionType::BeHitByItem, 6, hits(3), false},   {93, MissionType::SpeedUp, 7, boosts(3), true},
        {93, MissionType::SpeedUp, 7, boosts(1), false},     {93, MissionType::CrashCar, 8, rammed(2), true},
        {93, MissionType::CrashCar, 8, rammed(1), false},    {93, MissionType::Ranking, 9, finish(1), true},
        {93, MissionType::Ranking, 9, finish(2), false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // The missions are loaded afresh for each case, then the race state is set, then the
        // finish is judged. In another order the counts would belong to the previous level.
        StartMissions(c.level);
        c.race(Session(), Director());
        Board().CheckMission();
        const zk::MissionBoard::MissionStruct* mission = Board().GetMissionByType(c.type);
        ASSERT_NE(mission, nullptr) << "case " << i;
        EXPECT_EQ(mission->isComplete, c.met) << "case " << i;
        EXPECT_EQ(Counted(c.missionId), c.met) << "case " << i;
        // Other missions of the level may be met as well, for instance crashes at 0, so stars are
        // compared with the ids rather than with a fixed number.
        EXPECT_EQ(Session().StarCount, static_cast<int>(Session().completeMissionIds.size())) << "case " << i;
        ASSERT_EQ(Board().missionsMet().size(), 3u) << "case " << i;
    }
}

TEST_F(Missions, TheCoinMissionCompletesAtTheFiftiethCoinAndStaysComplete) {
    StartMissions(91);
    Session().SetcurCoin(49);
    EXPECT_FALSE(Board().GetMissionByType(MissionType::Coin)->isComplete);
    EXPECT_TRUE(Session().completeMissionIds.empty());
    // The setter alone completes the mission, with no call to CheckMission: a coin count is judged
    // as it changes.
    Session().SetcurCoin(50);
    EXPECT_TRUE(Board().GetMissionByType(MissionType::Coin)->isComplete);
    EXPECT_EQ(Session().completeMissionIds, (std::vector<int>{3}));
    EXPECT_EQ(Session().StarCount, 1);
    // Coins lost later, more coins again, and the finish: still one star for it.
    Session().SetcurCoin(20);
    // Crosses 50 a second time, which must not add the id or the star again.
    Session().SetcurCoin(80);
    Director().finalRank = 5;  // the ranking mission is missed
    Session().SetcrashCount(3);  // and the crash mission too
    Board().CheckMission();
    EXPECT_TRUE(Board().GetMissionByType(MissionType::Coin)->isComplete);
    EXPECT_EQ(Session().completeMissionIds, (std::vector<int>{3}));
    EXPECT_EQ(Session().StarCount, 1);
    // In the order of the level's row: coin met, crash and ranking missed. One miss is enough to
    // set isFailMission.
    EXPECT_EQ(Board().missionsMet(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(Board().isFailMission);
}

TEST_F(Missions, CountsThatMayStillRiseAreOnlyDecidedAtTheFinish) {
    StartMissions(91);
    // One crash is within the limit of 2 and first place would win, yet both stay open. Their
    // current numbers follow the race all the same.
    Session().SetcrashCount(1);
    Session().Setrank(1);
    EXPECT_FALSE(Board().GetMissionByType(MissionType::Crash)->isComplete) << "a crash may still come";
    EXPECT_FALSE(Board().GetMissionByType(MissionType::Ranking)->isComplete) << "the place may still be lost";
    EXPECT_EQ(Board().GetMissionByType(MissionType::Crash)->curNum, 1.0f);
    EXPECT_EQ(Board().GetMissionByType(MissionType::Ranking)->curNum, 1.0f);
    // Growing counts are never judged at the finish: a coin count set with no event would not count.
    StartMissions(92);
    // One use is below the two that level 92 asks for, so the finish leaves the mission
    // incomplete.
    Session().SetitemUseCount(1);
    Board().CheckMission();
    EXPECT_FALSE(Board().GetMissionByType(MissionType::Item)->isComplete);
}

TEST_F(Missions, TheFinishCountsEachMissionMetInTheOrderMet) {
    // Level 1: finish third or better, use 2 power-ups, collect 55 coins.
    struct Case { int rank, items, coins; std::vector<bool> met; std::vector<int> ids; };
    // met follows the level's row: ranking, items, coins. ids follow the moment of completion:
    // items (5) and coins (3) at their setters, ranking (2) last at the finish. Rank 4 with 5
    // items and 80 coins gives met false, true, true and ids 5, 3.
    for (const Case& c : {Case{1, 2, 55, {true, true, true}, {5, 3, 2}}, Case{3, 1, 54, {true, false, false}, {2}},
                          Case{4, 5, 80, {false, true, true}, {5, 3}}, Case{5, 0, 0, {false, false, false}, {}}}) {
        StartMissions(1);
        // Setting the rank completes nothing yet, which is why its id comes last although it is
        // set first.
        Director().finalRank = c.rank;
        Session().SetitemUseCount(c.items);
        Session().SetcurCoin(c.coins);
        Board().CheckMission();
        EXPECT_EQ(Board().missionsMet(), c.met) << "rank " << c.rank;
        EXPECT_EQ(Session().completeMissionIds, c.ids) << "rank " << c.rank;
        EXPECT_EQ(Session().StarCount, static_cast<int>(c.ids.size())) << "rank " << c.rank;
    }
}

TEST_F(Missions, ASecondFinishAddsNoStars) {
    StartMissions(1);
    Director().finalRank = 1;
    Session().SetcurCoin(60);
    // The first call adds the ranking id 2 after coin id 3, which the 60 coins earned at once. The
    // second must find both already counted.
    Board().CheckMission();
    Board().CheckMission();
    EXPECT_EQ(Session().completeMissionIds, (std::vector<int>{3, 2}));
    EXPECT_EQ(Session().StarCount, 2);
}

TEST_F(Missions, CrashAndTimeMissionsAreDecidedAtTheFinish) {
    // Level 6: finish within 85 s, collect 55 coins, use 2 power-ups; level 4 crashes fewer than 6.
    for (auto [crashes, met] : {std::pair{5, true}, std::pair{6, false}}) {
        StartMissions(4);
        Session().SetcrashCount(crashes);
        Board().CheckMission();
        // Checked before indexing, since a shorter list would be read past its end.
        ASSERT_EQ(Board().missionsMet().size(), 3u);
        // The crash mission is third in level 4's row.
        EXPECT_EQ(Board().missionsMet()[2], met) << crashes;
    }
    for (auto [used, met] : {std::pair{84.9f, true}, std::pair{85.0f, true}, std::pair{85.1f, false}}) {
        StartMissions(6);
        Director().totalUseTime = 85.0f;
        Director().playerUseTime = used;
        Board().CheckMission();
        ASSERT_EQ(Board().missionsMet().size(), 3u);
        // The time mission is first in level 6's row.
        EXPECT_EQ(Board().missionsMet()[0], met) << used;
    }
}

TEST_F(Missions, ARaceWithoutAClockTimesTheLimitByTheLevelsOwnTime) {
    // The race under way is a rank race, whose director keeps no clock: level 6's own 85 s hold.
    StartMissions(6);
    // A total of 0 stands for no clock, so the level's 85 s are used: 85 - 84 leaves 1 s.
    Director().totalUseTime = 0.0f;
    Director().playerUseTime = 84.0f;
    Board().CheckMission();
    EXPECT_EQ(Board().GetMissionByType(MissionType::LimitTime)->curNum, 1.0f);
}

TEST_F(Missions, TheTimeLeftCountsOnlyWhileTheRaceRuns) {
    StartMissions(92);
    Director().totalUseTime = 85.0f;
    Director().playerUseTime = 10.0f;
    Session().SetIsPause(true);
    RunFrames(3);
    // A reference into the board's list, so the checks below see each refresh without asking
    // again.
    const zk::MissionBoard::MissionStruct& time = *Board().GetMissionByType(MissionType::LimitTime);
    EXPECT_TRUE(Board().isUpdateLimitTimeCheck);
    // 75 is what 85 - 10 would give if the paused frames had refreshed it.
    EXPECT_NE(time.curNum, 75.0f) << "refreshed while paused";
    Session().SetIsPause(false);
    RunFrames(1);
    // The used time is read back from the director instead of assuming 10, because the frame just
    // run may have moved it on.
    EXPECT_NEAR(time.curNum, 85.0f - Director().playerUseTime, 1e-4f);
    EXPECT_FALSE(time.isComplete) << "time left is judged at the finish";
}

TEST_F(Missions, TheRankMissionReadsTheFinishingOrderThatDecidedTheWin) {
    Board().InitRankTarget(1);
    // The race has to be started before the cars and the player's car are used.
    RunToStart();
    auto& cars = Director().carMoveList;
    ASSERT_GE(cars.size(), 2u);
    zk::CarMove* player = Director().playerCarMove.Get();
    // The player crossed the line first; a car crossing just after is already further on.
    Director().rankFinalList = {Director().playerCarMove};
    // By distance alone the player would be last, with 1000 against 1000.5 for the others. The
    // finishing list puts the player first, so the two rules give different answers.
    for (auto& car : cars) car->moveLen = car.Get() == player ? 1000.0f : 1000.5f;
    Director().SetFinalRank();
    EXPECT_EQ(Director().finalRank, 1);
    // Drops what the race has earned so far, so the check below starts from nothing.
    ClearOutcome();
    Board().CheckMission();
    EXPECT_TRUE(Board().missionsMet()[0]);
    // Before the finish the place is by distance.
    Director().rankFinalList.clear();
    Director().SetFinalRank();
    EXPECT_EQ(Director().finalRank, static_cast<int>(cars.size()));
}

TEST_F(Missions, EndlessCountsNoMissions) {
    Board().InitRankTarget(1);
    // The mode changes after level 1 was set up, so it is CheckMission itself that has to refuse
    // to count, even with a rank that would win.
    zk::PlayerData::Instance().SetGameMode("WuJin");
    ClearOutcome();
    Director().finalRank = 1;
    Board().CheckMission();
    EXPECT_TRUE(Board().missionsMet().empty());
    EXPECT_EQ(Session().StarCount, 0);
}

TEST_F(Missions, ThePlayersFinishRunsTheCount) {
    Board().InitRankTarget(1);
    RunToStart();
    ClearOutcome();
    // Set after the clearing, so the star for passing 55 coins is kept for the check at the end.
    Session().SetcurCoin(60);
    // Nothing here calls CheckMission; finishing the race has to lead to it.
    Controller().FinishGame(true);
    EXPECT_EQ(Board().missionsMet().size(), 3u);
    EXPECT_TRUE(Board().missionsMet()[2]);
    // At least one, for the coins. Whether the ranking mission is met as well depends on how the
    // race stands.
    EXPECT_GE(Session().StarCount, 1);
}

TEST_F(Missions, ALevelWhoseListsDisagreeKeepsThePairsItHasWithOneLine) {
    // Capture begins before the first load, so a line logged for the well-formed row would be
    // seen.
    engine::LogCapture log;
    StartMissions(1);  // a well-formed row says nothing
    EXPECT_EQ(log.Count("MissionBoard"), 0);
    StartMissions(94);
    // Row 94 is reported once and still gives the two missions for which it has complete pairs.
    // Both can be met like those of a normal level.
    EXPECT_EQ(log.Count("row 94"), 1);
    ASSERT_EQ(Board().missionList.size(), 2u);
    Session().SetcurCoin(50);
    Board().CheckMission();
    EXPECT_EQ(Board().missionsMet(), (std::vector<bool>{true, true}));
    StartMissions(999);  // no such row: no missions, nothing counted
    EXPECT_TRUE(Board().missionList.empty());
    Board().CheckMission();
    EXPECT_TRUE(Board().missionsMet().empty());
}

TEST_F(Missions, TheCountTextIsTheTimeLeftOrTheCountAndTheTarget) {
    struct Case { MissionType type; float cur, max; const char* text; };
    // Time reads as seconds and hundredths, cut off rather than rounded: 59.999 gives 59:99, not
    // 60:00. 12.05 has no exact float and the subtraction may land on a neighbouring value, yet
    // both must read 12:05. Time below zero shows as 0:00. Counts lose their fraction too, so 7.9
    // of 2 is 7I2.
    for (const Case& c : {Case{MissionType::LimitTime, 12.05f, 85, "12:05"}, Case{MissionType::LimitTime, 85.0f - 72.95f, 85, "12:05"},
                          Case{MissionType::LimitTime, 9.5f, 85, "9:50"}, Case{MissionType::LimitTime, 0.0f, 85, "0:00"},
                          Case{MissionType::LimitTime, 59.999f, 85, "59:99"}, Case{MissionType::LimitTime, -1.5f, 85, "0:00"},
                          Case{MissionType::Coin, 0, 50, "0I50"}, Case{MissionType::Crash, 2, 3, "2I3"},
                          Case{MissionType::Ranking, 1, 2, "1I2"}, Case{MissionType::SpeedUp, 7.9f, 2, "7I2"}}) {
        EXPECT_EQ(zk::MissionBoard::CountText(c.type, c.cur, c.max), c.text) << c.cur;
    }
    EXPECT_EQ(zk::MissionBoard::NumberFontText("12I50"), "12/50");
    EXPECT_EQ(zk::MissionBoard::NumberFontText("12:05"), "12:05");
}

// Chooses endless mode before the race opens, so the board starts without missions instead of
// having them switched off later. The race HUD is shown as well, so that a missing mission panel
// says something.
class EndlessMissions : public meta_test::MissionRace {
protected:
    void SetUp() override {
        MissionRace::SetUp();
        selection = zk::RaceSelection{101, 1, true};
        zk::PlayerData::Instance().SetGameMode("WuJin");
        OpenRace();
        UI().ShowModule(zk::UISceneModuleType::GamePlayerUI);
        RunFrames(3);
    }
};

TEST_F(EndlessMissions, NothingIsTrackedShownOrAwarded) {
    ASSERT_NE(zk::MissionBoard::Instance(), nullptr);
    EXPECT_TRUE(Board().missionList.empty());
    EXPECT_FALSE(Board().isUpdateLimitTimeCheck);
    EXPECT_EQ(Hud().FindChild("MissionPanel"), nullptr);
    // Far more coins and items than the level missions above ask for, so a mission tracked by
    // mistake would show up as a star or an id.
    Session().SetcurCoin(500);
    Session().SetitemUseCount(20);
    Board().CheckMission();
    EXPECT_TRUE(Board().missionsMet().empty());
    EXPECT_EQ(Session().StarCount, 0);
    EXPECT_TRUE(Session().completeMissionIds.empty());
}

}  // namespace
