#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace {

using engine::Event;

TEST(Event, CallsSubscribersInOrderUntilTheirTokenIsRemoved) {
    Event<int> event;
    std::vector<std::string> calls;
    const int a = event.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    event.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Invoke(1);
    event.Remove(a);
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_EQ(event.Count(), 1u);
}

// What subscribers do to the list while a raise runs takes effect for the raises after it; the
// raise under way calls exactly those subscribed when it began, and a raise begun from inside a
// subscriber sees the list as it is then.
TEST(Event, ChangesMadeDuringARaiseApplyFromTheNextRaise) {
    Event<int> event;
    std::vector<std::string> calls;
    int b = 0, c = 0;
    bool changed = false;
    event.Add([&](int v) {
        calls.push_back("a" + std::to_string(v));
        if (v != 1 || changed) return;
        changed = true;
        event.Remove(b);  // later in this raise: still called now
        event.Remove(c);
        event.Add([&](int w) { calls.push_back("d" + std::to_string(w)); });
        event.Invoke(9);  // begun after the changes: a and d only
    });
    b = event.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    c = event.Add([&](int v) { calls.push_back("c" + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a9", "d9", "b1", "c1"}));
    EXPECT_EQ(event.Count(), 2u);
    calls.clear();
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "d2"}));
}

TEST(Event, ASubscriberRemovingItselfOrClearingRunsOnceAndStaysGone) {
    Event<> event;
    int selfCalls = 0, otherCalls = 0;
    int self = 0;
    self = event.Add([&] {
        ++selfCalls;
        event.Remove(self);
    });
    event.Add([&] {
        ++otherCalls;
        event.Clear();
    });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(otherCalls, 1);
    EXPECT_EQ(event.Count(), 0u);
}

}  // namespace
