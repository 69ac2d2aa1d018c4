/*
 * Shapes the land around a track and dresses it with props. The constructor thins the samples,
 * takes their bounds and files the segments in a flat grid, which DistanceToTrack walks outwards
 * to find the nearest stretch of road and its height. HeightAt turns that distance into a level
 * verge with hills beyond it, and both BuildMesh and ScatterProps take their heights from it, so
 * props stand on the same surface. After construction the queries only read the shared state,
 * which lets BuildMesh call them from several threads.
 */
#include "race/Terrain.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <thread>

#include "engine/render/MeshLibrary.h"

namespace zk {

using engine::Vec3;

namespace {
// Sets the stride between kept samples rather than an exact cap: 45000 samples give stride 30 and
// about 1500 points, while 2999 still give stride 1 and are all kept.
constexpr std::size_t kMaxTrackPoints = 1500;

float SmoothStep(float from, float to, float x) {
    // An empty or reversed range becomes a hard step, which also avoids dividing by zero.
    if (to <= from) return x >= to ? 1.0f : 0.0f;
    const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
}  // namespace

Terrain::Terrain(const std::vector<Vec3>& samples, const TerrainOptions& options) : options_(options) {
    if (samples.size() < 2) return;
    // A lap has tens of thousands of samples; a few thousand points describe the land well enough.
    const std::size_t stride = std::max<std::size_t>(1, samples.size() / kMaxTrackPoints);
    for (std::size_t i = 0; i < samples.size(); i += stride) track_.push_back(samples[i]);
    // The stride can jump over the last sample; adding it keeps the stretch that leads to the end
    // of the lap.
    if (track_.back() != samples.back()) track_.push_back(samples.back());
    lo_ = hi_ = track_.front();
    for (const Vec3& p : track_) {
        lo_ = glm::min(lo_, p);
        hi_ = glm::max(hi_, p);
    }
    // The phases are the only random input to the heights and ground colours, so the same samples,
    // options and seed give the same land again.
    std::mt19937_64 rng(options_.seed);
    std::uniform_real_distribution<float> phase(0.0f, 6.2831853f);
    for (float& p : phase_) p = phase(rng);
    IndexSegments();
}

// Files each segment under every cell its bounding box touches. Cell c owns the entries of
// cellSegments_ from cellStart_[c] up to cellStart_[c + 1]. A segment may be listed in several
// cells, which is harmless because considering it twice changes nothing.
void Terrain::IndexSegments() {
    const std::size_t segments = track_.size() - 1;
    gridX0_ = lo_.x - options_.margin;
    gridZ0_ = lo_.z - options_.margin;
    const float width = hi_.x - lo_.x + 2.0f * options_.margin, depth = hi_.z - lo_.z + 2.0f * options_.margin;
    // About one segment per cell along the track keeps both the walk and the lists short.
    gridCell_ = std::max(4.0f, std::max(width, depth) / std::max(8.0f, std::sqrt(static_cast<float>(segments)) * 4.0f));
    gridNx_ = std::max(1, static_cast<int>(std::ceil(width / gridCell_)));
    gridNz_ = std::max(1, static_cast<int>(std::ceil(depth / gridCell_)));
    // Clamping keeps a point on the far edge, or one pushed over by rounding, inside the last
    // cell.
    auto cellX = [&](float x) { return std::clamp(static_cast<int>(std::floor((x - gridX0_) / gridCell_)), 0, gridNx_ - 1); };
    auto cellZ = [&](float z) { return std::clamp(static_cast<int>(std::floor((z - gridZ0_) / gridCell_)), 0, gridNz_ - 1); };
    const auto cells = static_cast<std::size_t>(gridNx_) * static_cast<std::size_t>(gridNz_);
    // Two passes, counting then filling, so the lists are one array.
    std::vector<std::uint32_t> count(cells + 1, 0);
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            cellStart_.assign(cells + 1, 0);
            // Running totals turn counts into start positions: counts 2, 0, 3 give starts 0, 2, 2,
            // 5. The counts are then zeroed and reused as each cell's write position.
            for (std::size_t c = 0; c < cells; ++c) cellStart_[c + 1] = cellStart_[c] + count[c];
            cellSegments_.resize(cellStart_[cells]);
            std::fill(count.begin(), count.end(), 0);
        }
        for (std::size_t i = 0; i < segments; ++i) {
            const Vec3& a = track_[i];
            const Vec3& b = track_[i + 1];
            for (int k = cellZ(std::min(a.z, b.z)); k <= cellZ(std::max(a.z, b.z)); ++k)
                for (int j = cellX(std::min(a.x, b.x)); j <= cellX(std::max(a.x, b.x)); ++j) {
                    const auto c = static_cast<std::size_t>(k) * static_cast<std::size_t>(gridNx_) + static_cast<std::size_t>(j);
                    if (pass == 1) cellSegments_[cellStart_[c] + count[c]] = static_cast<std::uint32_t>(i);
                    ++count[c];
                }
        }
    }
}

