#include "engine/physics/BroadPhase.h"

#include <algorithm>

namespace engine {

namespace {

int SpreadAxis(const std::vector<Aabb>& boxes) {
    Vec3 sum(0.0f), sumSq(0.0f);
    for (const Aabb& b : boxes) {
        const Vec3 c = (b.min + b.max) * 0.5f;
        sum += c;
        sumSq += c * c;
    }
    const float n = static_cast<float>(boxes.size());
    const Vec3 variance = sumSq / n - (sum / n) * (sum / n);
    if (variance.x >= variance.y && variance.x >= variance.z) return 0;
    return variance.z >= variance.y ? 2 : 1;
}

}  // namespace

void SweepAndPrune::Run(const std::vector<Aabb>& boxes, std::vector<Pair>& pairs) {
    pairs.clear();
    if (boxes.size() < 2) return;
    const int axis = SpreadAxis(boxes);
    order_.resize(boxes.size());
    for (std::uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
        return boxes[a].min[axis] < boxes[b].min[axis];
    });
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const Aabb& a = boxes[order_[i]];
        for (std::size_t j = i + 1; j < order_.size(); ++j) {
            const Aabb& b = boxes[order_[j]];
            if (b.min[axis] > a.max[axis]) break;
            if (!a.Overlaps(b)) continue;
            pairs.emplace_back(std::min(order_[i], order_[j]), std::max(order_[i], order_[j]));
        }
    }
}

}  // namespace engine
