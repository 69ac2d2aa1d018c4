/*
 * Checks the player's lap announcements, the last-lap sound and the progress fraction in the real
 * race scene. The fixture opens the race and starts it before taking the player's car and the lap
 * length. LapsWithCue then places the car just short of each lap line and lets it roll over, while
 * the report and the event recorder collect what was announced.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "race/PlayerCarControl.h"
#include "race/RoadPathManager.h"
#include "sound/AudioManger.h"
#include "tests/race/GameSceneFixture.h"
#include "tests/race/RaceEventRecorder.h"

namespace {

using race_test::GameSceneTest;
using zk::AudioManger;
using zk::GameLevelModel;

class PlayerCar : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        OpenRace();
        Controller().StartGo();
        car = Director().carMoveList[0].Get();
        lapLen = zk::RoadPathManager::Instance()->pathLen;
        ASSERT_GT(lapLen, 0.0f);
    }
    // Drives the player over the start of each lap in turn; returns the laps at which the cue played.
    std::vector<int> LapsWithCue(int laps) {
        Director().circleCount = laps;
        Director().totalPathLen = lapLen * static_cast<float>(laps) + 1000.0f;  // nobody finishes
        std::vector<int> cued;
        // Lap 1 is already under way, so counting starts at 2. It runs one lap past the race's
        // count to catch a cue that comes late or twice.
        for (int lap = 2; lap <= laps + 1; ++lap) {
            // Just 0.05 short of the line, so the two frames below carry the car across it.
            car->moveLen = lapLen * static_cast<float>(lap - 1) - 0.05f;
            // Cleared for each lap, so that a cue is credited to the lap that played it.
            Report().Clear();
            RunFrames(2);
            EXPECT_EQ(car->circleCount, lap);
            if (Report().Count(AudioManger::SoundName::LastLap) > 0) cued.push_back(lap);
        }
        return cued;
    }

    zk::CarMove* car = nullptr;
    float lapLen = 0.0f;
    race_test::RaceEventRecorder events;
};

TEST_F(PlayerCar, LastLapCuePlaysOnceWhenTheLastLapBegins) {
    EXPECT_EQ(LapsWithCue(2), std::vector<int>{2});
}

TEST_F(PlayerCar, LastLapCueInAThreeLapRaceComesOnTheThirdLap) {
    EXPECT_EQ(LapsWithCue(3), std::vector<int>{3});
    // The label shows lap numbers up to the race's count only.
    EXPECT_EQ(events.lastLap(), 3);
}

TEST_F(PlayerCar, EndlessAndWeedoutAnnounceNoLastLap) {
    // The label is the last lap number announced, with 0 for none. Weedout announces lap 3 even
    // though the count is 2, while WuJing announces nothing.
    struct Case { GameLevelModel mode; int label; };
    for (auto [mode, label] : {Case{GameLevelModel::WuJing, 0}, Case{GameLevelModel::Weedout, 3}}) {
        Director().gameLevelModel = mode;
        Director().totalUseTime = 1e6f;  // neither time-out nor elimination during the test
        events.laps.clear();
        EXPECT_TRUE(LapsWithCue(2).empty()) << static_cast<int>(mode);
        EXPECT_EQ(events.lastLap(), label) << static_cast<int>(mode);
        // Puts the car and the control's remembered lap back to the first lap, so the second mode
        // starts like the first.
        car->moveLen = 0.0f;
        car->circleCount = 1;
        zk::PlayerCarControl::Instance()->preCircleCount = 1;
    }
}

TEST_F(PlayerCar, PathPercentByMode) {
    zk::PlayerCarControl& control = *zk::PlayerCarControl::Instance();
    Controller().PauseGame();
    struct Case { GameLevelModel mode; float moveLen; int lap; float total; float percent; };
    const float L = lapLen;
    // Rank gives 0.5L / 2L = 0.25 and LimitTime 1.5L / 3L = 0.5, while Weedout reports -1. The
    // endless case tells the two formulas apart: 2.25L on lap 3 is 0.25 of that lap, where
    // dividing by the total would give 0.75.
    for (auto c : {Case{GameLevelModel::Rank, 0.5f * L, 1, 2 * L, 0.25f},
                   Case{GameLevelModel::LimitTime, 1.5f * L, 2, 3 * L, 0.5f},
                   Case{GameLevelModel::Weedout, 0.5f * L, 1, 0.0f, -1.0f},
                   // Endless: the fraction of the lap in hand.
                   Case{GameLevelModel::WuJing, 2.25f * L, 3, 3 * L, 0.25f},
                   // No finishing distance yet: no progress rather than a division by zero.
                   Case{GameLevelModel::Rank, 10.0f, 1, 0.0f, 0.0f}}) {
        Director().gameLevelModel = c.mode;
        Director().totalPathLen = c.total;
        car->moveLen = c.moveLen;
        car->circleCount = c.lap;
        EXPECT_NEAR(control.GetPathPercent(), c.percent, 1e-4f) << static_cast<int>(c.mode) << " " << c.moveLen;
    }
}

}  // namespace