// Measures to the nearest point of one segment, in x and z only, and takes the road height there.
// For a segment from (0, 0) to (10, 0) and the point (4, 3), t is 0.4, the squared distance 9, and
// the height lies 40% of the way between the ends. Equal distances go to the lower index, so the
// answer doesn't depend on the order in which the grid offers segments.
void Terrain::Consider(std::size_t i, float x, float z, float& best, std::size_t& bestIndex, float& height) const {
    const Vec3& a = track_[i];
    const Vec3& b = track_[i + 1];
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float len2 = dx * dx + dz * dz;
    float t = len2 > 0.0f ? ((x - a.x) * dx + (z - a.z) * dz) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float px = a.x + dx * t - x, pz = a.z + dz * t - z;
    const float d2 = px * px + pz * pz;
    if (d2 < best || (d2 == best && i < bestIndex)) {
        best = d2;
        bestIndex = i;
        height = a.y + (b.y - a.y) * t;
    }
}

// Tries every segment without the grid. With no segment at all the distance stays enormous, and
// the height is the first point's, or 0 without points.
float Terrain::ScanDistanceToTrack(float x, float z, float* trackHeight) const {
    float best = std::numeric_limits<float>::max();
    std::size_t bestIndex = track_.size();
    float height = track_.empty() ? 0.0f : track_.front().y;
    for (std::size_t i = 0; i + 1 < track_.size(); ++i) Consider(i, x, z, best, bestIndex, height);
    if (trackHeight) *trackHeight = height;
    return std::sqrt(best);
}

