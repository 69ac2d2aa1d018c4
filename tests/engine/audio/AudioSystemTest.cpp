/*
 * Drives AudioSystem with clips of known length and fixed time steps, so each test can say on
 * which frame an instance must end. The fixture puts a recorder around a real NullBackend: calls
 * from the system are noted and passed on, and ends travel back through TakeEnded when Update
 * runs. A second backend that reports no ends exercises the system's own timing of one-shots. The
 * remaining tests cover a change of backend, the system that belongs to a Runtime, and category
 * names.
 */
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace engine::audio {
namespace {

// At this rate one sample lasts a millisecond: Silence(0.5) holds 500 samples and one kFrame step
// covers 100 of them.
constexpr int kRate = 1000;
constexpr float kFrame = 0.1f;   // fixed step; a 0.5 s clip ends on the fifth

// The samples are zeros because these tests look at timing and bookkeeping, not at sound. The
// loops flag is the clip's own default, which counts when Play is given no loop argument.
Clip Silence(double seconds, bool loops = false) {
    Clip clip;
    clip.sampleRate = kRate;
    clip.samples.assign(static_cast<std::size_t>(seconds * kRate), 0.0f);
    clip.loops = loops;
    return clip;
}

// Records what reaches the backend, over a real null backend so instances still end.
class RecordingBackend final : public Backend {
public:
    std::string_view Name() const override { return "recording"; }
    int SampleRate() const override { return inner.SampleRate(); }
    void Start(std::uint32_t id, std::shared_ptr<const Clip> clip, Category category, bool loop,
               float volume) override {
        // Just the latest Start is remembered, so a test has to read these before it plays
        // something else.
        lastLoop = loop;
        lastVolume = volume;
        inner.Start(id, std::move(clip), category, loop, volume);
    }
    void Stop(std::uint32_t id) override { inner.Stop(id); }
    void SetPaused(std::uint32_t id, bool paused) override {
        // Counts resumes as well as pauses, since both arrive through this call; a test that wants
        // the pauses alone must read it before resuming.
        ++pauseCalls;
        inner.SetPaused(id, paused);
    }
    void SetCategoryVolume(Category category, float volume) override {
        categoryVolume[static_cast<int>(category)] = volume;
        inner.SetCategoryVolume(category, volume);
    }
    void Advance(double seconds) override { inner.Advance(seconds); }
    void TakeEnded(std::vector<std::uint32_t>& ended) override { inner.TakeEnded(ended); }

    NullBackend inner{kRate};
    bool lastLoop = false;
    // Starts outside the 0 to 1 range that volumes are clamped to, so a Start that did not come
    // through cannot pass for a real value.
    float lastVolume = -1.0f;
    int pauseCalls = 0;
    // Indexed by the enum's value. The -1 entries show that no volume has been sent yet; a further
    // category would need its own, as the language fills the rest of the array with 0.
    float categoryVolume[kCategoryCount] = {-1.0f, -1.0f};
};

// Gives each test a fresh system with five silent clips. The system owns the backend, while the
// test keeps a plain pointer to it for reading what was recorded.
class AudioSystemTest : public ::testing::Test {
protected:
    AudioSystemTest() {
        auto backend = std::make_unique<RecordingBackend>();
        // Has to be taken before the move below, which leaves backend empty.
        recorder = backend.get();
        audio = std::make_unique<AudioSystem>(std::move(backend));
        // In frames of kFrame, Click lasts 5, Long 20, Engine 3, Tune and Other 10 each. The last
        // three loop by default.
        audio->AddClip("Click", Silence(0.5));
        audio->AddClip("Long", Silence(2.0));
        audio->AddClip("Engine", Silence(0.3, true));
        audio->AddClip("Tune", Silence(1.0, true));
        audio->AddClip("Other", Silence(1.0, true));
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) audio->Update(kFrame);
    }

    // Not owned: good only as long as audio keeps the backend it was built with, so tests on this
    // fixture should not call UseBackend.
    RecordingBackend* recorder = nullptr;
    std::unique_ptr<AudioSystem> audio;
};

TEST_F(AudioSystemTest, CountsRiseWithEachPlayAndFallAsClipsEnd) {
    Handle first = audio->Play("Click", Category::Sound);
    Frames(2);
    // Starts at 0.2 s and so ends at 0.7 s, two frames after the first. The last checks come at
    // exactly that time, when just the 2 s clip is left.
    Handle second = audio->Play("Click", Category::Sound);
    audio->Play("Long", Category::Sound);
    EXPECT_EQ(audio->PlayingCount("Click"), 2);
    EXPECT_EQ(audio->PlayingCount("Long"), 1);

    Frames(2);   // first at 0.4 s
    EXPECT_TRUE(audio->IsPlaying(first));
    Frames(1);   // first reaches its end
    EXPECT_FALSE(audio->IsPlaying(first));
    EXPECT_TRUE(audio->IsPlaying(second));
    EXPECT_EQ(audio->PlayingCount("Click"), 1);
    Frames(2);
    EXPECT_EQ(audio->PlayingCount("Click"), 0);
    EXPECT_EQ(audio->PlayingCount("Long"), 1);
    EXPECT_EQ(audio->PlayingCount(Category::Sound), 1);
}

TEST_F(AudioSystemTest, HandlesAreDistinctAndValid) {
    Handle a = audio->Play("Click", Category::Sound);
    Handle b = audio->Play("Click", Category::Sound);
    EXPECT_TRUE(a.Valid());
    EXPECT_TRUE(b.Valid());
    // Same clip, same category, same moment: handles name instances and not clips, so that one can
    // be stopped without the other.
    EXPECT_NE(a, b);
    EXPECT_EQ(audio->NameOf(a), "Click");
}

TEST_F(AudioSystemTest, LoopedClipsPlayUntilStopped) {
    Handle engine = audio->Play("Engine", Category::Sound);   // loops by its own default
    // The explicit true overrides Click's own default of playing once. The 100 frames below are 10
    // s, twenty times its length.
    Handle forced = audio->Play("Click", Category::Sound, true);
    EXPECT_TRUE(recorder->lastLoop);
    Frames(100);
    EXPECT_TRUE(audio->IsPlaying(engine));
    EXPECT_TRUE(audio->IsPlaying(forced));
    audio->Stop(engine);
    EXPECT_FALSE(audio->IsPlaying(engine));
    EXPECT_EQ(audio->PlayingCount("Engine"), 0);
    Frames(1);   // the backend's late report of the stopped voice is harmless
    EXPECT_TRUE(audio->IsPlaying(forced));
}

TEST_F(AudioSystemTest, LoopCanBeTurnedOffForALoopingClip) {
    // The opposite override: an explicit false beats the clip's looping default, and the 0.3 s
    // clip ends on the third frame.
    Handle once = audio->Play("Engine", Category::Sound, false);
    EXPECT_FALSE(recorder->lastLoop);
    Frames(3);
    EXPECT_FALSE(audio->IsPlaying(once));
}

TEST_F(AudioSystemTest, StopAllByNameLeavesOtherNames) {
    audio->Play("Click", Category::Sound);
    audio->Play("Click", Category::Sound);
    audio->Play("Engine", Category::Sound);
    audio->StopAll("Click");
    // No Update runs between the stop and this check, so the count has to fall at once, without
    // waiting for the backend to report the end.
    EXPECT_EQ(audio->PlayingCount("Click"), 0);
    EXPECT_EQ(audio->PlayingCount("Engine"), 1);
    audio->StopAll();
    EXPECT_EQ(audio->PlayingCount("Engine"), 0);
}

TEST_F(AudioSystemTest, StoppingWhatIsNotPlayingIsHarmless) {
    Handle gone = audio->Play("Click", Category::Sound);
    audio->Stop(gone);
    audio->Stop(gone);
    audio->Stop(Handle{});
    audio->StopAll("Nothing");
    EXPECT_FALSE(audio->IsPlaying(Handle{}));
    // NameOf returns an optional, and a stopped instance gives an empty one, not the name it had.
    EXPECT_FALSE(audio->NameOf(gone).has_value());
}

TEST_F(AudioSystemTest, OneMusicTrackAtATime) {
    Handle tune = audio->PlayMusic("Tune");
    Handle click = audio->Play("Click", Category::Sound);
    // Goes through Play, not PlayMusic, to show that the one-track rule hangs on the category and
    // not on which method was called.
    Handle other = audio->Play("Other", Category::Music);
    EXPECT_FALSE(audio->IsPlaying(tune));
    EXPECT_TRUE(audio->IsPlaying(other));
    EXPECT_TRUE(audio->IsPlaying(click));   // sounds are not music
    EXPECT_EQ(audio->PlayingCount(Category::Music), 1);
    audio->StopMusic();
    EXPECT_EQ(audio->PlayingCount(Category::Music), 0);
    EXPECT_TRUE(audio->IsPlaying(click));
}

TEST_F(AudioSystemTest, PausedInstancesHoldTheirPlaceAndStillCount) {
    Handle click = audio->Play("Click", Category::Sound);
    Handle tune = audio->PlayMusic("Tune");
    // Uses up 0.2 s of the clip's 0.5 s. The 20 frames spent paused would be enough to end it four
    // times over, yet 0.3 s must remain after the resume.
    Frames(2);
    audio->Pause(Category::Sound);
    EXPECT_TRUE(audio->IsPaused(click));
    EXPECT_FALSE(audio->IsPaused(tune));
    Frames(20);
    EXPECT_TRUE(audio->IsPlaying(click));
    EXPECT_EQ(audio->PlayingCount("Click"), 1);

    audio->Resume(Category::Sound);
    EXPECT_FALSE(audio->IsPaused(click));
    Frames(2);
    EXPECT_TRUE(audio->IsPlaying(click));   // 0.4 s played in all
    Frames(1);
    EXPECT_FALSE(audio->IsPlaying(click));
}

TEST_F(AudioSystemTest, SoundsStartedDuringAPausePlay) {
    // A pause acts on the instances that exist at the call. It is not a lasting state of the
    // category, or the click started next would be held too.
    audio->PauseAll();
    Handle click = audio->Play("Click", Category::Sound);   // a button in the pause box
    EXPECT_FALSE(audio->IsPaused(click));
    Frames(5);
    EXPECT_FALSE(audio->IsPlaying(click));
}

TEST_F(AudioSystemTest, PauseAllAndResumeAllCoverBothCategories) {
    Handle click = audio->Play("Click", Category::Sound);
    Handle tune = audio->PlayMusic("Tune");
    audio->PauseAll();
    audio->PauseAll();   // a second pause changes nothing and tells the backend nothing
    // One call for each of the two instances, both from the first PauseAll.
    EXPECT_EQ(recorder->pauseCalls, 2);
    EXPECT_TRUE(audio->IsPaused(click));
    EXPECT_TRUE(audio->IsPaused(tune));
    Frames(10);
    EXPECT_TRUE(audio->IsPlaying(click));
    audio->ResumeAll();
    EXPECT_FALSE(audio->IsPaused(click));
    EXPECT_FALSE(audio->IsPaused(tune));
    // Click was paused before its first frame, so it still has its full 0.5 s and ends on the
    // fifth frame, while the looping tune goes on.
    Frames(5);
    EXPECT_FALSE(audio->IsPlaying(click));
    EXPECT_TRUE(audio->IsPlaying(tune));
}

TEST_F(AudioSystemTest, UnknownNameLogsItAndGivesAnInvalidHandle) {
    LogCapture log;
    Handle handle = audio->Play("NoSuchSound", Category::Sound);
    EXPECT_FALSE(handle.Valid());
    EXPECT_EQ(log.Count("NoSuchSound"), 1);
    // Together with the line above: the message that names the sound is the only one logged.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(audio->PlayingCount("NoSuchSound"), 0);
    // A caller may hold on to the invalid handle from a failed Play and stop it later without
    // checking it first.
    audio->Stop(handle);
    Frames(1);
}

TEST_F(AudioSystemTest, VolumesAreKeptPerCategoryClampedAndPassedOn) {
    struct Case { float set, kept; };
    // NaN needs care of its own: it compares false with both bounds, so an ordinary clamp would
    // let it through. Here it has to come out as 0.
    for (auto [set, kept] : {Case{0.25f, 0.25f}, Case{0.0f, 0.0f}, Case{1.0f, 1.0f},
                             Case{1.5f, 1.0f}, Case{-0.2f, 0.0f}, Case{std::nanf(""), 0.0f}}) {
        audio->SetVolume(Category::Music, set);
        EXPECT_EQ(audio->Volume(Category::Music), kept) << set;
        EXPECT_EQ(recorder->categoryVolume[static_cast<int>(Category::Music)], kept) << set;
    }
    audio->SetVolume(Category::Sound, 0.5f);
    EXPECT_EQ(audio->Volume(Category::Sound), 0.5f);
    // Still 0 from the last case of the loop, so setting the Sound volume has not touched Music.
    EXPECT_EQ(audio->Volume(Category::Music), 0.0f);
}

TEST_F(AudioSystemTest, InstanceVolumeIsClamped) {
    // The nullopt leaves looping to the clip's default. The recorder sees what the system passes
    // on, so the clamp from 4 to 1 must happen before the backend is called.
    audio->Play("Click", Category::Sound, std::nullopt, 4.0f);
    EXPECT_EQ(recorder->lastVolume, 1.0f);
    audio->Play("Click", Category::Sound, std::nullopt, 0.3f);
    EXPECT_EQ(recorder->lastVolume, 0.3f);
}

// At 1000 samples a second a step of 1/60 s is 16.67 samples. Dropping the fraction each time
// would give 30 * 16 = 480 of the 500 samples and leave the clip playing after the last step, so
// the remainder has to be carried over.
TEST_F(AudioSystemTest, UnevenFrameTimesAddUpExactly) {
    Handle click = audio->Play("Click", Category::Sound);
    for (int i = 0; i < 29; ++i) audio->Update(1.0f / 60.0f);   // 0.4833 s
    EXPECT_TRUE(audio->IsPlaying(click));
    audio->Update(1.0f / 60.0f);                                 // 0.5 s
    EXPECT_FALSE(audio->IsPlaying(click));
}

TEST_F(AudioSystemTest, ZeroOrBadFrameTimesMoveNothing) {
    Handle click = audio->Play("Click", Category::Sound);
    // An infinite step would run past the end of the clip, and a NaN added to a running time would
    // stay in it, so such steps must not count as time.
    for (float dt : {0.0f, -1.0f, std::nanf(""), std::numeric_limits<float>::infinity()}) audio->Update(dt);
    EXPECT_TRUE(audio->IsPlaying(click));
}

TEST_F(AudioSystemTest, ReplacingAClipLeavesPlayingInstancesAlone) {
    Handle old = audio->Play("Click", Category::Sound);
    // The backend is handed a shared_ptr to the clip at Start, so an instance can go on with the
    // old samples after the name points to new ones.
    audio->AddClip("Click", Silence(5.0));
    Frames(5);
    EXPECT_FALSE(audio->IsPlaying(old));   // the old clip's length still rules it
    Handle fresh = audio->Play("Click", Category::Sound);
    // One second is past the old clip's 0.5 s but well within the new one's 5 s, which shows that
    // the later Play took the replacement.
    Frames(10);
    EXPECT_TRUE(audio->IsPlaying(fresh));
}

// A device that has stopped calling back: it never reports an end.
class SilentDevice final : public Backend {
public:
    std::string_view Name() const override { return "stalled"; }
    int SampleRate() const override { return kRate; }
    void Start(std::uint32_t, std::shared_ptr<const Clip>, Category, bool, float) override {}
    void Stop(std::uint32_t) override { ++stops; }
    void SetPaused(std::uint32_t, bool) override {}
    void SetCategoryVolume(Category, float) override {}
    void Advance(double) override {}
    void TakeEnded(std::vector<std::uint32_t>&) override {}
    // The one thing this device records: how often the system told it to stop a voice.
    int stops = 0;
};

// With no end reported, the system has to time one-shots itself. The click still counts 0.4 s
// after its length and is gone at 0.6 s after it, so the grace must lie between the two.
TEST(AudioSystem, OneShotsOnAStalledDeviceAreRetiredSoonAfterTheirLength) {
    auto device = std::make_unique<SilentDevice>();
    SilentDevice* stalled = device.get();
    AudioSystem audio(std::move(device));
    audio.AddClip("Click", Silence(0.5));
    audio.AddClip("Hum", Silence(0.5, true));
    Handle click = audio.Play("Click", Category::Sound);
    Handle hum = audio.Play("Hum", Category::Sound);

    for (int i = 0; i < 9; ++i) audio.Update(0.1f);   // 0.9 s: within the grace
    EXPECT_TRUE(audio.IsPlaying(click));
    for (int i = 0; i < 2; ++i) audio.Update(0.1f);   // 1.1 s: past it
    EXPECT_FALSE(audio.IsPlaying(click));
    EXPECT_TRUE(audio.IsPlaying(hum));                 // loops end only when stopped
    EXPECT_EQ(stalled->stops, 1);                      // the device is told too
    for (int i = 0; i < 100; ++i) audio.Update(0.1f);
    EXPECT_TRUE(audio.IsPlaying(hum));
}

TEST(AudioSystem, PausedOneShotsAreNotRetiredByTheGrace) {
    AudioSystem audio(std::make_unique<SilentDevice>());
    audio.AddClip("Click", Silence(0.5));
    Handle click = audio.Play("Click", Category::Sound);
    audio.PauseAll();
    // Ten seconds go by, far beyond length and grace, but paused time must not count. The 11
    // frames after the resume then retire the click as in the test above.
    for (int i = 0; i < 100; ++i) audio.Update(0.1f);
    EXPECT_TRUE(audio.IsPlaying(click));
    audio.ResumeAll();
    for (int i = 0; i < 11; ++i) audio.Update(0.1f);
    EXPECT_FALSE(audio.IsPlaying(click));
}

TEST(AudioSystem, MovingToAnotherBackendResynthesisesRecipesAtItsRate) {
    AudioSystem audio;
    EXPECT_EQ(audio.GetBackend().Name(), "null");
    std::optional<Recipe> recipe =
        ParseRecipe(R"({"tones": [{"wave": "sine", "frequency": 200, "duration": 0.5}]})", "test");
    ASSERT_TRUE(recipe);
    audio.AddRecipe("Tone", *recipe);
    audio.AddClip("Raw", Silence(0.5));
    audio.SetVolume(Category::Music, 0.3f);
    Handle playing = audio.Play("Tone", Category::Sound);
    // Taken at the default null backend's rate. The later comparison relies on that rate being
    // above kRate, so that the same half second needs fewer samples after the move.
    const std::size_t before = audio.FindClip("Tone")->samples.size();

    auto next = std::make_unique<RecordingBackend>();
    RecordingBackend* recorder = next.get();
    audio.UseBackend(std::move(next));
    // Changing the backend ends what was playing; nothing is carried over to the new one.
    EXPECT_FALSE(audio.IsPlaying(playing));
    EXPECT_EQ(audio.FindClip("Tone")->sampleRate, kRate);
    EXPECT_LT(audio.FindClip("Tone")->samples.size(), before);
    // Raw was added as samples, with no recipe to make it again from.
    EXPECT_EQ(audio.FindClip("Raw")->sampleRate, kRate);   // played as given
    // The new recorder starts at -1, so both values prove that the system sends its volumes during
    // the change, including the Sound volume that was not set here.
    EXPECT_EQ(recorder->categoryVolume[static_cast<int>(Category::Music)], 0.3f);
    EXPECT_EQ(recorder->categoryVolume[static_cast<int>(Category::Sound)], 1.0f);
}

TEST(AudioSystem, TheRuntimeUpdatesItsOwnSystemEachFrame) {
    Runtime runtime;
    AudioSystem& audio = AudioSystem::Of(runtime);
    EXPECT_EQ(&audio, &AudioSystem::Of(runtime));
    audio.UseBackend(std::make_unique<NullBackend>(kRate));
    audio.AddClip("Click", Silence(0.5));
    Handle click = audio.Play("Click", Category::Sound);
    // Stops at 0.4 s. If each call to Of had hooked up its own update, time would run at double
    // speed and the click would be over by the third frame.
    for (int i = 0; i < 4; ++i) runtime.Step(0.1f);
    EXPECT_TRUE(audio.IsPlaying(click));
    runtime.Step(0.1f);
    EXPECT_FALSE(audio.IsPlaying(click));   // once per frame, not twice for two Of() calls
}

TEST(AudioSystem, WithoutABackendFallsBackToNull) {
    // A null pointer is accepted: the system must still have a backend to call, and playing works
    // as usual.
    AudioSystem audio(nullptr);
    EXPECT_EQ(audio.GetBackend().Name(), "null");
    audio.AddClip("A", Silence(0.2));
    EXPECT_TRUE(audio.Play("A", Category::Sound).Valid());
}

TEST(Category, NamesRoundTrip) {
    // ParseCategory returns an optional, so an unrecognised name would fail this comparison too.
    // Matching is exact, case included.
    for (Category c : {Category::Sound, Category::Music}) EXPECT_EQ(ParseCategory(CategoryName(c)), c);
    EXPECT_EQ(CategoryName(Category::Sound), "Sound");
    EXPECT_EQ(CategoryName(Category::Music), "Music");
    EXPECT_FALSE(ParseCategory("sound").has_value());
    EXPECT_FALSE(ParseCategory("").has_value());
}

}  // namespace
}  // namespace engine::audio
