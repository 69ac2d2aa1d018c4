// The level's star missions in the real race scene: the ranking target the director decides a rank
// race by, and which missions the finish counts as met.
#include <gtest/gtest.h>

#include <vector>

#include "meta/MissionBoard.h"
#include "player/PlayerData.h"
#include "tests/race/GameSceneFixture.h"

namespace {

class Missions : public race_test::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        zk::PlayerData::Instance().SetGameMode("Level");
        OpenRace();
        ASSERT_NE(zk::MissionBoard::Instance(), nullptr);
    }
    zk::MissionBoard& Board() { return *zk::MissionBoard::Instance(); }
    void ClearOutcome() {
        Session().StarCount = 0;
        Session().completeMissionIds.clear();
    }
};

TEST_F(Missions, TheRankingMissionSetsTheRankThatWinsAndALevelWithoutOneNeedsFirstPlace) {
    Board().InitRankTarget(1);  // Ranking 3, Item 2, Coin 55
    EXPECT_EQ(Board().minRank, 3);
    EXPECT_EQ(Director().minRank, 3);
    Board().InitRankTarget(4);  // Coin, Item and Crash: no ranking mission
    EXPECT_EQ(Board().minRank, 1);
    EXPECT_EQ(Director().minRank, 1);
}

TEST_F(Missions, TheFinishCountsEachMissionMet) {
    // Level 1: finish third or better, use 2 power-ups, collect 55 coins.
    struct Case { int rank, items, coins; std::vector<bool> met; std::vector<int> ids; };
    for (const Case& c : {Case{1, 2, 55, {true, true, true}, {2, 5, 3}}, Case{3, 1, 54, {true, false, false}, {2}},
                          Case{4, 5, 80, {false, true, true}, {5, 3}}, Case{5, 0, 0, {false, false, false}, {}}}) {
        Board().InitRankTarget(1);
        ClearOutcome();
        Director().finalRank = c.rank;
        Session().SetitemUseCount(c.items);
        Session().SetcurCoin(c.coins);
        Board().CheckMission();
        EXPECT_EQ(Board().missionsMet(), c.met) << "rank " << c.rank;
        EXPECT_EQ(Session().completeMissionIds, c.ids) << "rank " << c.rank;
        EXPECT_EQ(Session().StarCount, static_cast<int>(c.ids.size())) << "rank " << c.rank;
    }
}

TEST_F(Missions, CrashAndTimeMissionsAreDecidedAtTheFinish) {
    // Level 6: finish within 85 s, collect 55 coins, use 2 power-ups; level 4 crashes fewer than 6.
    Board().InitRankTarget(4);
    for (auto [crashes, met] : {std::pair{5, true}, std::pair{6, false}}) {
        ClearOutcome();
        Session().SetcrashCount(crashes);
        Board().CheckMission();
        ASSERT_EQ(Board().missionsMet().size(), 3u);
        EXPECT_EQ(Board().missionsMet()[2], met) << crashes;
    }
    Board().InitRankTarget(6);
    Director().totalUseTime = 85.0f;
    for (auto [used, met] : {std::pair{84.9f, true}, std::pair{85.0f, true}, std::pair{85.1f, false}}) {
        ClearOutcome();
        Director().playerUseTime = used;
        Board().CheckMission();
        ASSERT_EQ(Board().missionsMet().size(), 3u);
        EXPECT_EQ(Board().missionsMet()[0], met) << used;
    }
}

TEST_F(Missions, TheRankMissionReadsTheFinishingOrderThatDecidedTheWin) {
    Board().InitRankTarget(1);
    RunToStart();
    auto& cars = Director().carMoveList;
    ASSERT_GE(cars.size(), 2u);
    zk::CarMove* player = Director().playerCarMove.Get();
    // The player crossed the line first; a car crossing just after is already further on.
    Director().rankFinalList = {Director().playerCarMove};
    for (auto& car : cars) car->moveLen = car.Get() == player ? 1000.0f : 1000.5f;
    Director().SetFinalRank();
    EXPECT_EQ(Director().finalRank, 1);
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
    Session().SetcurCoin(60);
    Controller().FinishGame(true);
    EXPECT_EQ(Board().missionsMet().size(), 3u);
    EXPECT_TRUE(Board().missionsMet()[2]);
    EXPECT_GE(Session().StarCount, 1);
}

}  // namespace
