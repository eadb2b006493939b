/*
 * Checks that the system clock's Sleep waits at least as long as asked, and that zero returns.
 */
#include "common/Clock.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemClock, SleepWaitsAtLeastTheTimeAsked) {
    IClock& clock = SystemClock();
    const uint32_t before = clock.Milliseconds();
    clock.Sleep(5);
    EXPECT_GE(clock.Milliseconds() - before, 5u);
    clock.Sleep(0); // returns at once
}

} // namespace
