#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "PhysicsTestScene.h"
#include "engine/physics/BroadPhase.h"

namespace {

using namespace physics_test;
using engine::Aabb;
using engine::Vec3;

std::set<std::pair<std::uint32_t, std::uint32_t>> BruteForce(const std::vector<Aabb>& boxes) {
    std::set<std::pair<std::uint32_t, std::uint32_t>> out;
    for (std::uint32_t i = 0; i < boxes.size(); ++i)
        for (std::uint32_t j = i + 1; j < boxes.size(); ++j)
            if (boxes[i].Overlaps(boxes[j])) out.insert({i, j});
    return out;
}

TEST(SweepAndPrune, FindsExactlyTheOverlappingBoundsWhateverTheSpread) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Spread along each axis in turn, and one degenerate layout where every box shares a centre.
    const Vec3 spreads[] = {{100, 2, 2}, {2, 100, 2}, {2, 2, 100}, {20, 20, 20}, {0, 0, 0}};
    for (const Vec3& spread : spreads) {
        std::vector<Aabb> boxes;
        for (int i = 0; i < 200; ++i) {
            const Vec3 c(unit(random) * spread.x, unit(random) * spread.y, unit(random) * spread.z);
            const Vec3 h(0.2f + unit(random), 0.2f + unit(random), 0.2f + unit(random));
            boxes.push_back({c - h, c + h});
        }
        engine::SweepAndPrune sap;
        std::vector<engine::SweepAndPrune::Pair> pairs;
        sap.Run(boxes, pairs);
        const std::set<std::pair<std::uint32_t, std::uint32_t>> found(pairs.begin(), pairs.end());
        EXPECT_EQ(found.size(), pairs.size()) << "no pair twice";
        EXPECT_EQ(found, BruteForce(boxes)) << spread.x << "," << spread.y << "," << spread.z;
    }
}

// One sweep reused run after run starts from its last order: boxes that move, boxes that come
// and go, and a spread that turns from one axis to another must all still give exactly the pairs.
TEST(SweepAndPrune, ReusedRunAfterRunStillFindsExactlyTheOverlaps) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<Vec3> centres;
    for (int i = 0; i < 150; ++i) centres.push_back({unit(random) * 80, unit(random) * 2, unit(random) * 4});
    engine::SweepAndPrune sap;
    std::vector<engine::SweepAndPrune::Pair> pairs;
    for (int run = 0; run < 40; ++run) {
        for (Vec3& c : centres) c += Vec3(unit(random) * 2 - 1, 0, unit(random) * 2 - 1);
        if (run == 10) centres.resize(120);
        if (run == 20)
            for (int i = 0; i < 40; ++i) centres.push_back({unit(random) * 80, unit(random) * 2, unit(random) * 4});
        // From run 25 the boxes drift apart along z until it is the axis of most spread.
        if (run >= 25)
            for (std::size_t i = 0; i < centres.size(); ++i) centres[i].z += static_cast<float>(i % 13) * 2.0f;
        std::vector<Aabb> boxes;
        for (const Vec3& c : centres) boxes.push_back({c - Vec3(0.8f, 0.5f, 1.5f), c + Vec3(0.8f, 0.5f, 1.5f)});
        sap.Run(boxes, pairs);
        const std::set<std::pair<std::uint32_t, std::uint32_t>> found(pairs.begin(), pairs.end());
        EXPECT_EQ(found.size(), pairs.size()) << "no pair twice, run " << run;
        EXPECT_EQ(found, BruteForce(boxes)) << "run " << run;
    }
}

TEST(SweepAndPrune, FewerThanTwoBoxesGiveNoPairs) {
    engine::SweepAndPrune sap;
    std::vector<engine::SweepAndPrune::Pair> pairs{{0, 1}};
    sap.Run({}, pairs);
    EXPECT_TRUE(pairs.empty());
    sap.Run({Aabb{Vec3(0.0f), Vec3(1.0f)}}, pairs);
    EXPECT_TRUE(pairs.empty());
}

using WorldContacts = PhysicsScene;

TEST_F(WorldContacts, MatchTheExactTestOfEveryPairAsBoxesMove) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<engine::BoxCollider*> boxes;
    for (int i = 0; i < 120; ++i) {
        auto* box = AddBox("b" + std::to_string(i), {unit(random) * 40, unit(random) * 4, unit(random) * 40},
                           unit(random) < 0.7f, {0.5f + unit(random) * 3, 0.5f + unit(random), 0.5f + unit(random) * 3},
                           false);
        box->transform().SetEulerAngles({unit(random) * 360, unit(random) * 360, unit(random) * 360});
        boxes.push_back(box);
    }
    auto& world = engine::PhysicsWorld::Current();
    for (int step = 0; step < 5; ++step) {
        for (int k = 0; k < 20; ++k) boxes[k]->transform().Translate({unit(random) * 4 - 2, 0, unit(random) * 4 - 2});
        FixedStep();
        std::size_t expected = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const bool touch = (boxes[i]->isTrigger || boxes[j]->isTrigger) &&
                                   engine::Overlap(boxes[i]->WorldBox(), boxes[j]->WorldBox());
                expected += touch;
                EXPECT_EQ(world.AreTouching(*boxes[i], *boxes[j]), touch) << "step " << step << ": " << i << "," << j;
            }
        EXPECT_EQ(world.contactCount(), expected);
        EXPECT_GT(expected, 0u) << "the scene should have contacts to compare";
    }
}

