#pragma once
// Scene queries against the colliders of the current runtime: the nearest ray hit and the
// colliders inside a sphere, filtered by layer mask and tag. Triggers are included, as weapons
// look for the cars' trigger boxes.
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

namespace Physics {

inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The mask bit of a layer; 0 for a layer outside 0..31.
constexpr std::uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

// The nearest collider the ray enters within maxDistance on a layer in the mask. The direction
// need not be unit length; a zero direction hits nothing. A ray that starts inside a box does
// not hit that box. Equal distances go to the older collider.
bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, std::uint32_t layerMask,
             RaycastHit& hit);
bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
             std::uint32_t layerMask = kAllLayers);

// Whether a ray from any of the origins along direction hits a collider on the mask within
// maxDistance: the answer of Raycast for each origin in turn, found in one pass over the colliders
// (a car's look ahead casts two side by side, and the road is most often clear).
bool AnyHit(std::initializer_list<Vec3> origins, const Vec3& direction, float maxDistance, std::uint32_t layerMask);

// Colliders touching the sphere (a box touching its surface counts), in creation order.
std::vector<Collider*> OverlapSphere(const Vec3& centre, float radius, std::uint32_t layerMask = kAllLayers);
// The same into a list the caller keeps, so a query made every few steps allocates nothing.
void OverlapSphere(const Vec3& centre, float radius, std::uint32_t layerMask, std::vector<Collider*>& out);
std::vector<Collider*> OverlapSphereWithTag(const Vec3& centre, float radius, std::string_view tag,
                                            std::uint32_t layerMask = kAllLayers);
// The same into a kept list; the tag is read first, so the shapes of the others are never looked at.
void OverlapSphereWithTag(const Vec3& centre, float radius, std::string_view tag, std::uint32_t layerMask,
                          std::vector<Collider*>& out);
// Keeps the colliders whose object carries the tag, in their order.
std::vector<Collider*> WithTag(const std::vector<Collider*>& colliders, std::string_view tag);

}  // namespace Physics
}  // namespace engine
