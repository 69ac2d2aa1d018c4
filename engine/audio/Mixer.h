#pragma once
// Sums playing voices into interleaved stereo with per-category gain, a limiter and a soft clip. Not
// thread-safe by itself: the null backend drives it directly, the SDL backend through SharedMixer.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioTypes.h"

namespace engine::audio {

// Identity below the knee, then bends smoothly towards ±1 so loud sums never wrap or crack.
float SoftClip(float x);

class Mixer {
public:
    explicit Mixer(int sampleRate);

    int SampleRate() const { return sampleRate_; }

    void Start(std::uint32_t id, std::shared_ptr<const Clip> clip, Category category, bool loop,
               float volume);
    // Fades out over a few milliseconds (a hard cut clicks); the voice is reported ended then.
    void Stop(std::uint32_t id);
    void SetPaused(std::uint32_t id, bool paused);
    void SetCategoryGain(Category category, float gain);
    float CategoryGain(Category category) const;

    // Writes frames * 2 floats (left, right). Voices that end are appended to `ended` by id.
    void Render(float* out, int frames, std::vector<std::uint32_t>& ended);
    // Moves every voice on as Render would, without producing samples (no device).
    void Advance(std::int64_t frames, std::vector<std::uint32_t>& ended);

    std::size_t VoiceCount() const { return voices_.size(); }
    bool HasVoice(std::uint32_t id) const;

private:
    struct Voice {
        std::uint32_t id = 0;
        std::shared_ptr<const Clip> clip;
        Category category = Category::Sound;
        bool loop = false;
        bool paused = false;
        float volume = 1.0f;
        std::size_t position = 0;
        int fadeLeft = -1;   // frames of fade-out still to play; -1 while not stopping
    };

    // Plays up to `frames` of one voice; true once it has ended.
    bool Play(Voice& voice, float* out, std::int64_t frames) const;
    Voice* Find(std::uint32_t id);
    void RemoveAt(std::size_t index);   // order does not matter; swap with the last
    // Brings a block that sums above the limit down, then soft-clips what is left over.
    void Limit(float* out, int frames);

    int sampleRate_;
    int fadeFrames_;
    std::array<float, kCategoryCount> gain_{1.0f, 1.0f};
    std::vector<Voice> voices_;
    float limiterGain_ = 1.0f;
};

}  // namespace engine::audio
