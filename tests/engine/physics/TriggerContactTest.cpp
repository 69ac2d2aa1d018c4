/*
 * Steps small scenes of boxes through the physics world and compares the recorded callback lines,
 * order included. A test places its boxes, runs steps so that contacts form, and often changes a
 * position, collider or layer in between to see which contacts end or begin. The record behind
 * Calls() is shared, so tests that read it directly clear it first, while StepHeard() gives just
 * the enter and exit lines of its own step.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace physics_test;
using engine::Vec3;

using TriggerContact = PhysicsScene;

TEST_F(TriggerContact, EnterAndExitOncePerOverlapOnBothSidesAfterFixedUpdate) {
    auto* a = AddBox("a", {0, 0, 0});
    auto* b = AddBox("b", {0.5f, 0, 0}, false);
    Calls().clear();
    FixedStep();
    EXPECT_EQ(Calls(), (Lines{"a.Fixed", "b.Fixed", "a.Enter(b)", "b.Enter(a)"}));
    EXPECT_EQ(StepHeard(), Lines{}) << "a lasting overlap is reported once";
    EXPECT_TRUE(engine::PhysicsWorld::Current().AreTouching(*a, *b));
    b->transform().SetPosition({3, 0, 0});
    EXPECT_EQ(StepHeard(), (Lines{"a.Exit(b)", "b.Exit(a)"}));
    EXPECT_EQ(StepHeard(), Lines{});
    b->transform().SetPosition({0, 0.9f, 0});
    EXPECT_EQ(StepHeard(), (Lines{"a.Enter(b)", "b.Enter(a)"})) << "a new overlap starts again";
}

// A fixed step covers 0.02 seconds: the first frame of 0.01 only saves up time, the second
// completes the step, and only then are contacts reported.
TEST_F(TriggerContact, FramesWithoutAFixedStepReportNothing) {
    AddBox("a", {0, 0, 0});
    AddBox("b", {0.5f, 0, 0});
    Calls().clear();
    runtime.Step(0.01f);
    EXPECT_EQ(Calls(), Lines{});
    runtime.Step(0.01f);
    EXPECT_EQ(Calls(), (Lines{"a.Fixed", "b.Fixed", "a.Enter(b)", "b.Enter(a)"}));
}

TEST_F(TriggerContact, WhichPairsProduceCallbacks) {
    struct Case {
        const char* what;
        bool triggerA, triggerB;
        Vec3 offset;
        bool heard;
    };
    // The boxes are one unit wide, so at an offset of 1.0 both have a face at x = 0.5, which
    // counts as touching; 1.01 leaves a gap of 0.01.
    const Case cases[] = {
        {"trigger and solid", true, false, {0.5f, 0, 0}, true},
        {"two triggers", true, true, {0.5f, 0, 0}, true},
        {"two solids", false, false, {0.5f, 0, 0}, false},
        {"faces touching", true, false, {1.0f, 0, 0}, true},
        {"just apart", true, false, {1.01f, 0, 0}, false},
    };
    for (const Case& c : cases) {
        engine::Runtime local;
        Calls().clear();
        AddBox("a", {0, 0, 0}, c.triggerA);
        AddBox("b", c.offset, c.triggerB);
        local.Step(engine::Runtime::kFixedDelta);
        const bool heard = std::find(Calls().begin(), Calls().end(), "a.Enter(b)") != Calls().end();
        EXPECT_EQ(heard, c.heard) << c.what;
    }
}

TEST_F(TriggerContact, AContactThatNoLongerQualifiesEndsWithExit) {
    struct Case {
        const char* what;
        std::function<void(engine::BoxCollider*)> change;
    };
    // Each change breaks one condition while the nodes still overlap: b is solid, so a without its
    // trigger leaves two solids; b stays on layer 0 when a goes to 7; a centre of -5 puts a's box
    // at x -5.5 to -4.5.
    const Case cases[] = {
        {"no trigger left", [](engine::BoxCollider* a) { a->isTrigger = false; }},
        {"layer that does not collide", [](engine::BoxCollider* a) {
             engine::PhysicsWorld::Current().SetLayerCollision(0, 7, false);
             a->gameObject()->SetLayer(7);
         }},
        {"centre moved away within its node", [](engine::BoxCollider* a) { a->center = Vec3(-5, 0, 0); }},
    };
    for (const Case& c : cases) {
        engine::Runtime local;
        auto* a = AddBox("a", {0, 0, 0});
        AddBox("b", {0.5f, 0, 0}, false);
        local.Step(engine::Runtime::kFixedDelta);
        c.change(a);
        // Drops the Enter lines of the first step, so the Exit lines must come from the second.
        Calls().clear();
        local.Step(engine::Runtime::kFixedDelta);
        EXPECT_EQ(Calls(), (Lines{"a.Fixed", "b.Fixed", "a.Exit(b)", "b.Exit(a)"})) << c.what;
    }
}

TEST_F(TriggerContact, CollidersOfOneObjectDoNotTouchEachOther) {
    auto* a = AddBox("a", {0, 0, 0});
    a->gameObject()->AddComponent<engine::BoxCollider>()->isTrigger = true;
    EXPECT_EQ(StepHeard(), Lines{});
}

TEST_F(TriggerContact, EveryEnabledComponentOfBothObjectsHears) {
    auto* a = AddBox("a", {0, 0, 0});
    auto* second = a->gameObject()->AddComponent<Listener>();
    second->id = "a2";
    auto* off = a->gameObject()->AddComponent<Listener>();
    off->id = "a3";
    off->SetEnabled(false);
    AddBox("b", {0.5f, 0, 0});
    EXPECT_EQ(StepHeard(), (Lines{"a.Enter(b)", "a2.Enter(b)", "b.Enter(a)"}));
}

TEST_F(TriggerContact, CallbacksFollowColliderCreationOrder) {
    // Created c, a, b; exits of the step come before its enters.
    auto* c = AddBox("c", {10, 0, 0});
    auto* a = AddBox("a", {0, 0, 0});
    auto* b = AddBox("b", {20, 0, 0});
    (void)a;
    StepHeard();
    b->transform().SetPosition({0.5f, 0, 0});
    c->transform().SetPosition({0, 0.5f, 0});
    // Pairs are ordered by their older collider, then by the younger: c-a, c-b, a-b. Within a pair
    // the older one hears first.
    EXPECT_EQ(StepHeard(), (Lines{"c.Enter(a)", "a.Enter(c)", "c.Enter(b)", "b.Enter(c)", "a.Enter(b)", "b.Enter(a)"}));
    b->transform().SetPosition({20, 0, 0});
    // d spans y -1 to 0 and c spans 0 to 1, so they meet at a face; a overlaps d by half a unit. c
    // and a go on touching and get no line.
    auto* d = AddBox("d", {0, -0.5f, 0});
    (void)d;
    EXPECT_EQ(StepHeard(), (Lines{"c.Exit(b)", "b.Exit(c)", "a.Exit(b)", "b.Exit(a)", "c.Enter(d)", "d.Enter(c)",
                                  "a.Enter(d)", "d.Enter(a)"}));
}

TEST_F(TriggerContact, LayerMatrixCanKeepLayersApart) {
    auto* a = AddBox("a", {0, 0, 0});
    auto* b = AddBox("b", {0.5f, 0, 0});
    a->gameObject()->SetLayer(3);
    b->gameObject()->SetLayer(5);
    auto& world = engine::PhysicsWorld::Current();
    world.SetLayerCollision(5, 3, false);
    EXPECT_FALSE(world.LayersCollide(3, 5));
    EXPECT_EQ(StepHeard(), Lines{});
    // Either order of the two layers names the same entry. The boxes have not moved: allowing the
    // pair again is enough for an enter.
    world.SetLayerCollision(3, 5, true);
    EXPECT_EQ(StepHeard(), (Lines{"a.Enter(b)", "b.Enter(a)"}));
}

TEST_F(TriggerContact, BoxFollowsNodeRotationScaleAndParent) {
    // A parent scaled 4x along x carries a child box to x = 8 with a width of 4: it reaches x = 6.
    auto* parent = engine::GameObject::Create("parent");
    parent->transform().SetLocalScale({4, 1, 1});
    auto* child = AddBox("child", {0, 0, 0});
    child->transform().SetParent(&parent->transform(), false);
    child->transform().SetLocalPosition({2, 0, 0});
    AddBox("probe", {5.6f, 0, 0});
    EXPECT_EQ(StepHeard(), (Lines{"child.Enter(probe)", "probe.Enter(child)"}));

    // A long thin box turned 90 degrees about y lies along z.
    auto* stick = AddBox("stick", {0, 10, 0}, true, {10, 0.2f, 0.2f});
    stick->transform().SetEulerAngles({0, 90, 0});
    // side spans x 3.5 to 4.5 and would touch only an unturned stick; end spans z 4 to 5 and is
    // reached only by a turned one.
    AddBox("side", {4, 10, 0});
    AddBox("end", {0, 10, 4.5f});
    EXPECT_EQ(StepHeard(), (Lines{"stick.Enter(end)", "end.Enter(stick)"}));
}

TEST_F(TriggerContact, ABodyMovedByTheStepIsSeenWhereItLands) {
    // 0.2 down in one step: from 0.65, clear of the ground, to 0.45, into it.
    auto* falling = AddBox("falling", {0, 0.65f, 0});
    auto* body = falling->gameObject()->AddComponent<engine::Rigidbody>();
    // Without gravity the drop is 10 x 0.02 = 0.2. The box's bottom goes from 0.15 to -0.05 while
    // the ground's top is at 0, so a check made before the move would report nothing.
    body->useGravity = false;
    body->velocity = Vec3(0, -10, 0);
    AddBox("ground", {0, -0.5f, 0}, false, {10, 1, 10});
    EXPECT_EQ(StepHeard(), (Lines{"falling.Enter(ground)", "ground.Enter(falling)"}));
}

}  // namespace