float Terrain::DistanceToTrack(float x, float z, float* trackHeight) const {
    if (track_.size() < 2) return ScanDistanceToTrack(x, z, trackHeight);
    float best = std::numeric_limits<float>::max();
    std::size_t bestIndex = track_.size();
    float height = track_.front().y;
    // A point outside the grid starts from the nearest border cell, so any position can be asked
    // about.
    const int cx = std::clamp(static_cast<int>(std::floor((x - gridX0_) / gridCell_)), 0, gridNx_ - 1);
    const int cz = std::clamp(static_cast<int>(std::floor((z - gridZ0_) / gridCell_)), 0, gridNz_ - 1);
    constexpr float kFar = std::numeric_limits<float>::max();
    // Rings of cells around the point's cell, until nothing outside them can be nearer.
    for (int r = 0;; ++r) {
        // Ring r is just the border of the square, since the inside was visited by earlier rings.
        // Cells beyond the grid are skipped by visit.
        const int j0 = cx - r, j1 = cx + r, k0 = cz - r, k1 = cz + r;
        auto visit = [&](int j, int k) {
            if (j < 0 || j >= gridNx_ || k < 0 || k >= gridNz_) return;
            const auto c = static_cast<std::size_t>(k) * static_cast<std::size_t>(gridNx_) + static_cast<std::size_t>(j);
            for (std::uint32_t n = cellStart_[c]; n < cellStart_[c + 1]; ++n) Consider(cellSegments_[n], x, z, best, bestIndex, height);
        };
        for (int j = j0; j <= j1; ++j) {
            visit(j, k0);
            if (k1 != k0) visit(j, k1);
        }
        // The corners were covered by the rows above, so the side columns leave them out.
        for (int k = k0 + 1; k < k1; ++k) {
            visit(j0, k);
            if (j1 != j0) visit(j1, k);
        }
        // The nearest a segment left outside the explored square can be; a side at the grid's
        // edge has nothing beyond it.
        const float left = j0 <= 0 ? kFar : x - (gridX0_ + static_cast<float>(j0) * gridCell_);
        const float right = j1 >= gridNx_ - 1 ? kFar : gridX0_ + static_cast<float>(j1 + 1) * gridCell_ - x;
        const float near = k0 <= 0 ? kFar : z - (gridZ0_ + static_cast<float>(k0) * gridCell_);
        const float back = k1 >= gridNz_ - 1 ? kFar : gridZ0_ + static_cast<float>(k1 + 1) * gridCell_ - z;
        // Stopping at the first hit would be wrong, as a nearer segment may lie just across a cell
        // border. With cells of 10 and a point 4 from the left side and 5 or more from the others,
        // a hit at distance 5 is not final at ring 0 (16 < 25), but it is at ring 1 (14 squared is
        // 196).
        const float gap = std::min({left, right, near, back});
        // Every side has reached the grid's edge, so all segments have been seen; this guarantees
        // the loop ends.
        if (gap == kFar) break;
        // An exact tie goes on for another ring, so that an equally near segment with a lower
        // index can still win.
        if (gap > 0.0f && gap * gap > best) break;
    }
    if (trackHeight) *trackHeight = height;
    return std::sqrt(best);
}

float Terrain::Noise(float x, float z) const {
    const float a = std::sin(x * 0.011f + phase_[0]) * std::cos(z * 0.013f + phase_[1]);
    const float b = std::sin(x * 0.027f + z * 0.019f + phase_[2]) * 0.5f;
    const float c = std::cos(z * 0.041f - x * 0.033f + phase_[3]) * 0.25f;
    // The three waves reach at most 1, 0.5 and 0.25, so dividing by their sum keeps the result
    // within -1 to 1.
    return (a + b + c) / 1.75f;
}

float Terrain::HeightAt(float x, float z) const {
    if (Empty()) return 0.0f;
    float trackHeight = 0.0f;
    const float d = DistanceToTrack(x, z, &trackHeight);
    // The land follows the height of the nearest road, lowered by the sink, so it climbs and falls
    // with the track.
    const float base = trackHeight - options_.sink;
    const float from = options_.roadHalfWidth + options_.hillStart;
    const float rise = SmoothStep(from, from + options_.hillRamp, d);
    // Hills settle back down near the edge of the land, where the flat outer plain takes over.
    const float edge = std::min({x - (lo_.x - options_.margin), (hi_.x + options_.margin) - x,
                                 z - (lo_.z - options_.margin), (hi_.z + options_.margin) - z});
    // With a margin of 100, hills have full height from 40 inside the edge and none at the edge or
    // outside it.
    const float settle = SmoothStep(0.0f, options_.margin * 0.4f, edge);
    // The last factor runs from 0.1 to 1, so noise never digs below the base: a hill height of 30
    // gives 3 to 30 where rise and settle are both 1.
    return base + rise * settle * options_.hillHeight * (0.55f + 0.45f * Noise(x, z));
}

