/*
 * Checks the hand-over between the thread that gives commands and the one that renders, first on a
 * single thread and then on two. Commands wait until the next Render and are applied in the order
 * given; the ids of finished voices collect until TakeEnded fetches them. The output is
 * interleaved stereo, so a block of n frames needs 2n floats.
 */
#include "engine/audio/SharedMixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace engine::audio {
namespace {

// With a constant clip, an output sample shows the applied gain directly.
std::shared_ptr<const Clip> Constant(float value, std::size_t frames) {
    auto clip = std::make_shared<Clip>();
    clip->samples.assign(frames, value);
    return clip;
}

TEST(SharedMixer, CommandsTakeEffectAtTheNextRenderInOrder) {
    SharedMixer mixer(1000);
    std::vector<float> out(32);
    mixer.Start(1, Constant(0.25f, 100), Category::Sound, false, 1.0f);
    mixer.SetCategoryGain(Category::Sound, 0.5f);
    mixer.Render(out.data(), 4);
    // 0.25 * 0.5 = 0.125: the gain set after Start already holds for the first frame.
    EXPECT_FLOAT_EQ(out[0], 0.125f);

    mixer.Start(2, Constant(0.25f, 100), Category::Sound, false, 1.0f);
    mixer.Stop(2);   // stopped before it was ever heard: only the fade of it plays
    mixer.SetPaused(1, true);
    mixer.Render(out.data(), 16);
    EXPECT_EQ(out[2 * 15], 0.0f);   // the fade is over well within the block
    mixer.Render(out.data(), 4);
    EXPECT_EQ(out[0], 0.0f);        // voice 1 is paused
    std::vector<std::uint32_t> ended;
    mixer.TakeEnded(ended);
    // Voice 1 is paused, which does not count as ended.
    EXPECT_EQ(ended, std::vector<std::uint32_t>{2});
    ended.clear();
    mixer.TakeEnded(ended);
    EXPECT_TRUE(ended.empty());   // handed over once
}

TEST(SharedMixer, CommandsFromAnotherThreadAreNeitherLostNorDoubled) {
    SharedMixer mixer(1000);
    constexpr int kVoices = 500;
    std::atomic<bool> done{false};
    std::thread device([&] {
        std::vector<float> out(64);
        while (!done.load()) mixer.Render(out.data(), 32);
        mixer.Render(out.data(), 32);   // whatever arrived last
        mixer.Render(out.data(), 32);
    });
    // Each clip is 16 frames long, so a voice can start and finish within one 32-frame block.
    for (int id = 1; id <= kVoices; ++id) {
        mixer.Start(static_cast<std::uint32_t>(id), Constant(0.001f, 16), Category::Sound, false, 1.0f);
    }
    // Set only after the last Start has returned, so the closing renders in the thread find every
    // command waiting.
    done = true;
    device.join();

    // The thread has been joined, so no more ids can arrive after this call.
    std::vector<std::uint32_t> ended;
    mixer.TakeEnded(ended);
    std::vector<int> seen(kVoices + 1, 0);
    for (std::uint32_t id : ended) ++seen[id];
    for (int id = 1; id <= kVoices; ++id) EXPECT_EQ(seen[id], 1) << id;
}

}  // namespace
}  // namespace engine::audio
