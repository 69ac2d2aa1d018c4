/*
 * Builds indexed triangle lists and merges one mesh into another. New vertices go at the end and
 * their indices are offset by the vertex count from before the addition, so that count has to be
 * taken first. AppendTinted runs Append and then recolours only the vertices it added.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

namespace {
// Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Room for `more` elements, growing by at least half: merging hundreds of props must not copy the
// whole array each time.
template <typename T>
void Grow(std::vector<T>& v, std::size_t more) {
    const std::size_t need = v.size() + more;
    if (need > v.capacity()) v.reserve(std::max(need, v.capacity() + v.capacity() / 2));
}
}  // namespace

Rgba8 ToRgba8(const Color& c, bool tinted) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), static_cast<std::uint8_t>(tinted ? 255 : 0)};
}

void Mesh::AddTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
    auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

void Mesh::AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, Rgba8 colour) {
    // The normal comes from the first three corners only, so d should lie in their plane. A quad
    // with no area gets an upward normal rather than a division by zero.
    Vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    n = len > 0.0f ? n / len : Vec3(0, 1, 0);
    auto base = static_cast<std::uint32_t>(vertices.size());
    for (const Vec3& p : {a, b, c, d}) vertices.push_back({p, n, colour});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Mesh::Append(const Mesh& other, const Mat4& transform) {
    auto base = static_cast<std::uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
    // where the plain matrix would tilt them.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring transform turns the winding inside out; swap two corners to keep it outward.
    bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    Grow(vertices, other.vertices.size());
    for (const MeshVertex& v : other.vertices) {
        MeshVertex out = v;
        out.position = Vec3(transform * Vec4(v.position, 1.0f));
        Vec3 n = normalMatrix * v.normal;
        float len = glm::length(n);
        out.normal = len > 0.0f ? n / len : v.normal;
        vertices.push_back(out);
    }
    Grow(indices, other.indices.size());
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        std::uint32_t a = other.indices[i] + base, b = other.indices[i + 1] + base, c = other.indices[i + 2] + base;
        if (mirrored) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
}

void Mesh::AppendTinted(const Mesh& other, const Mat4& transform, const Color& tint) {
    std::size_t first = vertices.size();
    Append(other, transform);
    for (std::size_t i = first; i < vertices.size(); ++i) {
        Rgba8& c = vertices[i].colour;
        // Alpha 0 marks a fixed colour. Tinted vertices come out with alpha 0 as well, through the
        // default argument of ToRgba8, so a later tint leaves them alone.
        if (c.a == 0) continue;
        c = ToRgba8({c.r / 255.0f * tint.r, c.g / 255.0f * tint.g, c.b / 255.0f * tint.b, 1.0f});
    }
}

std::array<Vec3, 2> Mesh::Bounds() const {
    if (vertices.empty()) return {Vec3(0.0f), Vec3(0.0f)};
    Vec3 lo = vertices.front().position, hi = lo;
    for (const MeshVertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    return {lo, hi};
}

}  // namespace engine