engine::Mesh Terrain::BuildMesh() const {
    engine::Mesh mesh;
    if (Empty()) return mesh;
    const float x0 = lo_.x - options_.margin, x1 = hi_.x + options_.margin;
    const float z0 = lo_.z - options_.margin, z1 = hi_.z + options_.margin;
    // At most about 128 cells along the longer side, and none smaller than 8: a side of 2560 gives
    // cells of 20, a side of 512 gives 64 cells of 8.
    const float cell = std::max(8.0f, std::max(x1 - x0, z1 - z0) / 128.0f);
    const int nx = std::max(1, static_cast<int>(std::ceil((x1 - x0) / cell)));
    const int nz = std::max(1, static_cast<int>(std::ceil((z1 - z0) / cell)));
    std::vector<float> heights(static_cast<std::size_t>((nx + 1) * (nz + 1)));
    auto at = [&](int i, int k) -> float& { return heights[static_cast<std::size_t>(k * (nx + 1) + i)]; };
    // The heights are most of the land's cost (every vertex looks for its nearest stretch of
    // road) and each is on its own, so rows are shared out over a few threads while the race
    // loads; every height comes out the same whichever thread works it out.
    const int rows = nz + 1;
    // The thread count may be reported as 0 when unknown; the clamp then leaves the work to the
    // calling thread.
    const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::min(8, rows));
    auto band = [&](int t) {
        // The bands meet without gap or overlap, so no two threads write the same height and no
        // lock is needed. Ten rows over four threads split as 0-1, 2-4, 5-6 and 7-9.
        for (int k = rows * t / threads; k < rows * (t + 1) / threads; ++k)
            for (int i = 0; i <= nx; ++i) at(i, k) = HeightAt(x0 + i * cell, z0 + k * cell);
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t) helpers.emplace_back(band, t);
    band(0);
    // All helpers must finish before the normals below read neighbouring rows, and before the
    // locals they refer to go away.
    for (std::thread& helper : helpers) helper.join();

    // Only a divisor for the peak colour, kept above zero when hills are switched off.
    const float top = options_.hillHeight > 0.0f ? options_.hillHeight : 1.0f;
    for (int k = 0; k <= nz; ++k)
        for (int i = 0; i <= nx; ++i) {
            const float x = x0 + i * cell, z = z0 + k * cell, y = at(i, k);
            const float hx = at(std::min(i + 1, nx), k) - at(std::max(i - 1, 0), k);
            const float hz = at(i, std::min(k + 1, nz)) - at(i, std::max(k - 1, 0));
            // The height differences span two cells, hence the 2 * cell upwards. With cells of 8
            // and a rise of 8 along x, the normal is (-8, 16, 0) before scaling and leans
            // downhill.
            const Vec3 normal = glm::normalize(Vec3(-hx, 2.0f * cell, -hz));
            const float patch = 0.5f + 0.5f * std::sin(x * 0.09f + phase_[4]) * std::cos(z * 0.07f + phase_[5]);
            engine::Color c = engine::Color::Lerp(options_.ground, options_.groundAlt, patch);
            // Peak colour is measured from the lowest road level, not the nearest road, so land
            // beside a high stretch is tinted too.
            const float ground = lo_.y - options_.sink;
            c = engine::Color::Lerp(c, options_.peak, std::clamp((y - ground) / top, 0.0f, 1.0f));
            mesh.vertices.push_back({Vec3(x, y, z), normal, engine::ToRgba8(c)});
        }
    for (int k = 0; k < nz; ++k)
        for (int i = 0; i < nx; ++i) {
            const auto a = static_cast<std::uint32_t>(k * (nx + 1) + i);
            const auto b = a + static_cast<std::uint32_t>(nx + 1);  // one row further in z
            // Both triangles are ordered to face upwards. With nx = 3, the first cell gives 0, 4,
            // 5 and 0, 5, 1.
            mesh.indices.insert(mesh.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
        }

    // A flat plain out to the fog, a little under the land so the two never fight.
    const float far = 4000.0f, y = lo_.y - options_.sink - 0.5f;
    const Vec3 centre = (lo_ + hi_) * 0.5f;
    // Taken before the corners are added, so the plain's indices start after the land's vertices.
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (auto [dx, dz] : {std::pair{-far, -far}, {-far, far}, {far, far}, {far, -far}})
        mesh.vertices.push_back({Vec3(centre.x + dx, y, centre.z + dz), Vec3(0, 1, 0), engine::ToRgba8(options_.ground)});
    mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    return mesh;
}

