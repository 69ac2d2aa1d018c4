#include "race/looks/Models.h"

#include <cmath>

#include "race/looks/ModelParts.h"

namespace zk::models {

Mesh Tree() {
    Mesh m;
    m.Append(Cylinder(0.3f, 2.0f, 8, Rgb(110, 75, 45)), At({0, 1.0f, 0}));
    m.Append(Cone(1.8f, 2.6f, 10, Rgb(60, 150, 70, true)), At({0, 2.8f, 0}));
    m.Append(Cone(1.35f, 2.2f, 10, Rgb(70, 170, 80, true)), At({0, 4.0f, 0}));
    m.Append(Cone(0.9f, 1.8f, 10, Rgb(85, 185, 90, true)), At({0, 5.1f, 0}));
    return m;
}

Mesh Rock() {
    Mesh m = Sphere(1.0f, 5, 7, Rgb(140, 135, 130, true));
    // A fixed lumpy shape: push each vertex in or out by a hash of its direction.
    for (MeshVertex& v : m.vertices) {
        Vec3 d = v.normal;
        float h = std::sin(d.x * 12.9898f + d.y * 78.233f + d.z * 37.719f) * 43758.5453f;
        h -= std::floor(h);
        v.position = d * (0.8f + 0.35f * h);
    }
    Mesh flat;
    // Flat shading reads better for a rock: one normal per face.
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        MeshVertex a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]], c = m.vertices[m.indices[i + 2]];
        Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(n) <= 1e-9f) continue;
        n = glm::normalize(n);
        a.normal = b.normal = c.normal = n;
        flat.AddTriangle(a, b, c);
    }
    Mesh out;
    out.Append(flat, At({0, 0.6f, 0}, {1.3f, 0.8f, 1.0f}));
    return out;
}

Mesh Building() {
    Mesh m;
    const Vec3 size(6.0f, 12.0f, 6.0f);
    m.Append(Box(size, Rgb(200, 190, 175, true)), At({0, size.y * 0.5f, 0}));
    m.Append(Box({6.4f, 0.4f, 6.4f}, kDark), At({0, size.y + 0.2f, 0}));
    // Windows are flat panes just off each wall: two triangles each, as scenery is drawn by the hundred.
    const Rgba8 glass = Rgb(70, 110, 160);
    const float out = size.x * 0.5f + 0.03f;
    for (int floor = 0; floor < 5; ++floor) {
        float y = 2.0f + floor * 2.1f;
        for (int col = -1; col <= 1; ++col) {
            float x = col * 1.8f;
            for (int side = 0; side < 4; ++side) {
                Mat4 wall = glm::rotate(Mat4(1.0f), glm::radians(90.0f * side), Vec3(0, 1, 0));
                Vec3 c(x, y, out), u(0.55f, 0, 0), v(0, 0.6f, 0);
                Mesh pane;
                pane.AddQuad(c - u - v, c + u - v, c + u + v, c - u + v, glass);  // faces +z, out of the wall
                m.Append(pane, wall);
            }
        }
    }
    return m;
}

Mesh CloudBank() {
    // Ten clouds of a few flattened puffs over a 240-wide tile that spans 1800 across the sky;
    // a fixed hash places them, so every tile of a strip looks alike and a race replays its sky.
    auto hash = [](float x) {
        float h = std::sin(x * 12.9898f) * 43758.5453f;
        return h - std::floor(h);
    };
    const Mesh puff = Sphere(1.0f, 5, 8, Rgb(250, 250, 255, true));
    Mesh m;
    for (int c = 0; c < 10; ++c) {
        const Vec3 centre((hash(c + 0.1f) - 0.5f) * 200.0f, hash(c + 0.2f) * 30.0f, -900.0f + c * 180.0f + hash(c + 0.3f) * 90.0f);
        const float size = 18.0f + hash(c + 0.4f) * 22.0f;
        for (int p = 0; p < 4; ++p) {
            const Vec3 offset((p - 1.5f) * size * 0.7f, hash(c * 7.0f + p) * size * 0.2f, (hash(c * 5.0f + p) - 0.5f) * size * 0.6f);
            const float r = size * (0.6f + 0.4f * hash(c * 3.0f + p));
            m.Append(puff, At(centre + offset, {r, r * 0.45f, r}));
        }
    }
    return m;
}
}  // namespace zk::models
