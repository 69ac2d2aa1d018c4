/*
 * Turns recipe JSON into a Recipe and holds the pitch arithmetic for note names and ladder steps.
 * ParseRecipeJson checks the top-level keys and reads the plain fields, then handles each tone and
 * track the same way: keys first, then the shared instrument fields, then its own. Helpers throw
 * RecipeError at the first thing wrong, most of them with a `where` label that says which part of
 * the recipe it is in. ParseRecipe turns such errors into one log line and an empty result, while
 * ParseRecipeJson lets them through to its caller.
 */
#include <array>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "engine/audio/RecipeJson.h"
#include "engine/core/Log.h"

namespace engine::audio {

using nlohmann::json;
using detail::RecipeError;

namespace {

// Rejects keys we do not know: a misspelt "atack" should be an error, not a silent default.
void CheckKeys(const json& object, std::initializer_list<std::string_view> known,
               const std::string& where) {
    if (!object.is_object()) throw RecipeError(where + " must be an object");
    for (const auto& [key, value] : object.items()) {
        bool found = false;
        for (std::string_view k : known) found = found || key == k;
        if (!found) throw RecipeError(where + ": unknown field \"" + key + "\"");
    }
}

// Reads an optional number with inclusive bounds. The fallback is returned without a range check,
// so a caller may pass one that lies outside the bounds to mark a missing field. A key that is
// present but holds null or text is an error, not a missing field.
float Number(const json& object, const char* key, float fallback, float low, float high,
             const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) throw RecipeError(where + ": \"" + key + "\" must be a number");
    double value = it->get<double>();
    // Checked as a double, before narrowing, so a value just outside the bounds cannot be rounded
    // onto them.
    if (!std::isfinite(value) || value < low || value > high) {
        throw RecipeError(where + ": \"" + key + "\" must lie in " + std::to_string(low) + " .. " +
                          std::to_string(high));
    }
    return static_cast<float>(value);
}

Wave ParseWave(const json& value, const std::string& where) {
    if (value.is_string()) {
        const std::string& name = value.get_ref<const std::string&>();
        if (name == "sine") return Wave::Sine;
        if (name == "square") return Wave::Square;
        if (name == "saw") return Wave::Saw;
        if (name == "triangle") return Wave::Triangle;
        if (name == "noise") return Wave::Noise;
    }
    // Reached both by an unknown name and by a value that is not text.
    throw RecipeError(where + ": \"wave\" must be sine, square, saw, triangle or noise");
}

Envelope ParseEnvelope(const json& object, const std::string& where) {
    std::string at = where + " envelope";
    CheckKeys(object, {"attack", "decay", "sustain", "release"}, at);
    // The fallbacks come from the struct's own defaults, so a recipe may give just the parts it
    // wants to change.
    Envelope e;
    e.attack = Number(object, "attack", e.attack, 0.0f, 30.0f, at);
    e.decay = Number(object, "decay", e.decay, 0.0f, 30.0f, at);
    e.sustain = Number(object, "sustain", e.sustain, 0.0f, 1.0f, at);
    e.release = Number(object, "release", e.release, 0.0f, 30.0f, at);
    return e;
}

Filter ParseFilter(const json& object, const std::string& where) {
    std::string at = where + " filter";
    CheckKeys(object, {"type", "cutoff", "cutoffEnd", "q"}, at);
    Filter f;
    auto type = object.find("type");
    std::string name = type != object.end() && type->is_string() ? type->get<std::string>() : "";
    if (name == "lowpass") f.type = FilterType::LowPass;
    else if (name == "highpass") f.type = FilterType::HighPass;
    else if (name == "bandpass") f.type = FilterType::BandPass;
    else throw RecipeError(at + ": \"type\" must be lowpass, highpass or bandpass");
    f.cutoff = Number(object, "cutoff", f.cutoff, 10.0f, 40000.0f, at);
    // The lower bound is 0, not 10 as for the cutoff, because 0 is the value that keeps the cutoff
    // fixed.
    f.cutoffEnd = Number(object, "cutoffEnd", f.cutoffEnd, 0.0f, 40000.0f, at);
    f.q = Number(object, "q", f.q, 0.1f, 20.0f, at);
    return f;
}

// Fields every tone and track share; `extra` names the ones the caller reads itself.
constexpr std::array<std::string_view, 11> kInstrumentKeys{
    "wave", "duty", "volume", "frequency", "note", "envelope", "filter", "slide", "slideTime",
    "vibrato", "tremolo"};

// Does not look for unknown keys itself; callers run CheckInstrumentKeys first, since only they
// know which extra fields belong to a tone or a track.
Instrument ParseInstrument(const json& object, const std::string& where) {
    Instrument s;
    if (auto it = object.find("wave"); it != object.end()) s.wave = ParseWave(*it, where);
    s.duty = Number(object, "duty", s.duty, 0.05f, 0.95f, where);
    s.volume = Number(object, "volume", s.volume, 0.0f, 1.0f, where);
    s.frequency = Number(object, "frequency", s.frequency, 1.0f, 48000.0f, where);
    // Read after "frequency" so that a note name wins when both are given: "A4" beside a frequency
    // of 200 gives 440 Hz.
    if (auto it = object.find("note"); it != object.end()) {
        std::optional<float> f = it->is_string() ? NoteFrequency(it->get<std::string>()) : std::nullopt;
        if (!f) throw RecipeError(where + ": \"note\" must be a note name such as \"A4\" or \"C#5\"");
        s.frequency = *f;
    }
    if (auto it = object.find("envelope"); it != object.end()) s.envelope = ParseEnvelope(*it, where);
    if (auto it = object.find("filter"); it != object.end()) s.filter = ParseFilter(*it, where);
    s.slide = Number(object, "slide", s.slide, -96.0f, 96.0f, where);
    s.slideTime = Number(object, "slideTime", s.slideTime, 0.0f, 60.0f, where);
    // Both have the same shape, so the first letter picks the target fields and the depth limit:
    // up to 24 semitones for vibrato, up to 1 for tremolo, where it is a share of the level.
    for (const char* key : {"vibrato", "tremolo"}) {
        auto it = object.find(key);
        if (it == object.end()) continue;
        std::string at = where + " " + key;
        CheckKeys(*it, {"rate", "depth"}, at);
        float rate = Number(*it, "rate", 0.0f, 0.0f, 200.0f, at);
        float depth = Number(*it, "depth", 0.0f, 0.0f, key[0] == 'v' ? 24.0f : 1.0f, at);
        (key[0] == 'v' ? s.vibratoRate : s.tremoloRate) = rate;
        (key[0] == 'v' ? s.vibratoDepth : s.tremoloDepth) = depth;
    }
    return s;
}

// Accepts the shared keys plus the caller's own. A new instrument field must be added to
// kInstrumentKeys as well as to ParseInstrument, or recipes that use it are refused.
void CheckInstrumentKeys(const json& object, std::initializer_list<std::string_view> extra,
                         const std::string& where) {
    if (!object.is_object()) throw RecipeError(where + " must be an object");
    for (const auto& [key, value] : object.items()) {
        bool found = false;
        for (std::string_view k : kInstrumentKeys) found = found || key == k;
        for (std::string_view k : extra) found = found || key == k;
        if (!found) throw RecipeError(where + ": unknown field \"" + key + "\"");
    }
}

// "C5/0.5 E5 r/2 x/0.25": pitch (note name, Hz, "r" rest, "x" the instrument's own frequency),
// then optionally "/" and a length in beats (default 1).
std::vector<Note> ParseNotes(const std::string& text, float defaultFrequency, int repeat,
                             float& totalBeats, const std::string& where) {
    // Holds one pass through the text, rests included; the repeats are laid out from it
    // afterwards.
    std::vector<Note> pattern;
    float beat = 0.0f;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Bar lines count as blanks, so "C5 | E5" is just two notes and the bars are not checked
        // against any metre.
        std::size_t begin = text.find_first_not_of(" \t\n|", pos);
        if (begin == std::string::npos) break;
        std::size_t end = text.find_first_of(" \t\n|", begin);
        if (end == std::string::npos) end = text.size();
        std::string token = text.substr(begin, end - begin);
        pos = end;

        std::string pitch = token;
        float beats = 1.0f;
        if (std::size_t slash = token.find('/'); slash != std::string::npos) {
            pitch = token.substr(0, slash);
            std::string length = token.substr(slash + 1);
            char* stop = nullptr;
            beats = std::strtof(length.c_str(), &stop);
            // strtof stops at the first character it cannot use, so anything left over, as in
            // "0.5x", makes the length bad. The negated comparison also catches NaN.
            if (length.empty() || *stop != '\0' || !(beats > 0.0f) || beats > 64.0f) {
                throw RecipeError(where + ": bad note length in \"" + token + "\"");
            }
        }
        Note note;
        note.beat = beat;
        note.beats = beats;
        if (pitch == "r" || pitch == "-") {
            note.frequency = 0.0f;
        } else if (pitch == "x") {
            note.frequency = defaultFrequency;
        } else if (auto f = NoteFrequency(pitch)) {
            note.frequency = *f;
        } else {
            char* stop = nullptr;
            // Plain Hz comes last, once the rest marks, "x" and note names have been ruled out.
            // The whole text must be a number from 1 to 48000.
            float hz = std::strtof(pitch.c_str(), &stop);
            if (pitch.empty() || *stop != '\0' || !(hz >= 1.0f) || hz > 48000.0f) {
                throw RecipeError(where + ": bad pitch in \"" + token + "\"");
            }
            note.frequency = hz;
        }
        pattern.push_back(note);
        // Rests move the beat on too; that is how they push later notes back although they are
        // dropped below.
        beat += beats;
    }
    // Tests the pattern, not the final notes, so a track made only of rests is accepted: it has no
    // notes but still has a length.
    if (pattern.empty()) throw RecipeError(where + ": \"notes\" is empty");
    std::vector<Note> notes;
    notes.reserve(pattern.size() * static_cast<std::size_t>(repeat));
    // "C5/0.5 E5 r/2" lasts 3.5 beats. Repeated twice, its notes start at beats 0, 0.5, 3.5 and 4,
    // and the total is 7. Notes are copied by value, so shifting one leaves the pattern unchanged
    // for the next round.
    for (int r = 0; r < repeat; ++r) {
        for (Note note : pattern) {
            note.beat += r * beat;
            if (note.frequency > 0.0f) notes.push_back(note);
        }
    }
    totalBeats = beat * static_cast<float>(repeat);
    return notes;
}

