/*
 * Checks that a capture collects warning and info lines in order, and that an error logged while
 * logging is disabled leaves none.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

TEST(Log, CaptureCollectsLinesAndDisabledLogWritesNothing) {
    engine::LogCapture capture;
    engine::Log::Warning("first");
    engine::Log::SetEnabled(false);
    engine::Log::Error("hidden");
    engine::Log::SetEnabled(true);
    engine::Log::Info("second");
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0], "first");
    EXPECT_FALSE(capture.Contains("hidden"));
}
