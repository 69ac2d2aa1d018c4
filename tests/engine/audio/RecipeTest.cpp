/*
 * Follows a recipe from JSON text to samples. ParseRecipe either returns a Recipe or logs one line
 * and returns nothing, and Synthesise renders a Recipe into a Clip at a given sample rate. The
 * parsing tests compare fields and log lines, while the synthesis tests measure the samples: zero
 * crossings for pitch, peaks for level, differences between neighbours for edges and seams, and
 * the sample count for length. No state is carried from one test to the next.
 */
#include "engine/audio/Recipe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace engine::audio {
namespace {

// The low rate makes sample positions easy to read as time: 800 samples are 0.1 s and 4000 are
// half a second.
constexpr int kRate = 8000;

// A failed parse marks the test as failed but carries on with a default Recipe, because the ASSERT
// macros cannot be used in a function that returns a value.
Recipe Parse(const std::string& text) {
    std::optional<Recipe> recipe = ParseRecipe(text, "Audio/Test.json");
    EXPECT_TRUE(recipe.has_value()) << text;
    return recipe.value_or(Recipe{});
}

// The end is clamped to the sample count, so the default reads to the end of the clip. An empty
// range gives 0.
float Peak(const std::vector<float>& samples, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float peak = 0.0f;
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i) peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

// Upward zero crossings per second: the pitch of a plain tone.
double Pitch(const std::vector<float>& s, std::size_t from, std::size_t to) {
    // The end is not clamped here, so it must not exceed the sample count. One crossing more or
    // fewer shifts the result by kRate / (to - from), which is 2.5 Hz over 3200 samples but 10 Hz
    // over 800; the tolerances in the tests below allow for that.
    int crossings = 0;
    // Only one side of the comparison accepts zero, so a sample that lands exactly on zero is
    // counted once: -0.1, 0, 0.1 is one crossing.
    for (std::size_t i = from + 1; i < to; ++i) crossings += s[i - 1] < 0.0f && s[i] >= 0.0f;
    return crossings * static_cast<double>(kRate) / static_cast<double>(to - from);
}

TEST(NoteFrequency, ReadsNoteNames) {
    struct Case { const char* name; double hz; };
    // The octave number belongs to the letter, before the accidental is applied, so Cb5 is the B
    // just below C5 at 493.883 Hz. A-1 checks a negative octave: five octaves below A4 is 440 / 32
    // = 13.75 Hz.
    for (auto [name, hz] : {Case{"A4", 440.0}, Case{"A5", 880.0}, Case{"C4", 261.626}, Case{"C#4", 277.183},
                            Case{"Db4", 277.183}, Case{"B3", 246.942}, Case{"A-1", 13.75}, Case{"Cb5", 493.883}}) {
        ASSERT_TRUE(NoteFrequency(name).has_value()) << name;
        EXPECT_NEAR(*NoteFrequency(name), hz, 0.01) << name;
    }
    // A name must match as a whole: a missing octave, a lower-case letter, a second digit or
    // trailing text refuses it instead of being read in part.
    for (const char* bad : {"", "A", "H4", "a4", "A#", "A44", "A4x", "#4", "x"}) {
        EXPECT_FALSE(NoteFrequency(bad).has_value()) << bad;
    }
}

TEST(StepSemitones, ClimbsTheChosenScale) {
    struct Case { int step; Scale scale; int semitones; };
    // A scale repeats every octave: major has seven steps, so step 7 is 12 semitones and step 14
    // is 24, while pentatonic reaches 12 at step 5. A step below zero gives 0 semitones and does
    // not go down the scale.
    for (auto [step, scale, semitones] :
         {Case{0, Scale::Major, 0}, Case{1, Scale::Major, 2}, Case{2, Scale::Major, 4}, Case{3, Scale::Major, 5},
          Case{7, Scale::Major, 12}, Case{14, Scale::Major, 24}, Case{4, Scale::Pentatonic, 9},
          Case{5, Scale::Pentatonic, 12}, Case{5, Scale::Chromatic, 5}, Case{-3, Scale::Major, 0}}) {
        EXPECT_EQ(StepSemitones(step, scale), semitones) << step;
    }
}

TEST(ParseRecipe, ReadsEveryPart) {
    // The "comment" key is accepted as free text, although other unknown keys are refused in the
    // next test.
    Recipe r = Parse(R"({"loop": true, "volume": 0.3, "length": 2, "tempo": 90, "step": 3, "scale": "major",
        "seed": 9, "comment": "notes for people",
        "tones": [{"wave": "square", "duty": 0.25, "note": "A4", "start": 0.5, "duration": 0.2, "volume": 0.4,
                   "envelope": {"attack": 0.01, "decay": 0.1, "sustain": 0.5, "release": 0.2},
                   "filter": {"type": "lowpass", "cutoff": 900, "cutoffEnd": 300, "q": 2},
                   "slide": -12, "slideTime": 0.1, "vibrato": {"rate": 5, "depth": 0.5},
                   "tremolo": {"rate": 8, "depth": 0.3}}],
        "tracks": [{"wave": "noise", "frequency": 3000, "notes": "x/0.5 r C5/2", "repeat": 2, "gate": 0.5,
                    "start": 1}]})");
    EXPECT_TRUE(r.loop);
    EXPECT_FLOAT_EQ(r.volume, 0.3f);
    EXPECT_FLOAT_EQ(r.length, 2.0f);
    EXPECT_FLOAT_EQ(r.tempo, 90.0f);
    EXPECT_EQ(r.step, 3);
    EXPECT_EQ(r.scale, Scale::Major);
    EXPECT_EQ(r.seed, 9u);
    ASSERT_EQ(r.tones.size(), 1u);
    const Tone& t = r.tones[0];
    EXPECT_EQ(t.sound.wave, Wave::Square);
    // The tone gives a note name and no frequency, so this value comes from converting A4.
    EXPECT_NEAR(t.sound.frequency, 440.0f, 1e-3f);
    EXPECT_FLOAT_EQ(t.start, 0.5f);
    EXPECT_FLOAT_EQ(t.duration, 0.2f);
    EXPECT_FLOAT_EQ(t.sound.envelope.release, 0.2f);
    EXPECT_EQ(t.sound.filter.type, FilterType::LowPass);
    EXPECT_FLOAT_EQ(t.sound.filter.cutoffEnd, 300.0f);
    EXPECT_FLOAT_EQ(t.sound.slide, -12.0f);
    EXPECT_FLOAT_EQ(t.sound.vibratoDepth, 0.5f);
    EXPECT_FLOAT_EQ(t.sound.tremoloRate, 8.0f);

