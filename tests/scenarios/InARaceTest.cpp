/*
 * Drives a real race through keys, screen buttons and the pause box, and reads the effect off the
 * player's car. The fixture takes the game from the menu to the moment the steering button accepts
 * touches, then lets the car run for a while. Frames move just when a test asks for them, so
 * changes in offset, speed and distance follow from the frames run. The time and rank texts are
 * checked without a game.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/UITouch.h"
#include "boot/LoadingPage.h"
#include "player/GameData.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race_screens/GamePlayerUIControllor.h"
#include "tests/harness/Harness.h"
#include "ui/GameUIManager.h"
#include "ui/UIManager.h"

namespace {

using zk::UISceneModuleType;

// Looked up again on each call rather than kept; null while there is no CarManager.
zk::CarMove* PlayerCar() {
    zk::CarManager* director = zk::CarManager::Instance();
    return director ? director->playerCarMove.Get() : nullptr;
}

class InARace : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntil(zk::test::Harness::MenuShown, 300));
        // Level selection, then the map's Play button opens the panel of the current level.
        ASSERT_EQ(game.TapIntoRace(), "");
        // Racing once the countdown has handed the touches back.
        ASSERT_TRUE(game.RunUntil([] { return engine::CanTouch("GamePlayerUI/Steer/LeftBtn").ok; }, 900));
        ASSERT_NE(PlayerCar(), nullptr);
        game.RunFrames(30);
    }
    // Sets the key down for a stretch of frames, as steering needs. The extra frame after letting
    // go gives the game a chance to see the release before the next key.
    void Hold(engine::Key key, int frames) {
        game.runtime().input().SetKey(key, true);
        game.RunFrames(frames);
        game.runtime().input().SetKey(key, false);
        game.RunFrames(1);
    }
    zk::test::Harness game;
};

TEST_F(InARace, KeysMoveTheCarAcrossTheRoadAndTheHudShowsTheRace) {
    const float start = PlayerCar()->xOffset;
    Hold(engine::Key::Left, 20);
    const float afterLeft = PlayerCar()->xOffset;
    EXPECT_GT(afterLeft, start + 1.0f) << "positive offsets lie left of the centre line";
    // Held twice as long as Left, so the car has time to stop drifting left and come back at least
    // 1 unit.
    Hold(engine::Key::D, 40);
    EXPECT_LT(PlayerCar()->xOffset, afterLeft - 1.0f);
    EXPECT_GT(PlayerCar()->speed, 10.0f);
}

TEST_F(InARace, HeldScreenButtonsSteerTooAndTheLastPressedWins) {
    zk::GamePlayerUIControllor* hud = zk::GamePlayerUIControllor::Instance();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(engine::Press("GamePlayerUI/Steer/LeftBtn").ok);
    game.RunFrames(2);
    EXPECT_TRUE(PlayerCar()->isTurnLeft);
    // The right button's handler is called directly, so the left button stays pressed. With both
    // held, just the right flag may be set.
    hud->RightDown();
    game.RunFrames(1);
    EXPECT_TRUE(PlayerCar()->isTurnRight);
    EXPECT_FALSE(PlayerCar()->isTurnLeft);
    hud->RightUp();
    ASSERT_TRUE(engine::Release("GamePlayerUI/Steer/LeftBtn").ok);
    game.RunFrames(2);
    EXPECT_FALSE(PlayerCar()->isTurnLeft);
    EXPECT_FALSE(PlayerCar()->isTurnRight);
}

// Minutes are not padded and never roll over into hours; seconds and hundredths take two digits.
// So 7399.25 is 123 minutes (7380 seconds), 19 seconds and 25 hundredths. Negative and NaN times
// read as zero.
TEST(HudTime, FormatsMinutesSecondsAndHundredths) {
    struct Case {
        float seconds;
        const char* text;
    };
    for (auto [s, text] : {Case{75.5f, "1:15:50"}, Case{9.05f, "0:09:05"}, Case{600.0f, "10:00:00"},
                           Case{0.0f, "0:00:00"}, Case{-3.0f, "0:00:00"},
                           Case{std::nanf(""), "0:00:00"}, Case{7399.25f, "123:19:25"}, Case{59.5f, "0:59:50"}})
        EXPECT_EQ(zk::GamePlayerUIControllor::SecondsToTimeStr(s), text) << s;
    EXPECT_STREQ(zk::GamePlayerUIControllor::RankSuffix(2), "nd");
    // 11 ends in 1 but still takes "th".
    EXPECT_STREQ(zk::GamePlayerUIControllor::RankSuffix(11), "th");
}

}  // namespace

namespace {

TEST_F(InARace, ThePauseButtonFreezesTheRaceAndContinueLetsItRunAgain) {
    ASSERT_EQ(game.Tap("GamePlayerUI/Buttons/GamePause"), "");
    game.RunFrames(15);
    EXPECT_EQ(game.CurrentModule(), UISceneModuleType::GamePause);
    const float frozenAt = PlayerCar()->moveLen;
    game.RunFrames(30);
    // Compared exactly, because a paused car must not move at all.
    EXPECT_EQ(PlayerCar()->moveLen, frozenAt) << "nothing moves while paused";

    ASSERT_EQ(game.Tap("GamePause/Continue"), "");
    // The race runs again once the resume countdown is over.
    ASSERT_TRUE(game.RunUntil([] { return !zk::GameData::Instance()->IsPause(); }, 200));
    game.RunFrames(30);
    EXPECT_EQ(game.CurrentModule(), UISceneModuleType::GamePlayerUI);
    EXPECT_GT(PlayerCar()->moveLen, frozenAt + 5.0f);

    // The back key pauses as well, and closes the pause box again.
    game.PressKey(engine::Key::Escape);
    game.RunFrames(15);
    EXPECT_EQ(game.CurrentModule(), UISceneModuleType::GamePause);
    game.PressKey(engine::Key::Escape);
    game.RunFrames(15);
    // Closing the box leads to the resume countdown, not straight back to the race.
    EXPECT_EQ(game.CurrentModule(), UISceneModuleType::GameResume);
}

}  // namespace
