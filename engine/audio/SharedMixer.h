#pragma once
// Hands commands from the main thread to a Mixer that renders on the device's thread. One short
// lock guards two small queues; mixing itself runs outside the lock.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/Mixer.h"

namespace engine::audio {

class SharedMixer {
public:
    explicit SharedMixer(int sampleRate);

    int SampleRate() const { return sampleRate_; }

    // Main thread.
    void Start(std::uint32_t id, std::shared_ptr<const Clip> clip, Category category, bool loop,
               float volume);
    void Stop(std::uint32_t id);
    void SetPaused(std::uint32_t id, bool paused);
    void SetCategoryGain(Category category, float gain);
    void TakeEnded(std::vector<std::uint32_t>& ended);

    // Device thread: applies pending commands in order, then mixes `frames` stereo frames.
    void Render(float* out, int frames);

private:
    struct Command {
        enum class Kind : std::uint8_t { Start, Stop, Pause, Resume, Gain } kind;
        std::uint32_t id = 0;
        std::shared_ptr<const Clip> clip;
        Category category = Category::Sound;
        bool loop = false;
        float value = 1.0f;
    };
    void Push(Command command);

    const int sampleRate_;
    std::mutex lock_;
    std::vector<Command> pending_;     // guarded by lock_
    std::vector<std::uint32_t> ended_; // guarded by lock_

    // Owned by the device thread.
    Mixer mixer_;
    std::vector<Command> applying_;
    std::vector<std::uint32_t> justEnded_;
};

}  // namespace engine::audio
