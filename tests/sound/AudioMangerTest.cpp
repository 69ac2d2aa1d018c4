#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "sound/AudioManger.h"
#include "tests/support/game/GameReportRecorder.h"

namespace {

using Sound = zk::AudioManger::SoundName;

class AudioMangerTest : public ::testing::Test {
protected:
    void SetUp() override { audio.LoadRecipes(ZK_SOURCE_ASSETS "/Audio"); }
    engine::Runtime runtime;
    engine::audio::AudioSystem& audio = engine::audio::AudioSystem::Of(runtime);
    zk::AudioManger& manager = zk::AudioManger::GetOrCreate();
    zk::test::GameReportRecorder report;
    zk::GameReportScope reportScope{report};
};

TEST_F(AudioMangerTest, SoundsPlayByTheirNamesAndABurstIsCappedAtThree) {
    for (int i = 0; i < 5; ++i) manager.PlaySound(Sound::CarCrash);
    EXPECT_EQ(audio.PlayingCount("CarCrash"), zk::AudioManger::kMaxInstancesPerSound);
    EXPECT_EQ(report.sounds, std::vector<std::string>(5, "CarCrash")) << "every request is reported";
}

TEST_F(AudioMangerTest, OneDriftLoopAndOneMusicTrackAtATime) {
    manager.PlayDriftSound();
    manager.PlayDriftSound();
    EXPECT_EQ(audio.PlayingCount("Drifting"), 1);
    manager.StopDriftSound();
    runtime.Step(0.1f);
    EXPECT_EQ(audio.PlayingCount("Drifting"), 0);
    manager.PlayMusic(zk::AudioManger::MusicName::UIBackground);
    manager.PlayMusic(zk::AudioManger::MusicName::GameBackground);
    EXPECT_EQ(audio.PlayingCount(engine::audio::Category::Music), 1);
    EXPECT_EQ(report.music, (std::vector<std::string>{"UIBackground", "GameBackground"}));
    manager.StopAll();
    runtime.Step(0.1f);
    EXPECT_EQ(audio.PlayingCount(engine::audio::Category::Music), 0);
}

}  // namespace

namespace {

TEST_F(AudioMangerTest, PowerPickUpsClimbToTheirTopStepAndAGapStartsThemAgain) {
    std::vector<std::string> expected;
    for (int i = 0; i < 9; ++i) {
        manager.PlaySound(Sound::GetPower);
        expected.push_back("GetPower" + std::to_string(std::min(i, 5)));
        runtime.Step(0.1f);
    }
    manager.PlaySound(Sound::GetPower);
    expected.push_back("GetPower5");
    manager.PlaySound(Sound::GetPower);  // in the same instant: swallowed
    runtime.Step(0.6f);
    manager.PlaySound(Sound::GetPower);
    expected.push_back("GetPower0");
    EXPECT_EQ(report.sounds, expected);
    for (int i = 0; i <= 5; ++i) EXPECT_TRUE(audio.HasClip("GetPower" + std::to_string(i))) << i;
}

}  // namespace
