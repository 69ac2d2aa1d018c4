/*
 * Runs the race director on a real race scene and checks how it lines up cars, ranks them, ends
 * each mode, balances opponents and answers queries about who is near. A test calls Start, writes
 * moveLen on the stopped cars to place them, steps the runtime and reads the outcome from the
 * director, the session or the recorded reports. The player is at index 0 of the car list and the
 * opponents follow. Finish distances are taken from the director's totalPathLen, so the tests do
 * not depend on the length of the track.
 */
#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "items/PropControl.h"
#include "player/GameData.h"
#include "race/AnimatorManager.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameController.h"
#include "race/MechaAnimatorManager.h"
#include "race/RaceScene.h"
#include "boot/Scenes.h"
#include "player/RaceSelection.h"
#include "race/RoadPathManager.h"
#include "race_screens/GamePlayerUIControllor.h"
#include "tests/race/RaceEventRecorder.h"
#include "tests/support/TempDir.h"
#include "tests/support/game/CleanWorld.h"
#include "tables/WuJingScenepathData.h"

namespace {

using zk::CarManager;
using zk::CarMove;
using zk::GameLevelModel;

// A race scene on level 1's track whose director takes its mode and cars from the test; the cars
// stand still so that the test places them by distance.
class Director : public ::testing::Test {
protected:
    // The selection holds car id, level and the endless flag, and is in place before the scene is
    // built. The addManagerParts hook supplies the components that Service later looks up on the
    // manager. Session initialisation by the controller is switched off before StartGo, so the
    // test keeps control of the session.
    Director() {
        zk::RaceSelection::SetSource([] { return zk::RaceSelection{101, 1, false}; });
        zk::RaceSceneOptions options;
        options.addManagerParts = zk::AddRaceManagerParts;
        scene = zk::BuildRaceScene(options);
        director = scene.director.Get();
        session = zk::GameData::Instance();
        scene.controller->initSessionOnStart = false;
        scene.controller->StartGo();
    }
    // The source is static state; without clearing it, this test's selection would carry over into
    // the next one.
    ~Director() override { zk::RaceSelection::SetSource({}); }

    // isTest makes SetUp take mode, cars and level from the fields written here, so they must be
    // set before it runs. Cars exist only after SetUp, which is why they are stopped last. A
    // failed assertion leaves only this helper, not the test that called it.
    void Start(GameLevelModel mode, int player, std::vector<int> opponents) {
        director->isTest = true;
        director->gameLevelModel = mode;
        director->playerCarID = player;
        director->opponnetCarIDList = std::move(opponents);
        director->curLevel = 1;
        ASSERT_TRUE(director->SetUp()) << director->lastError();
        for (auto& car : director->carMoveList) car->isRunning = false;
    }
    CarMove& CarAt(std::size_t i) { return *director->carMoveList.at(i); }
    CarMove& Player() { return CarAt(0); }
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) runtime.Step(engine::Runtime::kFixedDelta);
    }
    zk::GameController& Controller() { return *scene.controller; }
    const zk::test::GameReportRecorder& Report() { return world.Report(); }
    template <typename T>
    T& Service() {
        return *scene.manager->GetComponent<T>();
    }

    // Members are built in this order and destroyed in reverse, so world exists before the runtime
    // and outlives it, and the recorder is already there when the constructor body builds the
    // scene.
    zk::test::CleanWorld world;
    engine::Runtime runtime;
    race_test::RaceEventRecorder events;
    zk::RaceScene scene;
    CarManager* director = nullptr;
    zk::GameData* session = nullptr;
};

TEST_F(Director, RankRaceThirdWinsWithMissionRankThree) {
    Start(GameLevelModel::Rank, 101, {201, 301, 401, 501});
    director->minRank = 3;
    // Two opponents cross first. They enter the final ranking, but nothing is reported until the
    // player finishes.
    for (std::size_t i = 1; i <= 2; ++i) CarAt(i).moveLen = director->totalPathLen + 1.0f;
    Step();
    EXPECT_TRUE(Report().finishes.empty());
    EXPECT_EQ(director->rankFinalList.size(), 2u);
    // Exactly the path length counts as finished. The player is third, which meets a mission rank
    // of 3.
    Player().moveLen = director->totalPathLen;
    Step();
    ASSERT_EQ(Report().finishes.size(), 1u);
    EXPECT_TRUE(Report().LastIsWin());
    EXPECT_EQ(director->finalRank, 3);
    EXPECT_FALSE(director->isFinish);  // two cars still racing
}

