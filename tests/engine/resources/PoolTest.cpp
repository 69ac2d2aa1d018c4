/*
 * Exercises object pools against a live runtime: templates are written to files, spawned through a
 * Pool, despawned and spawned again. A test component records its lifecycle hooks, so the tests
 * can tell a reused instance from a new one and check the order of events. Pools are reached by
 * name through the runtime's PoolManager, which can also despawn an object without being told its
 * pool. The later tests switch scenes to separate pools that lose their free instances from those
 * that keep them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/core/TweenManager.h"
#include "engine/resources/PoolManager.h"
#include "engine/resources/Poolable.h"
#include "tests/engine/resources/TemplateTestSupport.h"

namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::Pool;
using engine::Vec3;

// Records the hooks a pooled object sees, and runs a routine that counts frames.
class Pooled : public engine::Component, public engine::Poolable {
public:
    int value = 0;
    std::vector<std::string> events;
    int ticks = 0;

    void Awake() override { events.push_back("awake"); }
    void OnEnable() override { events.push_back("enable"); }
    void OnDisable() override { events.push_back("disable"); }
    void OnSpawned() override {
        // The active state is stored with the event because the tests check not just that the hook
        // ran but on which side of the activation it ran.
        events.push_back(std::string("spawned:") + (gameObject()->activeInHierarchy() ? "active" : "inactive"));
    }
    void OnDespawned() override {
        events.push_back(std::string("despawned:") + (gameObject()->activeInHierarchy() ? "active" : "inactive"));
    }
    // The loop never ends by itself, so ticks stops growing only when something stops the routine.
    engine::Routine Tick() {
        while (true) {
            ++ticks;
            co_await engine::NextFrame{};
        }
    }
};

class PoolTest : public templatetest::TemplateFixture {
protected:
    void SetUp() override {
        TemplateFixture::SetUp();
        // The type has to be registered before the first spawn, since the templates below name it
        // as text and set its value field.
        engine::ComponentRegistry::Global().Add<Pooled>("Pooled").Field("value", &Pooled::value);
        Write("Items/Coin", R"({"name": "Coin", "transform": {"position": [0, 1, 0], "scale": [2, 2, 2]},
            "components": [{"type": "Pooled", "value": 5}],
            "children": [{"name": "Sparkle", "components": [{"type": "Pooled"}]}]})");
        Write("Items/Box", R"({"components": [{"type": "Pooled"}]})");
        engine::SceneManager::RegisterBuilder("PoolSceneA", [](engine::Scene&) {});
        engine::SceneManager::RegisterBuilder("PoolSceneB", [](engine::Scene&) {});
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Step(1.0f / 30.0f);
    }
    // Base classes are built before members, so the fixture's runtime already exists when this
    // reference is bound, and it refers to that runtime's manager.
    engine::PoolManager& pools = engine::Pools();
};

TEST_F(PoolTest, SpawnBuildsOnceAndReusesTheDespawnedInstance) {
    Pool& pool = pools.Get("ItemPool");
    GameObject* parent = GameObject::Create("Track");
    GameObject* coin = pool.Spawn("Items/Coin", parent);
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(coin->activeInHierarchy());
    EXPECT_EQ(coin->transform().parent(), &parent->transform());
    EXPECT_EQ(coin->GetComponent<Pooled>()->value, 5);
    EXPECT_TRUE(pool.IsSpawned(coin));
    EXPECT_TRUE(pools.IsSpawned(coin));

    GameObject* second = pool.Spawn("Items/Coin", parent);
    EXPECT_NE(second, coin);
    EXPECT_EQ(pool.SpawnedCount("Items/Coin"), 2);

    pool.Despawn(coin);
    EXPECT_FALSE(pool.IsSpawned(coin));
    EXPECT_EQ(pool.SpawnedCount(), 1);
    EXPECT_EQ(pool.FreeCount(), 1);
    // Another template never takes the free coin.
    GameObject* box = pool.Spawn("Items/Box", parent);
    EXPECT_NE(box, coin);
    // The free coin comes back as the same object. Together with the second coin and the box that
    // makes three spawned and none free.
    EXPECT_EQ(pool.Spawn("Items/Coin", parent), coin);
    EXPECT_EQ(pool.FreeCount(), 0);
    EXPECT_EQ(pool.SpawnedCount(), 3);
}

TEST_F(PoolTest, DespawnDeactivatesReparentsAndStopsRoutinesAndTweens) {
    Pool& pool = pools.Get("ItemPool");
    GameObject* parent = GameObject::Create("Track");
    GameObject* coin = pool.Spawn("Items/Coin", parent);
    GameObject* sparkle = coin->FindChild("Sparkle");
    Pooled* p = coin->GetComponent<Pooled>();
    p->StartRoutine(p->Tick(), "tick");
    // The tween runs on the child, not on the despawned root, so the pool has to stop tweens
    // throughout the subtree.
    engine::Tween::LocalMove(sparkle, Vec3(10, 0, 0), 1.0f);
    Frames(2);
    // The count at the moment of despawning is kept, to be compared after the respawn; equality
    // shows that the routine did not resume with the object.
    const int ticks = p->ticks;
    ASSERT_GT(ticks, 0);
    ASSERT_TRUE(engine::TweenManager::Current().IsTweening(sparkle));

    pool.Despawn(coin);
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(coin->transform().parent(), &pool.node()->transform());
    EXPECT_EQ(parent->transform().childCount(), 0);
    EXPECT_FALSE(p->IsRoutineRunning("tick"));
    EXPECT_FALSE(engine::TweenManager::Current().IsTweening(sparkle));
    EXPECT_EQ(GameObject::Find("Coin"), nullptr);

    // A reused instance starts from the template's pose and its old routine stays stopped.
    coin->transform().SetLocalPosition(Vec3(50, 0, 0));
    // The pose is spoiled while the coin is free, so the checks below can pass only if Spawn
    // itself restores position (0, 1, 0) and scale 2 from the template.
    coin->transform().SetLocalScale(Vec3(9));
    ASSERT_EQ(pool.Spawn("Items/Coin", parent), coin);
    Frames(2);
    EXPECT_EQ(p->ticks, ticks);
    EXPECT_EQ(coin->transform().localPosition(), Vec3(0, 1, 0));
    EXPECT_EQ(coin->transform().localScale(), Vec3(2));
}

// OnSpawned comes after OnEnable and OnDespawned before OnDisable, so both hooks see an active
// object. Awake is recorded once over two spawns, because the instance is reused. The child has
// the same list as the root, so hooks reach the whole subtree.
TEST_F(PoolTest, PoolableHooksRunAroundActivation) {
    Pool& pool = pools.Get("ItemPool");
    GameObject* coin = pool.Spawn("Items/Coin");
    Pooled* root = coin->GetComponent<Pooled>();
    Pooled* child = coin->FindChild("Sparkle")->GetComponent<Pooled>();
    pool.Despawn(coin);
    pool.Spawn("Items/Coin");
    const std::vector<std::string> expected{"awake",  "enable", "spawned:active", "despawned:active", "disable",
                                            "enable", "spawned:active"};
    EXPECT_EQ(root->events, expected);
    EXPECT_EQ(child->events, expected);
}

TEST_F(PoolTest, DespawningTwiceIsHarmless) {
    Pool& pool = pools.Get("ItemPool");
    GameObject* coin = pool.Spawn("Items/Coin");
    Pooled* p = coin->GetComponent<Pooled>();
    LogCapture log;
    // The repeats go through the pool and then the manager; both must stay silent, run no second
    // hook and add no second free entry, or one object could be handed out twice.
    pool.Despawn(coin);
    pool.Despawn(coin);
    pools.Despawn(coin);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(std::count(p->events.begin(), p->events.end(), "despawned:active"), 1);
    EXPECT_EQ(pool.FreeCount(), 1);
    // Only one free entry: two spawns give two different objects.
    GameObject* a = pool.Spawn("Items/Coin");
    GameObject* b = pool.Spawn("Items/Coin");
    EXPECT_NE(a, b);
}

TEST_F(PoolTest, DespawningAnObjectNoPoolOwnsLogsAndDestroysIt) {
    pools.Get("ItemPool");
    GameObject* stray = GameObject::Create("Stray");
    LogCapture log;
    pools.Despawn(stray);
    EXPECT_EQ(log.Count("\"Stray\""), 1);
    EXPECT_TRUE(stray->IsDestroyed());
    // Despawning null does nothing: the log still holds just the line about the stray object.
    pools.Despawn(nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
}

// The pool knows the root it handed out, not the objects beneath it. Passing a child logs one line
// and leaves the coin spawned.
TEST_F(PoolTest, AChildOfASpawnedObjectIsNotPooledItself) {
    Pool& pool = pools.Get("ItemPool");
    GameObject* coin = pool.Spawn("Items/Coin");
    LogCapture log;
    pool.Despawn(coin->FindChild("Sparkle"));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(pool.IsSpawned(coin));
}

TEST_F(PoolTest, AMissingTemplateGivesNullAndOneLine) {
    Pool& pool = pools.Get("ItemPool");
    LogCapture log;
    EXPECT_EQ(pool.Spawn("Items/Nothing"), nullptr);
    EXPECT_EQ(log.Count("\"Items/Nothing\""), 1);
    EXPECT_EQ(pool.SpawnedCount() + pool.FreeCount(), 0);
}

// Both pools hold a coin from the same template, so getting c back from the second pool shows that
// free lists are not shared between pools.
TEST_F(PoolTest, DespawnAllTakesBackEverySpawnedObjectOfEveryPool) {
    Pool& items = pools.Get("ItemPool");
    Pool& drops = pools.Get("DropItemPool");
    GameObject* a = items.Spawn("Items/Coin");
    GameObject* b = items.Spawn("Items/Box");
    GameObject* c = drops.Spawn("Items/Coin");
    pools.DespawnAll();
    for (GameObject* o : {a, b, c}) EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(items.FreeCount(), 2);
    EXPECT_EQ(drops.FreeCount(), 1);
    EXPECT_EQ(items.SpawnedCount() + drops.SpawnedCount(), 0);
    // Each pool keeps its own instances.
    EXPECT_EQ(drops.Spawn("Items/Coin"), c);
}

TEST_F(PoolTest, PrewarmedInstancesWaitAsleepUntilSpawned) {
    Pool& pool = pools.Get("UIModulesPool");
    pool.Prewarm("Items/Box", 2);
    EXPECT_EQ(pool.FreeCount("Items/Box"), 2);
    EXPECT_EQ(pool.SpawnedCount(), 0);
    GameObject* box = pool.Spawn("Items/Box");
    ASSERT_NE(box, nullptr);
    // The list starts with awake at the spawn and has no disable before it, so the waiting
    // instance had run none of these hooks.
    EXPECT_EQ(box->GetComponent<Pooled>()->events,
              (std::vector<std::string>{"awake", "enable", "spawned:active"}));
    EXPECT_EQ(pool.FreeCount(), 1);
}

TEST_F(PoolTest, AScenePoolStartsAfreshAfterASceneSwitch) {
    ASSERT_TRUE(runtime.scenes().LoadScene("PoolSceneA"));
    Pool& pool = pools.Get("ItemPool");
    GameObject* coin = pool.Spawn("Items/Coin");
    pool.Despawn(coin);
    ASSERT_EQ(pool.FreeCount(), 1);

    ASSERT_TRUE(runtime.scenes().LoadScene("PoolSceneB"));
    Frames(1);
    Pool& again = pools.Get("ItemPool");
    // The Pool object outlives the switch, so references to it stay valid. What is lost is its
    // free instances, and its node then belongs to the new scene.
    EXPECT_EQ(&again, &pool);
    EXPECT_EQ(again.FreeCount(), 0);
    GameObject* fresh = again.Spawn("Items/Coin");
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->activeInHierarchy());
    EXPECT_EQ(fresh->scene(), runtime.scenes().ActiveScene());
    EXPECT_EQ(again.node()->scene(), runtime.scenes().ActiveScene());
    again.Despawn(fresh);
    EXPECT_EQ(again.FreeCount(), 1);
}

TEST_F(PoolTest, AKeptPoolKeepsItsFreeInstancesAcrossASceneSwitch) {
    ASSERT_TRUE(runtime.scenes().LoadScene("PoolSceneA"));
    Pool& pool = pools.Get("CharactersPool", /*keepAcrossScenes=*/true);
    GameObject* hero = pool.Spawn("Items/Box");
    GameObject* parked = pool.Spawn("Items/Coin");
    // The third object is parented to an ordinary object of the scene, which takes it out of the
    // kept part of the hierarchy; it is lost while the two despawned ones remain.
    GameObject* holder = GameObject::Create("Carousel");
    // Held by handle: the switch destroys it, and a handle cannot be made from a freed object.
    const engine::Handle<GameObject> shown(pool.Spawn("Items/Coin", holder));
    ASSERT_TRUE(shown);
    pool.Despawn(hero);
    pool.Despawn(parked);

    ASSERT_TRUE(runtime.scenes().LoadScene("PoolSceneB"));
    Frames(1);
    // Free instances survive; the one spawned into the old scene went with it.
    EXPECT_EQ(pool.FreeCount(), 2);
    EXPECT_EQ(pool.SpawnedCount(), 0);
    EXPECT_FALSE(shown);
    GameObject* parent = GameObject::Create("Stage");
    // Spawning under a parent in the new scene moves the kept instance there, which is why its
    // scene is checked next.
    EXPECT_EQ(pool.Spawn("Items/Box", parent), hero);
    EXPECT_EQ(hero->scene(), runtime.scenes().ActiveScene());
    EXPECT_TRUE(hero->activeInHierarchy());
}

