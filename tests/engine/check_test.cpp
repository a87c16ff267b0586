/*
 * Runs a bounds check through both settings of the abort switch: off, a failed check is logged and
 * the caller's fallback is returned; on, the process dies. The switch outlives a test, so the
 * first test turns it back on for those that follow.
 */
#include "engine/Check.h"

#include <gtest/gtest.h>

#include "engine/LogCapture.h"

namespace {

int SafeIndex(int index, int size) {
    if (!SALON_CHECK(index >= 0 && index < size)) return 0;
    return index;
}

// The game's tier: the failure is logged with its condition and the fallback runs.
TEST(Check, InTheGameAFailedCheckLogsAndTakesTheFallback) {
    engine::SetAbortOnFailedCheck(false);
    engine::LogCapture log;
    EXPECT_EQ(SafeIndex(7, 3), 0);
    EXPECT_EQ(SafeIndex(2, 3), 2);
    engine::SetAbortOnFailedCheck(true);
    EXPECT_EQ(log.Count("Check failed"), 1);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "Check failed: index >= 0 && index < size"));
}

TEST(CheckDeathTest, InTestsAFailedCheckStopsTheRun) {
    // This style runs the test program afresh for the dying child, so threads in the parent do not
    // matter.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_TRUE(engine::AbortsOnFailedCheck());
    EXPECT_DEATH(SafeIndex(-1, 3), "Check failed");
}

}  // namespace
