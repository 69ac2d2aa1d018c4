/*
 * Builds a road mesh by sweeping a flat cross-section along a list of sample points. Frames turns
 * the points into centres, level right vectors and running distances. BuildRoad then lays the
 * surface strip between neighbouring frames, adds kerb and stripe bands whose pattern is picked
 * from the distance, and puts the start squares on top. FixUpward has to run last, because it
 * settles the winding and normals of the triangles added before it.
 */
#include "engine/render/RoadMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
struct Frame {
    Vec3 centre;
    Vec3 right;      // across the road
    float distance;  // along the road from the first sample
};

std::vector<Frame> Frames(const std::vector<Vec3>& raw, bool closed) {
    std::vector<Vec3> pts;
    for (const Vec3& p : raw)
        if (pts.empty() || glm::distance(pts.back(), p) > 1e-3f) pts.push_back(p);
    // A loop whose last point repeats the first would end in a zero-length segment, so the repeat
    // goes; the seam comes back below as its own frame.
    if (closed && pts.size() > 2 && glm::distance(pts.front(), pts.back()) <= 1e-3f) pts.pop_back();
    std::vector<Frame> frames;
    if (pts.size() < 2) return frames;
    const std::size_t n = pts.size();
    float distance = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        // The tangent runs from the previous sample to the next, which spreads a bend over both
        // segments. At the ends of an open road the sample stands in for its missing neighbour.
        Vec3 prev = (i > 0) ? pts[i - 1] : (closed ? pts[n - 1] : pts[i]);
        Vec3 next = (i + 1 < n) ? pts[i + 1] : (closed ? pts[0] : pts[i]);
        Vec3 tangent = next - prev;
        tangent.y = 0.0f;
        // Neighbours with the same x and z, as on a closed track of two samples, leave no
        // direction, and normalising a zero vector would give NaN.
        if (glm::length(tangent) < 1e-6f) tangent = Vec3(0, 0, 1);
        tangent = glm::normalize(tangent);
        // Left-handed, y up: up x forward points right.
        Vec3 right = glm::normalize(glm::cross(Vec3(0, 1, 0), tangent));
        if (i > 0) distance += glm::distance(pts[i - 1], pts[i]);
        frames.push_back({pts[i], right, distance});
    }
    // The seam repeats the first frame but carries the full lap length: a square of side 10 gives
    // 0, 10, 20, 30, then 40. With distance 0 the last segment's midpoint would come out as 15
    // instead of 35.
    if (closed) frames.push_back({frames.front().centre, frames.front().right,
                                  distance + glm::distance(pts[n - 1], pts[0])});
    return frames;
}

// A band between lateral offsets [from, to] over frames a..b, lifted by `lift`.
void Band(Mesh& m, const Frame& a, const Frame& b, float from, float to, float lift, Rgba8 colour) {
    Vec3 up(0, lift, 0);
    m.AddQuad(a.centre + a.right * from + up, a.centre + a.right * to + up, b.centre + b.right * to + up,
              b.centre + b.right * from + up, colour);
}

void FixUpward(Mesh& m, std::size_t firstIndex) {
    // Quads above were wound by their corner order; make every face of the ribbon look up.
    for (std::size_t i = firstIndex; i + 2 < m.indices.size(); i += 3) {
        const Vec3& a = m.vertices[m.indices[i]].position;
        const Vec3& b = m.vertices[m.indices[i + 1]].position;
        const Vec3& c = m.vertices[m.indices[i + 2]].position;
        if (glm::cross(b - a, c - a).y < 0.0f) std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
    for (MeshVertex& v : m.vertices) v.normal = Vec3(0, 1, 0);
}
}  // namespace

