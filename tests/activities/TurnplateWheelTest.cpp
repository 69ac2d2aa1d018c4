// The wheel's weights, draw and motion, stepped without a screen.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "activities/TurnplateWheel.h"
#include "engine/core/Log.h"

namespace {

using zk::TurnplateMotion;
namespace Draw = zk::TurnplateDraw;

// Choose() returns the server's first eight weights if the user state is -1 and at least one of
// them is positive. Otherwise it falls back to the local table, and it logs the invalid reply only
// if the server was in charge.
TEST(TurnplateDraw, TheServerWeightsAreUsedOnlyWhenTheyCanDrawAndOnlyTheFirstEight) {
    // Equal weights differ from every server row below, so the result shows which source was used.
    const std::vector<int> local = {1, 1, 1, 1, 1, 1, 1, 1};
    struct Case {
        const char* name;
        int userState;
        std::vector<int> server;
        std::vector<int> expected;
        bool logsInvalid;
    };
    const Case cases[] = {
        {"server in charge, good weights", -1, {0, 0, 0, 0, 0, 0, 0, 5}, {0, 0, 0, 0, 0, 0, 0, 5}, false},
        {"more than twelve entries: only eight taken", -1, {0, 0, 0, 0, 0, 0, 0, 5, 9, 9, 9, 9, 9, 9}, {0, 0, 0, 0, 0, 0, 0, 5}, false},
        {"weight only past the eighth sector", -1, {0, 0, 0, 0, 0, 0, 0, 0, 7}, local, true},
        {"all zero: the local table", -1, {0, 0, 0, 0, 0, 0, 0, 0}, local, true},
        {"missing: the local table", -1, {}, local, true},
        {"negative weights count as zero", -1, {-5, 2, 0, 0, 0, 0, 0, 0}, {0, 2, 0, 0, 0, 0, 0, 0}, false},
        {"server not in charge", 1, {0, 0, 0, 0, 0, 0, 0, 5}, local, false},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        // The result is optional and is empty when neither source can draw, so it must be checked
        // before it is read.
        const auto weights = Draw::Choose(local, c.userState, c.server);
        ASSERT_TRUE(weights) << c.name;
        EXPECT_EQ(std::vector<int>(weights->begin(), weights->end()), c.expected) << c.name;
        EXPECT_EQ(log.Contains("Invalid background return probability"), c.logsInvalid) << c.name;
    }
}

// The first call has zero weights in a full local table, the second has no local weights and two
// zeros from the server. Both give no weights at all, and the log says why.
TEST(TurnplateDraw, AllZeroLocalWeightsCannotDrawAndSayWhy) {
    engine::LogCapture log;
    EXPECT_FALSE(Draw::Choose({0, 0, 0, 0, 0, 0, 0, 0}, 1, {}));
    EXPECT_FALSE(Draw::Choose({}, -1, {0, 0}));
    EXPECT_TRUE(log.Contains("every wheel weight is 0"));
}

// The prize is the first sector whose running sum reaches the number drawn, and numbers start at
// 1. For 3 the sums 2 and 2 fall short and 5 reaches it, giving sector 2. A sector of weight 0
// repeats the sum before it, so it is passed over.
TEST(TurnplateDraw, EachNumberFallsInTheSectorItsWeightCovers) {
    const Draw::Weights w = {2, 0, 3, 0, 0, 0, 0, 1};   // sums 2, 2, 5, 5, 5, 5, 5, 6
    struct Case { int r, prize; };
    for (auto [r, prize] : {Case{1, 0}, Case{2, 0}, Case{3, 2}, Case{5, 2}, Case{6, 7}})
        EXPECT_EQ(Draw::PrizeFor(w, r), prize) << r;
    const Draw::Weights only7 = {0, 0, 0, 0, 0, 0, 0, 5};
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(Draw::PrizeFor(only7, r), 7) << r;
}

// Runs a spin whose prize is known after `drawAfter` seconds; returns the seconds to rest.
float SpinToRest(TurnplateMotion& m, int prize, float dt, float start, float drawAfter, float* slowStart) {
    // Start() sets the angle the wheel turns from. No target is known yet, so the wheel keeps
    // turning until SetTarget() is called in the loop.
    m.Start(start);
    float t = 0.0f;
    bool drawn = false;
    // The frame limit ends a spin that fails to come to rest. The -1 returned then fails the
    // caller's check that the time is positive.
    for (int frame = 0; frame < 100000; ++frame) {
        // Checked before the step, so a drawAfter of 0 gives the motion its target before the
        // first frame.
        if (!drawn && t >= drawAfter) {
            m.SetTarget(prize);
            drawn = true;
        }
        t += dt;
        // Step() returns true on the frame in which the wheel comes to rest, and `t` already
        // includes that frame.
        if (m.Step(dt)) {
            *slowStart = m.SlowDownStart();
            return t;
        }
    }
    return -1.0f;
}

TEST(TurnplateMotion, TheWheelStopsOnTheDrawnPrizeAtAnyFrameTime) {
    for (float dt : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
        for (int prize = 0; prize < 8; ++prize) {
            // The starts lie on a sector's angle, just short of the next one, and just before the
            // wrap at 360, where a wrong distance to the target would show.
            for (float start : {0.0f, 44.0f, 359.5f}) {
                TurnplateMotion m;
                float slowStart = 0.0f;
                const float rest = SpinToRest(m, prize, dt, start, 0.0f, &slowStart);
                ASSERT_GT(rest, 0.0f) << "dt " << dt << " prize " << prize;
                // The tolerance is far below the angle covered in one frame at speed, so the wheel
                // must land on the sector itself and not merely on the nearest frame.
                EXPECT_NEAR(m.Angle(), 45.0f * prize, 1e-3f) << "dt " << dt << " prize " << prize << " from " << start;
                EXPECT_GE(slowStart, TurnplateMotion::kWaitTime) << "dt " << dt << " prize " << prize;
                // The slow-down begins within one turn of the wait, not after extra turns.
                EXPECT_LT(slowStart, TurnplateMotion::kWaitTime + 360.0f / TurnplateMotion::kMaxSpeed + dt)
                    << "dt " << dt << " prize " << prize;
                EXPECT_NEAR(rest - slowStart, TurnplateMotion::kSlowDownTime, 0.25f) << "dt " << dt << " prize " << prize;
                EXPECT_FALSE(m.IsTurning());
            }
        }
    }
}

// The draw arrives at 6 seconds, later than the usual wait, so the slow-down cannot begin before
// it. The wheel still lands on its prize: 3 * 45 = 135.
TEST(TurnplateMotion, ALateDrawKeepsTheWheelTurningUntilItIsKnown) {
    TurnplateMotion m;
    float slowStart = 0.0f;
    SpinToRest(m, 3, 1.0f / 60.0f, 0.0f, 6.0f, &slowStart);
    EXPECT_GE(slowStart, 6.0f);
    EXPECT_NEAR(m.Angle(), 135.0f, 1e-3f);
}

TEST(TurnplateMotion, TheSpeedRisesForThreeSecondsAndNeverExceedsTheTop) {
    TurnplateMotion m;
    m.Start(0.0f);
    float last = 0.0f;
    // 100 steps of 1/30 s make about 3.3 seconds, just past the rise, so the last speed must be
    // the top. No target is set, which is why the wheel is still turning afterwards.
    for (int i = 0; i < 100; ++i) {
        m.Step(1.0f / 30.0f);
        EXPECT_GE(m.Speed(), last);
        EXPECT_LE(m.Speed(), TurnplateMotion::kMaxSpeed);
        last = m.Speed();
    }
    EXPECT_FLOAT_EQ(m.Speed(), TurnplateMotion::kMaxSpeed);
    EXPECT_TRUE(m.IsTurning());
}

// Results lie from 0 up to but not including 360: a full turn gives 0, and -10 comes round to 350.
TEST(TurnplateMotion, AnglesWrapIntoOneTurn) {
    struct Case { float in, out; };
    for (auto [in, out] : {Case{0, 0}, Case{360, 0}, Case{370, 10}, Case{-10, 350}, Case{720.5f, 0.5f}})
        EXPECT_NEAR(zk::WrapDegrees(in), out, 1e-4f) << in;
}

}  // namespace