TEST_F(Director, RankRaceFourthLosesWithMissionRankThree) {
    Start(GameLevelModel::Rank, 101, {201, 301, 401, 501});
    director->minRank = 3;
    // Three finishers ahead make the player fourth, one place too low for a mission rank of 3.
    for (std::size_t i = 1; i <= 3; ++i) CarAt(i).moveLen = director->totalPathLen + static_cast<float>(i);
    Step();
    Player().moveLen = director->totalPathLen;
    Step();
    ASSERT_EQ(Report().finishes.size(), 1u);
    EXPECT_FALSE(Report().LastIsWin());
    EXPECT_EQ(session->rank(), 4);
}

// A level whose missions are missing sets no winning rank; first place still wins.
TEST_F(Director, RankRaceFirstPlaceWinsWithoutAMissionRank) {
    Start(GameLevelModel::Rank, 101, {201, 301});
    director->minRank = 0;
    Player().moveLen = director->totalPathLen;
    Step();
    ASSERT_EQ(Report().finishes.size(), 1u);
    EXPECT_TRUE(Report().LastIsWin());
}

TEST_F(Director, SameStepFinishersKeepListOrderSoThePlayerWinsTies) {
    Start(GameLevelModel::Rank, 101, {201, 301, 401});
    director->minRank = 1;
    for (auto& car : director->carMoveList) car->moveLen = director->totalPathLen;
    Step();
    ASSERT_EQ(director->rankFinalList.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(director->rankFinalList[i], director->carMoveList[i]) << i;
    EXPECT_TRUE(Report().LastIsWin());
    // With the last car home the race itself is over, unlike a player's finish while others still
    // drive.
    EXPECT_TRUE(director->isFinish);
}

// A hero whose model template is missing still races as a bare node of that name, with one line
// naming the template; the others keep their models.
TEST_F(Director, AMissingHeroModelIsNamedOnceAndTheRaceStillRuns) {
    zk::test::TempDir assets;
    // Works on a copy, so that removing one template leaves the source assets as they are.
    std::filesystem::copy(ZK_SOURCE_ASSETS, assets.Path(), std::filesystem::copy_options::recursive);
    std::filesystem::remove(assets.Path() / "Characters" / "Hero_Tide.json");
    engine::Resources::SetRoot(assets.Path());
    // Templates loaded by an earlier test would hide the missing file; the second clearing below
    // keeps this folder's versions from reaching later tests.
    engine::Templates::ClearCache();
    engine::LogCapture log;
    Start(GameLevelModel::Rank, 101, {201, 301});
    // Put back before the first assertion in this body that could leave the test early.
    engine::Resources::SetRoot(ZK_SOURCE_ASSETS);
    engine::Templates::ClearCache();
    EXPECT_EQ(log.Count("Characters/Hero_Tide"), 1);
    ASSERT_EQ(director->carMoveList.size(), 3u);
    const CarMove& tide = CarAt(1);
    ASSERT_TRUE(tide.propCon->carTrans);
    EXPECT_EQ(tide.propCon->carTrans->name(), "Hero_Tide");
    EXPECT_FALSE(tide.animManager);  // a bare node has no animator to drive
    EXPECT_TRUE(tide.mechaAnimManager);
    EXPECT_TRUE(Player().animManager);
    EXPECT_TRUE(CarAt(2).animManager);
    // Start stopped the cars; they are released to show that the car without its model still
    // covers ground.
    for (auto& car : director->carMoveList) car->isRunning = true;
    Step(50);
    EXPECT_GT(tide.moveLen, 0.0f);
}

TEST_F(Director, DuelRacesTheFirstOtherTypeInSlotTwo) {
    // The hundreds of an id give the type. 105 shares type 1 with the player's 101 and is skipped,
    // 301 is the first of another type, and 401 is left out because a duel has one opponent.
    Start(GameLevelModel::DualMeet, 101, {105, 301, 401});
    ASSERT_EQ(director->carMoveList.size(), 2u);
    EXPECT_EQ(CarAt(1).carId, 301);
    EXPECT_FLOAT_EQ(CarAt(1).xOffset, 9.0f);
    EXPECT_EQ(CarAt(1).gameObject(), scene.opponentSlots[2].Get());
    for (int slot : {0, 1, 3}) EXPECT_FALSE(scene.opponentSlots[static_cast<std::size_t>(slot)]->activeSelf()) << slot;
    // Second place in a duel is a loss whatever the mission rank.
    director->minRank = 3;
    CarAt(1).moveLen = director->totalPathLen;
    Step();
    Player().moveLen = director->totalPathLen;
    Step();
    ASSERT_EQ(Report().finishes.size(), 1u);
    EXPECT_FALSE(Report().LastIsWin());
}

TEST_F(Director, EndlessOpponentsAreTheOtherTypesAtThePlayersLevel) {
    zk::RaceSelection::SetSource([] { return zk::RaceSelection{303, 1, true}; });
    // SetUp is called directly, without Start, so isTest stays unset and mode and cars come from
    // the selection source installed just above.
    ASSERT_TRUE(director->SetUp()) << director->lastError();
    EXPECT_EQ(director->gameLevelModel, GameLevelModel::WuJing);
    ASSERT_EQ(director->carMoveList.size(), 5u);
    // Ids are type times 100 plus level. Player 303 is type 3 at level 3, so the opponents are the
    // other four types ending in 03, filling the slots from the first.
    const int ids[] = {103, 203, 403, 503};
    for (std::size_t slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(CarAt(slot + 1).carId, ids[slot]) << slot;
        EXPECT_FLOAT_EQ(CarAt(slot + 1).xOffset, CarManager::kSlotOffsets[slot]) << slot;
        EXPECT_EQ(CarAt(slot + 1).gameObject(), scene.opponentSlots[slot].Get()) << slot;
    }
}

TEST_F(Director, MoreOpponentsThanSlotsStopAtTheLastSlot) {
    engine::LogCapture log;
    // Six opponents are asked for and there are four slots: 202 and 302 are dropped with a log
    // line, and the setup still succeeds.
    Start(GameLevelModel::Rank, 101, {201, 301, 401, 501, 202, 302});
    EXPECT_EQ(director->carMoveList.size(), 5u);
    EXPECT_EQ(CarAt(4).carId, 501);
    EXPECT_TRUE(log.Contains("more opponents than start slots"));
}

TEST_F(Director, EndlessAllowanceShrinksPerLapToItsFloor) {
    Start(GameLevelModel::WuJing, 101, {201});
    zk::WuJingScenepathData& paths = zk::WuJingScenepathData::Instance();
    const int id = scene.road->wujinPathId;
    const float init = paths.GetInitTime(id), reduce = paths.GetReduceTime(id), floor = paths.GetMinTime(id);
    ASSERT_GT(reduce, 0.0f);
    EXPECT_FLOAT_EQ(director->totalUseTime, init);
    // The cast rounds down, so adding 3 guarantees several laps at the floor. With init 60, floor
    // 40 and reduce 6, for example, 20 / 6 gives 3, so 6 laps are run and laps 4 to 6 stay at 40.
    const int laps = static_cast<int>((init - floor) / reduce) + 3;
    for (int lap = 1; lap <= laps; ++lap) {
        // Some time is spent before each crossing, so that a lap which failed to renew the
        // allowance in full would show.
        Step(10);
        Player().moveLen = director->totalPathLen;
        Step();
        // What is compared is the time left after the crossing: limit minus clock must equal the
        // new allowance, so unspent seconds are not carried over.
        EXPECT_NEAR(director->totalUseTime - director->playerUseTime, std::max(init - reduce * lap, floor), 1e-3f)
            << "after lap " << lap;
    }
    EXPECT_FALSE(director->isFinish);
}

class OutOfTime : public Director, public ::testing::WithParamInterface<GameLevelModel> {};

// Running out of time ends the race, reports one death and pauses the session; that pause is what
// makes the second Dead call a no-op.
TEST_P(OutOfTime, IsDeadFreezesAndARevivePaysTwentySeconds) {
    Start(GetParam(), 101, {201});
    director->totalUseTime = 0.1f;
    Step(6);
    EXPECT_TRUE(director->isFinish);
    EXPECT_EQ(Report().raceDeaths, 1);
    EXPECT_TRUE(session->IsPause());
    Controller().Dead();  // a second call while frozen does nothing
    EXPECT_EQ(Report().raceDeaths, 1);
    Controller().Reborn();
    EXPECT_FALSE(director->isFinish);
    // The revive extends the old limit instead of starting a new one: 0.1 + 20 = 20.1.
    EXPECT_NEAR(director->totalUseTime, 20.1f, 1e-4f);
    EXPECT_TRUE(director->propConList[0]->isSpeedUp) << "a revive starts with a speed-up";
    EXPECT_FALSE(session->IsPause());
}

INSTANTIATE_TEST_SUITE_P(TimedModes, OutOfTime, ::testing::Values(GameLevelModel::WuJing, GameLevelModel::LimitTime));

TEST_F(Director, LimitTimeFinishInTimeWins) {
    Start(GameLevelModel::LimitTime, 101, {201});
    Player().moveLen = director->totalPathLen;
    Step();
    // The player's finish alone ends this mode, although the opponent is still on the road; a rank
    // race would go on.
    EXPECT_TRUE(director->isFinish);
    ASSERT_EQ(Report().finishes.size(), 1u);
    EXPECT_TRUE(Report().LastIsWin());
}

class Weedout : public Director {
protected:
    // Five cars, eliminations one second apart; distances in list order.
    void StartWith(std::vector<float> lens) {
        Start(GameLevelModel::Weedout, 101, {201, 301, 401, 501});
        // Written after Start so that they replace the values setup left. weedoutTime is the
        // interval and totalUseTime the moment of the next elimination.
        director->weedoutTime = 1.0f;
        director->totalUseTime = 0.5f;  // eliminations at 0.5 s, 1.5 s, 2.5 s ...
        for (std::size_t i = 0; i < lens.size(); ++i) CarAt(i).moveLen = lens[i];
    }
};

TEST_F(Weedout, PlayerLastWithThreeLeftWins) {
    // The cars at 10 and 20 go out in the first two rounds. At the third the player, at 30, is
    // last of three, and being eliminated there still counts as a win.
    StartWith({30.0f, 10.0f, 20.0f, 40.0f, 50.0f});
    Step(30);
    EXPECT_FALSE(CarAt(1).gameObject()->activeSelf());
    ASSERT_FALSE(events.weededOut.empty());
    EXPECT_EQ(events.weededOut.back(), CarAt(1).carId);
    Step(50);
    EXPECT_FALSE(CarAt(2).gameObject()->activeSelf());
    EXPECT_TRUE(Report().finishes.empty());
    Step(50);
    ASSERT_EQ(Report().finishes.size(), 1u);
    EXPECT_TRUE(Report().LastIsWin());
    EXPECT_TRUE(director->isFinish);
    EXPECT_FLOAT_EQ(director->weedoutCircleCount, 4.0f);
}

TEST_F(Weedout, PlayerLastAmongFiveLoses) {
    // The player is last at the first elimination, with five cars still in, and that is a loss.
    StartWith({5.0f, 10.0f, 20.0f, 40.0f, 50.0f});
    Step(30);
    ASSERT_EQ(Report().finishes.size(), 1u);
    EXPECT_FALSE(Report().LastIsWin());
}

TEST_F(Weedout, LastSurvivorWins) {
    StartWith({100.0f, 10.0f, 20.0f, 40.0f, 50.0f});
    // Long enough for four eliminations, at 0.5, 1.5, 2.5 and 3.5 s, which leave the leading
    // player alone.
    Step(200);
    ASSERT_EQ(Report().finishes.size(), 1u);
    EXPECT_TRUE(Report().LastIsWin());
    EXPECT_EQ(director->weedoutCarList.size(), 1u);
}

TEST_F(Weedout, EliminatedCarsAreSkippedByTargetQueries) {
    // Car 1, one unit ahead, would answer both queries if it were not hidden. Cars 2 and 3 are
    // then both 10 away, and the one earlier in the list is expected.
    StartWith({30.0f, 31.0f, 20.0f, 40.0f, 50.0f});
    CarAt(1).gameObject()->SetActive(false);  // out of the race, yet still listed
    EXPECT_EQ(director->GetNearestCar(Player()), &CarAt(2));
    const auto ahead = director->GetPreCarList(Player(), 2);
    ASSERT_EQ(ahead.size(), 2u);
    EXPECT_EQ(ahead[0].Get(), &CarAt(3));
    EXPECT_EQ(ahead[1].Get(), &CarAt(4));
}

TEST_F(Director, RankingQueries) {
    Start(GameLevelModel::Rank, 101, {201, 301, 401, 501});
    const float lens[] = {50.0f, 80.0f, 10.0f, 60.0f, 49.0f};
    for (std::size_t i = 0; i < 5; ++i) CarAt(i).moveLen = lens[i];
    // 80 and 60 are ahead of the player's 50, so the rank is 3. The sorted list below runs the
    // other way, from the shortest distance to the longest.
    EXPECT_EQ(director->GetPlayerRank(), 3);
    const auto sorted = director->GetCarMoveSortList();
    ASSERT_EQ(sorted.size(), 5u);
    EXPECT_EQ(sorted.front().Get(), &CarAt(2));
    EXPECT_EQ(sorted.back().Get(), &CarAt(1));
    // Asking for five returns the two that exist, nearest first. The nearest-car query also looks
    // behind: car 4 is 1 away, car 3 is 10 away.
    const auto ahead = director->GetPreCarList(Player(), 5);
    ASSERT_EQ(ahead.size(), 2u);
    EXPECT_EQ(ahead[0].Get(), &CarAt(3));
    EXPECT_EQ(ahead[1].Get(), &CarAt(1));
    EXPECT_EQ(director->GetNearestCar(Player()), &CarAt(4));
    EXPECT_TRUE(director->GetPreCarList(CarAt(1), 3).empty());
}

TEST_F(Director, BalancingEvery40StepsWithAFloorOfZero) {
    Start(GameLevelModel::Rank, 101, {201, 301, 401});
    Player().moveLen = 1000.0f;
    Player().speed = 0.0f;  // stunned
    CarAt(1).moveLen = 1200.0f;
    CarAt(2).moveLen = 800.0f;
    CarAt(3).moveLen = 1050.0f;
    CarAt(3).maxSpeed = 99.0f;
    // Stops one step short of the balancing round to pin its period; the next single step triggers
    // it.
    Step(39);
    EXPECT_NE(CarAt(1).maxSpeed, 0.0f);
    Step(1);
    // Car 1 is 200 ahead of a standing player and is held at 0, car 2 is 200 behind and may do 70,
    // and car 3, only 50 ahead, drops from 99 to its own maximum.
    EXPECT_FLOAT_EQ(CarAt(1).maxSpeed, 0.0f);
    EXPECT_FLOAT_EQ(CarAt(2).maxSpeed, 70.0f);
    EXPECT_FLOAT_EQ(CarAt(3).maxSpeed, CarAt(3).origMaxSpeed);
    // A boosted car in range keeps its boost.
    CarAt(3).maxSpeed = 99.0f;
    CarAt(3).propCon->isSpeedUp = true;
    Player().speed = 30.0f;
    Step(40);
    EXPECT_FLOAT_EQ(CarAt(3).maxSpeed, 99.0f);
    // With the player at 30 the car far ahead may do 10, which is 20 less; at a standstill the
    // same car got 0, not a negative speed.
    EXPECT_FLOAT_EQ(CarAt(1).maxSpeed, 10.0f);
}

TEST_F(Director, ChasingWarningNamesTheNearestEarliestCar) {
    Start(GameLevelModel::Rank, 101, {201, 301, 401});
    auto& hud = Service<zk::GamePlayerUIControllor>();
    struct Case {
        float lens[3];
        bool shown;
        int carId;
    };
    // Gaps are 500 minus the length: 400 and 470 give 100 and 30, so the second car is named. The
    // cases share one director, so the fourth row also checks that the warning from the third goes
    // away.
    const Case cases[] = {
        {{450.0f, 450.0f, 600.0f}, true, 201},   // equal gaps: the earlier in the list
        {{460.0f, 450.0f, 600.0f}, true, 201},
        {{400.0f, 470.0f, 600.0f}, true, 301},
        {{497.0f, 300.0f, 600.0f}, false, 0},    // within 5: no warning
        {{350.0f, 300.0f, 600.0f}, false, 0},    // beyond 100
        {{600.0f, 700.0f, 800.0f}, false, 0},    // nobody behind
    };
    Player().moveLen = 500.0f;
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < 3; ++i) CarAt(i + 1).moveLen = c.lens[i];
        Step();
        EXPECT_EQ(hud.isOpponentTipsShown, c.shown) << c.lens[0] << " " << c.lens[1];
        if (c.shown) {
            EXPECT_EQ(hud.tipsCarId, c.carId) << c.lens[0] << " " << c.lens[1];
        }
    }
}

TEST_F(Director, UnknownLevelCannotBeSetUp) {
    zk::RaceSelection::SetSource([] { return zk::RaceSelection{101, 999, false}; });
    engine::LogCapture log;
    // Setup reports failure through its return value and an error naming the level, and the race
    // must not count as started.
    EXPECT_FALSE(director->SetUp());
    EXPECT_NE(director->lastError().find("999"), std::string::npos) << director->lastError();
    EXPECT_FALSE(director->isStart);
}

TEST_F(Director, PausedDirectorKeepsItsClock) {
    Start(GameLevelModel::LimitTime, 101, {201});
    session->SetIsPause(true);
    Step(30);
    // Paused before the first step, so the clock must be exactly zero.
    EXPECT_EQ(director->playerUseTime, 0.0f);
}

}  // namespace
