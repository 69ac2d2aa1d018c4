#pragma once
// World-space shapes and the exact tests behind contacts and queries: oriented boxes, their
// bounds, box-versus-box by separating axes, ray-versus-box and closest points.
#include <cmath>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

// Axis-aligned bounds; a box is closed, so touching bounds overlap.
struct Aabb {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
};

// A box in world space: centre, three orthonormal axes and the half size along each.
struct OrientedBox {
    Vec3 centre{0.0f};
    Vec3 axes[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};
    Vec3 half{0.5f};

    Aabb Bounds() const {
        // Spelled out per component, in the order a running sum from zero would take.
        Vec3 extent;
        for (int c = 0; c < 3; ++c)
            extent[c] = (std::abs(axes[0][c]) * half[0] + std::abs(axes[1][c]) * half[1]) + std::abs(axes[2][c]) * half[2];
        return {centre - extent, centre + extent};
    }
    bool Contains(const Vec3& p) const;
    Vec3 ClosestPoint(const Vec3& p) const;
};

struct RayHit {
    float distance = 0.0f;
    Vec3 normal{0.0f};
};

// Boxes that touch count as overlapping.
bool Overlap(const OrientedBox& a, const OrientedBox& b);
// Nearest entry of a ray (unit direction) within maxDistance. A ray that starts inside the box
// does not hit it, so a query from inside a volume sees what lies beyond.
std::optional<RayHit> Raycast(const OrientedBox& box, const Vec3& origin, const Vec3& direction, float maxDistance);
bool Overlap(const OrientedBox& box, const Vec3& sphereCentre, float radius);

}  // namespace engine