// Makes scatter.count attempts and merges the props that fit into one mesh; skipped attempts are
// not retried, so fewer may appear.
engine::Mesh Terrain::ScatterProps(const PropScatter& scatter) const {
    engine::Mesh out;
    if (Empty() || scatter.kinds.empty() || scatter.count <= 0) return out;
    std::map<std::string, const engine::Mesh*> built;
    std::map<std::string, float> footprint;  // radius of the model's ground plan at scale 1
    for (const std::string& kind : scatter.kinds) {
        // A kind listed twice is looked up once but stays twice in the draw, which doubles its
        // chance.
        if (built.count(kind)) continue;
        built[kind] = engine::MeshLibrary::Global().Find(kind);  // an unknown kind is reported there
        if (!built[kind]) continue;
        const auto [lo, hi] = built[kind]->Bounds();
        // The furthest reach along either axis, times the square root of 2, covers the model's
        // corners at any yaw.
        footprint[kind] = std::max({-lo.x, hi.x, -lo.z, hi.z}) * 1.4142136f;
    }
    // Its own generator: dressing the scene must never move the race's random source.
    std::mt19937_64 rng(scatter.seed);
    auto uniform = [&rng](float a, float b) { return std::uniform_real_distribution<float>(a, std::max(a, b))(rng); };
    // Both ends are inclusive, so the last pick is the second last point and s + 1 stays valid.
    std::uniform_int_distribution<std::size_t> pickPoint(0, track_.size() - 2);
    std::uniform_int_distribution<std::size_t> pickKind(0, scatter.kinds.size() - 1);
    for (int n = 0; n < scatter.count; ++n) {
        // Every random draw of an attempt comes before the first skip, so a rejected prop doesn't
        // shift the ones after it.
        const std::size_t s = pickPoint(rng);
        const std::string& kind = scatter.kinds[pickKind(rng)];
        const float side = uniform(0.0f, 1.0f) < 0.5f ? -1.0f : 1.0f;
        const float offsetPick = uniform(scatter.minOffset, scatter.maxOffset);
        const float yaw = uniform(0.0f, 360.0f), scale = uniform(scatter.minScale, scatter.maxScale);
        const float v = scatter.tintVariance;
        const engine::Color tint{1.0f - uniform(0.0f, v), 1.0f - uniform(0.0f, v), 1.0f - uniform(0.0f, v), 1.0f};
        const engine::Mesh* mesh = built[kind];
        if (!mesh) continue;
        const float radius = footprint[kind] * scale;
        // Adding the radius makes the pick a gap from the road's edge to the prop's side: half
        // width 21, radius 3 and pick 5 place the centre 29 out.
        const float offset = options_.roadHalfWidth + radius + offsetPick;
        Vec3 along = track_[s + 1] - track_[s];
        along.y = 0.0f;
        // Points stacked in height have no direction once flattened, and normalising a zero vector
        // would give invalid positions.
        if (glm::length(along) < 1e-6f) continue;
        const Vec3 right = glm::normalize(glm::cross(Vec3(0, 1, 0), glm::normalize(along)));
        Vec3 p = track_[s] + right * (side * offset);
        // Where the track bends back on itself the spot may be another stretch of road.
        if (DistanceToTrack(p.x, p.z) < options_.roadHalfWidth + radius + scatter.minOffset * 0.5f) continue;
        p.y = HeightAt(p.x, p.z);
        // Applied to a vertex in reverse order: scaled, turned about its own origin, then moved
        // into place.
        engine::Mat4 pose = glm::translate(engine::Mat4(1.0f), p);
        pose = glm::rotate(pose, glm::radians(yaw), Vec3(0, 1, 0));
        pose = glm::scale(pose, Vec3(scale));
        out.AppendTinted(*mesh, pose, tint);
    }
    return out;
}

}  // namespace zk