Scale ParseScale(const json& value) {
    if (value.is_string()) {
        const std::string& name = value.get_ref<const std::string&>();
        if (name == "chromatic") return Scale::Chromatic;
        if (name == "major") return Scale::Major;
        if (name == "pentatonic") return Scale::Pentatonic;
    }
    throw RecipeError("\"scale\" must be chromatic, major or pentatonic");
}

}  // namespace

namespace detail {

// Expects any "base" to be merged in already, as that key is not in the list and would be refused.
// "comment" is allowed but never read, which leaves room for remarks in a format that has none.
Recipe ParseRecipeJson(const json& root) {
    CheckKeys(root, {"loop", "volume", "length", "tempo", "step", "scale", "seed", "tones",
                     "tracks", "comment"},
              "recipe");
    Recipe recipe;
    if (auto it = root.find("loop"); it != root.end()) {
        if (!it->is_boolean()) throw RecipeError("\"loop\" must be true or false");
        recipe.loop = it->get<bool>();
    }
    recipe.volume = Number(root, "volume", recipe.volume, 0.0f, 1.0f, "recipe");
    recipe.length = Number(root, "length", recipe.length, 0.0f, 120.0f, "recipe");
    recipe.tempo = Number(root, "tempo", recipe.tempo, 20.0f, 400.0f, "recipe");
    // The cast drops a fraction, so 2.7 becomes step 2.
    recipe.step = static_cast<int>(Number(root, "step", 0.0f, 0.0f, 48.0f, "recipe"));
    if (auto it = root.find("scale"); it != root.end()) recipe.scale = ParseScale(*it);
    recipe.seed = static_cast<std::uint32_t>(Number(root, "seed", 1.0f, 0.0f, 1e9f, "recipe"));

    if (auto it = root.find("tones"); it != root.end()) {
        if (!it->is_array()) throw RecipeError("\"tones\" must be a list");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& item = (*it)[i];
            // Counted from 1 for the reader of the log.
            std::string where = "tone " + std::to_string(i + 1);
            CheckInstrumentKeys(item, {"start", "duration"}, where);
            Tone tone;
            tone.sound = ParseInstrument(item, where);
            tone.start = Number(item, "start", 0.0f, 0.0f, 120.0f, where);
            // A written duration must lie in 0 to 120, so the -1 fallback can only mean that the
            // field was left out. The check below needs recipe.loop, which is why "loop" is read
            // before the tones.
            tone.duration = Number(item, "duration", -1.0f, 0.0f, 120.0f, where);
            if (tone.duration < 0.0f && !recipe.loop) {
                throw RecipeError(where + ": needs a \"duration\" (only loops may omit it)");
            }
            recipe.tones.push_back(tone);
        }
    }
    if (auto it = root.find("tracks"); it != root.end()) {
        if (!it->is_array()) throw RecipeError("\"tracks\" must be a list");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& item = (*it)[i];
            std::string where = "track " + std::to_string(i + 1);
            CheckInstrumentKeys(item, {"notes", "start", "repeat", "gate"}, where);
            Track track;
            track.sound = ParseInstrument(item, where);
            track.start = Number(item, "start", 0.0f, 0.0f, 1024.0f, where);
            track.gate = Number(item, "gate", track.gate, 0.05f, 1.0f, where);
            int repeat = static_cast<int>(Number(item, "repeat", 1.0f, 1.0f, 64.0f, where));
            auto notes = item.find("notes");
            if (notes == item.end() || !notes->is_string()) {
                throw RecipeError(where + ": needs \"notes\" as text");
            }
            // Must follow ParseInstrument: an "x" in the text takes the instrument's frequency,
            // which may itself come from "note".
            track.notes = ParseNotes(notes->get<std::string>(), track.sound.frequency, repeat,
                                     track.beats, where);
            recipe.tracks.push_back(std::move(track));
        }
    }
    // A length alone is enough, even with nothing to play.
    if (recipe.tones.empty() && recipe.tracks.empty() && recipe.length <= 0.0f) {
        throw RecipeError("has no tones or tracks and no \"length\"");
    }
    return recipe;
}

}  // namespace detail

