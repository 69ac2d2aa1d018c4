#pragma once
// Triangle meshes built on the CPU: position, normal and a vertex colour whose alpha marks the
// parts that take an instance's tint (255) and those that keep their colour (0).
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Rgba8 {
    std::uint8_t r = 255, g = 255, b = 255, a = 0;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

// `tinted` parts of a mesh take the instance tint (a car body does, its tyres do not).
Rgba8 ToRgba8(const Color& c, bool tinted = false);

struct MeshVertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Rgba8 colour;
};

struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    bool Empty() const { return indices.empty(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }

    // Triangles wind so that cross(b - a, c - a) points out of the surface.
    void AddTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c);
    // A flat quad a-b-c-d in order around its outward normal.
    void AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, Rgba8 colour);
    // Copies `other` in, moved by `transform`. A tint multiplies the colour of tinted parts and
    // makes them plain, which is how scenery is merged into one static buffer.
    void Append(const Mesh& other, const Mat4& transform = Mat4(1.0f));
    void AppendTinted(const Mesh& other, const Mat4& transform, const Color& tint);

    // Smallest and largest corner over all vertices; both zero for an empty mesh.
    std::array<Vec3, 2> Bounds() const;
};

}  // namespace engine
