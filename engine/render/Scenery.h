#pragma once
// Props scattered along a track from a seed: the same seed and samples always give the same
// scenery. Uses its own generator so drawing never moves the game's random source.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/MeshLibrary.h"

namespace engine {

struct ScatterOptions {
    std::uint64_t seed = 1;
    int count = 300;
    std::vector<std::string> kinds;  // mesh names; a repeated one is picked more often
    float minOffset = 14.0f;   // from the centre line, either side
    float maxOffset = 60.0f;
    float minScale = 0.8f;
    float maxScale = 1.4f;
    float tintVariance = 0.15f;  // tinted parts vary by up to this much per channel
};

// One merged mesh in world space; kinds the library does not have are skipped. Fewer than two
// samples, or no kinds: empty.
Mesh ScatterProps(const std::vector<Vec3>& samples, const ScatterOptions& options,
                  MeshLibrary& library = MeshLibrary::Global());

}  // namespace engine
