/*
 * Pins down who hears what when a collider goes away, whether by deactivation, disabling,
 * destruction or a scene unload, and whether that happens between steps or inside a callback.
 * Boxes placed through the fixture log their events in Calls(); StepHeard() clears that log, runs
 * one fixed step and returns the enter and exit lines. Going inactive ends contacts silently,
 * while destroying an object sends an exit to the survivors that touched it.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/core/Scene.h"

namespace {

using namespace physics_test;
using engine::Vec3;

using LeavingContacts = PhysicsScene;

TEST_F(LeavingContacts, DeactivatedBetweenTwoCallbacksOfAStepIsNotNamedAgain) {
    // x, y and z all overlap: pairs (x,y), (x,z), (y,z). x's first callback switches z off.
    auto* x = AddBox("x", {0, 0, 0});
    AddBox("y", {0.3f, 0, 0});
    auto* z = AddBox("z", {0, 0.3f, 0});
    ListenerOf(x)->onEnter = [z](engine::Collider&) { z->gameObject()->SetActive(false); };
    // The first pair is told in full because both its colliders are still in the world. The pairs
    // (x,z) and (y,z) were found in the same step but are dropped once z is off, leaving one
    // contact.
    EXPECT_EQ(StepHeard(), (Lines{"x.Enter(y)", "y.Enter(x)"}));
    EXPECT_FALSE(z->inWorld());
    EXPECT_EQ(engine::PhysicsWorld::Current().contactCount(), 1u);

    // Without this reset, x would switch z off again on its re-entry and cut the events short.
    ListenerOf(x)->onEnter = nullptr;
    z->gameObject()->SetActive(true);
    EXPECT_EQ(StepHeard(), (Lines{"x.Enter(z)", "z.Enter(x)", "y.Enter(z)", "z.Enter(y)"}))
        << "back while still overlapping: it enters again";
}

TEST_F(LeavingContacts, DeactivatedInsideOneEventStopsTheRestOfThatEvent) {
    auto* a = AddBox("a", {0, 0, 0});
    // A second listener on the same object: the first one's callback removes b, so neither a2 nor
    // b may be told about the contact any more.
    auto* later = a->gameObject()->AddComponent<Listener>();
    later->id = "a2";
    auto* b = AddBox("b", {0.5f, 0, 0});
    ListenerOf(a)->onEnter = [b](engine::Collider&) { b->gameObject()->SetActive(false); };
    EXPECT_EQ(StepHeard(), (Lines{"a.Enter(b)"}));
}

TEST_F(LeavingContacts, SwitchingItselfOffInItsOwnCallbackEndsTheEvent) {
    auto* a = AddBox("a", {0, 0, 0});
    AddBox("b", {0.5f, 0, 0});
    ListenerOf(a)->onEnter = [a](engine::Collider&) { a->SetEnabled(false); };
    EXPECT_EQ(StepHeard(), (Lines{"a.Enter(b)"}));
    // The contact must also be forgotten, or this step would report an exit or a new enter.
    EXPECT_EQ(StepHeard(), Lines{});
}

TEST_F(LeavingContacts, DeactivationEndsContactsWithoutExitAndReactivationEntersAgain) {
    auto* a = AddBox("a", {0, 0, 0});
    auto* b = AddBox("b", {0.5f, 0, 0});
    StepHeard();
    struct Case {
        const char* what;
        std::function<void(bool)> set;
    };
    const Case cases[] = {
        {"object", [b](bool on) { b->gameObject()->SetActive(on); }},
        {"collider", [b](bool on) { b->SetEnabled(on); }},
    };
    for (const Case& c : cases) {
        // Clearing before the change lets the first check catch an exit sent straight away,
        // outside a step.
        Calls().clear();
        c.set(false);
        EXPECT_EQ(Calls(), Lines{}) << c.what << ": no exit at once";
        EXPECT_EQ(StepHeard(), Lines{}) << c.what << ": no exit in the next step";
        EXPECT_FALSE(engine::PhysicsWorld::Current().AreTouching(*a, *b)) << c.what;
        c.set(true);
        EXPECT_EQ(StepHeard(), (Lines{"a.Enter(b)", "b.Enter(a)"})) << c.what;
    }
}

TEST_F(LeavingContacts, ADisabledColliderLeavesButItsObjectStillHearsItsOtherColliders) {
    auto* a = AddBox("a", {0, 0, 0});
    auto* other = a->gameObject()->AddComponent<engine::BoxCollider>();
    other->isTrigger = true;
    // The offset puts this second box on top of c, far from b. After the first box is disabled,
    // only the contact with c is left, and the listener on the shared object still hears it.
    other->center = Vec3(10, 0, 0);
    AddBox("b", {0.5f, 0, 0});
    AddBox("c", {10, 0, 0});
    a->SetEnabled(false);
    EXPECT_EQ(StepHeard(), (Lines{"a.Enter(c)", "c.Enter(a)"}));
}

TEST_F(LeavingContacts, MovedWhileInactiveComesBackWhereItNowIs) {
    // A pooled item: despawned beside one car, respawned beside another.
    auto* item = AddBox("item", {0, 0, 0});
    AddBox("car1", {0.5f, 0, 0});
    AddBox("car2", {50, 0, 0});
    StepHeard();
    item->gameObject()->SetActive(false);
    item->transform().SetPosition({50.5f, 0, 0});
    // A step runs while the item is away, so its contact with car1 has to end silently; on return
    // only car2 is named.
    StepHeard();
    item->gameObject()->SetActive(true);
    EXPECT_EQ(StepHeard(), (Lines{"item.Enter(car2)", "car2.Enter(item)"}));
}

TEST_F(LeavingContacts, DestroyingAnObjectSendsExitToTheOthersOnly) {
    AddBox("a", {0, 0, 0});
    auto* b = AddBox("b", {0.5f, 0, 0});
    AddBox("c", {-0.6f, 0, 0});
    StepHeard();
    Calls().clear();
    engine::GameObject::Destroy(b->gameObject());
    EXPECT_EQ(Calls(), Lines{}) << "destruction waits for the end of the frame";
    // A step of zero length reaches the end of the frame, where destruction happens, without a
    // fixed step: the unfiltered log below holds no FixedUpdate line.
    runtime.Step(0.0f);
    EXPECT_EQ(Calls(), (Lines{"a.Exit(b)"}));
    // b and c are 1.1 apart and never touched, so only a has an exit to hear.
    EXPECT_EQ(engine::PhysicsWorld::Current().contactCount(), 1u) << "a and c still touch";
}

TEST_F(LeavingContacts, ObjectsDestroyedTogetherDoNotHearEachOther) {
    auto* a = AddBox("a", {0, 0, 0});
    auto* b = AddBox("b", {0.5f, 0, 0});
    StepHeard();
    Calls().clear();
    engine::GameObject::Destroy(a->gameObject());
    engine::GameObject::Destroy(b->gameObject());
    runtime.Step(0.0f);
    EXPECT_EQ(Calls(), Lines{});
}

TEST_F(LeavingContacts, DestroyingAChildColliderWithItsParentSendsExit) {
    auto* root = engine::GameObject::Create("root");
    auto* child = AddBox("child", {0, 0, 0});
    child->transform().SetParent(&root->transform());
    AddBox("b", {0.5f, 0, 0});
    StepHeard();
    Calls().clear();
    // Only the parent is destroyed by name; the child goes with it, and b must still get the exit.
    engine::GameObject::Destroy(root);
    runtime.Step(0.0f);
    EXPECT_EQ(Calls(), (Lines{"b.Exit(child)"}));
}

TEST_F(LeavingContacts, RemovingOnlyTheColliderComponentIsLikeDisablingIt) {
    auto* a = AddBox("a", {0, 0, 0});
    AddBox("b", {0.5f, 0, 0});
    StepHeard();
    Calls().clear();
    // This destroys the component, not its object, so b hears no exit, unlike when a whole object
    // is destroyed.
    engine::GameObject::Destroy(a);
    runtime.Step(0.0f);
    EXPECT_EQ(Calls(), Lines{});
    EXPECT_EQ(engine::PhysicsWorld::Current().contactCount(), 0u);
}

TEST_F(LeavingContacts, ACallbackThatUnloadsTheSceneEndsTheStepSafely) {
    engine::SceneManager::RegisterBuilder("Empty", [](engine::Scene&) {});
    auto* a = AddBox("a", {0, 0, 0});
    AddBox("b", {0.5f, 0, 0});
    AddBox("c", {0, 0.5f, 0});
    // The load drops the scene while the step is still handing out events, so even the b side of
    // the first pair must not be called.
    ListenerOf(a)->onEnter = [this](engine::Collider&) { runtime.scenes().LoadScene("Empty"); };
    EXPECT_EQ(StepHeard(), Lines{"a.Enter(b)"}) << "the other events named freed colliders";
    EXPECT_EQ(engine::PhysicsWorld::Current().colliders().size(), 0u);
}

}  // namespace
