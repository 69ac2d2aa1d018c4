#pragma once
// Sweep and prune over world bounds: sorts the boxes along the axis where they spread most and
// reports each pair whose bounds overlap, so the exact test runs only on near neighbours.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/Geometry.h"

namespace engine {

class SweepAndPrune {
public:
    using Pair = std::pair<std::uint32_t, std::uint32_t>;  // indices into the boxes, first < second

    // Replaces pairs with every overlapping pair of bounds, in no particular order.
    void Run(const std::vector<Aabb>& boxes, std::vector<Pair>& pairs);

private:
    std::vector<std::uint32_t> order_;  // box indices by their low end, kept from the last run
    int axis_ = -1;                      // the axis order_ was sorted along
};

}  // namespace engine
