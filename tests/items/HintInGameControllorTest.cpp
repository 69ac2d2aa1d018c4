/*
 * Times the in-race banner in frames of 0.05 s: how long a hint stays, when its effects start, and
 * that its callback runs once whether the timer or the back key closes it. Open first hands the
 * type and the callback to the banner and then shows the module; the callback raises a counter
 * that FramesToCallback polls while it steps.
 */
#include <gtest/gtest.h>

#include "engine/ui/UIParticle.h"
#include "items/HintInGameControllor.h"
#include "sound/AudioManger.h"
#include "tests/race/GameSceneFixture.h"

namespace {

using zk::HintInGameControllor;
using zk::UISceneModuleType;
using HintType = zk::HintInGameControllor::HintType;

// The banner box of the real race scene, shown with frames of 0.05 s and a counting callback.
class Banner : public race_test::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        OpenRace();
        driver_->SetFrameTime(0.05f);
        banner = HintInGameControllor::Instance();
        ASSERT_NE(banner, nullptr);
    }
    void Open(HintType type) {
        banner->InitData(type, [this] { ++calls; });
        UI().ShowModule(UISceneModuleType::HintInGame);
    }
    // Frames until the callback ran (or the limit).
    int FramesToCallback(int limit = 200) {
        // The counter must be zero on entry, or the loop ends at once with 0; if the callback
        // never comes, the result is the limit.
        int frames = 0;
        while (calls == 0 && frames < limit) RunFrames(1), ++frames;
        return frames;
    }

    HintInGameControllor* banner = nullptr;
    int calls = 0;
};

TEST_F(Banner, WinStaysThreeSecondsWithFireworksAfterEightTenthsThenRunsTheCallbackOnce) {
    Open(HintType::Win);
    EXPECT_TRUE(banner->psHint->IsPlaying());
    EXPECT_TRUE(banner->psWin->gameObject()->activeSelf());
    RunFrames(15);
    EXPECT_FALSE(banner->psLihua->IsPlaying());
    RunFrames(2);
    EXPECT_TRUE(banner->psLihua->IsPlaying());
    // Three seconds are 60 frames, of which 15 and 2 have already run; the fireworks began between
    // 0.75 s and 0.85 s.
    EXPECT_EQ(FramesToCallback(), 60 - 17);
    EXPECT_FALSE(banner->psHint->IsPlaying());
    EXPECT_FALSE(UI().IsOpen(UISceneModuleType::HintInGame));
    RunFrames(100);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Report().Count(zk::AudioManger::SoundName::WinCheer), 1);
    EXPECT_EQ(Report().Count(zk::AudioManger::SoundName::CompleteLevel), 1);
}

TEST_F(Banner, FailStaysTwoSecondsAndGrowsItsPicture) {
    Open(HintType::Fail);
    EXPECT_TRUE(banner->failGO->activeSelf());
    EXPECT_FLOAT_EQ(banner->failGO->transform().localScale().x, 0.0f);
    RunFrames(8);
    EXPECT_FLOAT_EQ(banner->failGO->transform().localScale().x, 1.0f);
    // The 8 frames spent on the growth, 0.4 s, are part of the same 40 frames, 2 s.
    EXPECT_EQ(FramesToCallback() + 8, 40);
}

TEST_F(Banner, AFailAfterAWinKeepsTheWinsTime) {
    Open(HintType::Win);
    FramesToCallback();
    // Without this reset FramesToCallback would return 0 straight away.
    calls = 0;
    Open(HintType::Fail);
    EXPECT_FLOAT_EQ(banner->modelDelayHideTime, 3.0f);
    // A fail shown first takes 40 frames; here the three seconds stored by the win still apply.
    EXPECT_EQ(FramesToCallback(), 60);
}

TEST_F(Banner, TheBackKeyHidesAtOnceAndTheTimerDoesNotRunTheCallbackAgain) {
    Open(HintType::Fail);
    RunFrames(5);
    UI().AndroidBackOnClick();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(UI().IsOpen(UISceneModuleType::HintInGame));
    banner->Back();
    // Five seconds, well past the two of a fail, so a timer left running would show up as a second
    // call.
    RunFrames(100);
    EXPECT_EQ(calls, 1);
}

TEST_F(Banner, ANewCallbackReplacesTheOldOne) {
    int old = 0;
    banner->InitData(HintType::RoleRelay, [&old] { ++old; });
    Open(HintType::DeadFly);
    EXPECT_FLOAT_EQ(banner->modelDelayHideTime, 2.0f);
    FramesToCallback();
    EXPECT_EQ(old, 0);
    EXPECT_EQ(calls, 1);
}

}  // namespace
