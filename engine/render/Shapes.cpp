/*
 * Builds solids as vertex and index lists with outward normals. Flat faces go through Face, where
 * the order of the two edge vectors sets the winding; round parts push vertices with their own
 * normals and let AddOutwardTriangle settle the winding from those. Where a side meets a cap each
 * has its own vertices, so the edge stays sharp. Ring and segment counts too low to close a solid
 * are raised.
 */
#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>

namespace engine::shapes {

namespace {
constexpr float kTau = 6.28318530718f;

// u and v are half extents, so the face spans centre ± u ± v; swapping them turns it over.
void Face(Mesh& m, const Vec3& centre, const Vec3& u, const Vec3& v, Rgba8 colour) {
    // cross(u, v) is the outward normal.
    m.AddQuad(centre - u - v, centre + u - v, centre + u + v, centre - u + v, colour);
}

std::uint32_t Push(Mesh& m, const Vec3& p, const Vec3& n, Rgba8 c) {
    m.vertices.push_back({p, n, c});
    return static_cast<std::uint32_t>(m.vertices.size() - 1);
}
}  // namespace

// Swaps two corners when the winding's normal points against the sum of the vertex normals.
// Callers may pass any order, but the normals must be set first.
void AddOutwardTriangle(Mesh& mesh, std::uint32_t i0, std::uint32_t i1, std::uint32_t i2) {
    const MeshVertex &a = mesh.vertices[i0], &b = mesh.vertices[i1], &c = mesh.vertices[i2];
    Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::dot(face, a.normal + b.normal + c.normal) < 0.0f) std::swap(i1, i2);
    mesh.indices.insert(mesh.indices.end(), {i0, i1, i2});
}

Mesh Box(const Vec3& size, Rgba8 colour) {
    Mesh m;
    Vec3 h = size * 0.5f;
    Vec3 x(h.x, 0, 0), y(0, h.y, 0), z(0, 0, h.z);
    // Opposite faces take their two axes in swapped order, which flips the cross product: y × z is
    // +x, z × y is -x.
    Face(m, x, y, z, colour);
    Face(m, -x, z, y, colour);
    Face(m, y, z, x, colour);
    Face(m, -y, x, z, colour);
    Face(m, z, x, y, colour);
    Face(m, -z, y, x, colour);
    return m;
}

Mesh Cylinder(float radius, float height, int segments, Rgba8 colour) {
    Mesh m;
    segments = std::max(segments, 3);
    float h = height * 0.5f;
    std::uint32_t topCentre = Push(m, {0, h, 0}, {0, 1, 0}, colour);
    std::uint32_t bottomCentre = Push(m, {0, -h, 0}, {0, -1, 0}, colour);
    for (int i = 0; i < segments; ++i) {
        float a0 = kTau * i / segments, a1 = kTau * (i + 1) / segments;
        Vec3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
        std::uint32_t s0 = Push(m, d0 * radius + Vec3(0, -h, 0), d0, colour);
        std::uint32_t s1 = Push(m, d1 * radius + Vec3(0, -h, 0), d1, colour);
        std::uint32_t s2 = Push(m, d1 * radius + Vec3(0, h, 0), d1, colour);
        std::uint32_t s3 = Push(m, d0 * radius + Vec3(0, h, 0), d0, colour);
        AddOutwardTriangle(m, s0, s1, s2);
        AddOutwardTriangle(m, s0, s2, s3);
        // The caps repeat the rim with vertical normals. Eight segments give 2 + 8 * 8 = 66
        // vertices.
        std::uint32_t t0 = Push(m, d0 * radius + Vec3(0, h, 0), {0, 1, 0}, colour);
        std::uint32_t t1 = Push(m, d1 * radius + Vec3(0, h, 0), {0, 1, 0}, colour);
        AddOutwardTriangle(m, topCentre, t0, t1);
        std::uint32_t b0 = Push(m, d0 * radius + Vec3(0, -h, 0), {0, -1, 0}, colour);
        std::uint32_t b1 = Push(m, d1 * radius + Vec3(0, -h, 0), {0, -1, 0}, colour);
        AddOutwardTriangle(m, bottomCentre, b0, b1);
    }
    return m;
}

Mesh Cone(float radius, float height, int segments, Rgba8 colour) {
    Mesh m;
    segments = std::max(segments, 3);
    float h = height * 0.5f;
    // Upward tilt of the side normal: with radius 1 and height 2 the side runs along (-1, 2), and
    // (1, 0.5) is perpendicular to it.
    float slope = radius / height;
    std::uint32_t bottomCentre = Push(m, {0, -h, 0}, {0, -1, 0}, colour);
    for (int i = 0; i < segments; ++i) {
        float a0 = kTau * i / segments, a1 = kTau * (i + 1) / segments, am = (a0 + a1) * 0.5f;
        Vec3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1)), dm(std::cos(am), 0, std::sin(am));
        Vec3 n0 = glm::normalize(d0 + Vec3(0, slope, 0)), n1 = glm::normalize(d1 + Vec3(0, slope, 0));
        Vec3 nm = glm::normalize(dm + Vec3(0, slope, 0));
        std::uint32_t s0 = Push(m, d0 * radius + Vec3(0, -h, 0), n0, colour);
        std::uint32_t s1 = Push(m, d1 * radius + Vec3(0, -h, 0), n1, colour);
        // No single normal suits the whole tip, so each segment has its own tip vertex with the
        // normal of its middle.
        std::uint32_t tip = Push(m, {0, h, 0}, nm, colour);
        AddOutwardTriangle(m, s0, s1, tip);
        std::uint32_t b0 = Push(m, d0 * radius + Vec3(0, -h, 0), {0, -1, 0}, colour);
        std::uint32_t b1 = Push(m, d1 * radius + Vec3(0, -h, 0), {0, -1, 0}, colour);
        AddOutwardTriangle(m, bottomCentre, b0, b1);
    }
    return m;
}

Mesh Sphere(float radius, int rings, int segments, Rgba8 colour) {
    Mesh m;
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    for (int r = 0; r <= rings; ++r) {
        float phi = kTau * 0.5f * r / rings;  // 0 at the top
        // One column more than segments: the last repeats the first one's position, so s + 1 never
        // has to wrap. The stride in at() relies on it: with 8 segments, at(1, 0) is 9.
        for (int s = 0; s <= segments; ++s) {
            float theta = kTau * s / segments;
            Vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            Push(m, n * radius, n, colour);
        }
    }
    auto at = [segments](int r, int s) { return static_cast<std::uint32_t>(r * (segments + 1) + s); };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // The first and last rows each fall on one point, so one triangle of each quad there
            // has no area and is left out: 4 rings of 8 segments give 48 triangles.
            if (r > 0) AddOutwardTriangle(m, at(r, s), at(r, s + 1), at(r + 1, s + 1));
            if (r < rings - 1) AddOutwardTriangle(m, at(r, s), at(r + 1, s + 1), at(r + 1, s));
        }
    }
    return m;
}

Mesh Plane(float sizeX, float sizeZ, Rgba8 colour) {
    Mesh m;
    // z × x is +y, so this order faces up.
    Face(m, Vec3(0.0f), Vec3(0, 0, sizeZ * 0.5f), Vec3(sizeX * 0.5f, 0, 0), colour);
    return m;
}

}  // namespace engine::shapes
