/*
 * Assembles the named models from simple solids, each one appended to a mesh with its own
 * transform and colour. Colours carry a tint flag in alpha: tinted parts can take an instance's
 * colour, the rest keep theirs. The small placement helpers build the matrices, and the wheel and
 * driver helpers add whole assemblies to a mesh under construction. Build turns a name into a
 * freshly made mesh by calling the matching function, and Kinds lists the names it accepts.
 * Nothing is cached here, so each call does the full work again.
 */
#include "engine/render/Models.h"

#include <cmath>

#include "engine/render/Shapes.h"

namespace engine::models {

namespace {
using shapes::Box;
using shapes::Cone;
using shapes::Cylinder;
using shapes::Sphere;

Rgba8 Rgb(int r, int g, int b, bool tinted = false) {
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
            static_cast<std::uint8_t>(tinted ? 255 : 0)};
}
const Rgba8 kWhiteTinted = Rgb(255, 255, 255, true);
const Rgba8 kTyre = Rgb(28, 28, 32);
const Rgba8 kHub = Rgb(170, 170, 180);
const Rgba8 kDark = Rgb(50, 52, 60);

Mat4 At(const Vec3& p) { return glm::translate(Mat4(1.0f), p); }
// The scale applies first, about the part's own origin, so it does not stretch the offset p.
Mat4 At(const Vec3& p, const Vec3& scale) { return glm::scale(At(p), scale); }
Mat4 Turned(const Vec3& p, float degrees, const Vec3& axis) {
    return glm::rotate(At(p), glm::radians(degrees), axis);
}

// A quarter turn about z lays the cylinder's y axis along x, the axle. The hub is pushed out by
// half the width on the side given by the sign of at.x: for a wheel at x = 0.98 and 0.4 wide, its
// centre is at 1.18. A wheel at x = 0 counts as a left one, on the negative side.
void Wheel(Mesh& m, const Vec3& at, float radius, float width) {
    Mat4 axisX = Turned(at, 90.0f, {0, 0, 1});
    m.Append(Cylinder(radius, width, 14, kTyre), axisX);
    float side = at.x > 0 ? 1.0f : -1.0f;
    m.Append(Cylinder(radius * 0.5f, 0.04f, 10, kHub), Turned(at + Vec3(side * width * 0.5f, 0, 0), 90.0f, {0, 0, 1}));
}

// The offsets and sizes are both multiplied by s, so the figure keeps its proportions while seat
// stays in the units of the model it joins.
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
    // The wheel centres are as high as their radius, 0.42, so the tyres touch y = 0.
    for (float x : {-0.98f, 0.98f})
        for (float z : {-1.15f, 1.15f}) Wheel(m, {x, 0.42f, z}, 0.42f, 0.4f);
    Driver(m, {0, 0.85f, -0.35f}, 1.0f);
    return m;
}

