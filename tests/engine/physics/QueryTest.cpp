/*
 * Exercises the scene queries, raycasts and sphere overlaps, against colliders placed in a running
 * world. Put() places silent boxes with a layer and a tag, the queries are asked through
 * engine::Physics, and Names() turns the answers into lists whose order is compared too. The tests
 * cover filtering and ties, then whether answers stay current when colliders move, change layer,
 * join or leave between queries. The last test compares Raycast with ExactNearest, a plain loop
 * over every collider.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "engine/physics/Physics.h"

namespace {

using namespace physics_test;
using engine::Physics::LayerBit;
using engine::RaycastHit;
using engine::Vec3;

class Queries : public PhysicsScene {
protected:
    // Unlike AddBox, this makes a solid box unless told otherwise, and adds no listener, since
    // queries send no callbacks. The size is 1, so faces lie 0.5 from the centre, which the
    // expected distances rely on.
    engine::BoxCollider* Put(const std::string& name, Vec3 at, int layer = 0, const std::string& tag = "Untagged",
                             bool trigger = false) {
        auto* box = AddBox(name, at, trigger, Vec3(1.0f), false);
        box->gameObject()->SetLayer(layer);
        box->gameObject()->SetTag(tag);
        return box;
    }
    static std::vector<std::string> Names(const std::vector<engine::Collider*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->name());
        return out;
    }
};

TEST_F(Queries, RaycastFindsTheNearestHitWithPointAndNormal) {
    Put("far", {10, 0, 0});
    Put("near", {5, 0, 0});
    Put("off", {3, 3, 0});
    RaycastHit hit;
    // The direction has length 2, yet the distance must come back in world units: 5 - 0.5 = 4.5,
    // not half of that.
    ASSERT_TRUE(engine::Physics::Raycast({0, 0, 0}, {2, 0, 0}, 100.0f, engine::Physics::kAllLayers, hit))
        << "a direction of any length";
    EXPECT_EQ(hit.collider->name(), "near");
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    EXPECT_EQ(hit.point, Vec3(4.5f, 0, 0));
    EXPECT_EQ(hit.normal, Vec3(-1, 0, 0));
}

TEST_F(Queries, RaycastLimitsAndFilters) {
    Put("wall", {5, 0, 0}, 2);
    Put("trigger", {3, 0, 0}, 4, "Untagged", true);
    auto* off = Put("off", {2, 0, 0}, 2);
    // This box is nearest to the origin and on the layer of the wall, so it would win the
    // unfiltered cases and the layer 2 case if disabled colliders were still seen.
    off->SetEnabled(false);
    struct Case {
        const char* what;
        Vec3 direction;
        float length;
        std::uint32_t mask;
        const char* expected;  // nullptr: no hit
    };
    // The trigger's near face is at 3 - 0.5 = 2.5, which makes 2.4 too short and 2.5 just enough.
    // A zero direction, a negative length and an empty mask are valid input that finds nothing.
    const Case cases[] = {
        {"triggers are hit", {1, 0, 0}, 100, engine::Physics::kAllLayers, "trigger"},
        {"masked out layer is passed through", {1, 0, 0}, 100, LayerBit(2), "wall"},
        {"too short", {1, 0, 0}, 2.4f, engine::Physics::kAllLayers, nullptr},
        {"reaching the face exactly", {1, 0, 0}, 2.5f, engine::Physics::kAllLayers, "trigger"},
        {"empty mask", {1, 0, 0}, 100, 0u, nullptr},
        {"zero direction", {0, 0, 0}, 100, engine::Physics::kAllLayers, nullptr},
        {"negative length", {1, 0, 0}, -1, engine::Physics::kAllLayers, nullptr},
        {"other way", {-1, 0, 0}, 100, engine::Physics::kAllLayers, nullptr},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = engine::Physics::Raycast({0, 0, 0}, c.direction, c.length, c.mask, hit);
        EXPECT_EQ(found, c.expected != nullptr) << c.what;
        if (found && c.expected) {
            EXPECT_EQ(hit.collider->name(), c.expected) << c.what;
        }
    }
}

TEST_F(Queries, RaycastFromInsideABoxSeesWhatLiesBeyond) {
    Put("around", {0, 0, 0});
    Put("beyond", {4, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    // A box that contains the origin is never hit, not even on its way out, so the ray goes on to
    // the next one.
    EXPECT_EQ(hit.collider->name(), "beyond");
}

TEST_F(Queries, RaycastTieGoesToTheOlderCollider) {
    Put("first", {5, 0, 0});
    // Both front faces are at x = 4.5, and the ray at y = 0.1 passes through both boxes, so the
    // distances are equal and only age can decide.
    Put("second", {5, 0.2f, 0});
    RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({0, 0.1f, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "first");
}

TEST_F(Queries, RaycastAgainstARotatedBoxMeetsItsFaceNotItsBounds) {
    // A unit box turned 45 degrees about z: its left corner at x = 5 - sqrt(0.5), its upper-left
    // face rising from there at 45 degrees.
    auto* diamond = Put("diamond", {5, 0, 0});
    diamond->transform().SetEulerAngles({0, 0, 45});
    RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({0, 0.3f, 0}, {1, 0, 0}, hit));
    // On that face x grows by as much as y, so at height 0.3 the ray meets it at 5 - 0.707 + 0.3 =
    // 4.593.
    EXPECT_NEAR(hit.distance, 5 - std::sqrt(0.5f) + 0.3f, 1e-4f);
    EXPECT_NEAR(glm::dot(hit.normal, glm::normalize(Vec3(-1, 1, 0))), 1.0f, 1e-4f);
}

TEST_F(Queries, OverlapSphereInCreationOrderByMaskAndTag) {
    // The names and distances are deliberately out of order: the expected b, a, c can come from
    // neither sorting by name nor by distance, only from creation order.
    Put("b", {3, 0, 0}, 1, "ItemCar", true);
    Put("a", {0, 0, 0}, 2, "Item");
    Put("c", {-3, 0, 0}, 1, "ItemCar");
    Put("far", {30, 0, 0}, 1, "ItemCar");
    auto* off = Put("off", {1, 0, 0}, 1, "ItemCar");
    off->gameObject()->SetActive(false);
    EXPECT_EQ(Names(engine::Physics::OverlapSphere({0, 0, 0}, 5)), (Lines{"b", "a", "c"}));
    EXPECT_EQ(Names(engine::Physics::OverlapSphere({0, 0, 0}, 5, LayerBit(1))), (Lines{"b", "c"}));
    EXPECT_EQ(Names(engine::Physics::OverlapSphereWithTag({0, 0, 0}, 5, "ItemCar")), (Lines{"b", "c"}));
    EXPECT_EQ(Names(engine::Physics::OverlapSphereWithTag({0, 0, 0}, 5, "ItemCar", LayerBit(2))), Lines{});
    // Into a kept list: the earlier contents go, the order and the filters are the same.
    std::vector<engine::Collider*> kept = engine::Physics::OverlapSphere({0, 0, 0}, 5);
    engine::Physics::OverlapSphereWithTag({0, 0, 0}, 5, "ItemCar", engine::Physics::kAllLayers, kept);
    EXPECT_EQ(Names(kept), (Lines{"b", "c"}));
    // The tag must match whole: b and c carry ItemCar on layer 1 and do not count as Item, while a
    // has the tag but sits on layer 2.
    engine::Physics::OverlapSphereWithTag({0, 0, 0}, 5, "Item", LayerBit(1), kept);
    EXPECT_EQ(Names(kept), Lines{});
    EXPECT_EQ(Names(engine::Physics::OverlapSphere({0, 0, 0}, 2.5f)), (Lines{"b", "a", "c"}))
        << "boxes reaching into the sphere count, not only their centres";
    // The near faces of b and c are 3 - 0.5 = 2.5 away: a radius of 2.5 touches them and counts,
    // 2.4 leaves only a.
    EXPECT_EQ(Names(engine::Physics::OverlapSphere({0, 0, 0}, 2.4f)), (Lines{"a"}));
    // A negative radius finds nothing, even though a box surrounds the centre.
    EXPECT_EQ(Names(engine::Physics::OverlapSphere({0, 0, 0}, -1)), Lines{});
}

TEST_F(Queries, LayersOutsideTheMaskBitsReadAsTheDefaultLayer) {
    auto* odd = Put("odd", {0, 0, 0}, 40);
    EXPECT_EQ(odd->layer(), 0);
    // The mask has 32 bits, so layer 40 has none of its own. It must give 0 rather than shift past
    // the width, which C++ leaves undefined, and the collider is then found through the bit of
    // layer 0.
    EXPECT_EQ(LayerBit(40), 0u);
    EXPECT_EQ(Names(engine::Physics::OverlapSphere({0, 0, 0}, 1, LayerBit(0))), (Lines{"odd"}));
}

// The same masks are asked for again and again; each answer must follow the layers and the
// colliders as they are now, for more masks than are kept at once.
TEST_F(Queries, MaskedQueriesFollowLayerChangesAndCollidersComingAndGoing) {
    auto* a = Put("a", {0, 0, 0}, 1);
    auto* b = Put("b", {3, 0, 0}, 2);
    auto* c = Put("c", {-3, 0, 0}, 1);
    auto onLayer = [](int layer) { return Names(engine::Physics::OverlapSphere({0, 0, 0}, 5, LayerBit(layer))); };
    // The ray comes from x = 10 towards -x, so the collider with the largest x on the layer is
    // named: b at 3 before d at 1, a at 0 and c at -3.
    auto rayHits = [](int layer) {
        RaycastHit hit;
        return engine::Physics::Raycast({10, 0, 0}, {-1, 0, 0}, 100.0f, LayerBit(layer), hit) ? hit.collider->name()
                                                                                              : std::string("none");
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        Lines layer1, layer2;
        std::string ray1, ray2;
    };
    // The steps build on one another and must run in this order; each row expects the state left
    // by all the changes before it.
    const Step steps[] = {
        {"as placed", [] {}, {"a", "c"}, {"b"}, "a", "b"},
        {"b moves to layer 1", [&] { b->gameObject()->SetLayer(1); }, {"a", "b", "c"}, {}, "b", "none"},
        {"a leaves", [&] { a->SetEnabled(false); }, {"b", "c"}, {}, "b", "none"},
        {"a comes back on layer 2", [&] {
             // The layer changes while the collider is out of the world, so coming back must place
             // it by its present layer and not by the one it left with.
             a->gameObject()->SetLayer(2);
             a->SetEnabled(true);
         }, {"b", "c"}, {"a"}, "b", "a"},
        {"a new collider joins", [&] { Put("d", {1, 0, 0}, 1); }, {"b", "c", "d"}, {"a"}, "b", "a"},
        {"c goes inactive", [&] { c->gameObject()->SetActive(false); }, {"b", "d"}, {"a"}, "b", "a"},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(onLayer(1), step.layer1) << step.what;
        EXPECT_EQ(onLayer(2), step.layer2) << step.what;
        EXPECT_EQ(rayHits(1), step.ray1) << step.what;
        EXPECT_EQ(rayHits(2), step.ray2) << step.what;
        // Other masks in between push the kept ones out.
        for (int other = 3; other < 20; ++other) EXPECT_EQ(onLayer(other), Lines{}) << step.what;
        // The same questions must get the same answers whether they are answered from something
        // kept or worked out afresh.
        EXPECT_EQ(onLayer(1), step.layer1) << step.what << " (asked again)";
        EXPECT_EQ(onLayer(2), step.layer2) << step.what << " (asked again)";
        // By now each enabled collider is on layer 1 or 2, so the joint mask has to equal no mask
        // at all, order included.
        EXPECT_EQ(Names(engine::Physics::OverlapSphere({0, 0, 0}, 5, LayerBit(1) | LayerBit(2))),
                  Names(engine::Physics::OverlapSphere({0, 0, 0}, 5)))
            << step.what << ": two layers that hold every collider";
    }
}

// Boxes on one node keep their world box from the node's word that it moved: one that goes
// must not leave the other deaf to later moves.
TEST_F(Queries, ABoxFollowsItsNodeAfterAnotherBoxOnTheSameNodeIsRemoved) {
    auto* first = Put("pair", {0, 0, 0});
    auto* second = first->gameObject()->AddComponent<engine::BoxCollider>();
    // The offset of 3 along z tells the two boxes apart, as both carry the name of their shared
    // object.
    second->center = Vec3(0, 0, 3);
    FixedStep();
    engine::GameObject::Destroy(first);
    // The first box is gone only after this step, so the move below happens with the second box
    // alone on the node.
    FixedStep();
    second->transform().SetPosition({30, 0, 0});
    EXPECT_EQ(Names(engine::Physics::OverlapSphere({30, 0, 3}, 0.5f)), (Lines{"pair"}));
    // The old place must be empty as well, or the box would be found at both ends of the move.
    EXPECT_TRUE(Names(engine::Physics::OverlapSphere({0, 0, 3}, 0.5f)).empty());
    FixedStep();
    // A second move after another step shows that the box keeps following and was not just
    // refreshed once.
    second->transform().SetPosition({-30, 0, 0});
    EXPECT_EQ(Names(engine::Physics::OverlapSphere({-30, 0, 3}, 0.5f)), (Lines{"pair"}));
}

TEST_F(Queries, QueriesSeeTheCurrentPoseWithoutWaitingForAStep) {
    auto* box = Put("box", {0, 0, 0});
    // No step follows the move on purpose: both queries have to pick up the new position by
    // themselves.
    box->transform().SetPosition({20, 0, 0});
    EXPECT_EQ(Names(engine::Physics::OverlapSphere({20, 0, 0}, 1)), (Lines{"box"}));
    RaycastHit hit;
    EXPECT_TRUE(engine::Physics::Raycast({20, 10, 0}, {0, -1, 0}, hit));
}

}  // namespace

namespace {

// The nearest exact hit over every collider, ties to the older one, as the query promises.
bool ExactNearest(Vec3 origin, Vec3 unit, float maxDistance, engine::Collider*& nearest, float& distance) {
    bool found = false;
    for (engine::Collider* c : engine::PhysicsWorld::Current().colliders()) {
        // The limit shrinks to the best distance so far. It is inclusive, so an equally near box
        // still returns a hit, and the >= below then keeps the earlier one. This makes ties depend
        // on colliders() listing older ones first.
        const auto entry = engine::Raycast(c->WorldBox(), origin, unit, found ? distance : maxDistance);
        if (!entry || (found && entry->distance >= distance)) continue;
        found = true;
        distance = entry->distance;
        nearest = c;
    }
    return found;
}

}  // namespace

TEST_F(Queries, RaycastAgreesWithTheExactTestForRaysGrazingCornersNearAndFar) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    // Far out, a short ray's own bounds are small beside the rounding of the coordinates.
    struct Spread {
        float reachOut;
        Vec3 offset;
    };
    // A small world, a wide one and a small one far from the origin. At 60000 neighbouring floats
    // are about 0.004 apart, which is coarse beside a box only 0.2 thick.
    for (const auto& [reachOut, offset] : {Spread{5.0f, Vec3(0.0f)}, Spread{2000.0f, Vec3(0.0f)},
                                           Spread{5.0f, Vec3(60000.0f, -250.0f, -45000.0f)}}) {
        std::vector<engine::BoxCollider*> boxes;
        for (int i = 0; i < 12; ++i) {
            auto* box = Put("box" + std::to_string(i), offset + Vec3(unit(rng), unit(rng), unit(rng)) * reachOut);
            box->size = Vec3(0.2f + std::abs(unit(rng)) * 3, 0.2f + std::abs(unit(rng)), 1 + std::abs(unit(rng)) * 4);
            box->transform().SetEulerAngles(Vec3(unit(rng), unit(rng), unit(rng)) * 180.0f);
            box->transform().SetLocalScale(Vec3(1.0f + std::abs(unit(rng))));
            boxes.push_back(box);
        }
        int hits = 0;
        for (int ray = 0; ray < 600; ++ray) {
            const engine::OrientedBox target = boxes[ray % boxes.size()]->WorldBox();
            Vec3 corner = target.centre;
            // Each axis is followed to its positive or negative end at random, which picks one of
            // the eight corners.
            for (int a = 0; a < 3; ++a) corner += target.axes[a] * target.half[a] * (unit(rng) > 0 ? 1.0f : -1.0f);
            // A third of the rays aim exactly at the corner, a third slightly past it and a third
            // slightly within, so hits and near misses both occur.
            const float nudge = ray % 3 == 0 ? 0.0f : (ray % 3 == 1 ? 1e-4f : -1e-4f);
            const Vec3 aim = target.centre + (corner - target.centre) * (1.0f + nudge);
            const Vec3 origin = aim + Vec3(unit(rng), unit(rng), unit(rng)) * (reachOut * 0.5f + 3.0f);
            // The distances are compared for exact equality below, so this has to round just as
            // the query does; glm::normalize multiplies by an inverse square root and can differ
            // in the last bit.
            const Vec3 unitDir = (aim - origin) / glm::length(aim - origin);  // as the query makes it
            // Every fourth ray has no limit; the others end just past the point they aim at.
            float maxDistance = ray % 4 == 0 ? engine::Physics::kInfinity : glm::length(aim - origin) * 1.0001f;
            // A ray that ends exactly where it enters the nearest box.
            engine::Collider* first = nullptr;
            // Here the limit equals the entry distance to the last bit, so a query that trims
            // boxes too tightly loses the hit. If even the endless ray misses, the earlier limit
            // stays.
            if (float entry = 0.0f; ray % 4 == 2 && ExactNearest(origin, unitDir, engine::Physics::kInfinity, first, entry))
                maxDistance = entry;
            engine::Collider* expected = nullptr;
            float expectedDistance = 0.0f;
            const bool expectHit = ExactNearest(origin, unitDir, maxDistance, expected, expectedDistance);
            RaycastHit hit;
            const bool gotHit = engine::Physics::Raycast(origin, aim - origin, maxDistance, engine::Physics::kAllLayers, hit);
            // The distance and collider mean nothing unless both sides agree on whether there was
            // a hit, so a mismatch ends the test.
            ASSERT_EQ(gotHit, expectHit) << "reach " << reachOut << " offset " << offset.x << " ray " << ray;
            if (!gotHit) continue;
            ++hits;
            EXPECT_EQ(hit.collider, expected) << "reach " << reachOut << " ray " << ray;
            EXPECT_EQ(hit.distance, expectedDistance) << "reach " << reachOut << " ray " << ray;
        }
        EXPECT_GT(hits, 100) << "the rays must mostly meet something to test anything";
        for (auto* box : boxes) engine::GameObject::Destroy(box->gameObject());
        // Destruction waits for the end of a step; without it the old boxes would still be in the
        // world when the next spread starts.
        FixedStep();
    }
}
