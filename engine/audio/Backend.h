#pragma once
// Where instances actually play: a sound device or nothing. AudioSystem keeps the books; a backend
// only moves voices and says which have ended.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioTypes.h"

namespace engine::audio {

class Backend {
public:
    virtual ~Backend() = default;

    virtual std::string_view Name() const = 0;
    // Clips are synthesised at this rate so no resampling is needed while mixing.
    virtual int SampleRate() const = 0;

    virtual void Start(std::uint32_t id, std::shared_ptr<const Clip> clip, Category category,
                       bool loop, float volume) = 0;
    virtual void Stop(std::uint32_t id) = 0;
    virtual void SetPaused(std::uint32_t id, bool paused) = 0;
    virtual void SetCategoryVolume(Category category, float volume) = 0;

    // Called once a frame with the frame's time. A device backend plays by its own clock and
    // ignores it; the null backend advances its voices by exactly this much.
    virtual void Advance(double seconds) = 0;
    // Appends the ids of voices that ended since the last call.
    virtual void TakeEnded(std::vector<std::uint32_t>& ended) = 0;
    // Holds the device's output while the game is away (its window minimised); voices keep their
    // place. A backend without a device has nothing to hold.
    virtual void Suspend(bool) {}
};

// No device: voices advance by the frame time they are given, so instance counts match what a
// device would play. Used by headless runs and tests.
class NullBackend final : public Backend {
public:
    explicit NullBackend(int sampleRate = 44100);
    ~NullBackend() override;

    std::string_view Name() const override { return "null"; }
    int SampleRate() const override;
    void Start(std::uint32_t id, std::shared_ptr<const Clip> clip, Category category, bool loop,
               float volume) override;
    void Stop(std::uint32_t id) override;
    void SetPaused(std::uint32_t id, bool paused) override;
    void SetCategoryVolume(Category category, float volume) override;
    void Advance(double seconds) override;
    void TakeEnded(std::vector<std::uint32_t>& ended) override;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

// The SDL device when one opens, else the null backend (one info line says so).
std::unique_ptr<Backend> OpenDeviceOrNull();

}  // namespace engine::audio
