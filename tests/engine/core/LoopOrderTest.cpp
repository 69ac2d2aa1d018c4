/*
 * Drives a Runtime frame by frame and checks which component hooks run and in what order, along
 * with fixed stepping, activation, deferred destruction, lookup, parenting and scene loading.
 * Recorder components append "id.Hook" to the shared g_calls, and the tests clear that list, step
 * the runtime and compare. The fixture's runtime exists before a test creates its objects. Lookup,
 * pose and scene tests read the objects directly instead of the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

// Shared by all recorders and outlives each test, so SetUp empties it.
std::vector<std::string> g_calls;

class Recorder : public engine::Component {
public:
    std::string id;
    int order = 0;
    // Lower values run earlier; equal values fall back to creation order.
    int ExecutionOrder() const override { return order; }
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void FixedUpdate() override { g_calls.push_back(id + ".Fixed"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void LateUpdate() override { g_calls.push_back(id + ".Late"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

Recorder* AddRecorder(engine::GameObject* go, std::string id, int order = 0) {
    // Fields are set before activation, as a template does.
    const bool was = go->activeSelf();
    // With the object off, Awake waits until id and order are set. If the object already holds
    // recorders and is active, this off and on also gives them an OnDisable and an OnEnable. An
    // object that was inactive on entry stays inactive.
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->id = std::move(id);
    r->order = order;
    go->SetActive(was);
    return r;
}

class LoopTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    engine::Runtime runtime;
};

TEST_F(LoopTest, OneFrameRunsHooksInTheDocumentedOrder) {
    auto* go = engine::GameObject::Create("a");
    AddRecorder(go, "a");
    // Drops the Awake and OnEnable that ran when AddRecorder switched the object back on.
    g_calls.clear();
    runtime.Step(0.02f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "a.Fixed", "a.Update", "a.Late"}));
}

TEST_F(LoopTest, FixedStepsFollowAccumulatedTime) {
    auto* go = engine::GameObject::Create("a");
    AddRecorder(go, "a");
    int fixed = 0;
    // 30 frames of 1/30 s hold exactly 50 fixed steps of 0.02 s.
    for (int i = 0; i < 30; ++i) {
        g_calls.clear();
        // A frame of 0.0333 s holds 1.67 fixed steps, so a frame runs one or two of them and the
        // remainder has to carry over to reach the total.
        runtime.Step(1.0f / 30.0f);
        for (auto& c : g_calls) fixed += c == "a.Fixed";
    }
    EXPECT_EQ(fixed, 50);
    EXPECT_EQ(runtime.fixedStepCount(), 50);
}

TEST_F(LoopTest, AStallRunsAtMostFiveFixedStepsAndDoesNotSpiral) {
    auto* go = engine::GameObject::Create("a");
    AddRecorder(go, "a");
    // One second would be 50 steps of 0.02 s, but a frame stops at 5.
    runtime.Step(1.0f);
    EXPECT_EQ(runtime.fixedStepCount(), 5);
    // Only one more step follows, which shows that the 45 skipped ones were dropped and not kept
    // as a debt.
    runtime.Step(0.02f);
    EXPECT_EQ(runtime.fixedStepCount(), 6);
}

TEST_F(LoopTest, ExecutionOrderThenCreationOrder) {
    auto* go = engine::GameObject::Create("a");
    AddRecorder(go, "first");
    AddRecorder(go, "early", -10);
    AddRecorder(go, "second");
    // This frame uses up the Start calls, so the next one shows only updates. With a time of zero
    // neither frame has a fixed step.
    runtime.Step(0.0f);
    g_calls.clear();
    runtime.Step(0.0f);
    // All Update calls finish before the first LateUpdate, and the order of components is the same
    // in both passes.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"early.Update", "first.Update", "second.Update", "early.Late",
                                                 "first.Late", "second.Late"}));
}

TEST_F(LoopTest, InactiveObjectsWaitForAwakeUntilActivated) {
    auto* parent = engine::GameObject::Create("p");
    auto* child = engine::GameObject::Create("c");
    child->transform().SetParent(&parent->transform());
    parent->SetActive(false);
    // The child's own flag is on again after this, but its parent is off, so not even Awake may
    // run yet.
    AddRecorder(child, "c");
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    g_calls.clear();
    // OnDisable is called during SetActive itself, without waiting for a frame.
    parent->SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable"}));
    g_calls.clear();
    runtime.Step(0.02f);
    EXPECT_TRUE(g_calls.empty()) << "inactive components get no updates";
}

TEST_F(LoopTest, DestructionIsDeferredToTheEndOfTheFrameAndHandlesReadGone) {
    auto* go = engine::GameObject::Create("a");
    auto* child = engine::GameObject::Create("child");
    child->transform().SetParent(&go->transform());
    Recorder* rec = AddRecorder(child, "c");
    engine::Handle<engine::GameObject> handle(go);
    engine::Handle<Recorder> recHandle(rec);
    // Only marks the object. The handles are used to watch it because they can be tested after the
    // object is gone, unlike the raw pointers.
    engine::GameObject::Destroy(go);
    engine::GameObject::Destroy(go);  // twice is harmless
    EXPECT_TRUE(handle) << "still there until the frame ends";
    runtime.Step(0.0f);
    EXPECT_FALSE(handle);
    // The recorder sits on the child, so this shows that destroying a parent takes its children
    // and their components along.
    EXPECT_FALSE(recHandle);
    EXPECT_EQ(g_calls.back(), "c.OnDestroy");
    EXPECT_EQ(engine::GameObject::Find("a"), nullptr);
}

TEST_F(LoopTest, FindByNameAndPathSkipsInactiveObjects) {
    auto* root = engine::GameObject::Create("Root");
    auto* mid = engine::GameObject::Create("Mid");
    auto* leaf = engine::GameObject::Create("Leaf");
    mid->transform().SetParent(&root->transform());
    leaf->transform().SetParent(&mid->transform());
    EXPECT_EQ(engine::GameObject::Find("Root/Mid/Leaf"), leaf);
    // A bare name is found at any depth, not only among the roots.
    EXPECT_EQ(engine::GameObject::Find("Leaf"), leaf);
    EXPECT_EQ(root->FindChild("Mid/Leaf"), leaf);
    EXPECT_EQ(leaf->transform().Path(), "Root/Mid/Leaf");
    // The leaf's own flag stays on; it is hidden from Find because an ancestor is off.
    mid->SetActive(false);
    EXPECT_EQ(engine::GameObject::Find("Leaf"), nullptr);
    EXPECT_EQ(root->FindChild("Mid/Leaf"), leaf) << "child lookup by path sees inactive nodes";
}

TEST_F(LoopTest, ComponentLookupOnSelfChildrenAndParent) {
    auto* root = engine::GameObject::Create("Root");
    auto* child = engine::GameObject::Create("Child");
    child->transform().SetParent(&root->transform());
    auto* rec = child->AddComponent<Recorder>();
    EXPECT_EQ(root->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), rec);
    // The search upwards begins with the object itself.
    EXPECT_EQ(child->GetComponentInParent<Recorder>(), rec);
    child->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    // Passing true includes components on inactive objects, which are skipped by default.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), rec);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 1u);
}

TEST_F(LoopTest, ReparentingKeepsWorldPose) {
    auto* a = engine::GameObject::Create("a");
    auto* b = engine::GameObject::Create("b");
    a->transform().SetPosition({10, 0, 0});
    a->transform().SetEulerAngles({0, 90, 0});
    b->transform().SetPosition({10, 0, 5});
    // b stands 5 along +z from a. In a's turned frame that is 5 along -x, so the local position
    // has to be worked out again for the world position to stay at (10, 0, 5).
    b->transform().SetParent(&a->transform());
    const auto p = b->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    // A yaw of +90 turns forward (+z) to +x.
    const auto f = a->transform().forward();
    EXPECT_NEAR(f.x, 1, 1e-5);
    EXPECT_NEAR(f.z, 0, 1e-5);
}

TEST_F(LoopTest, ScenesLoadOverFramesAndKeepPersistentObjects) {
    int built = 0;
    engine::SceneManager::RegisterBuilder("TestScene", [&](engine::Scene& s) {
        ++built;
        engine::GameObject::Create("FromBuilder", &s);
    });
    auto* keep = engine::GameObject::Create("Keep");
    // Exempts this object from the clearing of the old scene; "Drop" has no such mark and must go.
    engine::GameObject::DontDestroyOnLoad(keep);
    auto* drop = engine::GameObject::Create("Drop");
    engine::Handle<engine::GameObject> dropHandle(drop);
    auto op = runtime.scenes().LoadSceneAsync("TestScene");
    runtime.Step(0.02f);
    // The load may not complete within its first frame, though it must already show progress.
    EXPECT_FALSE(op->isDone);
    EXPECT_GT(op->progress, 0.0f);
    // The limit of five more frames makes a load that never ends fail the test instead of hanging
    // it.
    for (int i = 0; i < 5 && !op->isDone; ++i) runtime.Step(0.02f);
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(op->failed);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(runtime.scenes().ActiveScene()->name(), "TestScene");
    EXPECT_FALSE(dropHandle);
    EXPECT_NE(engine::GameObject::Find("Keep"), nullptr);
    EXPECT_NE(engine::GameObject::Find("FromBuilder"), nullptr);
}

TEST_F(LoopTest, LoadingAnUnknownSceneFailsWithALogLine) {
    engine::LogCapture log;
    auto op = runtime.scenes().LoadSceneAsync("Nowhere");
    // The failure is known as soon as the call returns, with no frame run in between.
    EXPECT_TRUE(op->failed);
    EXPECT_TRUE(log.Contains("Nowhere"));
}

}  // namespace

namespace {

// World values are cached; every way a node can move must reach the nodes below it.
TEST_F(LoopTest, CachedWorldPosesFollowEveryMoveAbove) {
    auto* root = engine::GameObject::Create("root");
    auto* mid = engine::GameObject::Create("mid");
    auto* leaf = engine::GameObject::Create("leaf");
    mid->transform().SetParent(&root->transform());
    leaf->transform().SetParent(&mid->transform());
    leaf->transform().SetLocalPosition({0, 0, 1});
    EXPECT_NEAR(leaf->transform().position().z, 1.0f, 1e-5f);  // read once: now cached

    // The leaf is read between moves, so its cached value is fresh before each change and a change
    // that failed to reach it would return the old number.
    root->transform().SetLocalPosition({5, 0, 0});
    EXPECT_NEAR(leaf->transform().position().x, 5.0f, 1e-5f);
    // The leaf is 1 along mid's +z. A yaw of 90 turns that to +x, so x becomes 5 + 1 = 6.
    mid->transform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_NEAR(leaf->transform().position().x, 6.0f, 1e-4f);
    EXPECT_NEAR(leaf->transform().forward().x, 1.0f, 1e-4f);
    root->transform().SetLocalScale({2, 2, 2});
    EXPECT_NEAR(leaf->transform().position().x, 7.0f, 1e-4f);  // 5 + 2 x 1
    EXPECT_NEAR(leaf->transform().lossyScale().y, 2.0f, 1e-5f);

    // Once moved out, the old parent's moves no longer reach it.
    leaf->transform().SetParent(nullptr);
    const engine::Vec3 before = leaf->transform().position();
    // Had the leaf still hung below root, this would put it near x = -48.
    root->transform().SetLocalPosition({-50, 0, 0});
    EXPECT_NEAR(engine::Distance(leaf->transform().position(), before), 0.0f, 1e-4f);
    // And a destroyed parent leaves its children standing where they were.
    engine::GameObject::Destroy(mid);
    runtime.Step(0.0f);
    EXPECT_NEAR(engine::Distance(leaf->transform().position(), before), 0.0f, 1e-4f);
}

}  // namespace