Mesh BuildRoad(const std::vector<Vec3>& samples, const RoadStyle& style) {
    Mesh m;
    std::vector<Frame> frames = Frames(samples, style.closed);
    if (frames.size() < 2) return m;
    const float half = style.width * 0.5f;
    const float inner = half - style.kerbWidth;
    const Rgba8 surface = ToRgba8(style.surface), kerbA = ToRgba8(style.kerbA), kerbB = ToRgba8(style.kerbB);
    const Rgba8 stripe = ToRgba8(style.stripe);

    // The surface shares its edge vertices between segments: one strip, two vertices a sample.
    for (const Frame& f : frames) {
        m.vertices.push_back({f.centre - f.right * inner, Vec3(0, 1, 0), surface});
        m.vertices.push_back({f.centre + f.right * inner, Vec3(0, 1, 0), surface});
    }
    // Frame i owns vertices 2i (left) and 2i + 1 (right), so segment 3 joins 6 and 7 to 8 and 9.
    // This needs the surface to be first into the empty mesh.
    for (std::uint32_t i = 0; i + 1 < frames.size(); ++i) {
        std::uint32_t l0 = 2 * i, r0 = 2 * i + 1, l1 = 2 * i + 2, r1 = 2 * i + 3;
        m.indices.insert(m.indices.end(), {l0, r0, r1, l0, r1, l1});
    }

    const float period = std::max(style.dashLength + style.gapLength, 0.01f);
    const float block = std::max(style.kerbLength, 0.01f);
    // With the default style inner is 6.6, so five lanes are 2.64 wide and the stripes sit at
    // -3.96, -1.32, 1.32 and 3.96.
    const float laneWidth = inner * 2.0f / std::max(style.lanes, 1);
    for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
        const Frame &a = frames[i], &b = frames[i + 1];
        float mid = (a.distance + b.distance) * 0.5f;
        // One colour per segment, taken at its midpoint: with blocks of 2, a midpoint of 1 gives
        // kerbA and 3 gives kerbB. Colour changes therefore fall on samples.
        Rgba8 kerb = (static_cast<long>(std::floor(mid / block)) % 2 == 0) ? kerbA : kerbB;
        Band(m, a, b, -half, -inner, 0.06f, kerb);
        Band(m, a, b, inner, half, 0.06f, kerb);
        // With dash and gap both 3, a midpoint of 7.5 leaves 1.5 and is painted, while 10 leaves 4
        // and falls in the gap.
        if (std::fmod(mid, period) < style.dashLength) {
            for (int lane = 1; lane < style.lanes; ++lane) {
                float x = -inner + lane * laneWidth;
                Band(m, a, b, x - style.stripeWidth * 0.5f, x + style.stripeWidth * 0.5f, 0.03f, stripe);
            }
        }
    }

    if (style.startLine) {
        // Two rows of squares across the road, starting at the first sample.
        const Frame& f = frames.front();
        Vec3 forward = glm::normalize(glm::cross(f.right, Vec3(0, 1, 0)));
        // The default road gives 13.2 / 0.9, cut to 14 squares, which are then widened to about
        // 0.94 to fill the surface exactly.
        const int across = std::max(2, static_cast<int>(inner * 2.0f / 0.9f));
        const float cell = inner * 2.0f / across, rowLength = style.startLineLength * 0.5f;
        for (int row = 0; row < 2; ++row) {
            for (int col = 0; col < across; ++col) {
                Rgba8 c = ((row + col) % 2 == 0) ? ToRgba8({0.05f, 0.05f, 0.05f, 1}) : ToRgba8({1, 1, 1, 1});
                // The lift of 0.04 puts the squares over the lane stripes at 0.03, so the two do
                // not fight for the same depth.
                Vec3 base = f.centre + forward * (row * rowLength) + Vec3(0, 0.04f, 0);
                Vec3 x0 = f.right * (-inner + col * cell), x1 = f.right * (-inner + (col + 1) * cell);
                m.AddQuad(base + x0, base + x1, base + x1 + forward * rowLength, base + x0 + forward * rowLength, c);
            }
        }
    }
    FixUpward(m, 0);
    return m;
}

}  // namespace engine
