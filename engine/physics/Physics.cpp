#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::Physics {

bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, std::uint32_t layerMask,
             RaycastHit& hit) {
    const float length = glm::length(direction);
    if (!(length > 1e-9f) || !std::isfinite(length) || std::isnan(maxDistance) || maxDistance < 0.0f) return false;
    const Vec3 unit = direction / length;
    bool found = false;
    float nearest = maxDistance;
    for (Collider* c : PhysicsWorld::Current().colliders()) {
        if (!(LayerBit(c->layer()) & layerMask)) continue;
        const auto entry = engine::Raycast(c->WorldBox(), origin, unit, nearest);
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
    if (std::isnan(radius) || radius < 0.0f) return out;
    for (Collider* c : PhysicsWorld::Current().colliders())
        if ((LayerBit(c->layer()) & layerMask) && Overlap(c->WorldBox(), centre, radius)) out.push_back(c);
    return out;
}

std::vector<Collider*> WithTag(const std::vector<Collider*>& colliders, std::string_view tag) {
    std::vector<Collider*> out;
    std::copy_if(colliders.begin(), colliders.end(), std::back_inserter(out),
                 [tag](const Collider* c) { return c->CompareTag(tag); });
    return out;
}

std::vector<Collider*> OverlapSphereWithTag(const Vec3& centre, float radius, std::string_view tag,
                                            std::uint32_t layerMask) {
    return WithTag(OverlapSphere(centre, radius, layerMask), tag);
}

}  // namespace engine::Physics
