/*
 * Checks that Physics::AnyHit, which takes one or two parallel rays at once, gives the same yes or
 * no as a separate Raycast for each ray. A table of placed boxes fixes the expected answers first.
 * Seeded random scenes then compare the two ways, near the origin and far from it. Both tests
 * build boxes through the fixture and switch them off when done, so that one scene does not answer
 * for the next.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

namespace {

using engine::Vec3;

constexpr int kCarLayer = 8;
// A mask has one bit per layer: layer 8 gives 256, which leaves out the box put on layer 3.
constexpr std::uint32_t kCars = 1u << kCarLayer;

class AnyHit : public ::testing::Test {
protected:
    // The size is the full edge length, not half of it: a depth of 4 puts the near face 2 in front
    // of the centre. The turn is about the vertical axis.
    engine::BoxCollider* Box(Vec3 at, Vec3 size, float yawDegrees = 0.0f, int layer = kCarLayer) {
        engine::GameObject* go = engine::GameObject::Create("box");
        go->SetLayer(layer);
        go->transform().SetPosition(at);
        go->transform().SetEulerAngles(Vec3(0.0f, yawDegrees, 0.0f));
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = size;
        return box;
    }
    // What asking for each ray on its own answers.
    static bool OneByOne(const std::vector<Vec3>& origins, Vec3 direction, float reach, std::uint32_t mask) {
        // Filled by Raycast but not read; only the yes or no is compared.
        engine::RaycastHit hit;
        bool any = false;
        for (const Vec3& o : origins) any = engine::Physics::Raycast(o, direction, reach, mask, hit) || any;
        return any;
    }
    // The origins go to AnyHit as a braced list, whose length is fixed when compiling, hence the
    // branch. The vector must hold one or two origins.
    static bool Together(const std::vector<Vec3>& o, Vec3 direction, float reach, std::uint32_t mask) {
        if (o.size() == 1) return engine::Physics::AnyHit({o[0]}, direction, reach, mask);
        return engine::Physics::AnyHit({o[0], o[1]}, direction, reach, mask);
    }

    engine::Runtime runtime;
};

TEST_F(AnyHit, AnswersAsTheRaysOneByOne) {
    struct Case {
        const char* what;
        Vec3 boxAt;
        Vec3 boxSize;
        float yaw;
        int layer;
        std::vector<Vec3> origins;
        Vec3 direction;
        float reach;
        bool hits;
    };
    const Vec3 fwd(0, 0, 1);
    // The rays run 1.4 apart. A box 0.6 wide between them spans -0.3 to 0.3 and is missed by both;
    // one 0.4 wide at 0.8 spans 0.6 to 1.0 and meets only the second.
    const std::vector<Vec3> pair{Vec3(-0.7f, 0, 0), Vec3(0.7f, 0, 0)};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // With a depth of 4, a centre at 12.2 puts the near face at 10.2, past the reach of 10, and
    // one at 11.9 puts it at 9.9. The long wall's centre is 40 away, yet it spans x from -5 to 85
    // and so crosses both rays. A ray that starts inside a box does not hit it.
    const Case cases[] = {
        {"ahead, in reach", Vec3(0, 0, 8), Vec3(2, 2, 4), 0, kCarLayer, pair, fwd, 10, true},
        {"ahead, face just past the reach", Vec3(0, 0, 12.2f), Vec3(2, 2, 4), 0, kCarLayer, pair, fwd, 10, false},
        {"ahead, face just inside the reach", Vec3(0, 0, 11.9f), Vec3(2, 2, 4), 0, kCarLayer, pair, fwd, 10, true},
        {"behind", Vec3(0, 0, -6), Vec3(2, 2, 4), 0, kCarLayer, pair, fwd, 10, false},
        {"in front of the second ray only", Vec3(0.8f, 0, 5), Vec3(0.4f, 2, 1), 0, kCarLayer, pair, fwd, 10, true},
        {"between the rays", Vec3(0, 0, 5), Vec3(0.6f, 2, 1), 0, kCarLayer, pair, fwd, 10, false},
        {"the rays start inside it", Vec3(0, 0, 0), Vec3(3, 2, 5), 0, kCarLayer, pair, fwd, 10, false},
        {"on another layer", Vec3(0, 0, 8), Vec3(2, 2, 4), 0, 3, pair, fwd, 10, false},
        {"long wall whose centre is far off", Vec3(40, 0, 6), Vec3(90, 2, 1), 0, kCarLayer, pair, fwd, 10, true},
        {"turned box reaching across", Vec3(3, 0, 6), Vec3(8, 2, 0.5f), 45, kCarLayer, pair, fwd, 10, true},
        {"one ray, slanted", Vec3(6, 0, 6), Vec3(1, 1, 1), 0, kCarLayer, {Vec3(0)}, Vec3(1, 0, 1), 10, true},
        {"no direction", Vec3(0, 0, 0.6f), Vec3(1, 1, 1), 0, kCarLayer, pair, Vec3(0), 10, false},
        {"reach is NaN", Vec3(0, 0, 8), Vec3(2, 2, 4), 0, kCarLayer, pair, fwd, nan, false},
        {"reach is negative", Vec3(0, 0, 8), Vec3(2, 2, 4), 0, kCarLayer, pair, fwd, -1, false},
    };
    for (const Case& c : cases) {
        engine::BoxCollider* box = Box(c.boxAt, c.boxSize, c.yaw, c.layer);
        // The single rays are held to the table as well, so the two ways cannot agree on a wrong
        // answer.
        EXPECT_EQ(OneByOne(c.origins, c.direction, c.reach, kCars), c.hits) << c.what;
        EXPECT_EQ(Together(c.origins, c.direction, c.reach, kCars), c.hits) << c.what;
        // Takes the box out before the next case, which would otherwise meet it too.
        box->gameObject()->SetActive(false);
    }
}

// Far from the origin the bounding-sphere glance must still never pass over a box a ray hits.
TEST_F(AnyHit, AgreesWithSingleRaysAcrossScatteredBoxes) {
    // A fixed seed repeats the same scenes, so a ray number in a failure message can be found
    // again.
    engine::Random::Seed(7);
    // Around 3000 neighbouring floats lie about 0.00024 apart, against about 0.000001 near 15, so
    // rounding weighs far more in the second round.
    for (const float far : {0.0f, 3000.0f}) {
        std::vector<engine::GameObject*> boxes;
        for (int i = 0; i < 40; ++i) {
            const Vec3 at(far + engine::Random::Range(-15.0f, 15.0f), engine::Random::Range(-2.0f, 2.0f),
                          far + engine::Random::Range(-15.0f, 15.0f));
            const Vec3 size(engine::Random::Range(0.2f, 4.0f), engine::Random::Range(0.2f, 3.0f),
                            engine::Random::Range(0.2f, 6.0f));
            boxes.push_back(Box(at, size, engine::Random::Range(0.0f, 360.0f))->gameObject());
        }
        int hits = 0;
        for (int i = 0; i < 400; ++i) {
            const Vec3 o(far + engine::Random::Range(-12.0f, 12.0f), engine::Random::Range(-1.0f, 1.0f),
                         far + engine::Random::Range(-12.0f, 12.0f));
            const float a = engine::Random::Range(0.0f, 6.2831853f);
            // The flat part has length 1 and the slope adds at most 0.1, so the direction is
            // slightly longer than a unit vector.
            const Vec3 dir(std::sin(a), engine::Random::Range(-0.1f, 0.1f), std::cos(a));
            // The direction is never vertical, so the cross product is not zero and can be
            // normalised. Both origins sit 0.7 to either side, as in the table.
            const Vec3 side = glm::normalize(glm::cross(Vec3(0, 1, 0), dir)) * 0.7f;
            const std::vector<Vec3> origins{o - side, o + side};
            const float reach = engine::Random::Range(1.0f, 14.0f);
            const bool expected = OneByOne(origins, dir, reach, kCars);
            hits += expected ? 1 : 0;
            ASSERT_EQ(Together(origins, dir, reach, kCars), expected) << "ray " << i << " far " << far;
        }
        // Both answers occur, or the comparison shows nothing.
        EXPECT_GT(hits, 0);
        EXPECT_LT(hits, 400);
        for (engine::GameObject* go : boxes) go->SetActive(false);
    }
}

}  // namespace