    ASSERT_EQ(r.tracks.size(), 1u);
    const Track& track = r.tracks[0];
    EXPECT_FLOAT_EQ(track.beats, 7.0f);   // (0.5 + 1 + 2) twice; the rest counts
    // One pass of "x/0.5 r C5/2" has two sounding notes, and the repeat makes four.
    ASSERT_EQ(track.notes.size(), 4u);    // rests are dropped
    EXPECT_FLOAT_EQ(track.notes[0].frequency, 3000.0f);   // "x" is the instrument's own pitch
    // C5 starts after the half-beat "x" and the one-beat rest: 0.5 + 1 = 1.5.
    EXPECT_FLOAT_EQ(track.notes[1].beat, 1.5f);
    // The gate of 0.5 does not shorten the stored length, which stays at the written two beats.
    EXPECT_FLOAT_EQ(track.notes[1].beats, 2.0f);
    // The second pass starts where the first ends, at 0.5 + 1 + 2 = 3.5 beats.
    EXPECT_FLOAT_EQ(track.notes[2].beat, 3.5f);
}

TEST(ParseRecipe, RejectsMistakesWithOneLineNamingTheFileAndTheFault) {
    struct Case { const char* json; const char* says; };
    // Each text holds one mistake. Cases about a top-level key add a length where they need one,
    // because a recipe with neither tones nor a length is refused for that reason and would hide
    // the fault being tested. The misspelt "atack" appears both in a tone and inside its envelope,
    // so unknown keys are looked for at each of these levels.
    for (auto [json, says] : {
             Case{"{", "not valid JSON"},
             Case{"[1, 2]", "must be an object"},
             Case{R"({"tones": [{"wave": "sine", "duration": 0.1, "atack": 0.1}]})", "\"atack\""},
             Case{R"({"tones": [{"wave": "sine", "duration": 0.1, "envelope": {"atack": 0.1}}]})", "\"atack\""},
             Case{R"({"tones": [{"wave": "bell", "duration": 0.1}]})", "\"wave\""},
             Case{R"({"tones": [{"wave": "sine"}]})", "\"duration\""},
             Case{R"({"tones": [{"wave": "sine", "duration": 0.1, "volume": 2}]})", "\"volume\""},
             Case{R"({"tones": [{"wave": "sine", "duration": "long"}]})", "\"duration\""},
             Case{R"({"tones": [{"wave": "sine", "duration": 0.1, "note": "H2"}]})", "\"note\""},
             Case{R"({"tones": [{"wave": "sine", "duration": 0.1, "filter": {"type": "comb"}}]})", "\"type\""},
             Case{R"({"tones": {"wave": "sine"}})", "\"tones\""},
             Case{R"({"tracks": [{"notes": "C4/x"}]})", "C4/x"},
             Case{R"({"tracks": [{"notes": "C4/0"}]})", "C4/0"},
             Case{R"({"tracks": [{"notes": "Q9"}]})", "Q9"},
             Case{R"({"tracks": [{"notes": "   "}]})", "empty"},
             Case{R"({"tracks": [{"wave": "sine"}]})", "\"notes\""},
             Case{R"({"loop": "yes", "length": 1})", "\"loop\""},
             Case{R"({"scale": "blues", "length": 1})", "\"scale\""},
             Case{R"({"volume": 0.5})", "no tones"},
             Case{R"({"tempo": 0, "length": 1})", "\"tempo\""},
             Case{R"({"length": 1, "colour": "red"})", "\"colour\""}}) {
        LogCapture log;
        EXPECT_FALSE(ParseRecipe(json, "Audio/Broken.json").has_value()) << json;
        ASSERT_EQ(log.Lines().size(), 1u) << json;
        EXPECT_TRUE(log.Contains("Audio/Broken.json")) << log.Lines()[0];
        EXPECT_TRUE(log.Contains(says)) << json << " -> " << log.Lines()[0];
    }
}

