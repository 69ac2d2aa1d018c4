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
    auto lowEnd = [&](std::uint32_t a, std::uint32_t b) { return boxes[a].min[axis] < boxes[b].min[axis]; };
    if (order_.size() != boxes.size() || axis != axis_) {
        order_.resize(boxes.size());
        for (std::uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
        std::sort(order_.begin(), order_.end(), lowEnd);
        axis_ = axis;
    }
    // The same boxes along the same axis as last time have moved a little at most, so the last
    // order is nearly sorted and an insertion sort from it costs about one pass.
    for (std::size_t i = 1; i < order_.size(); ++i) {
        const std::uint32_t moving = order_[i];
        const float key = boxes[moving].min[axis];
        std::size_t j = i;
        for (; j > 0 && boxes[order_[j - 1]].min[axis] > key; --j) order_[j] = order_[j - 1];
        order_[j] = moving;
    }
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
