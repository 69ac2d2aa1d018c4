#pragma once
// Broad phases over world bounds, so the exact test runs only on near neighbours: a sweep and
// prune for boxes that move, and the boxes at rest kept sorted with their pairs from step to step.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/Geometry.h"

namespace engine {

class Collider;

// The axis along which the box centres spread most.
int SpreadAxis(const std::vector<Aabb>& boxes);

// A component picked by a run-time axis, read straight rather than through a switch on the index.
inline float Along(const Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

class SweepAndPrune {
public:
    using Pair = std::pair<std::uint32_t, std::uint32_t>;  // indices into the boxes, first < second

    // Replaces pairs with every overlapping pair of bounds, in no particular order.
    void Run(const std::vector<Aabb>& boxes, std::vector<Pair>& pairs);
    // Room for runs over this many boxes without taking memory.
    void Reserve(std::size_t boxes) {
        if (order_.capacity() < boxes) order_.reserve(2 * boxes);
        if (low_.capacity() < boxes) low_.reserve(2 * boxes);
        if (high_.capacity() < boxes) high_.reserve(2 * boxes);
    }

private:
    std::vector<std::uint32_t> order_;  // box indices by their low end, kept from the last run
    std::vector<float> low_, high_;      // each box's ends along the axis, this run
    int axis_ = -1;                      // the axis order_ was sorted along
    int runsOnAxis_ = 0;                 // runs since the axis was last chosen
};

// Colliders whose bounds stood still when the set was built, sorted along one axis, and the pairs
// of them whose bounds overlap. Most of a race stands still (items, scenery volumes), so a step
// leaves them out of its sort and only asks which of them each moving box reaches. A member that
// moves or leaves is evicted at once; the set is built again when enough others have settled.
class RestingBoxes {
public:
    void Reserve(std::size_t colliders);
    // Makes the given colliders the members, at their lastBounds_ (finite).
    void Rebuild(const std::vector<Collider*>& members);
    void Clear();
    // Takes a member out (one that moved or left); harmless for any other collider.
    void Evict(Collider& c);

    std::size_t members() const { return entries_.size() - evicted_; }
    std::size_t evicted() const { return evicted_; }
    // The members, for a rebuild that keeps them.
    template <typename F>
    void ForEachMember(F&& f) const {
        for (const Entry& e : entries_)
            if (e.collider) f(e.collider);
    }
    // Each pair of members whose bounds overlap, once.
    template <typename F>
    void ForEachPair(F&& f) const {
        for (const auto& [p, q] : pairs_)
            if (entries_[p].collider && entries_[q].collider) f(entries_[p].collider, entries_[q].collider);
    }
    // Each member whose bounds overlap b.
    template <typename F>
    void ForEachOverlapping(const Aabb& b, F&& f) const {
        // reach_ never falls, so every entry before the first that reaches b.min ends short of it.
        const float high = Along(b.max, axis_);
        const std::size_t n = entries_.size();
        for (std::size_t k = FirstReaching(Along(b.min, axis_)); k < n && !(low_[k] > high); ++k)
            if (entries_[k].collider && entries_[k].bounds.Overlaps(b)) f(entries_[k].collider);
    }

private:
    struct Entry {
        Collider* collider;  // nullptr once evicted
        Aabb bounds;
    };
    // reach_ cut into equal spans between its ends: every entry before the first of a low end's
    // span reaches less than it, and every entry from the next span's first on reaches past it,
    // so the search narrows to one span.
    static constexpr std::size_t kSpans = 64;
    std::size_t SpanOf(float value) const {
        const float at = (value - spanOrigin_) * spanScale_;  // never falls as value grows
        if (!(at > 0.0f)) return 0;
        if (at >= static_cast<float>(kSpans - 1)) return kSpans - 1;
        return static_cast<std::size_t>(at);
    }
    void CutSpans();
    // The first entry whose reach_ is not below low, as std::lower_bound finds it.
    std::size_t FirstReaching(float low) const {
        if (reach_.empty()) return 0;
        const std::size_t span = SpanOf(low);
        const float* first = reach_.data() + spanStart_[span];
        std::size_t n = spanStart_[span + 1] - spanStart_[span];
        // Branch-free halving: first[0, n] holds the answer.
        while (n > 0) {
            const std::size_t half = (n + 1) / 2;
            first = first[half - 1] < low ? first + half : first;
            n -= half;
        }
        return static_cast<std::size_t>(first - reach_.data());
    }

    std::vector<Entry> entries_;  // by bounds.min[axis_]
    std::vector<float> low_;      // bounds.min[axis_] of each entry, for the scan
    std::vector<float> reach_;    // the highest bounds.max[axis_] up to each entry
    float spanOrigin_ = 0.0f, spanScale_ = 0.0f;
    std::array<std::uint32_t, kSpans + 1> spanStart_{};  // the first entry of each span; the last is the end
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs_;
    std::vector<Aabb> scratch_;
    std::size_t evicted_ = 0;
    int axis_ = 0;
};

}  // namespace engine
