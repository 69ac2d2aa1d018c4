#pragma once
// Turns a recipe into a clip. Deterministic: the same recipe and rate give the same samples.
#include "engine/audio/AudioTypes.h"
#include "engine/audio/Recipe.h"

namespace engine::audio {

// Loops are folded so their last sample runs into their first without a seam: note tails that pass
// the end sound again at the start, and steady tones are snapped to whole cycles of the loop.
Clip Synthesise(const Recipe& recipe, int sampleRate);

}  // namespace engine::audio
