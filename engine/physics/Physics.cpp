#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::Physics {

namespace {

// False only when the ray segment passes clear of the sphere around the box, with room for
// rounding, so the exact test it spares could not have hit. NaN never rules a box out.
bool MayHit(const Collider::WorldShape& shape, const Vec3& origin, const Vec3& unit, float maxDistance) {
    const float radius = shape.radius;
    const Vec3 toCentre = shape.box.centre - origin;
    const float along = glm::clamp(glm::dot(toCentre, unit), 0.0f, maxDistance);
    const Vec3 gap = toCentre - unit * along;
    const float reach = radius * 1.001f + 1e-3f * (std::abs(along) + radius) + 1e-3f;
    return !(glm::dot(gap, gap) > reach * reach);
}

// The bounds of a bounded ray's segment with a margin far past rounding: most boxes lie clear of
// them, which costs fewer instructions to see than MayHit.
struct SegmentBounds {
    Vec3 low, high;
    float margin;
    bool use;

    SegmentBounds(const Vec3& origin, const Vec3& unit, float maxDistance) {
        use = std::isfinite(maxDistance);
        const Vec3 end = origin + unit * maxDistance;
        low = glm::min(origin, end);
        high = glm::max(origin, end);
        const float scale = std::max({std::abs(origin.x), std::abs(origin.y), std::abs(origin.z)});
        margin = 1e-3f * (1.0f + scale + maxDistance);
    }
    // False only when the box's bounds clear the segment's; NaN never rules a box out.
    bool MayReach(const Collider::WorldShape& shape) const {
        if (!use) return true;
        const float m = margin + 1e-3f * shape.radius;
        const Aabb& b = shape.bounds;
        for (int c = 0; c < 3; ++c)
            if (b.min[c] - m > high[c] || b.max[c] + m < low[c]) return false;
        return true;
    }
};

// False only when the sphere's bounds clear the box's by more than rounding could account for,
// so the exact test it spares could not have found a touch. NaN never rules a box out.
bool MayTouch(const Aabb& b, const Vec3& centre, float reach) {
    for (int c = 0; c < 3; ++c)
        if (centre[c] - reach > b.max[c] || centre[c] + reach < b.min[c]) return false;
    return true;
}

}  // namespace

bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, std::uint32_t layerMask,
             RaycastHit& hit) {
    const float length = glm::length(direction);
    if (!(length > 1e-9f) || !std::isfinite(length) || std::isnan(maxDistance) || maxDistance < 0.0f) return false;
    const Vec3 unit = direction / length;
    bool found = false;
    float nearest = maxDistance;
    const SegmentBounds segment(origin, unit, maxDistance);
    for (Collider* c : PhysicsWorld::Current().CollidersOn(layerMask)) {
        const Collider::WorldShape& shape = ShapeOf(*c);
        if (!segment.MayReach(shape) || !MayHit(shape, origin, unit, nearest)) continue;
        const auto entry = engine::Raycast(shape.box, origin, unit, nearest);
        // Strictly nearer only: colliders are visited oldest first, so ties stay with the oldest.
        if (!entry || (found && entry->distance >= nearest)) continue;
        found = true;
        nearest = entry->distance;
        hit.collider = c;
        hit.distance = entry->distance;
        hit.normal = entry->normal;
        hit.point = origin + unit * entry->distance;
    }
    return found;
}

bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, std::uint32_t layerMask) {
    return Raycast(origin, direction, maxDistance, layerMask, hit);
}

std::vector<Collider*> OverlapSphere(const Vec3& centre, float radius, std::uint32_t layerMask) {
    std::vector<Collider*> out;
    OverlapSphere(centre, radius, layerMask, out);
    return out;
}

namespace {

// The colliders on the mask that pass `keep` and touch the sphere, in creation order.
template <typename Keep>
void Overlapping(const Vec3& centre, float radius, std::uint32_t layerMask, std::vector<Collider*>& out, Keep&& keep) {
    out.clear();
    if (std::isnan(radius) || radius < 0.0f) return;
    const float scale = std::max({std::abs(centre.x), std::abs(centre.y), std::abs(centre.z)});
    const float reach = radius + 1e-3f * (1.0f + scale + radius);
    for (Collider* c : PhysicsWorld::Current().CollidersOn(layerMask)) {
        if (!keep(*c)) continue;
        const Collider::WorldShape& shape = ShapeOf(*c);
        if (MayTouch(shape.bounds, centre, reach) && Overlap(shape.box, centre, radius)) out.push_back(c);
    }
}

}  // namespace

void OverlapSphere(const Vec3& centre, float radius, std::uint32_t layerMask, std::vector<Collider*>& out) {
    Overlapping(centre, radius, layerMask, out, [](const Collider&) { return true; });
}

void OverlapSphereWithTag(const Vec3& centre, float radius, std::string_view tag, std::uint32_t layerMask,
                          std::vector<Collider*>& out) {
    Overlapping(centre, radius, layerMask, out, [tag](const Collider& c) { return c.CompareTag(tag); });
}

bool AnyHit(std::initializer_list<Vec3> origins, const Vec3& direction, float maxDistance, std::uint32_t layerMask) {
    const float length = glm::length(direction);
    if (!(length > 1e-9f) || !std::isfinite(length) || std::isnan(maxDistance) || maxDistance < 0.0f ||
        origins.size() == 0)
        return false;
    const Vec3 unit = direction / length;
    // A ball round the middle of the rays that holds all of them.
    Vec3 mean(0.0f);
    for (const Vec3& o : origins) mean += o;
    mean /= static_cast<float>(origins.size());
    float spread = 0.0f;
    for (const Vec3& o : origins) spread = std::max(spread, glm::length(o - mean));
    const Vec3 centre = mean + unit * (0.5f * maxDistance);
    const float radius = 0.5f * maxDistance + spread;
    const float scale = std::max({std::abs(centre.x), std::abs(centre.y), std::abs(centre.z)});
    const float slack = 0.1f + 1e-3f * (scale + radius);
    for (const Collider* c : PhysicsWorld::Current().CollidersOn(layerMask)) {
        const Collider::WorldShape& shape = ShapeOf(*c);
        const Vec3 d = shape.box.centre - centre;
        // NaN never rules a collider out.
        const float reach = (radius + shape.radius) * 1.01f + slack;
        if (glm::dot(d, d) > reach * reach) continue;
        for (const Vec3& o : origins)
            if (engine::Raycast(shape.box, o, unit, maxDistance)) return true;
    }
    return false;
}

std::vector<Collider*> WithTag(const std::vector<Collider*>& colliders, std::string_view tag) {
    std::vector<Collider*> out;
    std::copy_if(colliders.begin(), colliders.end(), std::back_inserter(out),
                 [tag](const Collider* c) { return c->CompareTag(tag); });
    return out;
}

std::vector<Collider*> OverlapSphereWithTag(const Vec3& centre, float radius, std::string_view tag,
                                            std::uint32_t layerMask) {
    std::vector<Collider*> out;
    OverlapSphereWithTag(centre, radius, tag, layerMask, out);
    return out;
}

}  // namespace engine::Physics
