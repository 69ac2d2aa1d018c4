#pragma once
// A clip as a 32-bit float mono WAV file with a "zkey" chunk that says which recipe, rate and
// synthesiser made it, and a checksum of the samples, so a cached clip can be checked before use.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioTypes.h"

namespace engine::audio {

std::string EncodeClipWav(const Clip& clip, std::uint64_t key);

struct DecodedClip {
    std::optional<Clip> clip;
    std::string error;   // what is wrong with the bytes when there is no clip
};

// Only a file this program wrote, at `sampleRate` and for `key`, gives a clip; anything else says
// in a few words what is wrong (not a WAV file, truncated, another rate, another key, damaged).
DecodedClip DecodeClipWav(std::string_view bytes, int sampleRate, std::uint64_t key);

}  // namespace engine::audio
