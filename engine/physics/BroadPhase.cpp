/*
 * Finds overlapping world bounds by sorting them by low end along one axis and scanning forward
 * from each until the next low end passes its high end. SweepAndPrune repeats this on each run,
 * starting from its last order. RestingBoxes sorts once in Rebuild and afterwards only loses
 * members through Evict. Its entries keep their places between rebuilds, because restSlot_,
 * pairs_, low_, reach_ and the spans all refer to them by index.
 */
#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"

namespace engine {

// Variance is the mean of the squares less the square of the mean: centres at 0 and 4 give 8 - 4 =
// 4. Ties go to x, then to z.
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

namespace {
// The pairs found do not depend on the axis, only the work does, and boxes that move a little
// each step keep their spread for a while.
constexpr int kRunsPerAxis = 16;
}  // namespace

void SweepAndPrune::Run(const std::vector<Aabb>& boxes, std::vector<Pair>& pairs) {
    pairs.clear();
    if (boxes.size() < 2) return;
    const std::size_t n = boxes.size();
    int axis = axis_;
    // An axis serves at most 16 runs before it is chosen again; a changed box count forces the
    // choice at once.
    if (order_.size() != n || ++runsOnAxis_ >= kRunsPerAxis) {
        axis = SpreadAxis(boxes);
        runsOnAxis_ = 0;
    }
    low_.resize(n);
    high_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        low_[i] = Along(boxes[i].min, axis);
        high_[i] = Along(boxes[i].max, axis);
    }
    const float* low = low_.data();
    // With a new count the old indices may be out of range or incomplete, so the order starts
    // again from the identity.
    if (order_.size() != n || axis != axis_) {
        order_.resize(n);
        for (std::uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
        std::sort(order_.begin(), order_.end(), [low](std::uint32_t a, std::uint32_t b) { return low[a] < low[b]; });
        axis_ = axis;
    }
    // The same boxes along the same axis as last time have moved a little at most, so the last
    // order is nearly sorted and an insertion sort from it costs about one pass.
    std::uint32_t* order = order_.data();
    for (std::size_t i = 1; i < n; ++i) {
        const std::uint32_t moving = order[i];
        const float key = low[moving];
        std::size_t j = i;
        // Lows 1, 3, 2: the key 2 moves 3 up one place and stops at 1. Equal lows stay put.
        for (; j > 0 && low[order[j - 1]] > key; --j) order[j] = order[j - 1];
        order[j] = moving;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t p = order[i];
        const Aabb& a = boxes[p];
        const float high = high_[p];
        for (std::size_t j = i + 1; j < n; ++j) {
            const std::uint32_t q = order[j];
            // Later boxes start no lower, so none of them can reach this one. Equality goes on,
            // since touching bounds overlap.
            if (low[q] > high) break;
            if (!a.Overlaps(boxes[q])) continue;
            // Sweep order is not index order, so box 5 met before box 2 is still stored as (2, 5).
            pairs.emplace_back(std::min(p, q), std::max(p, q));
        }
    }
}

void RestingBoxes::Reserve(std::size_t colliders) {
    auto room = [](auto& list, std::size_t wanted) {
        // Doubling leaves room for growth, so a count that creeps up does not reallocate each
        // time.
        if (list.capacity() < wanted) list.reserve(2 * wanted);
    };
    room(entries_, colliders);
    room(low_, colliders);
    room(reach_, colliders);
    room(scratch_, colliders);
    room(pairs_, 2 * colliders);
}

void RestingBoxes::Clear() {
    // Writes to each remaining member, so a collider has to be evicted before it is destroyed.
    for (Entry& e : entries_)
        if (e.collider) e.collider->restSlot_ = ~0u;
    entries_.clear();
    low_.clear();
    reach_.clear();
    pairs_.clear();
    evicted_ = 0;
}

void RestingBoxes::Evict(Collider& c) {
    const std::uint32_t slot = c.restSlot_;
    c.restSlot_ = ~0u;
    // A collider without a slot holds ~0u and fails the size test. The entry is emptied rather
    // than erased, so other slots stay valid; its bounds still count in reach_, which can only
    // start a search earlier.
    if (slot >= entries_.size() || entries_[slot].collider != &c) return;
    entries_[slot].collider = nullptr;
    ++evicted_;
}

void RestingBoxes::Rebuild(const std::vector<Collider*>& members) {
    // Clearing first drops the slots of old members that are not in the new list.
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
        const float high = Along(entries_[i].bounds.max, axis);
        // Highs 5, 3, 7 give 5, 5, 7. The first high is taken as it is, since a maximum with zero
        // would be wrong for negative coordinates.
        reach = i == 0 ? high : std::max(reach, high);
        reach_.push_back(reach);
        low_.push_back(Along(entries_[i].bounds.min, axis));
    }
    // Needs reach_ complete, as it reads both ends.
    CutSpans();
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        const Aabb& a = entries_[i].bounds;
        for (std::uint32_t j = i + 1; j < entries_.size(); ++j) {
            const Aabb& b = entries_[j].bounds;
            if (b.min[axis] > a.max[axis]) break;
            if (a.Overlaps(b)) pairs_.emplace_back(i, j);
        }
    }
}

// Reaches from 10 to 42 give a width of 32 and a scale of 2, so the value 11 falls in span 2. When
// the width is zero or the scale overflows, the scale becomes 0 and span 0 holds every entry.
void RestingBoxes::CutSpans() {
    const std::size_t n = reach_.size();
    spanOrigin_ = n ? reach_.front() : 0.0f;
    const float width = n ? reach_.back() - reach_.front() : 0.0f;
    const float scale = static_cast<float>(kSpans) / width;
    spanScale_ = width > 0.0f && std::isfinite(scale) ? scale : 0.0f;
    std::size_t k = 0;
    // Neither reach_ nor SpanOf falls, so k only moves forward. An empty span starts where the
    // next one does, and the extra last start is n because SpanOf stops at kSpans - 1.
    for (std::size_t span = 0; span <= kSpans; ++span) {
        while (k < n && SpanOf(reach_[k]) < span) ++k;
        spanStart_[span] = static_cast<std::uint32_t>(k);
    }
}

}  // namespace engine
