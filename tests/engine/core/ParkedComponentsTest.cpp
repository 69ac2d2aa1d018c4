// Components of inactive objects are kept out of the loop's walks; these cases check that the
// walks still call exactly what they would call if every component stayed in them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

namespace {

using engine::GameObject;

// Holds the calls of all probes in the order they happened; SetUp and Updates() empty it.
std::vector<std::string> g_log;

// Logs the per-frame hooks. Its onUpdate callback runs inside Update, after the call is logged,
// which lets a test switch objects while the loop is in the middle of its walk.
class Probe : public engine::Component {
public:
    std::string id;
    int order = 0;
    std::function<void()> onUpdate;
    int ExecutionOrder() const override { return order; }
    void FixedUpdate() override { g_log.push_back(id + ".Fixed"); }
    void Update() override {
        g_log.push_back(id + ".Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { g_log.push_back(id + ".Late"); }
};

class ParkedTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }

    // The parent is set and the object switched off before the probe is added, so id and order are
    // in place when it first becomes active. Probes of equal order run in the order of their Make
    // calls.
    Probe* Make(const std::string& id, int order = 0, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(id);
        if (parent) go->transform().SetParent(&parent->transform());
        go->SetActive(false);
        auto* p = go->AddComponent<Probe>();
        p->id = id;
        p->order = order;
        go->SetActive(true);
        return p;
    }
    // The Update calls of one frame with no fixed step.
    std::vector<std::string> Updates() {
        // Each call runs one real frame, so calling this twice checks two frames in a row, with
        // any onUpdate callback running in both.
        g_log.clear();
        runtime.Step(0.0f);
        // Keeps entries that end in ".Update" and cuts those 7 characters off, so "a.Update" gives
        // "a" while "a.Late" is passed over.
        std::vector<std::string> out;
        for (const auto& s : g_log)
            if (s.size() > 7 && s.compare(s.size() - 7, 7, ".Update") == 0) out.push_back(s.substr(0, s.size() - 7));
        return out;
    }
    // Long enough inactive for the loop to have parked it.
    void Settle() {
        for (int i = 0; i < 3; ++i) runtime.Step(0.02f);
    }

