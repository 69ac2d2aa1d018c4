#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "sound/AudioManger.h"

namespace {

using Sound = zk::AudioManger::SoundName;

class AudioMangerTest : public ::testing::Test {
protected:
    void SetUp() override { audio.LoadRecipes(ZK_SOURCE_ASSETS "/Audio"); }
    engine::Runtime runtime;
    engine::audio::AudioSystem& audio = engine::audio::AudioSystem::Of(runtime);
    zk::AudioManger& manager = zk::AudioManger::GetOrCreate();
};

TEST_F(AudioMangerTest, SoundsPlayByTheirNamesAndABurstIsCappedAtThree) {
    for (int i = 0; i < 5; ++i) manager.PlaySound(Sound::CarCrash);
    EXPECT_EQ(audio.PlayingCount("CarCrash"), zk::AudioManger::kMaxInstancesPerSound);
    EXPECT_EQ(manager.played.size(), 5u) << "every request is remembered";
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
    manager.StopAll();
    runtime.Step(0.1f);
    EXPECT_EQ(audio.PlayingCount(engine::audio::Category::Music), 0);
}

TEST_F(AudioMangerTest, TheRequestMemoryStaysBounded) {
    for (int i = 0; i < 1000; ++i) manager.PlaySound(Sound::ButtonClick);
    EXPECT_EQ(manager.played.size(), zk::AudioManger::kRememberedRequests);
}

}  // namespace