TEST_F(PoolTest, AskingToKeepAnExistingPoolMovesItToTheKeptRoot) {
    ASSERT_TRUE(runtime.scenes().LoadScene("PoolSceneA"));
    Pool& pool = pools.Get("UIItemsPool");
    // Spawning and despawning at once leaves one free instance, made while the pool was still
    // bound to the scene. It must move along when the pool becomes a kept one.
    pool.Despawn(pool.Spawn("Items/Box"));
    EXPECT_FALSE(pool.keepsAcrossScenes());
    pools.Get("UIItemsPool", true);
    EXPECT_TRUE(pool.keepsAcrossScenes());
    ASSERT_TRUE(runtime.scenes().LoadScene("PoolSceneB"));
    EXPECT_EQ(pool.FreeCount(), 1);
}

TEST_F(PoolTest, EachRuntimeHasItsOwnPools) {
    EXPECT_EQ(&engine::Pools(), &runtime.Service<engine::PoolManager>());
    // Find returns null for an unknown name and does not create a pool, whereas Get creates one on
    // first use.
    EXPECT_EQ(pools.Find("Nope"), nullptr);
    Pool& pool = pools.Get("ItemPool");
    EXPECT_EQ(pools.Find("ItemPool"), &pool);
    EXPECT_EQ(pool.name(), "ItemPool");
    // The pool's node is inactive, so whatever is parked beneath it is inactive in the hierarchy
    // as well.
    EXPECT_FALSE(pool.node()->activeInHierarchy());
}

}  // namespace
