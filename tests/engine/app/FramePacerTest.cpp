#include <gtest/gtest.h>

#include <cstdint>

#include "engine/app/FramePacer.h"

namespace {

using engine::FramePacer;

constexpr std::uint64_t kTicks = 1'000'000;  // microseconds
constexpr std::uint64_t kBudget = kTicks / 60;

// A window's loop: each frame works for a while, then sleeps what the pacer asks, in whole
// milliseconds as the system's sleep does.
struct Loop {
    FramePacer pacer{kTicks, 60, 0};
    std::uint64_t now = 0;
    std::uint64_t Frame(std::uint64_t work) {
        now += work;
        const std::uint64_t wait = pacer.WaitAfterFrame(now);
        now += wait / 1000 * 1000;
        return wait;
    }
};

TEST(FramePacer, HoldsTheRateThoughSleepsAreWholeMilliseconds) {
    for (const std::uint64_t work : {1'000u, 5'000u, 12'500u, 16'000u}) {
        Loop loop;
        for (int i = 0; i < 600; ++i) loop.Frame(work);
        const double fps = 600.0 * kTicks / static_cast<double>(loop.now);
        EXPECT_NEAR(fps, 60.0, 0.2) << work << " us of work a frame";
    }
}

TEST(FramePacer, AFrameThatOverranStartsANewBeat) {
    Loop loop;
    loop.Frame(5'000);
    EXPECT_EQ(loop.Frame(50'000), 0u) << "a late frame does not wait";
    // The frame after it gets a whole budget, not a hurried catch-up.
    EXPECT_EQ(loop.Frame(5'000), kBudget - 5'000);
}

TEST(FramePacer, TheSwapPacesUntilFramesShowItDoesNotWait) {
    Loop loop;
    loop.pacer.PaceBySwap();
    for (int i = 0; i < 30; ++i) EXPECT_EQ(loop.Frame(kBudget), 0u) << "the swap waited for the display";
    EXPECT_TRUE(loop.pacer.pacedBySwap());
    // A few quick frames (a hitch in the other direction) are not enough to give up on it.
    for (int i = 0; i < FramePacer::kQuickFramesToDistrust - 1; ++i) loop.Frame(2'000);
    loop.Frame(kBudget);
    EXPECT_TRUE(loop.pacer.pacedBySwap());
    // A run of them is: the loop sleeps from then on.
    for (int i = 0; i < FramePacer::kQuickFramesToDistrust; ++i) loop.Frame(2'000);
    EXPECT_FALSE(loop.pacer.pacedBySwap());
    const std::uint64_t from = loop.now;
    for (int i = 0; i < 60; ++i) loop.Frame(2'000);
    EXPECT_NEAR(static_cast<double>(loop.now - from), kTicks, kBudget) << "60 frames a second again";
}

TEST(FramePacer, OnlyADisplayAtTheTargetPacesByVsync) {
    struct Case {
        int refreshHz, fps;
        bool holds;
    };
    for (const Case c : {Case{60, 60, true}, Case{59, 60, true}, Case{61, 60, true}, Case{144, 60, false},
                         Case{30, 60, false}, Case{0, 60, false}, Case{60, 30, false}, Case{30, 30, true}})
        EXPECT_EQ(FramePacer::DisplayHolds(c.refreshHz, c.fps), c.holds) << c.refreshHz << " Hz, " << c.fps << " fps";
}

}  // namespace
