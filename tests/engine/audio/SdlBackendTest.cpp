/*
 * Opens audio through SDL's dummy driver, and through a driver name that does not exist to reach
 * the silent fallback, so no sound hardware is needed. SDL_AUDIODRIVER selects the driver and must
 * be set before OpenDeviceOrNull runs, which is why each of these tests creates a ScopedEnv first.
 * The last test checks the sample conversion on its own.
 */
#include "engine/audio/SdlBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace engine::audio {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // Only the pointer to the name is kept, so the name must outlive the object. The old value is
    // copied before setenv, which may invalidate what getenv returned.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_.empty()) unsetenv(name_);
        else setenv(name_, old_.c_str(), 1);
    }

private:
    const char* name_;
    std::string old_;
};

TEST(SdlBackend, OpensTheDummyDeviceQuietly) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    LogCapture log;
    std::unique_ptr<Backend> backend = OpenDeviceOrNull();
    ASSERT_EQ(backend->Name(), "sdl");
    EXPECT_TRUE(backend->SampleRate() == 44100 || backend->SampleRate() == 48000) << backend->SampleRate();
    EXPECT_TRUE(log.Lines().empty());

    AudioSystem audio(std::move(backend));
    Clip clip;
    clip.sampleRate = audio.SampleRate();
    // 64 samples last under 1.5 ms at either rate.
    clip.samples.assign(64, 0.1f);
    audio.AddClip("Blip", std::move(clip));
    Handle blip = audio.Play("Blip", Category::Sound);
    EXPECT_TRUE(audio.IsPlaying(blip));   // the device's clock, not the frame time, ends it
    // These calls have no result to check here; the test is that they run with a device open.
    audio.SetVolume(Category::Sound, 0.5f);
    audio.PauseAll();
    audio.ResumeAll();
    audio.Update(1.0f / 30.0f);
}

TEST(SdlBackend, CanBeOpenedAgainAfterClosing) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    // The backend is a temporary, so it closes at the end of each round, before the next one
    // opens.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(OpenDeviceOrNull()->Name(), "sdl") << i;
}

TEST(SdlBackend, NoUsableDriverFallsBackToNullWithOneInfoLine) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    LogCapture log;
    std::unique_ptr<Backend> backend = OpenDeviceOrNull();
    EXPECT_EQ(backend->Name(), "null");
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("silently"));
}

TEST(ConvertToInt16, RoundsAndSaturates) {
    const float in[] = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.7f, -3.0f, 0.00002f};
    // Full scale is 32767 on both sides, so -1.0 gives -32767. 0.5 * 32767 = 16383.5 rounds to
    // 16384, and 0.00002 * 32767 = 0.66 rounds to 1 where truncation would give 0.
    const std::int16_t expected[] = {0, 16384, -16384, 32767, -32767, 32767, -32767, 1};
    std::int16_t out[8] = {};
    ConvertToInt16(in, out, 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(out[i], expected[i]) << in[i];
}

}  // namespace
}  // namespace engine::audio