TEST(Synthesise, SineToneHasItsPitchLengthAndEnvelope) {
    Recipe r = Parse(R"({"volume": 1, "tones": [{"wave": "sine", "frequency": 400, "duration": 0.5, "volume": 0.5,
        "envelope": {"attack": 0.01, "decay": 0, "sustain": 1, "release": 0.1}}]})");
    // The duration covers the held part only and the release is added after it: (0.5 + 0.1) * 8000
    // = 4800 samples.
    Clip clip = Synthesise(r, kRate);
    EXPECT_EQ(clip.sampleRate, kRate);
    EXPECT_FALSE(clip.loops);
    EXPECT_EQ(clip.samples.size(), static_cast<std::size_t>(0.6 * kRate));   // held + release
    // The window from 0.1 s to 0.5 s lies after the 10 ms attack and before the release, so the
    // level is steady. It holds 160 cycles: 160 * 8000 / 3200 = 400 Hz.
    EXPECT_NEAR(Pitch(clip.samples, 800, 4000), 400.0, 3.0);
    EXPECT_NEAR(Peak(clip.samples, 800, 4000), 0.5f, 0.01f);
    EXPECT_LT(std::fabs(clip.samples.front()), 0.01f);       // attack starts from silence
    // The last 40 samples are the final 5 ms of the 100 ms release.
    EXPECT_LT(Peak(clip.samples, clip.samples.size() - 40), 0.05f);   // and release ends in it
}

