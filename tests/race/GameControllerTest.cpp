/*
 * Drives a whole race through its controller: countdown, start, pause, death and revive, finish
 * and final score. Tests open the race scene, usually run the countdown to its end, call the
 * controller and step frames. They then compare car distances, clocks, open boxes and the recorded
 * reports with what they were before. One frame is one fixed step of 0.02 s, so the frame counts
 * here are really durations and would need changing along with that step.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "items/HintInGameControllor.h"
#include "race/CarParticleControl.h"
#include "race/PlayerCarControl.h"
#include "tests/race/GameSceneFixture.h"

namespace {

using race_test::GameSceneTest;
using zk::GameController;
using zk::UISceneModuleType;

TEST_F(GameSceneTest, NoCarMovesBeforeStartGoAndAResumeCannotStartTheRace) {
    OpenRace();
    const std::vector<float> placed = Distances();
    // Rules out an empty list, for which the equality checks below would hold without proving
    // anything and the index 0 would be invalid.
    ASSERT_GE(placed.size(), 2u);
    RunFrames(60);
    EXPECT_EQ(Distances(), placed);
    EXPECT_EQ(Controller().phase(), GameController::Phase::NotStarted);

    // Both calls normally lift a pause. Before StartGo they must leave the session paused, the
    // cars in place and the race clock at zero.
    Controller().ResumeGame();
    Controller().Reborn();
    RunFrames(30);
    EXPECT_TRUE(Session().IsPause());
    EXPECT_EQ(Distances(), placed);
    EXPECT_FLOAT_EQ(Director().playerUseTime, 0.0f);

    Controller().StartGo();
    // The repeated call must not report a second start; raceStarts is checked to be 1.
    Controller().StartGo();
    RunFrames(5);
    EXPECT_EQ(Report().raceStarts, 1);
    EXPECT_FALSE(Session().IsPause());
    EXPECT_GT(Distances()[0], placed[0]);
}

TEST_F(GameSceneTest, SweepOpensTheCountdownWhichStartsTheRaceOnceThreePointFourSecondsLater) {
    OpenRace();
    const double start = engine::Time::timeSinceStart();
    Controller().StartFromLoading();
    ASSERT_TRUE(RunUntil([this] { return UI().IsOpen(UISceneModuleType::GameSkill); }, 400));
    const double opened = engine::Time::timeSinceStart();
    // 0.2 s of waiting and 3.6 s of turning, within a frame, while the race stays paused.
    EXPECT_NEAR(opened - start, 3.8, 0.045);
    EXPECT_TRUE(Session().IsPause());
    EXPECT_EQ(Report().raceStarts, 0);

    ASSERT_TRUE(RunUntil([this] { return Controller().isStarted(); }, 400));
    // The tolerance is slightly more than one 0.02 s frame, since the start can be noticed only on
    // a frame boundary.
    EXPECT_NEAR(engine::Time::timeSinceStart() - opened, 3.4, 0.025);
    EXPECT_FALSE(Session().IsPause());
    // 200 frames are 4 s, longer than the 3.4 s countdown, so a countdown that fired again would
    // show up as a second start.
    RunFrames(200);
    EXPECT_EQ(Report().raceStarts, 1);
    EXPECT_FALSE(UI().IsOpen(UISceneModuleType::GameSkill));
}

TEST_F(GameSceneTest, PauseFreezesCarsRaceClockAndTimedEffectsForAnyNumberOfFrames) {
    OpenRace();
    RunToStart();
    RunFrames(20);
    zk::CarParticleControl* effects = zk::PlayerCarControl::Instance()->GetComponent<zk::CarParticleControl>();
    for (int frames : {1, 7, 50, 400}) {
        // The effect has 0.1 s to live, five frames, and is started right before the pause. Longer
        // pauses, up to 400 frames or 8 s, must not use that time up, while the 10 frames after
        // resuming are enough to end it.
        effects->PlayParticle(zk::CarParticleType::SpeedUp, true, 0.1f);
        Controller().PauseGame();
        // Read after PauseGame, so the values are those the pause has to preserve exactly.
        const std::vector<float> at = Distances();
        const float clock = Director().playerUseTime;
        const float running = Director().carMoveList[0]->runningTime;
        RunFrames(frames);
        EXPECT_EQ(Distances(), at) << frames;
        EXPECT_FLOAT_EQ(Director().playerUseTime, clock) << frames;
        EXPECT_FLOAT_EQ(Director().carMoveList[0]->runningTime, running) << frames;
        EXPECT_TRUE(effects->IsPlaying(zk::CarParticleType::SpeedUp)) << frames;
        Controller().ResumeGame();
        RunFrames(10);
        EXPECT_GT(Distances()[0], at[0]) << frames;
        EXPECT_GT(Director().playerUseTime, clock) << frames;
        EXPECT_FALSE(effects->IsPlaying(zk::CarParticleType::SpeedUp)) << frames;
    }
}

TEST_F(GameSceneTest, RunningOutOfTimeOffersTheReviveAfterSevenTenthsAndIgnoresASecondCall) {
    OpenRace();
    RunToStart();
    Controller().Dead();
    EXPECT_TRUE(Session().IsPause());
    RunFrames(34);  // 0.68 s
    EXPECT_FALSE(UI().IsOpen(UISceneModuleType::GameReborn));
    // Called 0.68 s into the 0.7 s wait. Three more frames reach 0.74 s, where the box must be
    // open; had this call restarted the wait, it would open only at about 1.38 s.
    Controller().Dead();
    RunFrames(3);
    EXPECT_TRUE(UI().IsOpen(UISceneModuleType::GameReborn));
    EXPECT_EQ(Report().raceDeaths, 1);

    // Read before Reborn, which raises the limit by 20.
    const float allowance = Director().totalUseTime;
    Controller().Reborn();
    EXPECT_FALSE(Session().IsPause());
    EXPECT_FLOAT_EQ(Director().totalUseTime, allowance + 20.0f);
}

TEST_F(GameSceneTest, FinishShowsTheBannerWhileTheRaceRunsThenTheRankTableOnce) {
    struct Case { bool win; int bannerFrames; };
    // A win shows the banner for 150 frames (3 s), a loss for 100 (2 s). The checks bracket that
    // end: 1 + 147 = 148 frames after a win it is still open, and four frames later, at 152, it is
    // gone.
    for (auto [win, bannerFrames] : {Case{true, 150}, Case{false, 100}}) {
        SCOPED_TRACE(win ? "win" : "loss");
        OpenRace();
        RunToStart();
        // The recorder keeps reports from the start of the test, so without clearing, the second
        // pass would also count the finish of the first.
        Report().Clear();
        Controller().FinishGame(win);
        Controller().FinishGame(win);
        EXPECT_EQ(Report().finishes.size(), 1u);
        EXPECT_EQ(Session().IsWin, win);
        RunFrames(1);
        EXPECT_TRUE(UI().IsOpen(UISceneModuleType::HintInGame));
        const float moved = Distances()[0];
        RunFrames(bannerFrames - 3);
        EXPECT_TRUE(UI().IsOpen(UISceneModuleType::HintInGame));
        EXPECT_GT(Distances()[0], moved);  // the race runs on behind the banner
        RunFrames(4);
        EXPECT_FALSE(UI().IsOpen(UISceneModuleType::HintInGame));
        EXPECT_TRUE(UI().IsOpen(UISceneModuleType::GameRank));
        EXPECT_EQ(UI().curBoxType, UISceneModuleType::GameRank);
        // A late back key on the gone banner must not run the hand-over a second time.
        UI().HideModule(UISceneModuleType::GameRank);
        // The rank table was hidden just before, so a repeated hand-over would show itself by
        // opening it again.
        zk::HintInGameControllor::Instance()->Back();
        RunFrames(1);
        EXPECT_FALSE(UI().IsOpen(UISceneModuleType::GameRank));
    }
}

TEST_F(GameSceneTest, FinalScorePausesThenFreesTheSceneAndEndlessSkipsTheRankTable) {
    OpenRace();
    RunToStart();
    // Must be set before AfterWinEffect, since in this mode the score box opens without the rank
    // table.
    Director().gameLevelModel = zk::GameLevelModel::WuJing;
    Controller().AfterWinEffect();
    EXPECT_TRUE(Session().IsPause());
    EXPECT_TRUE(UI().IsOpen(UISceneModuleType::GameEndingScore));
    EXPECT_FALSE(UI().IsOpen(UISceneModuleType::GameRank));
    // The scene outlives the call for a while: the car is still found after 38 frames (0.76 s) and
    // is gone after 41 (0.82 s).
    RunFrames(38);
    EXPECT_TRUE(engine::GameObject::Find("Car"));
    RunFrames(3);
    EXPECT_FALSE(engine::GameObject::Find("Car"));
    EXPECT_FALSE(engine::GameObject::Find("Manager"));
}

}  // namespace