Mesh Mecha() {
    Mesh m;
    // Applied to sizes and positions alike, so the numbers below can be read at unit scale. A
    // wheel at height 0.5 with radius 0.5 becomes 0.75 for both and still stands on y = 0.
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

Mesh Coin() {
    Mesh m;
    // Turns the disc's y axis onto z, so the coin stands upright with its faces toward +z and -z.
    Mat4 faceZ = Turned({0, 0, 0}, 90.0f, {1, 0, 0});
    m.Append(Cylinder(0.5f, 0.12f, 20, Rgb(240, 190, 40)), faceZ);
    // Narrower but thicker than the outer disc, 0.16 against 0.12, so it stands 0.02 proud of each
    // face instead of sharing its plane.
    m.Append(Cylinder(0.34f, 0.16f, 20, Rgb(255, 225, 90)), faceZ);
    return m;
}

Mesh ItemBox() {
    Mesh m;
    const Rgba8 faces[] = {Rgb(255, 90, 90, true), Rgb(90, 200, 255, true), Rgb(255, 220, 60, true),
                           Rgb(120, 230, 110, true), Rgb(230, 120, 255, true), Rgb(255, 160, 60, true)};
    Mesh cube = Box({1.0f, 1.0f, 1.0f}, kWhiteTinted);
    // Relies on Box emitting its vertices in runs of four per face: vertices 0 to 3 take the first
    // colour and 4 to 7 the second. Shared corners would blend the colours across faces.
    for (std::size_t i = 0; i < cube.vertices.size(); ++i) cube.vertices[i].colour = faces[(i / 4) % 6];
    m.Append(cube);
    // At 1.04 long against the cube's 1.0, it sticks out 0.02 at each z end; the next box does the
    // same along x.
    m.Append(Box({0.5f, 0.5f, 1.04f}, Rgb(255, 255, 255)));  // a bright core showing on the sides
    m.Append(Box({1.04f, 0.5f, 0.5f}, Rgb(255, 255, 255)));
    return m;
}

Mesh Shell() {
    Mesh m;
    m.Append(Sphere(0.55f, 8, 14, Rgb(80, 200, 90, true)), At({0, 0.05f, 0}, {1.0f, 0.65f, 1.0f}));
    // The rim's radius of 0.6 reaches 0.05 past the dome, which is flattened in y only and stays
    // 0.55 wide.
    m.Append(Cylinder(0.6f, 0.14f, 18, Rgb(250, 250, 240)), At({0, -0.02f, 0}));
    return m;
}

Mesh Missile() {
    Mesh m;
    Mat4 alongZ = Turned({0, 0, 0}, 90.0f, {1, 0, 0});
    m.Append(Cylinder(0.22f, 1.4f, 12, Rgb(235, 235, 240)), alongZ);
    // The body reaches z = 0.7 and half the nose is 0.25, so a centre at 0.95 makes them meet.
    m.Append(Cone(0.22f, 0.5f, 12, Rgb(230, 40, 40, true)), Turned({0, 0, 0.95f}, 90.0f, {1, 0, 0}));
    for (int i = 0; i < 4; ++i) {
        // The turn is about z and the offset lies on z, so the angle spins a fin around the body's
        // axis without moving its centre.
        Mat4 fin = glm::rotate(At({0, 0, -0.55f}), glm::radians(45.0f + 90.0f * i), Vec3(0, 0, 1));
        m.Append(Box({0.08f, 0.7f, 0.35f}, Rgb(230, 40, 40, true)), fin);
    }
    return m;
}

Mesh Banana() {
    Mesh m;
    const int parts = 6;
    for (int i = 0; i < parts; ++i) {
        // Centres the six segments on zero: i = 0 gives -2.5 / 6 = -0.42, and i = 5 gives 0.42.
        float t = (i - (parts - 1) * 0.5f) / parts;  // -0.42 .. 0.42
        float angle = t * 110.0f;
        // Sets the segments along an arc that curves upward at both ends. The first has an angle
        // of about -46 degrees and sits near (-0.43, 0.08), while the middle ones are almost at y
        // = 0.
        Vec3 p(std::sin(glm::radians(angle)) * 0.6f, 0.25f - std::cos(glm::radians(angle)) * 0.25f, 0);
        Mat4 seg = glm::rotate(At(p), glm::radians(angle), Vec3(0, 0, 1));
        // Thins toward the tips, from about 0.205 in the middle to 0.145 at the ends.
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
        // The quaternion built from two directions expects unit vectors, and (0.7, 0.7, 0) is
        // slightly short of one.
        d = glm::normalize(d);
        // Turns +y to face d, then moves the cone out by 0.5. With a length of 0.3 its base is at
        // 0.35, inside the 0.45 ball, so no gap shows.
        Mat4 spike = At(d * 0.5f) * glm::mat4_cast(glm::quat(Vec3(0, 1, 0), d));
        m.Append(Cone(0.1f, 0.3f, 6, Rgb(150, 150, 160)), spike);
    }
    m.Append(Sphere(0.12f, 4, 8, Rgb(255, 40, 30)), At({0, 0.45f, 0}));
    return m;
}

Mesh Egg() {
    Mesh m;
    m.Append(Sphere(0.5f, 10, 14, kWhiteTinted), At({0, 0, 0}, {0.75f, 1.0f, 0.75f}));
    // Scaling leaves the egg 0.375 in radius at its widest, so a band of 0.385 shows by 0.01.
    m.Append(Cylinder(0.385f, 0.12f, 14, Rgb(255, 255, 255)), At({0, 0.05f, 0}));  // a band
    return m;
}

Mesh SpeedPad() {
    Mesh m;
    m.Append(Box({2.4f, 0.06f, 3.0f}, Rgb(40, 60, 120)), At({0, 0.03f, 0}));
    for (float z : {-0.9f, 0.1f, 1.1f}) {
        for (float side : {-1.0f, 1.0f}) {
            // The bars rest on the pad, whose top is at 0.06: their centre is at 0.08 and they are
            // 0.04 thick. Each pair turns in opposite directions to form a V that nearly closes at
            // x = 0 and opens toward +z.
            Mat4 bar = glm::rotate(At({side * 0.45f, 0.08f, z}), glm::radians(side * 45.0f), Vec3(0, 1, 0));
            m.Append(Box({0.25f, 0.04f, 1.1f}, Rgb(255, 200, 40, true)), bar);
        }
    }
    return m;
}

Mesh Tree() {
    Mesh m;
    m.Append(Cylinder(0.3f, 2.0f, 8, Rgb(110, 75, 45)), At({0, 1.0f, 0}));
    // The cones overlap in height, 1.5 to 4.1, 2.9 to 5.1 and 4.2 to 6.0 once the third is added,
    // and the lowest hides the trunk's top at 2.0.
    m.Append(Cone(1.8f, 2.6f, 10, Rgb(60, 150, 70, true)), At({0, 2.8f, 0}));
    m.Append(Cone(1.35f, 2.2f, 10, Rgb(70, 170, 80, true)), At({0, 4.0f, 0}));
    m.Append(Cone(0.9f, 1.8f, 10, Rgb(85, 185, 90, true)), At({0, 5.1f, 0}));
    return m;
}

Mesh Rock() {
    Mesh m = Sphere(1.0f, 5, 7, Rgb(140, 135, 130, true));
    // A fixed lumpy shape: push each vertex in or out by a hash of its direction.
    for (MeshVertex& v : m.vertices) {
        // On a sphere about the origin the normal is also the direction from the centre. Vertices
        // with equal normals get equal offsets, so those that coincide stay together.
        Vec3 d = v.normal;
        float h = std::sin(d.x * 12.9898f + d.y * 78.233f + d.z * 37.719f) * 43758.5453f;
        // Keeps the fraction, from 0 up to 1, which puts the radius between 0.8 and 1.15.
        h -= std::floor(h);
        v.position = d * (0.8f + 0.35f * h);
    }
    Mesh flat;
    // Flat shading reads better for a rock: one normal per face.
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        MeshVertex a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]], c = m.vertices[m.indices[i + 2]];
        Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        // Triangles with no area have no usable normal, and normalising one would divide by zero.
        if (glm::length(n) <= 1e-9f) continue;
        n = glm::normalize(n);
        a.normal = b.normal = c.normal = n;
        flat.AddTriangle(a, b, c);
    }
    Mesh out;
    // Widens and flattens the rock and lifts it by 0.6. A vertex straight below the centre ends
    // between y = -0.32 and -0.04, so the base sits slightly in the ground.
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
    // The 0.03 gap keeps panes from flickering against the wall. One distance serves all four
    // sides only because size.x equals size.z.
    const float out = size.x * 0.5f + 0.03f;
    for (int floor = 0; floor < 5; ++floor) {
        float y = 2.0f + floor * 2.1f;
        for (int col = -1; col <= 1; ++col) {
            float x = col * 1.8f;
            for (int side = 0; side < 4; ++side) {
                // The pane is laid out on the +z wall and turned about the building's axis in
                // quarter turns. Five floors, three columns and four sides make 60 panes, or 120
                // triangles.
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

// Has to stay in step with the branches in Build; a name added only here would be listed but give
// no mesh.
const std::vector<std::string>& Kinds() {
    static const std::vector<std::string> kinds = {
        "Box", "Cylinder", "Cone", "Sphere", "Plane", "Car", "Mecha", "Coin", "ItemBox", "Shell", "Missile",
        "Banana", "Mine", "Egg", "SpeedPad", "Tree", "Rock", "Building"};
    return kinds;
}

// Names match exactly, including case, and an unknown one gives an empty result. The first five
// use the same dimensions as RegisterPlainSolids, so a change to one should be made in both.
std::optional<Mesh> Build(std::string_view kind) {
    if (kind == "Box") return Box({1, 1, 1}, kWhiteTinted);
    if (kind == "Cylinder") return Cylinder(0.5f, 1.0f, 16, kWhiteTinted);
    if (kind == "Cone") return Cone(0.5f, 1.0f, 16, kWhiteTinted);
    if (kind == "Sphere") return Sphere(0.5f, 10, 16, kWhiteTinted);
    if (kind == "Plane") return shapes::Plane(1.0f, 1.0f, kWhiteTinted);
    if (kind == "Car") return Car();
    if (kind == "Mecha") return Mecha();
    if (kind == "Coin") return Coin();
    if (kind == "ItemBox") return ItemBox();
    if (kind == "Shell") return Shell();
    if (kind == "Missile") return Missile();
    if (kind == "Banana") return Banana();
    if (kind == "Mine") return Mine();
    if (kind == "Egg") return Egg();
    if (kind == "SpeedPad") return SpeedPad();
    if (kind == "Tree") return Tree();
    if (kind == "Rock") return Rock();
    if (kind == "Building") return Building();
    return std::nullopt;
}

}  // namespace engine::models
