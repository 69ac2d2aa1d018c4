/*
 * Builds the meshes of the track items from a few primitives each, with fixed sizes and colours,
 * so two calls give the same mesh. Most parts are placed around the origin, while the speed pad
 * lies on the ground plane. Parts that share a surface differ slightly in size, so that one stands
 * out from the other instead of coinciding with it.
 */
#include "race/looks/Models.h"

#include <cmath>

#include "race/looks/ModelParts.h"

namespace zk::models {

Mesh Coin() {
    Mesh m;
    Mat4 faceZ = Turned({0, 0, 0}, 90.0f, {1, 0, 0});
    m.Append(Cylinder(0.5f, 0.12f, 20, Rgb(240, 190, 40)), faceZ);
    // Thicker than the outer disc by 0.04, so the lighter centre stands 0.02 proud on both faces.
    m.Append(Cylinder(0.34f, 0.16f, 20, Rgb(255, 225, 90)), faceZ);
    return m;
}

Mesh ItemBox() {
    Mesh m;
    const Rgba8 faces[] = {Rgb(255, 90, 90, true), Rgb(90, 200, 255, true), Rgb(255, 220, 60, true),
                           Rgb(120, 230, 110, true), Rgb(230, 120, 255, true), Rgb(255, 160, 60, true)};
    Mesh cube = Box({1.0f, 1.0f, 1.0f}, kWhiteTinted);
    // Relies on Box giving four vertices in a row per face: vertices 0 to 3 take the first colour,
    // 4 to 7 the second. Shared corners would blend the colours.
    for (std::size_t i = 0; i < cube.vertices.size(); ++i) cube.vertices[i].colour = faces[(i / 4) % 6];
    m.Append(cube);
    m.Append(Box({0.5f, 0.5f, 1.04f}, Rgb(255, 255, 255)));  // a bright core showing on the sides
    m.Append(Box({1.04f, 0.5f, 0.5f}, Rgb(255, 255, 255)));
    return m;
}

Mesh Shell() {
    Mesh m;
    m.Append(Sphere(0.55f, 8, 14, Rgb(80, 200, 90, true)), At({0, 0.05f, 0}, {1.0f, 0.65f, 1.0f}));
    m.Append(Cylinder(0.6f, 0.14f, 18, Rgb(250, 250, 240)), At({0, -0.02f, 0}));
    return m;
}

Mesh Missile() {
    Mesh m;
    Mat4 alongZ = Turned({0, 0, 0}, 90.0f, {1, 0, 0});
    m.Append(Cylinder(0.22f, 1.4f, 12, Rgb(235, 235, 240)), alongZ);
    // The centre at 0.95 is half the body's length (0.7) plus half the cone's (0.25), so the nose
    // starts where the body ends.
    m.Append(Cone(0.22f, 0.5f, 12, Rgb(230, 40, 40, true)), Turned({0, 0, 0.95f}, 90.0f, {1, 0, 0}));
    for (int i = 0; i < 4; ++i) {
        Mat4 fin = glm::rotate(At({0, 0, -0.55f}), glm::radians(45.0f + 90.0f * i), Vec3(0, 0, 1));
        m.Append(Box({0.08f, 0.7f, 0.35f}, Rgb(230, 40, 40, true)), fin);
    }
    return m;
}

Mesh Banana() {
    Mesh m;
    const int parts = 6;
    for (int i = 0; i < parts; ++i) {
        float t = (i - (parts - 1) * 0.5f) / parts;  // -0.42 .. 0.42
        float angle = t * 110.0f;
        Vec3 p(std::sin(glm::radians(angle)) * 0.6f, 0.25f - std::cos(glm::radians(angle)) * 0.25f, 0);
        Mat4 seg = glm::rotate(At(p), glm::radians(angle), Vec3(0, 0, 1));
        // Thins towards the ends: the first part has t = -0.417 and a width of about 0.145, the
        // middle ones t = 0.083 either way and about 0.205.
        float w = 0.22f - std::abs(t) * 0.18f;
        m.Append(Box({0.26f, w, w}, Rgb(250, 215, 50)), seg);
    }
    m.Append(Box({0.08f, 0.08f, 0.08f}, Rgb(90, 60, 20)), At({-0.55f, 0.42f, 0}));
    return m;
}

Mesh Mine() {
    Mesh m;
    m.Append(Sphere(0.45f, 8, 12, Rgb(60, 60, 70)));
    const Vec3 dirs[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0.7f, 0.7f, 0}, {-0.7f, 0.7f, 0},
                         {0, 0.7f, 0.7f}, {0, 0.7f, -0.7f}};
    for (Vec3 d : dirs) {
        // The diagonal entries are not of unit length; normalising puts each spike at the same
        // distance from the centre.
        d = glm::normalize(d);
        Mat4 spike = At(d * 0.5f) * glm::mat4_cast(glm::quat(Vec3(0, 1, 0), d));
        m.Append(Cone(0.1f, 0.3f, 6, Rgb(150, 150, 160)), spike);
    }
    m.Append(Sphere(0.12f, 4, 8, Rgb(255, 40, 30)), At({0, 0.45f, 0}));
    return m;
}

Mesh Egg() {
    Mesh m;
    m.Append(Sphere(0.5f, 10, 14, kWhiteTinted), At({0, 0, 0}, {0.75f, 1.0f, 0.75f}));
    m.Append(Cylinder(0.385f, 0.12f, 14, Rgb(255, 255, 255)), At({0, 0.05f, 0}));  // a band
    return m;
}

Mesh SpeedPad() {
    Mesh m;
    m.Append(Box({2.4f, 0.06f, 3.0f}, Rgb(40, 60, 120)), At({0, 0.03f, 0}));
    for (float z : {-0.9f, 0.1f, 1.1f}) {
        for (float side : {-1.0f, 1.0f}) {
            // The bars of a pair turn in opposite ways, so their near ends almost meet: 0.45 -
            // 0.55 * 0.707 leaves about 0.06 to the centre line.
            Mat4 bar = glm::rotate(At({side * 0.45f, 0.08f, z}), glm::radians(side * 45.0f), Vec3(0, 1, 0));
            m.Append(Box({0.25f, 0.04f, 1.1f}, Rgb(255, 200, 40, true)), bar);
        }
    }
    return m;
}
}  // namespace zk::models
