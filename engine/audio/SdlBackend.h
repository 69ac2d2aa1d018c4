#pragma once
// The sound device through SDL: stereo float or 16-bit at the rate the device offers, mixed on
// SDL's audio thread. No SDL types leak out of this header.
#include <memory>
#include <string_view>

#include "engine/audio/Backend.h"

namespace engine::audio {

class SdlBackend final : public Backend {
public:
    // Nothing (and one info line) when the audio subsystem or the device will not open.
    static std::unique_ptr<SdlBackend> Open();
    ~SdlBackend() override;

    std::string_view Name() const override { return "sdl"; }
    int SampleRate() const override;
    void Start(std::uint32_t id, std::shared_ptr<const Clip> clip, Category category, bool loop,
               float volume) override;
    void Stop(std::uint32_t id) override;
    void SetPaused(std::uint32_t id, bool paused) override;
    void SetCategoryVolume(Category category, float volume) override;
    void Advance(double seconds) override;
    void TakeEnded(std::vector<std::uint32_t>& ended) override;
    void Suspend(bool suspended) override;

    // Whether the device delivers 16-bit samples (else 32-bit float).
    bool UsesInt16() const;

    class Impl;

private:
    explicit SdlBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// Float stereo to 16-bit, rounding and saturating (the mixer's soft clip keeps it inside ±1).
void ConvertToInt16(const float* in, std::int16_t* out, std::size_t count);

}  // namespace engine::audio
