/*
 * Mixes clips of single-channel samples into interleaved stereo. Start appends a voice, and Render
 * or Advance moves it on through Play, which tells when it has ended; its id then goes to the
 * caller's list and its slot is freed. Render clears the buffer, adds up the voices that are not
 * paused and passes the sum to Limit, whose gain carries over from block to block. Stop only arms
 * a fade, so a stopped voice stays listed until later frames have played it out.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

namespace {
constexpr float kKnee = 0.75f;
constexpr double kStopFadeSeconds = 0.005;
// The limiter keeps a busy mix under the knee, so the soft clip only rounds off what its short
// attack lets through instead of flattening every crash and explosion.
constexpr float kLimitLevel = 0.7f;
constexpr double kLimitAttackSeconds = 0.002;
// Time for the gain to climb by a full 1.0, so recovering from 0.7 takes about 0.09 s.
constexpr double kLimitReleaseSeconds = 0.3;
}  // namespace

float SoftClip(float x) {
    float magnitude = std::fabs(x);
    if (magnitude <= kKnee) return x;
    // tanh keeps slope 1 at the knee, so there is no kink where the curve starts.
    float bent = kKnee + (1.0f - kKnee) * std::tanh((magnitude - kKnee) / (1.0f - kKnee));
    return x < 0.0f ? -bent : bent;
}

// fadeFrames_ is derived from sampleRate_, which is declared first and so already set: 44100 *
// 0.005 gives 220 frames. The minimum of 1 keeps the division in Play's fade valid.
Mixer::Mixer(int sampleRate)
    : sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      fadeFrames_(std::max(1, static_cast<int>(sampleRate_ * kStopFadeSeconds))) {
    voices_.reserve(64);
}

void Mixer::Start(std::uint32_t id, std::shared_ptr<const Clip> clip, Category category, bool loop,
                  float volume) {
    // Play and Advance dereference the clip unchecked, so a voice without one must not get into
    // the list.
    if (!clip) return;
    Voice voice;
    voice.id = id;
    voice.clip = std::move(clip);
    voice.category = category;
    voice.loop = loop;
    voice.volume = std::clamp(volume, 0.0f, 1.0f);
    voices_.push_back(std::move(voice));
}

// The pointer holds only until voices_ next grows or shrinks. The first match wins, so callers
// must keep ids distinct.
Mixer::Voice* Mixer::Find(std::uint32_t id) {
    for (Voice& voice : voices_) {
        if (voice.id == id) return &voice;
    }
    return nullptr;
}

bool Mixer::HasVoice(std::uint32_t id) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [id](const Voice& v) { return v.id == id; });
}

void Mixer::Stop(std::uint32_t id) {
    // A second Stop leaves a running fade alone instead of starting it again at full level.
    if (Voice* voice = Find(id); voice && voice->fadeLeft < 0) {
        voice->fadeLeft = fadeFrames_;
        voice->paused = false;   // a paused voice would never finish its fade
    }
}

void Mixer::SetPaused(std::uint32_t id, bool paused) {
    if (Voice* voice = Find(id); voice && voice->fadeLeft < 0) voice->paused = paused;
}

void Mixer::SetCategoryGain(Category category, float gain) {
    // The finite test comes first because clamp does not filter out NaN; infinities are silenced
    // too.
    gain_[static_cast<int>(category)] = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 0.0f;
}

float Mixer::CategoryGain(Category category) const {
    return gain_[static_cast<int>(category)];
}

bool Mixer::Play(Voice& voice, float* out, std::int64_t frames) const {
    const std::vector<float>& samples = voice.clip->samples;
    const std::size_t length = samples.size();
    // An empty clip ends at once even when looping; wrapping it would never use up a frame.
    if (length == 0) return true;
    const float gain = gain_[static_cast<int>(voice.category)] * voice.volume;

    std::int64_t done = 0;
    while (done < frames) {
        if (voice.position >= length) {
            if (!voice.loop) return true;
            voice.position = 0;   // clips are authored to wrap without a seam
        }
        // Each chunk stops at the nearest of block end, clip end and fade end. A 100-frame loop at
        // position 90 asked for 30 frames plays 10, wraps, then plays 20.
        std::int64_t chunk = std::min<std::int64_t>(frames - done,
                                                     static_cast<std::int64_t>(length - voice.position));
        if (voice.fadeLeft >= 0) chunk = std::min<std::int64_t>(chunk, voice.fadeLeft);
        if (out) {
            const float* src = samples.data() + voice.position;
            float* dst = out + 2 * done;
            if (voice.fadeLeft >= 0) {
                for (std::int64_t k = 0; k < chunk; ++k) {
                    float fade = static_cast<float>(voice.fadeLeft - k) / fadeFrames_;
                    float x = src[k] * gain * fade;
                    dst[2 * k] += x;
                    dst[2 * k + 1] += x;
                }
            } else {
                for (std::int64_t k = 0; k < chunk; ++k) {
                    float x = src[k] * gain;
                    dst[2 * k] += x;
                    dst[2 * k + 1] += x;
                }
            }
        }
        voice.position += static_cast<std::size_t>(chunk);
        done += chunk;
        if (voice.fadeLeft >= 0) {
            voice.fadeLeft -= static_cast<int>(chunk);
            if (voice.fadeLeft <= 0) return true;
        }
    }
    // A one-shot that ends exactly on the block edge is reported now, not one block later.
    return !voice.loop && voice.position >= length;
}

void Mixer::RemoveAt(std::size_t index) {
    if (index + 1 != voices_.size()) voices_[index] = std::move(voices_.back());
    voices_.pop_back();
}

void Mixer::Render(float* out, int frames, std::vector<std::uint32_t>& ended) {
    if (frames <= 0) return;
    if (out) std::fill(out, out + 2 * static_cast<std::size_t>(frames), 0.0f);
    // The index stays put after a removal, because RemoveAt moves the last voice into that slot.
    for (std::size_t i = 0; i < voices_.size();) {
        Voice& voice = voices_[i];
        if (!voice.paused && Play(voice, out, frames)) {
            ended.push_back(voice.id);
            RemoveAt(i);
        } else {
            ++i;
        }
    }
    if (out) Limit(out, frames);
}

void Mixer::Limit(float* out, int frames) {
    float peak = 0.0f;
    for (int k = 0; k < 2 * frames; ++k) peak = std::max(peak, std::fabs(out[k]));
    // A peak of 1.4 gives a target of 0.5.
    const float target = peak > kLimitLevel ? kLimitLevel / peak : 1.0f;
    const float start = limiterGain_;
    // Down fast, up slowly; either way the gain glides, since a step in it would click.
    const bool down = target < start;
    const float end = down ? target
                           : std::min(target, start + static_cast<float>(frames / (kLimitReleaseSeconds * sampleRate_)));
    // A fall is squeezed into a block shorter than the attack, so the target is always reached by
    // its end.
    const int ramp = down ? std::clamp(static_cast<int>(kLimitAttackSeconds * sampleRate_), 1, frames) : frames;
    for (int k = 0; k < frames; ++k) {
        const float gain = k < ramp ? start + (end - start) * static_cast<float>(k + 1) / ramp : end;
        out[2 * k] = SoftClip(out[2 * k] * gain);
        out[2 * k + 1] = SoftClip(out[2 * k + 1] * gain);
    }
    limiterGain_ = end;
}

void Mixer::Advance(std::int64_t frames, std::vector<std::uint32_t>& ended) {
    if (frames <= 0) return;
    for (std::size_t i = 0; i < voices_.size();) {
        Voice& voice = voices_[i];
        bool finished = false;
        if (!voice.paused) {
            // A long loop advance is a plain modulo; no need to walk it.
            if (voice.loop && voice.fadeLeft < 0 && !voice.clip->samples.empty()) {
                std::size_t length = voice.clip->samples.size();
                voice.position = (voice.position + static_cast<std::size_t>(frames)) % length;
            } else {
                // One-shots and fading voices must be able to end, so they take Play's path
                // without output. Empty loops come here too, which keeps the modulo from dividing
                // by zero.
                finished = Play(voice, nullptr, frames);
            }
        }
        if (finished) {
            ended.push_back(voice.id);
            RemoveAt(i);
        } else {
            ++i;
        }
    }
}

}  // namespace engine::audio
