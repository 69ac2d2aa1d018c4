#include "engine/physics/BroadPhase.h"

#include <algorithm>

#include "engine/physics/Collider.h"

namespace engine {

int SpreadAxis(const std::vector<Aabb>& boxes) {
    if (boxes.empty()) return 0;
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

void RestingBoxes::Reserve(std::size_t colliders) {
    auto room = [](auto& list, std::size_t wanted) {
        if (list.capacity() < wanted) list.reserve(2 * wanted);
    };
    room(entries_, colliders);
    room(reach_, colliders);
    room(scratch_, colliders);
    room(pairs_, 2 * colliders);
}

void RestingBoxes::Clear() {
    for (Entry& e : entries_)
        if (e.collider) e.collider->restSlot_ = ~0u;
    entries_.clear();
    reach_.clear();
    pairs_.clear();
    evicted_ = 0;
}

void RestingBoxes::Evict(Collider& c) {
    const std::uint32_t slot = c.restSlot_;
    c.restSlot_ = ~0u;
    if (slot >= entries_.size() || entries_[slot].collider != &c) return;
    entries_[slot].collider = nullptr;
    ++evicted_;
}

void RestingBoxes::Rebuild(const std::vector<Collider*>& members) {
    Clear();
    scratch_.clear();
    for (const Collider* c : members) scratch_.push_back(c->lastBounds_);
    axis_ = SpreadAxis(scratch_);
    for (Collider* c : members) entries_.push_back({c, c->lastBounds_});
    const int axis = axis_;
    std::sort(entries_.begin(), entries_.end(),
              [axis](const Entry& a, const Entry& b) { return a.bounds.min[axis] < b.bounds.min[axis]; });
    float reach = 0.0f;
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        entries_[i].collider->restSlot_ = i;
        const float high = entries_[i].bounds.max[axis];
        reach = i == 0 ? high : std::max(reach, high);
        reach_.push_back(reach);
    }
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        const Aabb& a = entries_[i].bounds;
        for (std::uint32_t j = i + 1; j < entries_.size(); ++j) {
            const Aabb& b = entries_[j].bounds;
            if (b.min[axis] > a.max[axis]) break;
            if (a.Overlaps(b)) pairs_.emplace_back(i, j);
        }
    }
}

std::size_t RestingBoxes::FirstReaching(float low) const {
    return static_cast<std::size_t>(std::lower_bound(reach_.begin(), reach_.end(), low) - reach_.begin());
}

}  // namespace engine
