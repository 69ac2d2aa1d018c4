#include "race/looks/Models.h"

#include "race/looks/ModelParts.h"

namespace zk::models {

namespace {
const Rgba8 kTyre = Rgb(28, 28, 32);
const Rgba8 kHub = Rgb(170, 170, 180);

void Wheel(Mesh& m, const Vec3& at, float radius, float width) {
    Mat4 axisX = Turned(at, 90.0f, {0, 0, 1});
    m.Append(Cylinder(radius, width, 14, kTyre), axisX);
    float side = at.x > 0 ? 1.0f : -1.0f;
    m.Append(Cylinder(radius * 0.5f, 0.04f, 10, kHub), Turned(at + Vec3(side * width * 0.5f, 0, 0), 90.0f, {0, 0, 1}));
}

void Driver(Mesh& m, const Vec3& seat, float s) {
    m.Append(Box(Vec3(0.55f, 0.55f, 0.4f) * s, kWhiteTinted), At(seat + Vec3(0, 0.28f, 0) * s));
    m.Append(Sphere(0.3f * s, 8, 12, Rgb(245, 245, 250)), At(seat + Vec3(0, 0.8f, 0) * s));
    m.Append(Box(Vec3(0.42f, 0.14f, 0.1f) * s, Rgb(30, 40, 70)), At(seat + Vec3(0, 0.82f, 0.26f) * s));
    m.Append(Box(Vec3(0.5f, 0.08f, 0.5f) * s, kWhiteTinted), At(seat + Vec3(0, 1.03f, 0) * s));
}
}  // namespace

Mesh Car() {
    Mesh m;
    m.Append(Box({1.7f, 0.5f, 3.2f}, kWhiteTinted), At({0, 0.55f, 0}));
    m.Append(Box({1.3f, 0.32f, 0.9f}, kWhiteTinted), At({0, 0.46f, 1.95f}));
    m.Append(Box({1.8f, 0.12f, 0.35f}, kDark), At({0, 0.36f, 2.35f}));  // front wing
    m.Append(Box({1.1f, 0.3f, 1.3f}, kDark), At({0, 0.9f, -0.35f}));    // cockpit tub
    m.Append(Box({1.9f, 0.1f, 0.45f}, kWhiteTinted), At({0, 1.25f, -1.55f}));
    for (float x : {-0.6f, 0.6f}) m.Append(Box({0.08f, 0.5f, 0.2f}, kDark), At({x, 1.0f, -1.5f}));
    for (float x : {-0.98f, 0.98f})
        for (float z : {-1.15f, 1.15f}) Wheel(m, {x, 0.42f, z}, 0.42f, 0.4f);
    Driver(m, {0, 0.85f, -0.35f}, 1.0f);
    return m;
}

Mesh Mecha() {
    Mesh m;
    const float s = 1.5f;
    m.Append(Box(Vec3(1.9f, 0.7f, 3.4f) * s, kWhiteTinted), At(Vec3(0, 0.75f, 0) * s));
    m.Append(Box(Vec3(1.3f, 0.9f, 1.0f) * s, kDark), At(Vec3(0, 1.5f, -0.2f) * s));   // torso
    m.Append(Box(Vec3(0.8f, 0.55f, 0.7f) * s, kWhiteTinted), At(Vec3(0, 2.2f, -0.2f) * s));  // head
    m.Append(Box(Vec3(0.7f, 0.14f, 0.1f) * s, Rgb(90, 230, 255)), At(Vec3(0, 2.25f, 0.16f) * s));  // visor
    m.Append(Cone(0.12f * s, 0.5f * s, 8, Rgb(255, 210, 60)), At(Vec3(0, 2.7f, -0.2f) * s));  // antenna
    for (float side : {-1.0f, 1.0f}) {
        m.Append(Sphere(0.38f * s, 6, 10, kWhiteTinted), At(Vec3(side * 0.85f, 1.75f, -0.2f) * s));
        m.Append(Box(Vec3(0.32f, 0.32f, 1.3f) * s, kDark), At(Vec3(side * 1.05f, 1.55f, 0.35f) * s));
        m.Append(Cylinder(0.14f * s, 0.5f * s, 8, Rgb(255, 120, 40)),
                 Turned(Vec3(side * 1.05f, 1.55f, 1.15f) * s, 90.0f, {1, 0, 0}));  // arm cannons
    }
    for (float x : {-1.1f, 1.1f})
        for (float z : {-1.25f, 1.25f}) Wheel(m, Vec3(x, 0.5f, z) * s, 0.5f * s, 0.5f * s);
    return m;
}
}  // namespace zk::models
