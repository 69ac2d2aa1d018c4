/*
 * Builds the kart, rider and mecha meshes by appending coloured primitives to a Mesh, each with
 * its own placement matrix. WheelAtOrigin, KartBodyParts and Driver are the shared pieces: Car
 * bakes body, wheels and driver into one mesh, while KartBody, Wheel and Rider return them as
 * separate meshes that can be moved on their own. KartWheelSpots keeps the two forms in step,
 * since Car places its wheels by the same table. Apart from that fixed table nothing is kept
 * between calls.
 */
#include "race/looks/Models.h"

#include <cmath>

#include "race/looks/ModelParts.h"

namespace zk::models {

namespace {
// Untinted, so tyres, hubs, skin and visor keep these colours whatever tint the instance has.
const Rgba8 kTyre = Rgb(28, 28, 32);
const Rgba8 kHub = Rgb(170, 170, 180);
const Rgba8 kSkin = Rgb(245, 245, 250);
const Rgba8 kVisor = Rgb(30, 40, 70);

// KartWheelSpots also uses the radius as the wheel's height, so the tyres just touch y = 0. The
// axle stubs in KartBodyParts repeat 0.42 as a literal and must change with it.
constexpr float kWheelRadius = 0.42f;
constexpr float kWheelWidth = 0.4f;

// A tyre on an axle along x, centred on the origin, with spokes on both faces so a spin shows.
Mesh WheelAtOrigin(float radius, float width) {
    Mesh m;
    const Mat4 axisX = Turned({0, 0, 0}, 90.0f, {0, 0, 1});
    m.Append(Cylinder(radius, width, 14, kTyre), axisX);
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * width * 0.5f;
        m.Append(Cylinder(radius * 0.5f, 0.04f, 10, kHub), Turned({x, 0, 0}, 90.0f, {0, 0, 1}));
        // Five spokes: an odd count keeps the spin readable at the frame rate.
        for (int k = 0; k < 5; ++k) {
            // The box is pushed out by half its length inside the turned frame, so a spoke runs
            // from the axle to 0.8 of the radius, 0 to 0.336 for the kart's 0.42. The sideways
            // step of 0.03 brings it out past the hub's face, where it can be seen.
            const Mat4 spoke = glm::rotate(At({x + side * 0.03f, 0, 0}), glm::radians(72.0f * k), Vec3(1, 0, 0));
            m.Append(Box({0.03f, radius * 0.8f, 0.07f}, kDark), glm::translate(spoke, Vec3(0, radius * 0.4f, 0)));
        }
    }
    return m;
}

void KartBodyParts(Mesh& m) {
    m.Append(Box({1.7f, 0.5f, 3.2f}, kWhiteTinted), At({0, 0.55f, 0}));
    m.Append(Box({1.3f, 0.32f, 0.9f}, kWhiteTinted), At({0, 0.46f, 1.95f}));
    m.Append(Box({1.8f, 0.12f, 0.35f}, kDark), At({0, 0.36f, 2.35f}));  // front wing
    m.Append(Box({1.1f, 0.3f, 1.3f}, kDark), At({0, 0.9f, -0.35f}));    // cockpit tub
    m.Append(Box({1.9f, 0.1f, 0.45f}, kWhiteTinted), At({0, 1.25f, -1.55f}));
    for (float x : {-0.6f, 0.6f}) m.Append(Box({0.08f, 0.5f, 0.2f}, kDark), At({x, 1.0f, -1.5f}));
    // Axle stubs, so the separate wheels read as fixed to the body.
    for (float z : {-1.15f, 1.15f}) m.Append(Box({1.6f, 0.1f, 0.1f}, kDark), At({0, 0.42f, z}));
}

// The factor s scales the parts and their offsets from the seat, but not the seat itself, so a
// caller that scales a whole model has to scale the seat point too.
void Driver(Mesh& m, const Vec3& seat, float s) {
    m.Append(Box(Vec3(0.55f, 0.55f, 0.4f) * s, kWhiteTinted), At(seat + Vec3(0, 0.28f, 0) * s));
    m.Append(Sphere(0.3f * s, 8, 12, kSkin), At(seat + Vec3(0, 0.8f, 0) * s));
    m.Append(Box(Vec3(0.42f, 0.14f, 0.1f) * s, kVisor), At(seat + Vec3(0, 0.82f, 0.26f) * s));
    m.Append(Box(Vec3(0.5f, 0.08f, 0.5f) * s, kWhiteTinted), At(seat + Vec3(0, 1.03f, 0) * s));
}
}  // namespace

// The table is made on the first call and lives until the program ends, so a caller may keep the
// reference.
const std::array<Vec3, 4>& KartWheelSpots() {
    static const std::array<Vec3, 4> spots = {{
        {-0.98f, kWheelRadius, 1.15f}, {0.98f, kWheelRadius, 1.15f},
        {-0.98f, kWheelRadius, -1.15f}, {0.98f, kWheelRadius, -1.15f},
    }};
    return spots;
}

Mesh Car() {
    Mesh m;
    KartBodyParts(m);
    const Mesh wheel = WheelAtOrigin(kWheelRadius, kWheelWidth);
    for (const Vec3& at : KartWheelSpots()) m.Append(wheel, At(at));
    Driver(m, {0, 0.85f, -0.35f}, 1.0f);
    return m;
}

Mesh KartBody() {
    Mesh m;
    KartBodyParts(m);
    return m;
}

Mesh Wheel() { return WheelAtOrigin(kWheelRadius, kWheelWidth); }

Mesh Rider() {
    // A costumed hero seated at the origin, facing +z: suit and cape take the hero's colour.
    Mesh m;
    Driver(m, {0, 0, 0}, 1.0f);
    m.Append(Box({0.5f, 0.62f, 0.05f}, Rgb(150, 150, 150, true)), Turned({0, 0.42f, -0.24f}, -12.0f, {1, 0, 0}));  // cape
    m.Append(Box({0.2f, 0.16f, 0.04f}, Rgb(255, 215, 60)), At({0, 0.36f, 0.21f}));  // chest emblem
    for (float side : {-1.0f, 1.0f})
        m.Append(Box({0.13f, 0.13f, 0.5f}, kWhiteTinted), Turned({side * 0.3f, 0.36f, 0.3f}, 20.0f, {1, 0, 0}));  // arms
    m.Append(Cylinder(0.2f, 0.05f, 12, kDark), Turned({0, 0.3f, 0.62f}, 70.0f, {1, 0, 0}));  // steering wheel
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
    // The wheels are placed at height 0.5 * s, which is also their radius (0.75 at s = 1.5), so
    // they rest on the ground.
    const Mesh wheel = WheelAtOrigin(0.5f * s, 0.5f * s);
    for (float x : {-1.1f, 1.1f})
        for (float z : {-1.25f, 1.25f}) m.Append(wheel, At(Vec3(x, 0.5f, z) * s));
    return m;
}
}  // namespace zk::models