// Most boxes of a race stand still, so the world keeps them apart from those that move. Boxes
// that come to rest, wake up again, leave and come back, change trigger flag while resting, or
// span the whole scene must all still give exactly the contacts of the exact test.
TEST_F(WorldContacts, MatchTheExactTestAsBoxesRestWakeLeaveAndReturn) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<engine::BoxCollider*> boxes;
    for (int i = 0; i < 90; ++i)
        boxes.push_back(AddBox("b" + std::to_string(i), {unit(random) * 60, unit(random) * 3, unit(random) * 20},
                               unit(random) < 0.6f, {0.5f + unit(random) * 3, 1, 0.5f + unit(random) * 3}, false));
    // One volume over everything: every moving box reaches it.
    boxes.push_back(AddBox("wide", {30, 1, 10}, true, {70, 1, 30}, false));
    auto& world = engine::PhysicsWorld::Current();
    for (int step = 0; step < 60; ++step) {
        for (std::size_t k = 0; k < boxes.size() - 1; ++k) {
            engine::BoxCollider* box = boxes[k];
            const float roll = unit(random);
            // A few move each step, some only now and then, so boxes settle and wake up.
            if (k < 8 || roll < 0.03f) box->transform().Translate({unit(random) * 4 - 2, 0, unit(random) * 2 - 1});
            else if (roll < 0.04f) box->gameObject()->SetActive(!box->gameObject()->activeSelf());
            else if (roll < 0.05f) box->SetEnabled(!box->enabled());
            else if (roll < 0.06f) box->isTrigger = !box->isTrigger;
            else if (roll < 0.065f) box->size.x += 1.0f;
        }
        FixedStep();
        std::size_t expected = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const bool in = boxes[i]->inWorld() && boxes[j]->inWorld();
                const bool touch = in && (boxes[i]->isTrigger || boxes[j]->isTrigger) &&
                                   engine::Overlap(boxes[i]->WorldBox(), boxes[j]->WorldBox());
                expected += touch;
                EXPECT_EQ(world.AreTouching(*boxes[i], *boxes[j]), touch) << "step " << step << ": " << i << "," << j;
            }
        EXPECT_EQ(world.contactCount(), expected) << "step " << step;
    }
}

// A moving box finds the boxes at rest it reaches by their ends along one axis. Boxes in a row
// whose ends fall on each other, touching faces, and a far-off box that crowds the rest together,
// must all give the contacts of the exact test.
TEST_F(WorldContacts, AMovingBoxFindsTheRestingBoxesItTouchesAlongARow) {
    struct Layout {
        const char* what;
        float spacing;
        bool farOff;
    };
    for (const auto& [what, spacing, farOff] :
         {Layout{"faces touching", 1.0f, false}, Layout{"gaps", 2.0f, false}, Layout{"crowded by a far box", 2.0f, true}}) {
        std::vector<engine::BoxCollider*> boxes;
        for (int i = 0; i < 64; ++i)
            boxes.push_back(AddBox("r" + std::to_string(i), {spacing * static_cast<float>(i), 0, 0}, true, Vec3(1.0f), false));
        if (farOff) boxes.push_back(AddBox("far", {5000, 0, 0}, true, Vec3(1.0f), false));
        engine::BoxCollider* mover = AddBox("mover", {-3, 0, 0}, false, Vec3(1.0f), false);
        auto& world = engine::PhysicsWorld::Current();
        // Quarter steps land the mover's ends on the row's ends again and again.
        for (int step = 0; step < static_cast<int>(spacing * 64 * 4) + 24; ++step) {
            mover->transform().Translate({0.25f, 0, 0});
            FixedStep();
            for (engine::BoxCollider* box : boxes) {
                const bool touch = engine::Overlap(mover->WorldBox(), box->WorldBox());
                EXPECT_EQ(world.AreTouching(*mover, *box), touch)
                    << what << ", step " << step << ", mover at " << mover->transform().position().x << ", "
                    << box->name();
            }
        }
        for (auto* box : boxes) engine::GameObject::Destroy(box->gameObject());
        engine::GameObject::Destroy(mover->gameObject());
        FixedStep();
    }
}

// A plank turned from one diagonal to the other keeps the same bounds, so it stays among the
// boxes at rest; what it touches must still follow the box itself.
TEST_F(WorldContacts, ABoxTurnedInsideTheSameBoundsTouchesWhatItNowCovers) {
    auto* plank = AddBox("plank", {0, 0, 0}, true, {10, 1, 0.5f});
    plank->transform().SetEulerAngles({0, 45, 0});
    AddBox("near", {3, 0, -3}, true, {0.5f, 0.5f, 0.5f});
    // Enough still company far away for the world to set the boxes at rest apart.
    for (int i = 0; i < 6; ++i) AddBox("far" + std::to_string(i), {100.0f + 5.0f * static_cast<float>(i), 0, 0}, true, {1, 1, 1}, false);
    EXPECT_EQ(StepHeard(), (Lines{"plank.Enter(near)", "near.Enter(plank)"}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(StepHeard(), Lines{});
    plank->transform().SetEulerAngles({0, -45, 0});
    EXPECT_EQ(StepHeard(), (Lines{"plank.Exit(near)", "near.Exit(plank)"}));
    plank->transform().SetEulerAngles({0, 45, 0});
    EXPECT_EQ(StepHeard(), (Lines{"plank.Enter(near)", "near.Enter(plank)"}));
}

TEST_F(WorldContacts, ABoxAtANonFinitePlaceTouchesNothing) {
    auto* lost = AddBox("lost", {0, 0, 0});
    AddBox("a", {0.5f, 0, 0});
    AddBox("b", {0, 0.5f, 0});
    lost->transform().SetPosition({std::nanf(""), 0, 0});
    EXPECT_EQ(StepHeard(), (Lines{"a.Enter(b)", "b.Enter(a)"}));
}

}  // namespace
