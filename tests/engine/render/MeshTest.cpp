// Procedural meshes: faces wind outwards (culling depends on it), merging keeps that true under
// mirroring, tints bake into tinted parts only, the road ribbon has the shape it should, and
// scenery scatters the library's meshes by a seed.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/RoadMesh.h"
#include "engine/render/Scenery.h"
#include "engine/render/Shapes.h"
#include "tests/engine/render/MeshChecks.h"

namespace engine {
namespace {

using test::IndicesValid;

// For a convex solid around `centre`, every face normal points away from it.
int InwardFaces(const Mesh& m, const Vec3& centre) {
    int inward = 0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec3 &a = m.vertices[m.indices[i]].position, &b = m.vertices[m.indices[i + 1]].position,
                   &c = m.vertices[m.indices[i + 2]].position;
        // With counter-clockwise corners the cross product of two edges points out of the front
        // face, and its length is twice the triangle's area.
        Vec3 n = glm::cross(b - a, c - a);
        // A triangle with no area has no direction; its zero dot product would otherwise count as
        // inward.
        if (glm::length(n) < 1e-7f) continue;
        // On a convex solid the line from the centre to the face's middle points outwards, so the
        // normal must lean the same way: on a unit box at the origin, the face at x = 0.5 needs a
        // normal with positive x.
        if (glm::dot(n, (a + b + c) / 3.0f - centre) <= 0.0f) ++inward;
    }
    return inward;
}

TEST(Shapes, SolidsWindOutwards) {
    const Rgba8 c{};
    struct Case { const char* name; Mesh mesh; };
    const Case cases[] = {{"box", shapes::Box({1, 2, 3}, c)},
                          {"cylinder", shapes::Cylinder(0.5f, 2.0f, 12, c)},
                          {"cone", shapes::Cone(1.0f, 2.0f, 12, c)},
                          {"sphere", shapes::Sphere(1.0f, 8, 12, c)}};
    for (const Case& k : cases) {
        EXPECT_TRUE(IndicesValid(k.mesh)) << k.name;
        // An empty mesh has no inward faces either, so the triangle count must be checked apart.
        EXPECT_GT(k.mesh.TriangleCount(), 0u) << k.name;
        EXPECT_EQ(InwardFaces(k.mesh, Vec3(0.0f)), 0) << k.name;
    }
}

TEST(Shapes, AppendMovesAndKeepsWindingUnderMirroring) {
    Mesh box = shapes::Box({1, 1, 1}, Rgba8{});
    struct Case { const char* name; Mat4 transform; Vec3 centre; };
    // One negative factor turns triangles inside out, so Append must reverse their winding; two
    // negatives cancel (-1 x -2 = 2) and the winding must stay.
    const Case cases[] = {
        {"moved", glm::translate(Mat4(1.0f), Vec3(5, 0, 0)), {5, 0, 0}},
        {"turned", glm::rotate(Mat4(1.0f), 1.0f, Vec3(0, 1, 0)), {0, 0, 0}},
        {"mirrored", glm::scale(Mat4(1.0f), Vec3(-1, 1, 1)), {0, 0, 0}},
        {"mirrored twice", glm::scale(Mat4(1.0f), Vec3(-1, -2, 1)), {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Mesh m;
        m.Append(box);
        m.Append(box, c.transform);
        ASSERT_TRUE(IndicesValid(m)) << c.name;
        // A box has 6 faces of 4 vertices and 6 indices each: 24 and 36. Cutting off the first
        // copy leaves the transformed one, whose indices drop by 24 to start at 0 again.
        Mesh second;
        second.vertices.assign(m.vertices.begin() + 24, m.vertices.end());
        for (std::size_t i = 36; i < m.indices.size(); ++i) second.indices.push_back(m.indices[i] - 24);
        EXPECT_EQ(InwardFaces(second, c.centre), 0) << c.name;
        // The -2 scale would leave some normals at the wrong length unless Append normalises them.
        for (const MeshVertex& v : second.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << c.name;
    }
}

// The alpha byte marks whether a part takes a tint and is not opacity here: after merging it is 0
// for both boxes, though the tint's own alpha is 1. The untinted grey stays 0.5 x 255, rounded to
// 128.
TEST(Shapes, AppendTintedBakesTintIntoTintedPartsOnly) {
    Mesh part;
    part.Append(shapes::Box({1, 1, 1}, ToRgba8({1, 1, 1, 1}, true)));
    part.Append(shapes::Box({1, 1, 1}, ToRgba8({0.5f, 0.5f, 0.5f, 1}, false)));
    Mesh merged;
    merged.AppendTinted(part, Mat4(1.0f), {1, 0, 0, 1});
    EXPECT_EQ(merged.vertices.front().colour, (Rgba8{255, 0, 0, 0}));  // tinted, and now plain
    EXPECT_EQ(merged.vertices.back().colour, (Rgba8{128, 128, 128, 0}));
}

std::vector<Vec3> Circle(int n, float r) {
    std::vector<Vec3> pts;
    for (int i = 0; i < n; ++i) pts.emplace_back(r * std::cos(6.2831853f * i / n), 0, r * std::sin(6.2831853f * i / n));
    return pts;
}

TEST(Road, RibbonStaysWithinHalfTheWidthAndFacesUp) {
    RoadStyle style;
    style.width = 12.0f;
    Mesh road = BuildRoad(Circle(200, 100.0f), style);
    ASSERT_TRUE(IndicesValid(road));
    for (const MeshVertex& v : road.vertices) {
        float r = std::hypot(v.position.x, v.position.z);
        // Half of the width 12 is 6, so vertices lie between radius 94 and 106, with 0.05 of
        // slack.
        EXPECT_GE(r, 100.0f - 6.0f - 0.05f);
        EXPECT_LE(r, 100.0f + 6.0f + 0.05f);
        EXPECT_EQ(v.normal, Vec3(0, 1, 0));
    }
    for (std::size_t i = 0; i + 2 < road.indices.size(); i += 3) {
        const Vec3 &a = road.vertices[road.indices[i]].position, &b = road.vertices[road.indices[i + 1]].position,
                   &c = road.vertices[road.indices[i + 2]].position;
        // Culling goes by the order of the corners, not by the stored normals, so it is checked by
        // itself. Zero is allowed for triangles without area.
        ASSERT_GE(glm::cross(b - a, c - a).y, 0.0f) << "triangle " << i / 3;
    }
}

TEST(Road, ParallelStraightHasKerbsStripesAndAStartLine) {
    std::vector<Vec3> straight;
    for (int i = 0; i <= 50; ++i) straight.emplace_back(0, 0, i * 2.0f);
    RoadStyle style;
    style.closed = false;
    auto colours = [](const Mesh& m) {
        std::set<std::array<int, 3>> out;
        for (const MeshVertex& v : m.vertices) out.insert({v.colour.r, v.colour.g, v.colour.b});
        return out;
    };
    auto all = colours(BuildRoad(straight, style));
    EXPECT_TRUE(all.count({ToRgba8(style.kerbA).r, ToRgba8(style.kerbA).g, ToRgba8(style.kerbA).b}));
    EXPECT_TRUE(all.count({ToRgba8(style.kerbB).r, ToRgba8(style.kerbB).g, ToRgba8(style.kerbB).b}));
    EXPECT_TRUE(all.count({ToRgba8(style.stripe).r, ToRgba8(style.stripe).g, ToRgba8(style.stripe).b}));
    EXPECT_TRUE(all.count({13, 13, 13}));  // black start-line squares
    // The dark colour has to vanish with the start line, which shows that nothing else in this
    // ribbon uses it and that the check above really found the line.
    style.startLine = false;
    EXPECT_FALSE(colours(BuildRoad(straight, style)).count({13, 13, 13}));
    // Right of the direction of travel (+z) is +x.
    Mesh road = BuildRoad(straight, style);
    EXPECT_LT(road.vertices[0].position.x, 0.0f);
    EXPECT_GT(road.vertices[1].position.x, 0.0f);
}

TEST(Road, DegenerateSamplesGiveAnEmptyOrCleanRibbon) {
    // A direction needs two different points, so no point, one point, or one point three times
    // gives no ribbon at all.
    EXPECT_TRUE(BuildRoad({}).Empty());
    EXPECT_TRUE(BuildRoad({Vec3(1, 0, 1)}).Empty());
    EXPECT_TRUE(BuildRoad({Vec3(1, 0, 1), Vec3(1, 0, 1), Vec3(1, 0, 1)}).Empty());
    // Repeated samples are dropped rather than producing NaN directions.
    Mesh m = BuildRoad({Vec3(0, 0, 0), Vec3(0, 0, 0), Vec3(0, 0, 5), Vec3(0, 0, 10), Vec3(0, 0, 10)});
    // The five samples come down to three, at z = 0, 5 and 10. A repeat left in would give a step
    // of length zero, which cannot be normalised.
    EXPECT_FALSE(m.Empty());
    for (const MeshVertex& v : m.vertices)
        EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.z));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Two props of the test's own, so scattering needs nothing but the engine.
MeshLibrary Props() {
    MeshLibrary props;
    props.Register("Post", [] { return shapes::Box({0.4f, 3.0f, 0.4f}, ToRgba8({1, 1, 1, 1}, true)); });
    props.Register("Ball", [] { return shapes::Sphere(1.0f, 6, 8, ToRgba8({1, 1, 1, 1}, true)); });
    return props;
}

TEST(Scenery, ASeedAlwaysGivesTheSameProps) {
    MeshLibrary props = Props();
    std::vector<Vec3> line;
    for (int i = 0; i < 100; ++i) line.emplace_back(0, 0, i * 5.0f);
    ScatterOptions o;
    o.count = 40;
    o.kinds = {"Post", "Post", "Ball"};
    Mesh a = ScatterProps(line, o, props), b = ScatterProps(line, o, props);
    o.seed = 2;
    Mesh c = ScatterProps(line, o, props);
    ASSERT_FALSE(a.Empty());
    ASSERT_EQ(a.vertices.size(), b.vertices.size());
    for (std::size_t i = 0; i < a.vertices.size(); ++i) ASSERT_EQ(a.vertices[i].position, b.vertices[i].position);
    // A different vertex count already settles it, and it keeps the loop below from indexing past
    // the end of c.
    bool differs = a.vertices.size() != c.vertices.size();
    for (std::size_t i = 0; !differs && i < a.vertices.size(); ++i) differs = a.vertices[i].position != c.vertices[i].position;
    EXPECT_TRUE(differs);
}

TEST(Scenery, PropsStayOffTheRoadWithinTheirBand) {
    MeshLibrary props = Props();
    std::vector<Vec3> line;
    for (int i = 0; i < 100; ++i) line.emplace_back(0, 0, i * 5.0f);
    ScatterOptions o;
    o.kinds = {"Ball"};  // reaches 1 unit from its centre at scale 1
    o.minScale = o.maxScale = 1.0f;
    o.minOffset = 20.0f;
    o.maxOffset = 30.0f;
    Mesh m = ScatterProps(line, o, props);
    ASSERT_FALSE(m.Empty());
    // With the scale held at 1 the ball's reach is 1, so a band of 20 to 30 allows x from 19 to 31
    // on either side of the line; the checks leave one more unit.
    for (const MeshVertex& v : m.vertices) {
        EXPECT_GT(std::abs(v.position.x), 20.0f - 2.0f);
        EXPECT_LT(std::abs(v.position.x), 30.0f + 2.0f);
    }
}

TEST(Scenery, LeavesTheGameRandomSourceAlone) {
    MeshLibrary props = Props();
    // The first value after seeding with 77 is noted, then the source is seeded again. Had
    // scattering drawn even one number from it, the last check would get the second value instead.
    Random::Seed(77);
    float expected = Random::Value();
    Random::Seed(77);
    std::vector<Vec3> line = {Vec3(0, 0, 0), Vec3(0, 0, 10)};
    ScatterOptions o;
    o.kinds = {"Post"};
    EXPECT_FALSE(ScatterProps(line, o, props).Empty());
    EXPECT_EQ(Random::Value(), expected);
}

TEST(Scenery, NothingToScatterOn) {
    MeshLibrary props = Props();
    ScatterOptions posts;
    posts.kinds = {"Post"};
    EXPECT_TRUE(ScatterProps({}, posts, props).Empty());
    EXPECT_TRUE(ScatterProps({Vec3(0.0f)}, posts, props).Empty());
    EXPECT_TRUE(ScatterProps({Vec3(0, 0, 0), Vec3(0, 0, 10)}, {}, props).Empty());  // no kinds named
    ScatterOptions unknown;
    unknown.kinds = {"Spaceship"};
    LogCapture log;
    EXPECT_TRUE(ScatterProps({Vec3(0, 0, 0), Vec3(0, 0, 10)}, unknown, props).Empty());
    // However many props ask for the missing name, a library reports it once, and this library is
    // new to the test, so exactly one line is expected.
    EXPECT_EQ(log.Count("Spaceship"), 1);
}

}  // namespace
}  // namespace engine
