#include <gtest/gtest.h>

#include <string>

#include "engine/ui/UIEvent.h"

namespace {

// A firing calls exactly the handlers added before it began, whatever they add or remove.
TEST(UIEventTest, AFiringCallsTheHandlersItBeganWith) {
    engine::UIEvent<int> event;
    std::string calls;
    int second = 0;
    int added = 0;
    event.Add([&](int v) {
        calls += "a" + std::to_string(v);
        event.Remove(second);
        if (added == 0) added = event.Add([&](int w) { calls += "c" + std::to_string(w); });
    });
    second = event.Add([&](int v) { calls += "b" + std::to_string(v); });
    event.Invoke(1);
    EXPECT_EQ(calls, "a1b1");  // b removed mid-firing still runs; c added mid-firing waits
    calls.clear();
    event.Invoke(2);
    EXPECT_EQ(calls, "a2c2");
    EXPECT_EQ(event.Count(), 2);
}

TEST(UIEventTest, ClearMidFiringEndsLaterFiringsOnly) {
    engine::UIEvent<> event;
    int runs = 0;
    event.Add([&] {
        ++runs;
        event.Clear();
    });
    event.Add([&] { ++runs; });
    event.Invoke();
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(event.Empty());
    event.Invoke();
    EXPECT_EQ(runs, 2);
}

TEST(UIEventTest, AnEmptyHandlerIsCountedAndRemovableButNeverCalled) {
    engine::UIEvent<int> event;
    const int empty = event.Add(nullptr);
    int sum = 0;
    event.Add([&](int v) { sum += v; });
    EXPECT_EQ(event.Count(), 2);
    event.Invoke(3);
    EXPECT_EQ(sum, 3);
    event.Remove(empty);
    EXPECT_EQ(event.Count(), 1);
    event.Remove(12345);  // an id never given out changes nothing
    EXPECT_EQ(event.Count(), 1);
}

}  // namespace
