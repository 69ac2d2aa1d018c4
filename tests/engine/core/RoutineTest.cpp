/*
 * Exercises routines, the coroutines that a component starts, against a live runtime stepped by
 * hand. Each test starts one of the host's coroutines, advances a chosen number of frames, and
 * compares the strings the coroutine pushed with the order expected. The host's log is the shared
 * record, so an entry that is early, late or missing shows up as a vector mismatch. Starting a
 * routine already runs it to its first wait, which is why entries are expected before the first
 * frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

namespace {

class Host : public engine::Component {
public:
    std::vector<std::string> log;
    int fixedSeen = 0;
    void FixedUpdate() override { ++fixedSeen; }

    engine::Routine Frames(std::string tag, int n) {
        for (int i = 0; i < n; ++i) {
            log.push_back(tag + std::to_string(i));
            co_await engine::NextFrame{};
        }
        log.push_back(tag + "-done");
    }
    engine::Routine AfterSeconds(float s) {
        co_await engine::Seconds(s);
        log.push_back("waited");
    }
    engine::Routine AfterFixed() {
        co_await engine::NextFixedStep{};
        // The count is read on resumption, not when the wait begins, so the entry tells how many
        // fixed updates had run by then.
        log.push_back("fixed" + std::to_string(fixedSeen));
    }
    engine::Routine UntilFlag(const bool* flag) {
        co_await engine::Until([flag] { return *flag; });
        log.push_back("flag");
    }
    engine::Routine Child() {
        log.push_back("child-start");
        co_await engine::NextFrame{};
        log.push_back("child-end");
    }
    engine::Routine Parent() {
        log.push_back("parent-start");
        // The child runs at once up to its own first wait, so both start entries are logged inside
        // StartRoutine. Both end entries follow in the same frame.
        co_await Child();
        log.push_back("parent-end");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    Host* host = engine::GameObject::Create("host")->AddComponent<Host>();
    void Frames(int n, float dt = 1.0f / 30.0f) {
        for (int i = 0; i < n; ++i) runtime.Step(dt);
    }
};

TEST_F(RoutineTest, RunsToTheFirstWaitAtOnceThenOncePerFrame) {
    host->StartRoutine(host->Frames("a", 2));
    EXPECT_EQ(host->log, (std::vector<std::string>{"a0"}));
    Frames(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"a0", "a1"}));
    Frames(1);
    EXPECT_EQ(host->log.back(), "a-done");
    EXPECT_EQ(runtime.routines().Count(), 0);
}

TEST_F(RoutineTest, AKeyedStartReplacesTheRunningRoutine) {
    host->StartRoutine(host->Frames("a", 5), "k");
    // The first routine has already logged "a0". Had it survived the second start, "a1" would
    // appear during the three frames below.
    host->StartRoutine(host->Frames("b", 1), "k");
    Frames(3);
    EXPECT_EQ(host->log, (std::vector<std::string>{"a0", "b0", "b-done"}));
    EXPECT_FALSE(host->IsRoutineRunning("k"));
}

TEST_F(RoutineTest, StopsWhenTheOwnerIsDisabledOrDestroyed) {
    host->StartRoutine(host->Frames("a", 10), "k");
    host->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(host->log, (std::vector<std::string>{"a0"}));
    host->SetEnabled(true);
    host->StartRoutine(host->Frames("b", 10));
    engine::GameObject::Destroy(host->gameObject());
    Frames(3);
    // The host went with its object, so its log can't be read here; the runtime's own count is
    // checked instead.
    EXPECT_EQ(runtime.routines().Count(), 0);
}

TEST_F(RoutineTest, SecondsCountGameTime) {
    host->StartRoutine(host->AfterSeconds(0.5f));
    Frames(14);  // 0.4667 s
    EXPECT_TRUE(host->log.empty());
    Frames(1);   // 0.5 s
    EXPECT_EQ(host->log, (std::vector<std::string>{"waited"}));
}

TEST_F(RoutineTest, NextFixedStepResumesAfterTheStepsFixedUpdate) {
    host->StartRoutine(host->AfterFixed());
    // One 0.02 s frame is expected to hold one fixed update. "fixed0" would mean the routine
    // resumed before it.
    Frames(1, 0.02f);
    ASSERT_EQ(host->log.size(), 1u);
    EXPECT_EQ(host->log[0], "fixed1");
}

TEST_F(RoutineTest, UntilWaitsForThePredicate) {
    bool flag = false;
    // The routine keeps a pointer to this local, so the local must outlive the wait.
    host->StartRoutine(host->UntilFlag(&flag));
    Frames(3);
    EXPECT_TRUE(host->log.empty());
    flag = true;
    Frames(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"flag"}));
}

TEST_F(RoutineTest, AwaitedSubRoutineRunsToItsEndFirst) {
    host->StartRoutine(host->Parent(), "p");
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent-start", "child-start"}));
    Frames(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-end"}));
    EXPECT_FALSE(host->IsRoutineRunning("p"));
}

TEST_F(RoutineTest, StoppingAParentDropsItsSubRoutine) {
    host->StartRoutine(host->Parent(), "p");
    // The child is waiting for a frame at this point. If it lived on alone, "child-end" would be
    // logged below.
    host->StopRoutine("p");
    Frames(2);
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent-start", "child-start"}));
}

}  // namespace