TEST(Synthesise, EveryWaveSoundsAndStaysInRange) {
    for (const char* wave : {"sine", "square", "saw", "triangle", "noise"}) {
        Recipe r = Parse(std::string(R"({"volume": 1, "tones": [{"wave": ")") + wave +
                         R"(", "frequency": 220, "duration": 0.2, "volume": 1}]})");
        Clip clip = Synthesise(r, kRate);
        EXPECT_GT(Peak(clip.samples), 0.3f) << wave;
        // 0.98 is the highest peak Synthesise lets through, and the small extra allows for float
        // rounding.
        EXPECT_LE(Peak(clip.samples), 0.98f + 1e-6f) << wave;
    }
}

TEST(Synthesise, LadderStepsRaiseThePitch) {
    double previous = 0.0;
    // In the major scale these steps are 0, 2, 4 and 12 semitones, so 200 Hz becomes about 200,
    // 224.5, 252 and 400 Hz.
    for (int step : {0, 1, 2, 7}) {
        Recipe r = Parse(R"({"scale": "major", "tones": [{"wave": "sine", "frequency": 200, "duration": 0.5,
            "envelope": {"attack": 0.001, "decay": 0, "sustain": 1}}]})");
        // The step is applied when the clip is rendered, so one recipe text serves every rung of
        // the ladder.
        r.step = step;
        Clip clip = Synthesise(r, kRate);
        // Over 4000 samples one crossing is worth 2 Hz, which the tolerance of 3 Hz covers.
        double pitch = Pitch(clip.samples, 0, 4000);
        EXPECT_NEAR(pitch, 200.0 * std::exp2(StepSemitones(step, Scale::Major) / 12.0), 3.0) << step;
        EXPECT_GT(pitch, previous) << step;
        previous = pitch;
    }
}

TEST(Synthesise, SlideBendsThePitchOverTheNote) {
    Recipe r = Parse(R"({"tones": [{"wave": "sine", "frequency": 200, "slide": 12, "slideTime": 0.5,
        "duration": 1, "envelope": {"attack": 0.001, "decay": 0, "sustain": 1}}]})");
    Clip clip = Synthesise(r, kRate);
    // With an even climb, 0.1 s covers 2.4 of the 12 semitones, which takes 200 Hz to about 230
    // Hz, so the average over that time is near 215 Hz.
    EXPECT_NEAR(Pitch(clip.samples, 0, 800), 215.0, 10.0);       // first tenth: a little above 200
    // The slide ends at sample 4000, so a window from 4800 to the end of the held second sees only
    // the final pitch.
    EXPECT_NEAR(Pitch(clip.samples, 4800, 8000), 400.0, 3.0);    // after the slide: an octave up
}

TEST(Synthesise, LowPassTakesTheEdgeOffASquare) {
    // Energy of the sample-to-sample change: large for sharp edges, small for a rounded wave.
    auto roughness = [](const Clip& clip) {
        double sum = 0.0;
        for (std::size_t i = 1; i < clip.samples.size(); ++i) {
            double d = clip.samples[i] - clip.samples[i - 1];
            sum += d * d;
        }
        return sum;
    };
    // The two recipes differ only in the filter, so both sums run over equally long clips. The 400
    // Hz cutoff lets the 200 Hz fundamental through and weakens the harmonics from 600 Hz up,
    // which form the edges.
    Recipe plain = Parse(R"({"tones": [{"wave": "square", "frequency": 200, "duration": 0.3}]})");
    Recipe soft = Parse(R"({"tones": [{"wave": "square", "frequency": 200, "duration": 0.3,
        "filter": {"type": "lowpass", "cutoff": 400}}]})");
    EXPECT_LT(roughness(Synthesise(soft, kRate)), 0.3 * roughness(Synthesise(plain, kRate)));
}

TEST(Synthesise, SequenceLengthFollowsTempoAndBeats) {
    Recipe r = Parse(R"({"tempo": 120, "tracks": [{"wave": "triangle", "notes": "C4 E4 G4/2",
        "envelope": {"release": 0.1}}]})");
    Clip clip = Synthesise(r, kRate);
    // Four beats at 0.5 s; the last note is held 90% of its two beats, then released.
    EXPECT_EQ(clip.samples.size(), static_cast<std::size_t>((1.0 + 0.9 + 0.1) * kRate));
    // This window lies inside G4, which starts at 1.0 s and is held until 1.9 s.
    EXPECT_GT(Peak(clip.samples, static_cast<std::size_t>(1.1 * kRate), static_cast<std::size_t>(1.8 * kRate)), 0.05f);
}

