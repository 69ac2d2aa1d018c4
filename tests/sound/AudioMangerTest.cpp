/*
 * Drives the sound manager with a real mixer and a recorder of the game's reports, and compares
 * the two. `sounds` lists the names the manager reported, in order, while PlayingCount tells what
 * the mixer is playing now, so a request can be reported and still not be heard. Game time moves
 * on with runtime.Step, which is how sounds run out, pick-up ladders reset and stops are given
 * time to take effect. The selected hero, the switches and the volumes come from the player
 * record, which the tests change through `player`.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "online/PlatformSetting.h"
#include "player/PlayerData.h"
#include "sound/AudioManger.h"
#include "tests/support/game/CleanWorld.h"

namespace {

using Sound = zk::AudioManger::SoundName;
using engine::audio::Category;

// The members are built from top to bottom and destroyed in reverse: the world resets the
// singletons and sets the data folder, the runtime starts in it, and the mixer and the manager are
// looked up after that. Moving a reference above what it is taken from breaks the fixture.
class AudioMangerTest : public ::testing::Test {
protected:
    // Runs once all the members are built, so the mixer already exists when its recipes are
    // loaded.
    void SetUp() override { audio.LoadRecipes(ZK_SOURCE_ASSETS "/Audio"); }
    zk::test::CleanWorld world;   // first: the manager reads the player record of this world
    engine::Runtime runtime;
    engine::audio::AudioSystem& audio = engine::audio::AudioSystem::Of(runtime);
    zk::AudioManger& manager = zk::AudioManger::GetOrCreate();
    zk::PlayerData& player = zk::PlayerData::Instance();
    // Refers to the recorder's own list, so it shows new reports at once, and sounds.clear()
    // empties the recorder itself.
    std::vector<std::string>& sounds = world.Report().sounds;
};

// The five requests come without a step between them, so none can end and make room for another.
TEST_F(AudioMangerTest, SoundsPlayByTheirNamesAndABurstIsCappedAtThree) {
    for (int i = 0; i < 5; ++i) manager.PlaySound(Sound::CarCrash);
    EXPECT_EQ(audio.PlayingCount("CarCrash"), zk::AudioManger::MaxSoundNum);
    // The cap limits what plays, not what is reported: five entries here, against MaxSoundNum
    // playing.
    EXPECT_EQ(sounds, std::vector<std::string>(5, "CarCrash")) << "every request is reported";
    // Once one of them ends, a new one may start again.
    runtime.Step(1.0f);
    EXPECT_EQ(audio.PlayingCount("CarCrash"), 0);
    manager.PlaySound("CarCrash", 0.5f, 0.0f);
    EXPECT_EQ(audio.PlayingCount("CarCrash"), 1);
}

TEST_F(AudioMangerTest, EverySoundAndMusicNameReachesTheMixerWithItsOwnClip) {
    // SoundName values run from 0 to 83, and the next check pins the last one. A member put before
    // CommonGift shifts it and fails there; one added after it is covered by the loop when this
    // number is raised.
    constexpr int kMembers = 84;
    EXPECT_EQ(zk::AudioManger::SoundText(static_cast<Sound>(kMembers - 1)), "CommonGift");
    for (int i = 0; i < kMembers; ++i) {
        const Sound name = static_cast<Sound>(i);
        const std::string text(zk::AudioManger::SoundText(name));
        sounds.clear();
        if (name == Sound::Drifting) manager.PlayDriftSound(name);
        else manager.PlaySound(name);
        // Stops the test on a wrong count, because front() on an empty list is undefined.
        ASSERT_EQ(sounds.size(), 1u) << text;
        const std::string& clip = sounds.front();
        // Some members play a clip whose name is longer than their own: Get starts with Get0, and
        // Fly becomes FlyMale or FlyFemale. rfind with position 0 can match at the start alone, so
        // this is a prefix test.
        EXPECT_TRUE(clip == text || clip.rfind(text, 0) == 0) << text << " played as " << clip;
        EXPECT_EQ(audio.PlayingCount(clip), 1) << text << " (" << clip << ")";
        manager.StopAll();
        runtime.Step(0.6f);   // past the ladders' gap, so each starts at its bottom step
    }
    for (auto music : {zk::AudioManger::MusicName::UIBackground, zk::AudioManger::MusicName::GameBackground}) {
        manager.PlayMusic(music);
        EXPECT_EQ(audio.PlayingCount(zk::AudioManger::MusicText(music)), 1);
    }
}

// The second PlayDriftSound comes while the first loop still runs and must not add another. The
// two music calls use the enum form and the text form, which have to share the one track.
TEST_F(AudioMangerTest, OneDriftLoopAndOneMusicTrackAtATime) {
    manager.PlayDriftSound();
    manager.PlayDriftSound(Sound::Drifting);
    EXPECT_EQ(audio.PlayingCount("Drifting"), 1);
    manager.StopDriftSound(Sound::Drifting);
    runtime.Step(0.1f);
    EXPECT_EQ(audio.PlayingCount("Drifting"), 0);
    manager.PlayDriftSound();
    EXPECT_EQ(audio.PlayingCount("Drifting"), 1) << "after a stop the drift starts again";
    manager.PlayMusic(zk::AudioManger::MusicName::UIBackground);
    manager.PlayMusic("GameBackground");
    // Read with no step after the second PlayMusic, so the old track must give way as the new one
    // starts.
    EXPECT_EQ(audio.PlayingCount(Category::Music), 1);
    EXPECT_EQ(world.Report().music, (std::vector<std::string>{"UIBackground", "GameBackground"}));
    manager.StopAll();
    runtime.Step(0.1f);
    EXPECT_EQ(audio.PlayingCount(Category::Music), 0);
    EXPECT_EQ(audio.PlayingCount("Drifting"), 0);
    // StopAll has to lower this flag as well, not just silence the loop.
    EXPECT_FALSE(manager.isPlayDriftSound);
}

// With 0.1 s between pick-ups the step rises by one per coin: Get0 for i = 0, Get13 for i = 13,
// then Get14 for i = 14 to 19. The 0.6 s pause drops back to Get0, and the next coin gives Get1,
// so the climb starts over in full.
TEST_F(AudioMangerTest, CoinPickUpsClimbToGet14AndAHalfSecondGapStartsAgain) {
    std::vector<std::string> expected;
    for (int i = 0; i < 20; ++i) {
        runtime.Step(0.1f);
        manager.PlaySound(Sound::Get);
        expected.push_back("Get" + std::to_string(std::min(i, 14)));
    }
    runtime.Step(0.6f);
    manager.PlaySound(Sound::Get);
    expected.push_back("Get0");
    runtime.Step(0.1f);
    manager.PlaySound(Sound::Get);
    expected.push_back("Get1");
    EXPECT_EQ(sounds, expected);
}

// The four pick-ups spread over 1.35 s, far more than half a second, yet they climb from Get0 to
// Get3. The gap is therefore measured from the previous pick-up, not from the first.
TEST_F(AudioMangerTest, PickUpsJustUnderTheGapKeepClimbing) {
    std::vector<std::string> expected;
    for (int i = 0; i < 4; ++i) {
        runtime.Step(0.45f);
        manager.PlaySound(Sound::Get);
        expected.push_back("Get" + std::to_string(i));
    }
    EXPECT_EQ(sounds, expected);
}

TEST_F(AudioMangerTest, PowerPickUpsClimbToTheirTopStepAndAGapStartsThemAgain) {
    std::vector<std::string> expected;
    for (int i = 0; i < 10; ++i) {
        runtime.Step(0.1f);
        manager.PlaySound(Sound::GetPower);
        expected.push_back("GetPower" + std::to_string(std::min(i, 5)));
    }
    // No step separates this from the last pick-up of the loop, so `expected` gets no entry for
    // it.
    manager.PlaySound(Sound::GetPower);  // in the same instant: swallowed
    runtime.Step(0.6f);
    manager.PlaySound(Sound::GetPower);
    expected.push_back("GetPower0");
    EXPECT_EQ(sounds, expected);
    // A reported name does not prove that the mixer has such a clip, so the six steps are looked
    // up there too.
    for (int i = 0; i <= 5; ++i) EXPECT_TRUE(audio.HasClip("GetPower" + std::to_string(i))) << i;
}

TEST_F(AudioMangerTest, VoicesFollowTheSelectedHero) {
    struct Case { int hero; const char* variant; };
    // 500 and 599 are the ends of the female range, and 499 and 600 are the first ids outside it.
    for (auto [hero, variant] : {Case{503, "Female"}, Case{500, "Female"}, Case{599, "Female"}, Case{101, "Male"},
                                 Case{499, "Male"}, Case{600, "Male"}}) {
        player.SetSelectedModel(hero);
        sounds.clear();
        manager.PlaySound(Sound::Fly);
        manager.PlaySound(Sound::SecondJump);
        manager.PlaySound(Sound::Exert);
        const std::string v = variant;
        EXPECT_EQ(sounds, (std::vector<std::string>{"Fly" + v, "SecondJump" + v, "Exert" + v})) << hero;
        EXPECT_EQ(audio.PlayingCount("Fly" + v), 1) << hero;
        // Heroes 503, 500 and 599 share FlyFemale, so a voice left over from one case would make
        // the next count 2 instead of 1.
        audio.StopAll();
        runtime.Step(0.1f);
    }
}

TEST_F(AudioMangerTest, PlaySoundByNameTakesOnlyExactMemberNames) {
    EXPECT_TRUE(manager.PlaySoundByName("ZephonBlaze"));
    EXPECT_EQ(audio.PlayingCount("ZephonBlaze"), 1);
    player.SetSelectedModel(101);
    EXPECT_TRUE(manager.PlaySoundByName("Fly")) << "a member plays as PlaySound would";
    EXPECT_EQ(sounds, (std::vector<std::string>{"ZephonBlaze", "FlyMale"}));
    // Get0 and FlyMale are names of clips, not of members, so they are refused although the mixer
    // plays them. Case and a trailing space count as well.
    for (const char* bad : {"zephonblaze", "", "Get0", "FlyMale", "ButtonClick "}) {
        engine::LogCapture log;
        EXPECT_FALSE(manager.PlaySoundByName(bad)) << bad;
        EXPECT_TRUE(log.Contains("is not a sound name")) << bad;
    }
    EXPECT_EQ(sounds.size(), 2u) << "a bad name plays nothing";
}

// Covers the enum, text and drift calls while sound is off. The final count of exactly 1 also
// shows that requests made in silence are dropped, not kept for later.
TEST_F(AudioMangerTest, SwitchesOffKeepSoundsAndMusicSilent) {
    player.SetSoundState(false);
    manager.PlaySound(Sound::CarCrash);
    manager.PlaySound("Bang", 1.0f, 0.0f);
    manager.PlayDriftSound();
    EXPECT_EQ(audio.PlayingCount(Category::Sound), 0);
    player.SetMusicState(false);
    manager.PlayMusic(zk::AudioManger::MusicName::UIBackground);
    EXPECT_EQ(audio.PlayingCount(Category::Music), 0);
    player.SetSoundState(true);
    manager.PlaySound(Sound::CarCrash);
    EXPECT_EQ(audio.PlayingCount(Category::Sound), 1);
}

// Three Explosions run at once and one StopSound must end them all. Shield is still playing after
// the same step, so the stops went by name and did not silence everything.
TEST_F(AudioMangerTest, StopSoundStopsEveryInstanceOfTheIdInBothForms) {
    for (int i = 0; i < 3; ++i) manager.PlaySound(Sound::Explosion);
    manager.PlaySound(Sound::Bang);
    manager.PlaySound(Sound::Shield);
    manager.StopSound(Sound::Explosion);
    manager.StopSoundByName("Bang");
    runtime.Step(0.05f);
    EXPECT_EQ(audio.PlayingCount("Explosion"), 0);
    EXPECT_EQ(audio.PlayingCount("Bang"), 0);
    EXPECT_EQ(audio.PlayingCount("Shield"), 1);
    manager.StopSound("Shield");
    runtime.Step(0.05f);
    EXPECT_EQ(audio.PlayingCount("Shield"), 0);
}

// The same 5 s step is taken twice. Paused, it leaves the explosion in place; after UnPauseAll it
// is enough for it to end, so the pause alone made the difference.
TEST_F(AudioMangerTest, PauseAllHoldsBothCategoriesAndUnPauseAllLetsThemGoOn) {
    manager.PlayMusic(zk::AudioManger::MusicName::GameBackground);
    manager.PlaySound(Sound::Explosion);
    manager.PauseAll();
    runtime.Step(5.0f);
    EXPECT_EQ(audio.PlayingCount("Explosion"), 1) << "a paused one-shot does not run out";
    manager.UnPauseAll();
    runtime.Step(5.0f);
    EXPECT_EQ(audio.PlayingCount("Explosion"), 0);
    EXPECT_EQ(audio.PlayingCount(Category::Music), 1);
    manager.StopMusic();
    runtime.Step(0.05f);
    EXPECT_EQ(audio.PlayingCount(Category::Music), 0);
}

TEST_F(AudioMangerTest, VolumesReachTheMixerAndTheRecord) {
    manager.SetMusicVolume(0.25f);
    manager.SetSoundVolume(0.6f);
    EXPECT_FLOAT_EQ(audio.Volume(Category::Music), 0.25f);
    EXPECT_FLOAT_EQ(audio.Volume(Category::Sound), 0.6f);
    EXPECT_FLOAT_EQ(manager.MusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(player.GetMusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(player.GetSoundVolume(), 0.6f);
}

TEST_F(AudioMangerTest, VolumesOutsideTheRangeAreClamped) {
    struct Case { float given, kept; };
    // 1.5 and infinity come down to 1, -0.2 goes up to 0, and 0.4 is kept. NaN compares false with
    // any bound, so it needs an answer of its own: full volume.
    for (auto [given, kept] : {Case{1.5f, 1.0f}, Case{-0.2f, 0.0f}, Case{std::numeric_limits<float>::quiet_NaN(), 1.0f},
                               Case{std::numeric_limits<float>::infinity(), 1.0f}, Case{0.4f, 0.4f}}) {
        manager.SetSoundVolume(given);
        manager.SetMusicVolume(given);
        EXPECT_FLOAT_EQ(manager.SoundVolume(), kept) << given;
        EXPECT_FLOAT_EQ(player.GetSoundVolume(), kept) << given;
        EXPECT_FLOAT_EQ(player.GetMusicVolume(), kept) << given;
        EXPECT_FLOAT_EQ(audio.Volume(Category::Sound), kept) << given;
    }
}

TEST_F(AudioMangerTest, AStoredVolumeOutsideTheRangeIsClampedWhenTheGameStarts) {
    // SetProperty puts the raw numbers into the record, where the manager's volume setters would
    // have clamped them first.
    player.SetProperty("MusicVolume", 7);
    player.SetProperty("SoundVolume", -3);
    // A new manager has to be built to read the record again. Once the frame ends `manager` refers
    // to a destroyed component, so the checks below use `fresh`.
    engine::GameObject::Destroy(manager.gameObject());
    runtime.Step(0.02f);   // destruction waits for the end of the frame
    // Opened before the new manager is made, because the line about the bad value is logged while
    // it starts.
    engine::LogCapture log;
    zk::AudioManger& fresh = zk::AudioManger::GetOrCreate();
    EXPECT_FLOAT_EQ(fresh.MusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(fresh.SoundVolume(), 0.0f);
    EXPECT_FLOAT_EQ(player.GetMusicVolume(), 1.0f) << "the record is mended too";
    EXPECT_FLOAT_EQ(audio.Volume(Category::Sound), 0.0f);
    EXPECT_TRUE(log.Contains("\"MusicVolume\""));
}

TEST_F(AudioMangerTest, TheHostSwitchMutesAndUnmutesKeepingThePlayersVolumes) {
    manager.SetMusicVolume(0.3f);
    manager.SetSoundVolume(0.7f);
    auto* bridge = engine::GameObject::Create("PlatformSetting")->AddComponent<zk::PlatformSetting>();
    engine::LogCapture log;
    bridge->SetGameMusicEnable("false");
    EXPECT_TRUE(log.Contains("GameMusicEnable: False"));
    EXPECT_EQ(audio.Volume(Category::Music), 0.0f);
    EXPECT_EQ(audio.Volume(Category::Sound), 0.0f);
    EXPECT_FLOAT_EQ(player.GetMusicVolume(), 0.3f) << "muting leaves the stored volumes alone";
    EXPECT_FLOAT_EQ(player.GetSoundVolume(), 0.7f);
    // The player moves a bar while muted: it is kept, and heard once the host unmutes.
    manager.SetSoundVolume(0.5f);
    EXPECT_EQ(audio.Volume(Category::Sound), 0.0f);
    // Spaces around the word and a capital letter are accepted. The mixer gets the music volume
    // from before the mute, 0.3, and the sound volume set during it, 0.5.
    bridge->SetGameMusicEnable(" True ");
    EXPECT_FLOAT_EQ(audio.Volume(Category::Music), 0.3f);
    EXPECT_FLOAT_EQ(audio.Volume(Category::Sound), 0.5f);
    log.Clear();
    bridge->SetGameMusicEnable("off");
    EXPECT_TRUE(log.Contains("is not a boolean"));
    EXPECT_FLOAT_EQ(audio.Volume(Category::Music), 0.3f) << "a text that is no boolean changes nothing";
}

// Uses no fixture, because it needs two runtimes one after the other in the same world. The inner
// block ends the first one before Restart drops the singletons, so what the second manager knows
// has to come from the saved data.
TEST(AudioMangerRestart, StoredVolumesComeBackOnTheNextStartAndReachTheMixer) {
    zk::test::CleanWorld world;
    {
        engine::Runtime runtime;
        zk::AudioManger& manager = zk::AudioManger::GetOrCreate();
        manager.SetMusicVolume(0.3f);
        manager.SetSoundVolume(0.65f);
        // Without a successful save there is nothing to read back, so the test stops here.
        ASSERT_TRUE(zk::PlayerData::Instance().SaveData());
    }
    world.Restart();
    engine::Runtime runtime;
    engine::audio::AudioSystem& audio = engine::audio::AudioSystem::Of(runtime);
    zk::AudioManger& manager = zk::AudioManger::GetOrCreate();
    EXPECT_FLOAT_EQ(manager.MusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(manager.SoundVolume(), 0.65f);
    EXPECT_FLOAT_EQ(audio.Volume(Category::Music), 0.3f);
    EXPECT_FLOAT_EQ(audio.Volume(Category::Sound), 0.65f);
}

}  // namespace
