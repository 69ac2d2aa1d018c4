/*
 * Gives the model builders one short vocabulary: Rgb packs a colour with its tint flag, and At and
 * Turned make the matrix that places a part.
 */
#pragma once
// The shapes, colours and placements the race's models are assembled with.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shapes.h"

namespace zk::models {

using engine::Mat4;
using engine::Mesh;
using engine::MeshVertex;
using engine::Rgba8;
using engine::Vec3;
using engine::shapes::Box;
using engine::shapes::Cone;
using engine::shapes::Cylinder;
using engine::shapes::Sphere;

// Alpha carries the tint flag here, not opacity: 255 takes the instance tint, 0 keeps the colour.
// Channels must be 0 to 255, as the cast wraps 256 to 0.
inline engine::Rgba8 Rgb(int r, int g, int b, bool tinted = false) {
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
            static_cast<std::uint8_t>(tinted ? 255 : 0)};
}
inline const engine::Rgba8 kWhiteTinted = Rgb(255, 255, 255, true);
inline const engine::Rgba8 kDark = Rgb(50, 52, 60);

inline engine::Mat4 At(const engine::Vec3& p) { return glm::translate(engine::Mat4(1.0f), p); }
inline engine::Mat4 At(const engine::Vec3& p, const engine::Vec3& scale) { return glm::scale(At(p), scale); }
// The part turns about its own origin and is then moved, so p itself is not rotated.
inline engine::Mat4 Turned(const engine::Vec3& p, float degrees, const engine::Vec3& axis) {
    return glm::rotate(At(p), glm::radians(degrees), axis);
}

}  // namespace zk::models
