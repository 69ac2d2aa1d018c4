/*
 * Checks the oriented box maths on its own, with no scene or physics world: box against box, ray
 * against box and sphere against box. Box() turns a centre, half extents and Euler angles into an
 * OrientedBox, and the tests compare the engine's answers with ones worked out by hand or, for
 * random boxes, proved by sampling points. Many cases sit just either side of a limit, so a change
 * in how touching or exact reach is treated shows up here.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Geometry.h"

namespace {

using engine::OrientedBox;
using engine::Quat;
using engine::Vec3;

// The axes are the world axes turned by the rotation, so they stay at right angles, and half holds
// distances from the centre to the faces: half 1 makes a box 2 wide.
OrientedBox Box(Vec3 centre, Vec3 half, Vec3 eulerDegrees = Vec3(0.0f)) {
    const Quat q = engine::EulerToQuat(eulerDegrees);
    OrientedBox b;
    b.centre = centre;
    b.axes[0] = q * Vec3(1, 0, 0);
    b.axes[1] = q * Vec3(0, 1, 0);
    b.axes[2] = q * Vec3(0, 0, 1);
    b.half = half;
    return b;
}

const float kSqrt2 = std::sqrt(2.0f);

TEST(BoxOverlap, SeparatingAxisCases) {
    struct Case {
        const char* what;
        OrientedBox a, b;
        bool overlap;
    };
    const Vec3 unit(1.0f);
    // With the 45 degree box at (2, 2) the centres are 2.83 apart along the diagonal, while the
    // cube's corner reaches 1.41 and the diamond's face 1, together 2.41, so a gap remains; at
    // (1.7, 1.7) the distance is 2.404 and they just meet. The parallel pair offset 2.2 on world x
    // is only 2.2 * cos 30 = 1.91 and 2.2 * sin 30 = 1.1 apart along its own axes, both under 2,
    // so it overlaps.
    const Case cases[] = {
        {"apart on x", Box({0, 0, 0}, unit), Box({2.1f, 0, 0}, unit), false},
        {"overlapping on x", Box({0, 0, 0}, unit), Box({1.9f, 0, 0}, unit), true},
        {"faces touching count", Box({0, 0, 0}, unit), Box({2.0f, 0, 0}, unit), true},
        {"one inside the other", Box({0, 0, 0}, Vec3(5.0f)), Box({1, 1, 1}, Vec3(0.1f)), true},
        // Bounds overlap, but the rotated box's own face separates it from the cube's corner.
        {"diamond face short of cube corner", Box({0, 0, 0}, unit), Box({2.0f, 2.0f, 0}, unit, {0, 0, 45}), false},
        {"diamond face on cube corner", Box({0, 0, 0}, unit), Box({1.7f, 1.7f, 0}, unit, {0, 0, 45}), true},
        {"diamond corner into cube face", Box({0, 0, 0}, unit), Box({1.0f + kSqrt2 - 0.05f, 0, 0}, unit, {0, 0, 45}), true},
        {"diamond corner short of cube face", Box({0, 0, 0}, unit), Box({1.0f + kSqrt2 + 0.05f, 0, 0}, unit, {0, 0, 45}), false},
        // Edges crossing at right angles: only their cross product (world y) separates.
        {"crossed edges apart", Box({0, 0, 0}, unit, {0, 0, 45}), Box({0, 2 * kSqrt2 + 0.05f, 0}, unit, {45, 0, 0}), false},
        {"crossed edges through", Box({0, 0, 0}, unit, {0, 0, 45}), Box({0, 2 * kSqrt2 - 0.05f, 0}, unit, {45, 0, 0}), true},
        // Parallel boxes make every edge cross product zero; faces alone must decide.
        {"parallel rotated, offset on world x", Box({0, 0, 0}, unit, {0, 30, 0}), Box({2.2f, 0, 0}, unit, {0, 30, 0}), true},
        {"parallel rotated along own axis apart",
         Box({0, 0, 0}, unit, {0, 30, 0}), Box(engine::EulerToQuat({0, 30, 0}) * Vec3(2.05f, 0, 0), unit, {0, 30, 0}), false},
        {"flat box against cube", Box({0, 0, 0}, unit), Box({0, 1.0f, 0}, {3, 0, 3}), true},
        {"flat box just above cube", Box({0, 0, 0}, unit), Box({0, 1.01f, 0}, {3, 0, 3}), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::Overlap(c.a, c.b), c.overlap) << c.what;
        // Overlap does not depend on which box comes first, so a wrong sign or a mixed-up axis
        // that one order hides can show in the other.
        EXPECT_EQ(engine::Overlap(c.b, c.a), c.overlap) << c.what << " (swapped)";
    }
}

TEST(BoxOverlap, AgreesWithPointSamplingOnRandomBoxes) {
    // Any sample of one box inside the other proves an overlap the test must not miss.
    std::uint32_t state = 12345;
    // A fixed seed and unsigned wrap-around give the same numbers on every run. Dropping the low 8
    // bits leaves 24, which a float holds exactly, so the result lies in [0, 1) and never rounds
    // up to 1.
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    int proven = 0;
    for (int n = 0; n < 400; ++n) {
        const OrientedBox a = Box({0, 0, 0}, {0.5f + next(), 0.5f + next(), 0.5f + next()},
                                  {next() * 360, next() * 360, next() * 360});
        const OrientedBox b = Box({next() * 4 - 2, next() * 4 - 2, next() * 4 - 2},
                                  {0.2f + next(), 0.2f + next(), 0.2f + next()},
                                  {next() * 360, next() * 360, next() * 360});
        bool sampleInside = false;
        // The 9 x 9 x 9 grid runs from face to face, since i = -4 and 4 give the full half extent.
        // Each loop tests sampleInside, so the first hit ends all three.
        for (int i = -4; i <= 4 && !sampleInside; ++i)
            for (int j = -4; j <= 4 && !sampleInside; ++j)
                for (int k = -4; k <= 4 && !sampleInside; ++k) {
                    const Vec3 p = b.centre + b.axes[0] * (b.half.x * i / 4.0f) + b.axes[1] * (b.half.y * j / 4.0f) +
                                   b.axes[2] * (b.half.z * k / 4.0f);
                    sampleInside = a.Contains(p);
                }
        // This proves one direction only: boxes can cross without a grid point of b inside a, so a
        // pair with no such point says nothing and is not checked.
        if (sampleInside) {
            ++proven;
            EXPECT_TRUE(engine::Overlap(a, b)) << "case " << n;
        }
    }
    EXPECT_GT(proven, 50) << "the sample should exercise overlapping pairs";
}

TEST(BoxRaycast, HitsTheFaceItEntersWithItsNormal) {
    const OrientedBox box = Box({0, 0, 0}, Vec3(1.0f));
    struct Case {
        Vec3 origin, direction, normal;
        float distance;
    };
    // The last ray meets the edge at (-1, -1), 4 * sqrt2 from its origin. Two faces are equally
    // right there, so its zero normal marks the case as having no normal to compare.
    const Case cases[] = {
        {{-5, 0, 0}, {1, 0, 0}, {-1, 0, 0}, 4},
        {{5, 0.5f, 0}, {-1, 0, 0}, {1, 0, 0}, 4},
        {{0, 10, 0}, {0, -1, 0}, {0, 1, 0}, 9},
        {{0, 0, -3}, {0, 0, 1}, {0, 0, -1}, 2},
        {{-5, -5, 0}, glm::normalize(Vec3(1, 1, 0)), {0, 0, 0}, 4 * kSqrt2},  // onto an edge: either face
    };
    for (const Case& c : cases) {
        const auto hit = engine::Raycast(box, c.origin, c.direction, 100.0f);
        ASSERT_TRUE(hit) << c.origin.x << "," << c.origin.y << "," << c.origin.z;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        if (c.normal != Vec3(0.0f)) {
            EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.0f, 1e-5f) << c.origin.x;
        }
    }
}

TEST(BoxRaycast, MissesAndLimits) {
    const OrientedBox box = Box({0, 0, 0}, Vec3(1.0f));
    EXPECT_FALSE(engine::Raycast(box, {-5, 2, 0}, {1, 0, 0}, 100.0f)) << "parallel, outside the slab";
    EXPECT_FALSE(engine::Raycast(box, {-5, 0, 0}, {-1, 0, 0}, 100.0f)) << "pointing away";
    EXPECT_FALSE(engine::Raycast(box, {-5, 0, 0}, {1, 0, 0}, 3.9f)) << "too short";
    // The length limit is inclusive: the face is 5 - 1 = 4 away, so 4.0 hits where 3.9 does not.
    EXPECT_TRUE(engine::Raycast(box, {-5, 0, 0}, {1, 0, 0}, 4.0f)) << "reaching the face exactly";
    EXPECT_FALSE(engine::Raycast(box, {0, 0, 0}, {1, 0, 0}, 100.0f)) << "from inside";
}

TEST(BoxRaycast, RotatedBoxUsesItsOwnFaces) {
    // A diamond's corner sticks out to x = -sqrt2; a ray along y = 0 meets the corner there.
    const OrientedBox diamond = Box({0, 0, 0}, Vec3(1.0f), {0, 0, 45});
    // The corner is at x = -1.414, so the distance is 5 - 1.414 = 3.586; an unrotated box would
    // give 4.
    const auto hit = engine::Raycast(diamond, {-5, 0, 0}, {1, 0, 0}, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 5 - kSqrt2, 1e-4f);
    EXPECT_FALSE(engine::Raycast(diamond, {-5, 1.5f, 0}, {1, 0, 0}, 100.0f)) << "above the corner, inside the bounds";
}

TEST(BoxSphere, ClosestPointDecides) {
    const OrientedBox diamond = Box({0, 0, 0}, Vec3(1.0f), {0, 0, 45});
    // (1.3, 1.3) lies inside the diamond's bounds but 1.3 * sqrt2 - 1 = 0.838 from its face.
    EXPECT_FALSE(engine::Overlap(diamond, Vec3(1.3f, 1.3f, 0), 0.83f));
    EXPECT_TRUE(engine::Overlap(diamond, Vec3(1.3f, 1.3f, 0), 0.85f));
    EXPECT_TRUE(engine::Overlap(diamond, Vec3(0, 0, 0), 0.0f)) << "centre inside";
    // The face is at x = 1, exactly 2 from the sphere's centre, and touching counts as it does
    // between boxes.
    EXPECT_TRUE(engine::Overlap(Box({0, 0, 0}, Vec3(1.0f)), Vec3(3, 0, 0), 2.0f)) << "touching the surface";
}

}  // namespace