TEST(Synthesise, LoopLengthIsTheBarsNotTheTails) {
    // Four beats at 0.5 s make a loop of 2.0 s. The last note starts at 1.5 s, is held for 0.45 s
    // and releases for 0.4 s, so about 0.35 s of it runs past the end.
    Recipe r = Parse(R"({"loop": true, "tempo": 120, "tracks": [{"wave": "sine", "notes": "C4 r r C4",
        "envelope": {"release": 0.4}}]})");
    Clip clip = Synthesise(r, kRate);
    EXPECT_TRUE(clip.loops);
    EXPECT_EQ(clip.samples.size(), static_cast<std::size_t>(2.0 * kRate));
    // The last note's release runs past the end and is heard again at the start, before the first
    // note's attack would explain any sound there.
    Recipe once = r;
    // Only the note is removed; the track keeps its beat count, so both clips have the same
    // length. Any difference near the start is then the wrapped tail of the last note.
    once.tracks[0].notes.pop_back();
    Clip single = Synthesise(once, kRate);
    EXPECT_GT(std::fabs(clip.samples[10] - single.samples[10]), 1e-4f);
}

TEST(Synthesise, SteadyLoopJoinsWithoutASeam) {
    // 317 Hz does not fit a 1 s loop in whole cycles as written; the synthesiser snaps it.
    Recipe r = Parse(R"({"loop": true, "length": 1, "volume": 1, "tones": [{"wave": "saw", "frequency": 317.3,
        "volume": 0.5, "filter": {"type": "lowpass", "cutoff": 600}, "tremolo": {"rate": 7.3, "depth": 0.3}}]})");
    Clip clip = Synthesise(r, kRate);
    const std::vector<float>& s = clip.samples;
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    // When the clip repeats, the last sample is followed by the first. That step may be hardly
    // larger than the biggest one inside the wave, or it would be heard as a click on each round.
    EXPECT_LE(std::fabs(s.front() - s.back()), largestStep * 1.05f);
    EXPECT_GT(Peak(s, 0, 100), 0.05f);   // the filter had settled before the loop starts
}

TEST(Synthesise, NoiseIsSeededSoClipsRepeatExactly) {
    Recipe r = Parse(R"({"tones": [{"wave": "noise", "frequency": 8000, "duration": 0.2}]})");
    // The samples are compared float for float, so the noise generator has to start again from the
    // recipe's seed on each call.
    EXPECT_EQ(Synthesise(r, kRate).samples, Synthesise(r, kRate).samples);
    Recipe other = r;
    other.seed = 2;
    EXPECT_NE(Synthesise(r, kRate).samples, Synthesise(other, kRate).samples);
}

TEST(Synthesise, LoudLayersAreScaledBelowFullScale) {
    Recipe r = Parse(R"({"volume": 1, "tones": [
        {"wave": "square", "frequency": 100, "duration": 0.2, "volume": 1},
        {"wave": "square", "frequency": 100, "duration": 0.2, "volume": 1},
        {"wave": "square", "frequency": 100, "duration": 0.2, "volume": 1}]})");
    // Three equal squares in phase can add up to about 3.0. The peak has to land on the 0.98
    // ceiling, not merely somewhere below it, so loud layers lose no more level than needed.
    EXPECT_NEAR(Peak(Synthesise(r, kRate).samples), 0.98f, 1e-4f);
}

TEST(Synthesise, SilentRecipeWithLengthGivesSilence) {
    // A length is enough to make a recipe without tones valid, and 0.05 s at 8000 Hz is 400
    // samples.
    Clip clip = Synthesise(Parse(R"({"length": 0.05})"), kRate);
    EXPECT_EQ(clip.samples.size(), 400u);
    EXPECT_EQ(Peak(clip.samples), 0.0f);
}

}  // namespace
}  // namespace engine::audio