std::optional<Recipe> ParseRecipe(std::string_view jsonText, std::string_view source) {
    try {
        return detail::ParseRecipeJson(json::parse(jsonText));
    } catch (const json::parse_error& e) {
        // parse_error also derives from std::exception, so it has to be caught before the general
        // handler, which takes RecipeError.
        Log::Error(std::string(source) + ": not valid JSON (" + e.what() + ")");
    } catch (const std::exception& e) {
        Log::Error(std::string(source) + ": " + e.what());
    }
    return std::nullopt;
}

// Counts semitones from C, adds the octave as a MIDI note number and converts that by equal
// temperament. "A4" is 9 + 5 * 12 = 69, so 440 Hz; "Bb2" is 10 + 3 * 12 = 46, about 116.5 Hz.
// Letters must be capitals, since a small b is the flat sign.
std::optional<float> NoteFrequency(std::string_view name) {
    static constexpr std::array<int, 7> kOffsets{9, 11, 0, 2, 4, 5, 7};   // A B C D E F G from C
    if (name.size() < 2) return std::nullopt;
    char letter = name[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kOffsets[static_cast<std::size_t>(letter - 'A')];
    std::size_t i = 1;
    if (name[i] == '#') { ++semitone; ++i; }
    else if (name[i] == 'b') { --semitone; ++i; }
    // A name such as "C#" has no octave; this must be settled before name[i] is read again.
    if (i >= name.size()) return std::nullopt;
    bool negative = name[i] == '-';
    if (negative) ++i;
    // Exactly one digit may remain. The length is compared first, so a name that ends in the minus
    // sign is refused without reading past its end.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return std::nullopt;
    int octave = (name[i] - '0') * (negative ? -1 : 1);
    int midi = (octave + 1) * 12 + semitone;
    return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

// Whole turns of the scale add octaves and the remainder picks a note in it. Major step 9 is 12 +
// kMajor[2] = 16 semitones, and pentatonic step 7 is 12 + kPentatonic[2] = 16 as well.
int StepSemitones(int step, Scale scale) {
    static constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
    static constexpr std::array<int, 5> kPentatonic{0, 2, 4, 7, 9};
    // Also keeps a negative step from giving a negative remainder, which would index outside the
    // tables.
    if (step <= 0) return 0;
    switch (scale) {
        case Scale::Major: return 12 * (step / 7) + kMajor[static_cast<std::size_t>(step % 7)];
        case Scale::Pentatonic:
            return 12 * (step / 5) + kPentatonic[static_cast<std::size_t>(step % 5)];
        case Scale::Chromatic: break;
    }
    return step;
}

}  // namespace engine::audio
