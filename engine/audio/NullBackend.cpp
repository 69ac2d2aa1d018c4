/*
 * Runs the mixer without a sound device, on time handed in by the caller. Advance turns seconds
 * into whole frames and keeps the remainder for the next call, while ids of voices that end gather
 * in Impl until TakeEnded collects them.
 */
#include "engine/audio/Backend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Mixer.h"

namespace engine::audio {

class NullBackend::Impl {
public:
    explicit Impl(int sampleRate) : mixer(sampleRate) {}
    Mixer mixer;
    double pendingFrames = 0.0;   // the fraction of a frame not yet played, so steps add up exactly
    std::vector<std::uint32_t> ended;
};

NullBackend::NullBackend(int sampleRate) : impl_(std::make_unique<Impl>(sampleRate)) {}

NullBackend::~NullBackend() = default;

int NullBackend::SampleRate() const { return impl_->mixer.SampleRate(); }

void NullBackend::Start(std::uint32_t id, std::shared_ptr<const Clip> clip, Category category,
                        bool loop, float volume) {
    impl_->mixer.Start(id, std::move(clip), category, loop, volume);
}

void NullBackend::Stop(std::uint32_t id) { impl_->mixer.Stop(id); }

void NullBackend::SetPaused(std::uint32_t id, bool paused) { impl_->mixer.SetPaused(id, paused); }

void NullBackend::SetCategoryVolume(Category category, float volume) {
    impl_->mixer.SetCategoryGain(category, volume);
}

void NullBackend::Advance(double seconds) {
    // Written as a negated comparison so that NaN is turned away as well.
    if (!(seconds > 0.0) || !std::isfinite(seconds)) return;
    impl_->pendingFrames += seconds * impl_->mixer.SampleRate();
    // A hair of tolerance so 0.1 s ten times is one second, not one frame short.
    double whole = std::floor(impl_->pendingFrames + 1e-6);
    // At 44100 Hz a step of 0.016 s is 705.6 frames: 705 play and 0.6 waits, so the next step
    // plays 706. The max absorbs the tiny negative left when the tolerance rounded up.
    impl_->pendingFrames = std::max(0.0, impl_->pendingFrames - whole);
    impl_->mixer.Advance(static_cast<std::int64_t>(whole), impl_->ended);
}

void NullBackend::TakeEnded(std::vector<std::uint32_t>& ended) {
    // Appends to the caller's list, then clears its own, so an ended voice is handed over once.
    ended.insert(ended.end(), impl_->ended.begin(), impl_->ended.end());
    impl_->ended.clear();
}

}  // namespace engine::audio
