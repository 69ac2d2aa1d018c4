#pragma once
// A few short rays cast side by side in one direction, answered with one pass over the colliders:
// most of the time the road round a car is clear, and a glance at each collider's bounding sphere
// settles it without the exact box test.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/PhysicsWorld.h"

namespace zk {

// True when a ray from any of the origins along direction hits a collider on the mask within
// maxDistance: the same answer as asking Physics::Raycast for each origin in turn.
inline bool AnyRayHits(std::initializer_list<engine::Vec3> origins, const engine::Vec3& direction, float maxDistance,
                       std::uint32_t layerMask) {
    const float length = glm::length(direction);
    if (!(length > 1e-9f) || !std::isfinite(length) || std::isnan(maxDistance) || maxDistance < 0.0f ||
        origins.size() == 0)
        return false;
    const engine::Vec3 unit = direction / length;
    // A ball round the middle of the rays that holds all of them.
    engine::Vec3 mean(0.0f);
    for (const engine::Vec3& o : origins) mean += o;
    mean /= static_cast<float>(origins.size());
    float spread = 0.0f;
    for (const engine::Vec3& o : origins) spread = std::max(spread, glm::length(o - mean));
    const engine::Vec3 centre = mean + unit * (0.5f * maxDistance);
    const float radius = 0.5f * maxDistance + spread;
    const float scale = std::max({std::abs(centre.x), std::abs(centre.y), std::abs(centre.z)});
    const float slack = 0.1f + 1e-3f * (scale + radius);
    for (const engine::Collider* c : engine::PhysicsWorld::Current().CollidersOn(layerMask)) {
        const engine::Collider::WorldShape& shape = c->World();
        const engine::Vec3 d = shape.box.centre - centre;
        // NaN never rules a collider out.
        const float reach = (radius + shape.radius) * 1.01f + slack;
        if (glm::dot(d, d) > reach * reach) continue;
        for (const engine::Vec3& o : origins)
            if (engine::Raycast(shape.box, o, unit, maxDistance)) return true;
    }
    return false;
}

}  // namespace zk
