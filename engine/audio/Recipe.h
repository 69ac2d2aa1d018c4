#pragma once
// A sound described as data: tones and note sequences drawn by small instruments, which Synthesise
// turns into a Clip. Read from JSON recipes in assets/Audio/ (see assets/Audio/README.md).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioTypes.h"

namespace engine::audio {

enum class Wave : std::uint8_t { Sine, Square, Saw, Triangle, Noise };
enum class FilterType : std::uint8_t { None, LowPass, HighPass, BandPass };
// Which pitch a ladder step lands on: every semitone, or the notes of a scale.
enum class Scale : std::uint8_t { Chromatic, Major, Pentatonic };

struct Envelope {
    float attack = 0.005f;   // seconds
    float decay = 0.05f;     // seconds
    float sustain = 0.7f;    // level 0..1 held while the note is down
    float release = 0.05f;   // seconds after the note ends
};

struct Filter {
    FilterType type = FilterType::None;
    float cutoff = 1000.0f;      // Hz
    float cutoffEnd = 0.0f;      // Hz at the end of the note; 0 keeps the cutoff fixed
    float q = 0.707f;            // resonance; 0.707 is flat
};

// How one voice sounds, shared by single tones and by every note of a track.
struct Instrument {
    Wave wave = Wave::Sine;
    float duty = 0.5f;            // square only: share of the cycle spent high
    float volume = 0.5f;
    float frequency = 440.0f;     // Hz; for noise, how often a new random value is drawn
    Envelope envelope;
    Filter filter;
    float slide = 0.0f;           // pitch envelope: semitones gained (or lost) over slideTime
    float slideTime = 0.0f;       // seconds; 0 means over the whole note
    float vibratoRate = 0.0f, vibratoDepth = 0.0f;   // Hz, semitones
    float tremoloRate = 0.0f, tremoloDepth = 0.0f;   // Hz, share of the level 0..1
};

struct Tone {
    Instrument sound;
    float start = 0.0f;       // seconds
    float duration = -1.0f;   // seconds the note is held; below 0 in a loop: the whole loop, steady
};

struct Note {
    float frequency = 0.0f;   // 0 is a rest
    float beat = 0.0f;        // where it starts, in beats from the track start
    float beats = 1.0f;       // how long it lasts
};

struct Track {
    Instrument sound;
    std::vector<Note> notes;  // rests are left out
    float beats = 0.0f;       // length of the whole sequence, trailing rests included
    float start = 0.0f;       // beats
    float gate = 0.9f;        // share of each note's length that it is held
};

struct Recipe {
    bool loop = false;
    float volume = 0.5f;
    float length = 0.0f;      // seconds; 0 means "until the last sound ends" (loops: the last note)
    float tempo = 120.0f;     // beats per minute for tracks
    int step = 0;             // ladder step: everything is transposed up by this step of `scale`
    Scale scale = Scale::Chromatic;
    std::uint32_t seed = 1;   // noise is seeded, so a recipe always gives the same clip
    std::vector<Tone> tones;
    std::vector<Track> tracks;
};

// Parses one recipe. On failure logs one line "<source>: <what is wrong>" and gives nothing.
std::optional<Recipe> ParseRecipe(std::string_view jsonText, std::string_view source);

// Frequency of a note name like "A4", "C#5" or "Bb2" (A4 = 440 Hz); nothing if it is not one.
std::optional<float> NoteFrequency(std::string_view name);

// Semitones above the ladder's first step for a given step.
int StepSemitones(int step, Scale scale);

}  // namespace engine::audio
