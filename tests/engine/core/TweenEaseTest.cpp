/*
 * Checks the easing curves as plain functions from progress to eased value, along with the
 * conversion between curves and their names. Some tests walk through the whole enumeration to hold
 * every curve to the same end conditions, while others compare chosen points, extremes and the
 * relations between in, out and in-out forms. The last tests cover parsing, including the logged
 * fallback for names that match no curve.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Ease.h"
#include "engine/core/Log.h"

namespace {
using engine::Ease;
using engine::EvaluateEase;

// Derived from the last enumerator, so the loops cover the whole set only while InOutBounce stays
// last and the values run from 0 without gaps. A curve added after it would go untested.
constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (int i = 0; i < kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        // The ends are compared exactly, not within a tolerance, so a formula that comes out at
        // 0.9999 fails.
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f) << engine::EaseName(ease);
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f) << engine::EaseName(ease);
        // Outside the range the ends hold.
        EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f) << engine::EaseName(ease);
        EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.0f) << engine::EaseName(ease);
        // Close to the ends the curve is close to them too: no jump at either end.
        EXPECT_NEAR(EvaluateEase(ease, 1e-6f), 0.0f, 0.01f) << engine::EaseName(ease);
        EXPECT_NEAR(EvaluateEase(ease, 1.0f - 1e-6f), 1.0f, 0.01f) << engine::EaseName(ease);
    }
}

TEST(Ease, MidValuesOfTheStandardCurves) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // The values follow from the usual formulas. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and
    // InExpo at 0.5 is 2 to the power -5 = 0.03125.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},      {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, 0.2928932f},    {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.5f, 0.1339746f},    {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InElastic, 0.5f, -0.015625f}, {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InBounce, 0.5f, 0.234375f},   {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << engine::EaseName(c.ease) << " at " << c.t;
}

TEST(Ease, BackOvershootsBelowZeroGoingInAndAboveOneGoingOut) {
    // Each extreme starts at the far end of the normal range, so the samples must pull it to its
    // value.
    float lowest = 1, highest = 0;
    for (float t = 0; t <= 1; t += 0.01f) {
        lowest = std::min(lowest, EvaluateEase(Ease::InBack, t));
        highest = std::max(highest, EvaluateEase(Ease::OutBack, t));
    }
    // The classic overshoot of 1.70158 dips about 10 %.
    EXPECT_NEAR(lowest, -0.1f, 0.005f);
    EXPECT_NEAR(highest, 1.1f, 0.005f);
}

TEST(Ease, OutMirrorsInAndInOutJoinsBothHalves) {
    // Families whose in-out is the in curve squeezed into the first half and the out curve into the second.
    const Ease families[][3] = {
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},       {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},    {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},       {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},       {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack},       {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    };
    for (const auto& f : families) {
        const Ease in = f[0], out = f[1], inOut = f[2];
        const bool squeezed = in != Ease::InBack && in != Ease::InElastic;  // those widen their in-out
        for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
            // The out curve is the in curve turned half round. For the quadratic at 0.3: 1 - 0.7 *
            // 0.7 = 0.51.
            EXPECT_NEAR(EvaluateEase(out, t), 1 - EvaluateEase(in, 1 - t), 1e-4f) << engine::EaseName(out) << " " << t;
            // Only times before the middle are compared, as 2 * t must stay within the in curve's
            // range. For the quadratic at 0.3: 0.6 * 0.6 / 2 = 0.18.
            if (squeezed && t < 0.5f) {
                EXPECT_NEAR(EvaluateEase(inOut, t), EvaluateEase(in, 2 * t) / 2, 1e-4f) << engine::EaseName(inOut);
            }
        }
        EXPECT_NEAR(EvaluateEase(inOut, 0.5f), 0.5f, 1e-5f) << engine::EaseName(inOut);
        // Samples just before and just after the joint must nearly agree, which catches halves
        // that don't meet.
        EXPECT_NEAR(EvaluateEase(inOut, 0.49999f), EvaluateEase(inOut, 0.50001f), 0.01f) << engine::EaseName(inOut);
    }
}

TEST(Ease, NamesRoundTripAndParseWithoutRegardToCase) {
    for (int i = 0; i < kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(engine::TryParseEase(engine::EaseName(ease)), ease) << engine::EaseName(ease);
    }
    EXPECT_EQ(engine::EaseName(Ease::InOutBounce), "InOutBounce");
    EXPECT_EQ(engine::ParseEase("outback"), Ease::OutBack);
    EXPECT_EQ(engine::ParseEase("INOUTSINE"), Ease::InOutSine);
}

TEST(Ease, AnUnknownNameLogsOneLineAndFallsBackToLinear) {
    for (const std::string name : {"OutBackk", "", "Out Back"}) {
        // A new capture for each name keeps the line count from carrying over.
        engine::LogCapture log;
        EXPECT_EQ(engine::ParseEase(name), Ease::Linear) << name;
        ASSERT_EQ(log.Lines().size(), 1u) << name;
        EXPECT_TRUE(log.Contains("\"" + name + "\"")) << log.Lines()[0];
        // The Try form reports failure as an empty optional, where the other form substitutes
        // Linear.
        EXPECT_FALSE(engine::TryParseEase(name).has_value());
    }
}

}  // namespace
