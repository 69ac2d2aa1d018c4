/*
 * Renders a recipe's tones and track notes into one mono buffer of floats. The length is settled
 * first, then each note is added at its own offset by running an oscillator through an envelope
 * and a filter. Loops get extra room for tails, which is folded back onto the start, while steady
 * tones are rendered separately to fill the whole loop. Volume and the peak limit come last
 * because they need the finished sum.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kMinAttack = 0.001;    // seconds; anything sharper clicks
constexpr double kMinRelease = 0.003;
constexpr float kPeakLimit = 0.98f;
// Samples between control updates: 16 at 48000 Hz is a third of a millisecond.
constexpr std::size_t kControlInterval = 16;

struct Noise {
    std::uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly and map to -1 up to just below 1.
        return static_cast<float>(state >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }
};

// Softens the jump of a square or saw edge, which otherwise aliases into a harsh buzz.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// A second-order filter that keeps its history in `z1_` and `z2_`. Set changes the coefficients
// but not that history, so the cutoff can move during a note without restarting the filter. `q`
// must not be zero, as Set divides by it.
class Biquad {
public:
    void Set(FilterType type, double cutoff, double q, int rate) {
        type_ = type;
        if (type == FilterType::None) return;
        // Keeps the cutoff below half the sample rate; at 44100 Hz the ceiling is 19845 Hz.
        cutoff = std::clamp(cutoff, 10.0, 0.45 * rate);
        double w = kTwoPi * cutoff / rate;
        double alpha = std::sin(w) / (2.0 * q);
        double c = std::cos(w);
        double a0 = 1.0 + alpha;
        double b0 = 0, b1 = 0, b2 = 0;
        switch (type) {
            case FilterType::LowPass: b0 = (1 - c) / 2; b1 = 1 - c; b2 = (1 - c) / 2; break;
            case FilterType::HighPass: b0 = (1 + c) / 2; b1 = -(1 + c); b2 = (1 + c) / 2; break;
            case FilterType::BandPass: b0 = alpha; b1 = 0; b2 = -alpha; break;
            case FilterType::None: break;
        }
        b0_ = b0 / a0; b1_ = b1 / a0; b2_ = b2 / a0;
        a1_ = -2 * c / a0; a2_ = (1 - alpha) / a0;
    }
    float Process(float x) {
        if (type_ == FilterType::None) return x;
        double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return static_cast<float>(y);
    }

private:
    FilterType type_ = FilterType::None;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

// Level while the note is held. With attack 0.01, decay 0.1 and sustain 0.5, the level at 0.06 s
// is halfway through the decay, 0.75. A zero decay goes straight to sustain and is never divided
// by.
double HeldLevel(const Envelope& e, double t) {
    double attack = std::max<double>(e.attack, kMinAttack);
    if (t < attack) return t / attack;
    t -= attack;
    if (t < e.decay) return 1.0 - (1.0 - e.sustain) * (t / e.decay);
    return e.sustain;
}

double Release(const Envelope& e) { return std::max<double>(e.release, kMinRelease); }

// Release fades from whatever level the gate cut off, so a short note does not jump. With attack
// 0.1, gate 0.05 and release 0.2, the fade starts at 0.5 and has reached 0.25 at 0.15 s.
double EnvelopeLevel(const Envelope& e, double t, double gate) {
    if (t < gate) return HeldLevel(e, t);
    double since = t - gate;
    double release = Release(e);
    return since < release ? HeldLevel(e, gate) * (1.0 - since / release) : 0.0;
}

struct NoteJob {
    double frequency;
    double gate;      // seconds held
    bool steady;      // whole-loop tone: no envelope
};

// Adds `count` frames of one note into `out`.
void RenderNote(const Instrument& sound, const NoteJob& job, int rate, Noise& noise, float* out,
                std::size_t count) {
    const double invRate = 1.0 / rate;
    const bool bends = sound.slide != 0.0f || sound.vibratoDepth > 0.0f;
    const bool sweeps = sound.filter.type != FilterType::None && sound.filter.cutoffEnd > 0.0f;
    // With no slide time the slide lasts the whole gate; the floor of one sample avoids dividing
    // by zero.
    const double slideTime = sound.slideTime > 0.0f ? sound.slideTime : std::max(job.gate, invRate);
    // Measured before `count` may be shortened below, so stopping early does not speed up the
    // filter sweep.
    const double total = static_cast<double>(count) * invRate;
    // Cycles per sample, kept just under the half cycle that sampling can represent.
    const double nyquistStep = 0.49;

    Biquad filter;
    filter.Set(sound.filter.type, sound.filter.cutoff, sound.filter.q, rate);
    double phase = 0.0;
    double step = std::min(job.frequency * invRate, nyquistStep);
    float held = noise.Next();

    // A note whose sustain is zero is silent once attack and decay are over: stop there.
    if (!job.steady && sound.envelope.sustain <= 0.0f) {
        double audible = std::max<double>(sound.envelope.attack, kMinAttack) + sound.envelope.decay;
        count = std::min(count, static_cast<std::size_t>(std::ceil(audible * rate)) + 1);
    }

    double tremolo = 1.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) * invRate;
        // Pitch, filter and tremolo move slowly; updating them every few samples is inaudible.
        if (i % kControlInterval == 0) {
            if (bends) {
                double semitones = sound.slide * std::min(t / slideTime, 1.0);
                if (sound.vibratoDepth > 0.0f) {
                    semitones += sound.vibratoDepth * std::sin(kTwoPi * sound.vibratoRate * t);
                }
                step = std::min(job.frequency * std::exp2(semitones / 12.0) * invRate, nyquistStep);
            }
            if (sweeps) {
                double k = std::min(t / total, 1.0);
                double cutoff = sound.filter.cutoff + (sound.filter.cutoffEnd - sound.filter.cutoff) * k;
                filter.Set(sound.filter.type, cutoff, sound.filter.q, rate);
            }
            if (sound.tremoloDepth > 0.0f) {
                // Swings between 1 - depth and 1: a depth of 0.4 moves the level between 0.6 and 1
                // and never boosts it.
                tremolo = 1.0 - sound.tremoloDepth * 0.5 * (1.0 + std::sin(kTwoPi * sound.tremoloRate * t));
            }
        }

        double y = 0.0;
        switch (sound.wave) {
            case Wave::Sine: y = std::sin(static_cast<float>(kTwoPi * phase)); break;
            case Wave::Square:
                // The second correction shifts the phase so that the falling edge at `duty` lands
                // on 0: with duty 0.25, phase 0.25 becomes 0.
                y = (phase < sound.duty ? 1.0 : -1.0) + PolyBlep(phase, step) -
                    PolyBlep(std::fmod(phase + 1.0 - sound.duty, 1.0), step);
                break;
            case Wave::Saw: y = 2.0 * phase - 1.0 - PolyBlep(phase, step); break;
            case Wave::Triangle: y = 1.0 - 4.0 * std::fabs(phase - 0.5); break;
            case Wave::Noise: y = held; break;
        }
        phase += step;
        if (phase >= 1.0) {
            phase -= std::floor(phase);
            // Noise holds one random value per cycle, so frequency sets how often it changes: a
            // step of 0.25 gives a new value every 4 samples.
            if (sound.wave == Wave::Noise) held = noise.Next();
        }

        double level = (job.steady ? 1.0 : EnvelopeLevel(sound.envelope, t, job.gate)) * tremolo;
        out[i] += filter.Process(static_cast<float>(y * level * sound.volume));
    }
}

// A rate that completes whole cycles in the loop, so the loop point does not click.
float Snap(float rate, double loopSeconds) {
    // For a 2 s loop, 5.3 Hz makes 10.6 cycles, which rounds to 11 and gives 5.5 Hz. Very slow
    // rates are raised to one full cycle, and zero or less, meaning off, is returned as it is.
    if (rate <= 0.0f) return rate;
    double cycles = std::max(1.0, std::round(rate * loopSeconds));
    return static_cast<float>(cycles / loopSeconds);
}

// When the note is let go, in seconds and without its release. At 0.5 s per beat, a track starting
// at beat 4 with a note at beat 1, 2 beats long and gate 0.5, gives 2.5 + 0.5 = 3 s.
double NoteEnd(const Track& track, const Note& note, double beat) {
    return (track.start + note.beat) * beat + note.beats * beat * track.gate;
}

}  // namespace

Clip Synthesise(const Recipe& recipe, int sampleRate) {
    Clip clip;
    clip.sampleRate = sampleRate > 0 ? sampleRate : 44100;
    clip.loops = recipe.loop;
    const int rate = clip.sampleRate;
    const double beat = 60.0 / recipe.tempo;
    const double transpose = std::exp2(StepSemitones(recipe.step, recipe.scale) / 12.0);

    // Where the sound ends: for loops the last note's start of silence, for one-shots the last tail.
    double length = recipe.length;
    double tail = 0.0;
    // A positive length in the recipe wins; otherwise the latest end decides. A negative duration
    // marks a steady tone, which has no end of its own.
    if (length <= 0.0) {
        for (const Tone& tone : recipe.tones) {
            if (tone.duration < 0.0f) continue;
            double end = tone.start + tone.duration + (recipe.loop ? 0.0 : Release(tone.sound.envelope));
            length = std::max(length, end);
        }
        for (const Track& track : recipe.tracks) {
            double end = (track.start + track.beats) * beat;
            if (!recipe.loop) {
                for (const Note& note : track.notes) {
                    end = std::max(end, NoteEnd(track, note, beat) + Release(track.sound.envelope));
                }
            }
            length = std::max(length, end);
        }
    }
    if (length <= 0.0) length = 1.0;   // a loop of steady tones with no length: one second
    for (const Tone& tone : recipe.tones) {
        if (tone.duration >= 0.0f) tail = std::max(tail, Release(tone.sound.envelope));
    }
    for (const Track& track : recipe.tracks) tail = std::max(tail, Release(track.sound.envelope));

    const std::size_t frames = std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(length * rate)));
    // Taken back from the rounded frame count, so that snapped cycles fit the actual buffer and
    // not the requested length.
    const double loopSeconds = static_cast<double>(frames) / rate;
    // One-shots cut at their length; loops keep the spill-over and fold it back to the start.
    std::vector<float> buffer(frames + (recipe.loop ? static_cast<std::size_t>(std::ceil(tail * rate)) + 1 : 0),
                              0.0f);

    // Mixes one timed note into the buffer. A note starting past the end is dropped, as is one
    // with a negative start, which becomes a huge unsigned offset. One that runs over the end is
    // cut there.
    auto place = [&](const Instrument& sound, double start, const NoteJob& job, std::uint32_t seed) {
        std::size_t offset = static_cast<std::size_t>(std::lround(start * rate));
        if (offset >= buffer.size()) return;
        std::size_t count = static_cast<std::size_t>(std::ceil((job.gate + Release(sound.envelope)) * rate));
        count = std::min(count, buffer.size() - offset);
        Noise noise{seed};
        RenderNote(sound, job, rate, noise, buffer.data() + offset, count);
    };

    std::uint32_t index = 0;
    for (const Tone& tone : recipe.tones) {
        ++index;
        // `index` runs on through tones and then notes, giving each its own noise. Inserting a
        // tone therefore shifts the seeds of everything after it.
        const std::uint32_t seed = recipe.seed * 2654435761u + index * 40503u;
        if (tone.duration < 0.0f) {
            // Steady across the loop: run one extra loop first so filters settle into their cycle.
            Instrument sound = tone.sound;
            sound.vibratoRate = Snap(sound.vibratoRate, loopSeconds);
            sound.tremoloRate = Snap(sound.tremoloRate, loopSeconds);
            float frequency = Snap(static_cast<float>(sound.frequency * transpose), loopSeconds);
            // Noise has no repeating cycle to fit, so it keeps its exact frequency.
            if (sound.wave == Wave::Noise) frequency = static_cast<float>(sound.frequency * transpose);
            std::vector<float> warm(2 * frames, 0.0f);
            Noise noise{seed};
            RenderNote(sound, NoteJob{frequency, 2 * loopSeconds, true}, rate, noise, warm.data(),
                       warm.size());
            // Keeps only the second pass: with 48000 frames, samples 48000 to 95999 of `warm`.
            for (std::size_t i = 0; i < frames; ++i) buffer[i] += warm[frames + i];
            continue;
        }
        place(tone.sound, tone.start, NoteJob{tone.sound.frequency * transpose, tone.duration, false},
              seed);
    }
    for (const Track& track : recipe.tracks) {
        for (const Note& note : track.notes) {
            ++index;
            const std::uint32_t seed = recipe.seed * 2654435761u + index * 40503u;
            double start = (track.start + note.beat) * beat;
            place(track.sound, start, NoteJob{note.frequency * transpose, note.beats * beat * track.gate, false},
                  seed);
        }
    }

    if (recipe.loop) {
        // The modulo also handles tails longer than the loop: with 100 frames, sample 230 lands on
        // 30. This comes before the peak is measured, since folding can make the start louder.
        for (std::size_t i = frames; i < buffer.size(); ++i) buffer[i % frames] += buffer[i];
        buffer.resize(frames);
    }
    float peak = 0.0f;
    for (float& s : buffer) {
        s *= recipe.volume;
        peak = std::max(peak, std::fabs(s));
    }
    // Scales the whole clip instead of clipping peaks, so the waveform keeps its shape: a peak of
    // 1.96 halves every sample. Quieter clips are not raised.
    if (peak > kPeakLimit) {
        float scale = kPeakLimit / peak;
        for (float& s : buffer) s *= scale;
    }
    clip.samples = std::move(buffer);
    return clip;
}

}  // namespace engine::audio