    engine::Runtime runtime;
};

using Names = std::vector<std::string>;

TEST_F(ParkedTest, AnObjectSwitchedOnMidWalkRunsOnlyIfItsPlaceIsStillAhead) {
    Probe* before = Make("before");
    Probe* switcher = Make("switcher");
    Probe* after = Make("after");
    Settle();
    before->gameObject()->SetActive(false);
    after->gameObject()->SetActive(false);
    // Both neighbours are now parked, so the callback below has to bring them back into a walk
    // that is already under way.
    Settle();
    switcher->onUpdate = [&] {
        before->gameObject()->SetActive(true);
        after->gameObject()->SetActive(true);
    };
    EXPECT_EQ(Updates(), (Names{"switcher", "after"})) << "the place of 'before' is already behind the walk";
    EXPECT_EQ(Updates(), (Names{"before", "switcher", "after"}));
}

TEST_F(ParkedTest, AnObjectSwitchedOffMidWalkIsSkippedAtOnce) {
    Probe* switcher = Make("switcher");
    Probe* after = Make("after");
    Make("last");
    Settle();
    // The change comes before the walk reaches "after", so it must lose its call in this same
    // frame.
    switcher->onUpdate = [&] { after->gameObject()->SetActive(false); };
    EXPECT_EQ(Updates(), (Names{"switcher", "last"}));
    // Off and on again within the walk: still ahead, so it runs.
    switcher->onUpdate = [&] {
        // The object is still off from the frame before. Only its state when the walk gets there
        // counts, and the repeated switching must not make it run twice.
        after->gameObject()->SetActive(true);
        after->gameObject()->SetActive(false);
        after->gameObject()->SetActive(true);
    };
    EXPECT_EQ(Updates(), (Names{"switcher", "after", "last"}));
}

TEST_F(ParkedTest, AComponentSwitchingItsOwnObjectOffAndAnotherOnKeepsTheWalkInStep) {
    Probe* a = Make("a");
    Probe* self = Make("self");
    Make("b");
    Probe* c = Make("c");
    Settle();
    a->gameObject()->SetActive(false);
    c->gameObject()->SetActive(false);
    Settle();
    self->onUpdate = [&] {
        // Its own call is already logged. Leaving the walk from inside it must not cause "b", the
        // next in line, to be skipped or called twice.
        self->gameObject()->SetActive(false);
        a->gameObject()->SetActive(true);  // rejoins behind the walk
        c->gameObject()->SetActive(true);  // rejoins ahead of it
    };
    EXPECT_EQ(Updates(), (Names{"self", "b", "c"}));
    // With self off its callback no longer runs, and "a" now has its call from its place at the
    // front.
    EXPECT_EQ(Updates(), (Names{"a", "b", "c"}));
}

// Every way an object goes off and on again: it rejoins in its (order, creation) place.
TEST_F(ParkedTest, ComponentsRejoinInTheirOrderAfterEveryKindOfSwitch) {
    GameObject* holder = GameObject::Create("holder");
    GameObject* shelf = GameObject::Create("shelf");  // an inactive parent, like a pool's
    shelf->SetActive(false);
    Probe* late = Make("late", 10);
    Probe* first = Make("first", 0, holder);
    Probe* early = Make("early", -5);
    Probe* second = Make("second", 0, holder);
    Probe* third = Make("third", 0);
    Settle();
    // Order decides first: -5, then the zeros, then 10, although "late" was made before the
    // others. The three zeros follow their creation order.
    const Names all{"early", "first", "second", "third", "late"};
    ASSERT_EQ(Updates(), all);
    // The off and on functions undo each other, so every case starts from the full list again;
    // whileOff names the probes still updated in between.
    struct Case {
        std::string what;
        std::function<void()> off, on;
        Names whileOff;
    };
    const std::vector<Case> cases = {
        {"own flag", [&] { first->gameObject()->SetActive(false); }, [&] { first->gameObject()->SetActive(true); },
         {"early", "second", "third", "late"}},
        {"parent flag", [&] { holder->SetActive(false); }, [&] { holder->SetActive(true); },
         {"early", "third", "late"}},
        {"moved under an inactive parent",
         [&] { early->transform().SetParent(&shelf->transform()); },
         [&] { early->transform().SetParent(nullptr); }, {"first", "second", "third", "late"}},
        {"parent moved under an inactive parent",
         [&] { holder->transform().SetParent(&shelf->transform()); },
         [&] { holder->transform().SetParent(nullptr); }, {"early", "third", "late"}},
        {"component disabled", [&] { late->SetEnabled(false); }, [&] { late->SetEnabled(true); },
         {"early", "first", "second", "third"}},
        {"several at once",
         [&] {
             third->gameObject()->SetActive(false);
             late->gameObject()->SetActive(false);
             second->gameObject()->SetActive(false);
         },
         [&] {
             // Switched on in another order than they went off, so the order of rejoining must not
             // decide their places.
             late->gameObject()->SetActive(true);
             second->gameObject()->SetActive(true);
             third->gameObject()->SetActive(true);
         },
         {"early", "first"}},
    };
    for (const Case& c : cases) {
        c.off();
        // Checked in the first frame after the switch and again after settling, so the result must
        // be the same before and after parking.
        EXPECT_EQ(Updates(), c.whileOff) << c.what;
        Settle();
        EXPECT_EQ(Updates(), c.whileOff) << c.what << ", some frames later";
        c.on();
        EXPECT_EQ(Updates(), all) << c.what << ", switched back on";
    }
}

TEST_F(ParkedTest, EveryHookFollowsTheSwitch) {
    Probe* p = Make("p");
    Settle();
    p->gameObject()->SetActive(false);
    Settle();
    // Leaves only the calls of the next frame, which at 0.02 s includes one fixed step and so all
    // three hooks.
    g_log.clear();
    p->gameObject()->SetActive(true);
    runtime.Step(0.02f);
    EXPECT_EQ(g_log, (Names{"p.Fixed", "p.Update", "p.Late"}));
}

TEST_F(ParkedTest, AComponentDestroyedWhileItsObjectIsOffIsNeverCalledAgain) {
    GameObject* parent = GameObject::Create("parent");
    Probe* p = Make("p", 0, parent);
    Make("other");
    // Switching the parent off parks p while its own flag stays on.
    parent->SetActive(false);
    Settle();
    engine::Handle<Probe> handle(p);
    GameObject::Destroy(p);
    // A destroyed component goes at the end of the frame even though its object is inactive.
    runtime.Step(0.0f);
    EXPECT_FALSE(handle);
    // If the loop still held on to the parked probe, this would bring it back into the walk.
    parent->SetActive(true);
    EXPECT_EQ(Updates(), (Names{"other"}));
}

TEST_F(ParkedTest, AnObjectMadeInactiveAndSwitchedOnBeforeItsFirstFrameStartsAsUsual) {
    GameObject* go = GameObject::Create("fresh");
    go->SetActive(false);
    auto* p = go->AddComponent<Probe>();
    p->id = "fresh";
    runtime.Step(0.0f);  // merged while off
    // Being taken in by the loop is not enough: Start waits until the object is active.
    EXPECT_FALSE(p->started());
    go->SetActive(true);
    // Start and the first Update both come in the first frame after the switch.
    EXPECT_EQ(Updates(), (Names{"fresh"}));
    EXPECT_TRUE(p->started());
}

TEST_F(ParkedTest, AHookRunSeesTheHooksAsTheyWereWhenItBegan) {
    std::vector<std::string> calls;
    int second = 0;
    int added = 0;
    // Declared before AddHook returns the id, because the hook captures it by reference and reads
    // it only when it runs.
    int first = 0;
    first = runtime.AddHook(engine::LoopPhase::AfterLateUpdate, [&] {
        calls.push_back("first");
        runtime.RemoveHook(first);   // itself, while it runs
        runtime.RemoveHook(second);  // and one later in this run
        added = runtime.AddHook(engine::LoopPhase::AfterLateUpdate, [&] { calls.push_back("added"); }, 5);
    });
    second = runtime.AddHook(engine::LoopPhase::AfterLateUpdate, [&] { calls.push_back("second"); }, 1);
    runtime.Step(0.0f);
    // "second" still runs although it was removed before its turn, and "added" waits for the next
    // frame even though its order would place it last in this one.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    runtime.Step(0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
    runtime.RemoveHook(added);
    calls.clear();
    runtime.Step(0.0f);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
