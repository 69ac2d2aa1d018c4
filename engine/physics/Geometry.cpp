/*
 * Exact tests that work in a box's own frame: an offset from the centre is projected on each axis
 * by a dot product and compared with the half size. This relies on the axes being orthonormal and
 * the half sizes not negative. The functions keep no state, and the sphere test builds on
 * ClosestPoint.
 */
#include "engine/physics/Geometry.h"

#include <cmath>

namespace engine {

bool OrientedBox::Contains(const Vec3& p) const {
    const Vec3 d = p - centre;
    for (int i = 0; i < 3; ++i)
        if (std::abs(glm::dot(d, axes[i])) > half[i]) return false;
    return true;
}

Vec3 OrientedBox::ClosestPoint(const Vec3& p) const {
    const Vec3 d = p - centre;
    Vec3 out = centre;
    // With a half size of 1, an offset of 3 along an axis is cut to 1; a point inside comes back
    // as itself, up to rounding.
    for (int i = 0; i < 3; ++i) out += axes[i] * glm::clamp(glm::dot(d, axes[i]), -half[i], half[i]);
    return out;
}

bool Overlap(const OrientedBox& a, const OrientedBox& b) {
    // Separating axis test over the 3 + 3 face normals and the 9 edge cross products, done in
    // a's frame. The epsilon keeps near-parallel edges (degenerate cross products) from
    // reporting a false separation.
    constexpr float kEpsilon = 1e-6f;
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Axis j of b as seen along axis i of a; the later tests reuse these products.
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::abs(r[i][j]) + kEpsilon;
        }
    const Vec3 d = b.centre - a.centre;
    const float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
    const Vec3& ea = a.half;
    const Vec3& eb = b.half;

    // Two unrotated boxes of half size 1 are apart at a distance of 2.5, but at 2 they touch and
    // count as overlapping.
    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::abs(t[i]) > ea[i] + rb) return false;
    }
    // The same test on b's normals, so r is read by column to project the offset on them.
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float tb = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(tb) > ra + eb[j]) return false;
    }
    // The cross product of two edges is perpendicular to both, so only the other two extents of
    // each box count. It is not normalised, because its length scales both sides alike.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const float tl = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::abs(tl) > ra + rb) return false;
        }
    }
    return true;
}

// Clips the ray against the three pairs of faces, keeping the latest entry and the earliest exit.
// From -5 towards a box of half size 1, the entry is at 4 and the exit at 6, with the normal
// facing back.
std::optional<RayHit> Raycast(const OrientedBox& box, const Vec3& origin, const Vec3& direction, float maxDistance) {
    const Vec3 d = origin - box.centre;
    float tNear = -INFINITY, tFar = INFINITY;
    int nearAxis = -1;
    float nearSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float e = glm::dot(d, box.axes[i]);
        const float f = glm::dot(direction, box.axes[i]);
        // A ray parallel to these faces never crosses them, so it misses or this axis sets no
        // limit; dividing by f would give huge values or NaN.
        if (std::abs(f) < 1e-9f) {
            if (std::abs(e) > box.half[i]) return std::nullopt;
            continue;
        }
        float t1 = (-box.half[i] - e) / f;
        float t2 = (box.half[i] - e) / f;
        // t1 is where the ray crosses the face it meets first along this axis.
        float sign = -1.0f;
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        // On an edge or corner, equal entries keep the normal of the earlier axis.
        if (t1 > tNear) {
            tNear = t1;
            nearAxis = i;
            nearSign = sign;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return std::nullopt;
    }
    // A negative entry means the ray starts inside or the box lies behind. No axis is set when the
    // direction is near zero along all three.
    if (nearAxis < 0 || tNear < 0.0f || tNear > maxDistance) return std::nullopt;
    return RayHit{tNear, box.axes[nearAxis] * nearSign};
}

bool Overlap(const OrientedBox& box, const Vec3& sphereCentre, float radius) {
    const Vec3 gap = box.ClosestPoint(sphereCentre) - sphereCentre;
    // Squaring spares a root but hides the sign of the radius, so callers must reject a negative
    // one first.
    return glm::dot(gap, gap) <= radius * radius;
}

}  // namespace engine
