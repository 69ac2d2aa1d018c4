#pragma once
// The road as a ribbon over the track's sample points: surface, kerbs on both edges, dashed lane
// stripes and a chequered start line at the first sample.
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

struct RoadStyle {
    float width = 15.0f;        // from kerb to kerb
    int lanes = 5;              // stripes go between lanes
    float kerbWidth = 0.9f;
    float kerbLength = 2.0f;    // length of one red or white kerb block
    float stripeWidth = 0.18f;
    float dashLength = 3.0f;
    float gapLength = 3.0f;
    float startLineLength = 2.0f;
    bool closed = true;         // a lap track joins its last sample to the first
    bool startLine = true;
    Color surface{0.30f, 0.31f, 0.34f, 1};
    Color kerbA{0.85f, 0.12f, 0.12f, 1};
    Color kerbB{0.95f, 0.95f, 0.95f, 1};
    Color stripe{0.95f, 0.95f, 0.90f, 1};
};

// Samples closer than a millimetre to the previous one are dropped; fewer than two distinct
// samples give an empty mesh.
Mesh BuildRoad(const std::vector<Vec3>& samples, const RoadStyle& style = {});

}  // namespace engine
