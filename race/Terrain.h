#pragma once
// The land around a track: a height field that lies just under the road near it and rolls into
// hills further out, its mesh, and props scattered over it by a seed, never on the road.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace zk {

struct TerrainOptions {
    float roadHalfWidth = 21.0f;  // kerb to centre: nothing is placed inside it
    float margin = 350.0f;        // how far the land reaches past the track's bounds
    float hillHeight = 30.0f;
    float hillStart = 40.0f;      // distance past the kerb where the land starts to rise
    float hillRamp = 220.0f;
    float sink = 0.3f;            // the land lies this far under the road
    std::uint64_t seed = 1;
    engine::Color ground{0.36f, 0.62f, 0.30f, 1};
    engine::Color groundAlt{0.30f, 0.54f, 0.26f, 1};
    engine::Color peak{0.45f, 0.52f, 0.36f, 1};
};

struct PropScatter {
    std::uint64_t seed = 1;
    int count = 300;
    std::vector<std::string> kinds{"Tree", "Tree", "Rock"};  // a repeated kind is picked more often
    float minOffset = 8.0f;   // past the kerb
    float maxOffset = 70.0f;
    float minScale = 0.8f;
    float maxScale = 1.6f;
    float tintVariance = 0.15f;
};

class Terrain {
public:
    // Fewer than two samples give an empty terrain (no mesh, no props).
    Terrain(const std::vector<engine::Vec3>& samples, const TerrainOptions& options);

    bool Empty() const { return track_.size() < 2; }
    // Horizontal distance to the centre line, and the centre line's height there. Looks only at the
    // segments near the point, and gives exactly what ScanDistanceToTrack gives.
    float DistanceToTrack(float x, float z, float* trackHeight = nullptr) const;
    // The same by a walk over every segment: the reference the indexed query is held to.
    float ScanDistanceToTrack(float x, float z, float* trackHeight = nullptr) const;
    float HeightAt(float x, float z) const;
    engine::Mesh BuildMesh() const;
    // Props stand on the land; a spot on the road or its kerbs is never used.
    engine::Mesh ScatterProps(const PropScatter& scatter) const;

    const TerrainOptions& options() const { return options_; }

private:
    float Noise(float x, float z) const;
    void IndexSegments();
    // Folds segment i into the nearest so far; ties keep the earlier segment, as the scan does.
    void Consider(std::size_t i, float x, float z, float& best, std::size_t& bestIndex, float& height) const;

    TerrainOptions options_;
    std::vector<engine::Vec3> track_;  // the centre line thinned to a few thousand points
    engine::Vec3 lo_{0.0f}, hi_{0.0f};
    // Segments by the grid cells their bounds touch, over the land's whole extent (row-major).
    float gridX0_ = 0.0f, gridZ0_ = 0.0f, gridCell_ = 1.0f;
    int gridNx_ = 0, gridNz_ = 0;
    std::vector<std::uint32_t> cellStart_;  // gridNx_ * gridNz_ + 1 offsets into cellSegments_
    std::vector<std::uint32_t> cellSegments_;
    float phase_[6] = {};
};

}  // namespace zk
