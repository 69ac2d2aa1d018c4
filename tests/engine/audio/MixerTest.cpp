/*
 * Feeds short hand-made clips to Mixer and compares the rendered samples and the reported ids with
 * values worked out by hand. Voices enter through Start, are changed by id, and move forward
 * through Render, which also writes samples, or Advance, which does not; both hand back the ids of
 * voices that ended. At 1000 frames a second a frame is a millisecond. SoftClip, a plain function,
 * is tested first by itself.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace engine::audio {
namespace {

// A constant level makes the expected output simple arithmetic: level times voice volume times
// category gain, added up over the voices, as long as the limiter stays out of it.
std::shared_ptr<const Clip> Constant(float value, std::size_t frames, int rate = 1000) {
    auto clip = std::make_shared<Clip>();
    clip->sampleRate = rate;
    clip->samples.assign(frames, value);
    return clip;
}

// Output is interleaved stereo: frame i has its left sample at 2 * i and its right one at 2 * i +
// 1. Leave ended out when a test does not care which voices finish.
std::vector<float> Render(Mixer& mixer, int frames, std::vector<std::uint32_t>* ended = nullptr) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, -7.0f);   // junk: must be overwritten
    std::vector<std::uint32_t> sink;
    mixer.Render(out.data(), frames, ended ? *ended : sink);
    return out;
}

TEST(SoftClip, IsIdentityBelowTheKneeAndStaysInsideOne) {
    for (float x : {0.0f, 0.1f, -0.3f, 0.5f, -0.75f}) EXPECT_FLOAT_EQ(SoftClip(x), x) << x;
    // Starts at the knee, where output still equals input, so the first step of the loop also
    // checks that the curve does not dip there.
    float previous = SoftClip(0.75f);
    for (float x = 0.8f; x < 20.0f; x += 0.05f) {
        float y = SoftClip(x);
        if (x < 2.0f) {
            EXPECT_GT(y, previous) << x;   // louder in, louder out, until float saturates
        }
        EXPECT_GE(y, previous) << x;
        EXPECT_LE(y, 1.0f) << x;
        EXPECT_FLOAT_EQ(SoftClip(-x), -y) << x;
        previous = y;
    }
}

TEST(Mixer, SumsVoicesIntoBothChannels) {
    Mixer mixer(1000);
    mixer.Start(1, Constant(0.2f, 100), Category::Sound, false, 1.0f);
    mixer.Start(2, Constant(0.3f, 100), Category::Music, false, 1.0f);
    std::vector<float> out = Render(mixer, 10);
    // Goes over both channels. The sum of 0.5 is low enough to come out unchanged.
    for (float sample : out) EXPECT_FLOAT_EQ(sample, 0.5f);
}

TEST(Mixer, EmptyMixIsSilence) {
    Mixer mixer(1000);
    for (float sample : Render(mixer, 16)) EXPECT_EQ(sample, 0.0f);
}

TEST(Mixer, LoudSumsAreLimitedSmoothlyAndNeverPassFullScale) {
    Mixer mixer(1000);
    // The sum of 1.2 has to come down to 0.7, a gain of about 0.583. The checks below look at the
    // left channel alone, hence the step of 2.
    for (std::uint32_t id = 1; id <= 4; ++id) mixer.Start(id, Constant(0.3f, 200), Category::Sound, false, 1.0f);
    std::vector<float> out = Render(mixer, 100);   // a sum of 1.2
    float previous = 1.2f;
    for (std::size_t k = 0; k < out.size(); k += 2) {
        EXPECT_LT(out[k], 1.0f) << k;
        EXPECT_GT(out[k], 0.6f) << k << ": not wrapped or cut to silence";
        EXPECT_LE(out[k], previous + 1e-6f) << k << ": the gain only goes down while it is loud";
        previous = out[k];
    }
    EXPECT_NEAR(out.back(), 0.7f, 1e-4f) << "held at the limit once the attack is over";
    // The loud voices end; a quiet one after them comes back to its own level without a jump.
    Render(mixer, 100);
    mixer.Start(9, Constant(0.1f, 1000), Category::Sound, false, 1.0f);
    float last = -1.0f;
    for (int block = 0; block < 8; ++block) {
        std::vector<float> quiet = Render(mixer, 50);
        // The first sample is the baseline, because the gain may still be low: at 0.583 the voice
        // would start near 0.058 and not 0.1. After that, last carries over from block to block,
        // so a jump at a block border is caught too.
        if (last < 0.0f) last = quiet[0];
        for (std::size_t k = 0; k < quiet.size(); k += 2) {
            EXPECT_GE(quiet[k], last - 1e-6f);
            EXPECT_LT(quiet[k] - last, 0.01f) << "a step in the gain would click";
            last = quiet[k];
        }
    }
    EXPECT_NEAR(last, 0.1f, 1e-5f);
}

TEST(Mixer, CategoryGainAndVoiceVolumeScale) {
    struct Case { float soundGain, musicGain, voiceVolume, expected; };
    // For example, a Sound gain of 0.5 gives 0.4 * 0.5 + 0.2 = 0.4, and the fourth case gives 0.4
    // * 0.5 + 0.2 * 0 = 0.2. The largest sum, 0.6, is not limited.
    for (auto [soundGain, musicGain, voiceVolume, expected] :
         {Case{1.0f, 1.0f, 1.0f, 0.6f}, Case{0.5f, 1.0f, 1.0f, 0.4f}, Case{0.0f, 1.0f, 1.0f, 0.2f},
          Case{1.0f, 0.0f, 0.5f, 0.2f}, Case{0.5f, 0.5f, 0.5f, 0.2f}, Case{0.0f, 0.0f, 1.0f, 0.0f}}) {
        // A new mixer for each case, so no gain or voice is left from the one before.
        Mixer mixer(1000);
        mixer.SetCategoryGain(Category::Sound, soundGain);
        mixer.SetCategoryGain(Category::Music, musicGain);
        mixer.Start(1, Constant(0.4f, 100), Category::Sound, false, voiceVolume);
        mixer.Start(2, Constant(0.2f, 100), Category::Music, false, 1.0f);
        EXPECT_NEAR(Render(mixer, 1)[0], expected, 1e-6f)
            << soundGain << " " << musicGain << " " << voiceVolume;
    }
}

TEST(Mixer, GainOutsideRangeIsClamped) {
    Mixer mixer(1000);
    mixer.SetCategoryGain(Category::Sound, 3.0f);
    EXPECT_EQ(mixer.CategoryGain(Category::Sound), 1.0f);
    mixer.SetCategoryGain(Category::Sound, -1.0f);
    EXPECT_EQ(mixer.CategoryGain(Category::Sound), 0.0f);
    mixer.SetCategoryGain(Category::Sound, std::nanf(""));
    EXPECT_EQ(mixer.CategoryGain(Category::Sound), 0.0f);
}

TEST(Mixer, OneShotEndsOnItsLastFrameAndIsReported) {
    Mixer mixer(1000);
    mixer.Start(7, Constant(0.1f, 10), Category::Sound, false, 1.0f);
    std::vector<std::uint32_t> ended;
    std::vector<float> out = Render(mixer, 16, &ended);
    // Frame 9 is the last of the ten, and the 2 * picks its left sample.
    EXPECT_FLOAT_EQ(out[2 * 9], 0.1f);
    EXPECT_EQ(out[2 * 10], 0.0f);   // nothing after the clip
    EXPECT_EQ(ended, std::vector<std::uint32_t>{7});
    // The voice is removed in the same Render that reports it.
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST(Mixer, ClipEndingExactlyAtTheBlockEndIsReportedThen) {
    Mixer mixer(1000);
    mixer.Start(7, Constant(0.1f, 8), Category::Sound, false, 1.0f);
    std::vector<std::uint32_t> ended;
    // The clip is used up exactly, with no frame beyond it. The end must be reported by this call
    // and not by the next one.
    mixer.Advance(8, ended);
    EXPECT_EQ(ended, std::vector<std::uint32_t>{7});
}

TEST(Mixer, LoopWrapsAroundToItsStart) {
    auto clip = std::make_shared<Clip>();
    clip->samples = {0.1f, 0.2f, 0.3f};
    Mixer mixer(1000);
    mixer.Start(1, clip, Category::Music, true, 1.0f);
    std::vector<std::uint32_t> ended;
    std::vector<float> out = Render(mixer, 7, &ended);
    std::vector<float> left;
    for (int i = 0; i < 7; ++i) left.push_back(out[2 * i]);
    EXPECT_EQ(left, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f}));
    EXPECT_TRUE(ended.empty());
    // Seven frames of a three-sample loop leave the position at 7 % 3 = 1. Since 999,999 is 3 *
    // 333,333, the position is still 1 afterwards, where the sample is 0.2.
    mixer.Advance(999'999, ended);   // a whole number of loops without rendering keeps the phase
    EXPECT_TRUE(ended.empty());
    EXPECT_FLOAT_EQ(Render(mixer, 1)[0], 0.2f);
}

TEST(Mixer, PausedVoiceHoldsItsPlace) {
    auto clip = std::make_shared<Clip>();
    clip->samples = {0.1f, 0.2f, 0.3f, 0.4f};
    Mixer mixer(1000);
    mixer.Start(1, clip, Category::Sound, false, 1.0f);
    // Moves the voice on to its second sample, 0.2. Neither the paused Render nor the paused
    // Advance may move it further, so that is what comes first after the resume.
    Render(mixer, 1);
    mixer.SetPaused(1, true);
    EXPECT_EQ(Render(mixer, 3)[0], 0.0f);
    std::vector<std::uint32_t> ended;
    mixer.Advance(100, ended);
    EXPECT_TRUE(ended.empty());
    mixer.SetPaused(1, false);
    EXPECT_FLOAT_EQ(Render(mixer, 1)[0], 0.2f);
}

TEST(Mixer, StopFadesOutThenEnds) {
    Mixer mixer(1000);   // 5 ms fade = 5 frames
    // Loops, so the end reported below can come only from Stop. The fade starts from full level,
    // as a sudden drop would click.
    mixer.Start(1, Constant(0.5f, 1000), Category::Sound, true, 1.0f);
    mixer.Stop(1);
    std::vector<std::uint32_t> ended;
    std::vector<float> out = Render(mixer, 10, &ended);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    for (int i = 1; i < 5; ++i) EXPECT_LT(out[2 * i], out[2 * (i - 1)]) << i;
    EXPECT_EQ(out[2 * 5], 0.0f);
    EXPECT_EQ(ended, std::vector<std::uint32_t>{1});
}

TEST(Mixer, StoppingAPausedVoiceStillRetiresIt) {
    Mixer mixer(1000);
    mixer.Start(1, Constant(0.5f, 1000), Category::Sound, true, 1.0f);
    mixer.SetPaused(1, true);
    // A paused voice does not move forward, so a fade that waited for its frames would not finish
    // and the id would not be reported.
    mixer.Stop(1);
    std::vector<std::uint32_t> ended;
    mixer.Advance(10, ended);
    EXPECT_EQ(ended, std::vector<std::uint32_t>{1});
}

TEST(Mixer, EmptyClipEndsAtOnceAndUnknownIdsAreIgnored) {
    Mixer mixer(1000);
    // With no samples there is nothing to play, yet the id must still be reported, or whoever
    // started it would go on waiting for its end.
    mixer.Start(3, std::make_shared<Clip>(), Category::Sound, false, 1.0f);
    mixer.Stop(99);
    mixer.SetPaused(98, true);
    std::vector<std::uint32_t> ended;
    Render(mixer, 4, &ended);
    EXPECT_EQ(ended, std::vector<std::uint32_t>{3});
}

TEST(Mixer, ManyVoicesEndingTogetherAreAllReported) {
    Mixer mixer(1000);
    for (std::uint32_t id = 1; id <= 20; ++id) {
        // Odd ids last 5 frames and even ones 50, so voices that end alternate with voices that
        // stay. Removing one while going through them must not skip its neighbour.
        mixer.Start(id, Constant(0.01f, id % 2 ? 5 : 50), Category::Sound, false, 1.0f);
    }
    std::vector<std::uint32_t> ended;
    Render(mixer, 10, &ended);
    EXPECT_EQ(ended.size(), 10u);
    for (std::uint32_t id : ended) EXPECT_EQ(id % 2, 1u) << id;
    EXPECT_EQ(mixer.VoiceCount(), 10u);
}

}  // namespace
}  // namespace engine::audio
