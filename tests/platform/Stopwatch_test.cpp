/*
 * Drives CStopwatch from a ManualClock so elapsed time is exact. It covers counting across the
 * clock's wrap, nested Pause and Resume, and Set while running or paused.
 */
#include "platform/Stopwatch.h"

#include <gtest/gtest.h>

#include "tests/support/ManualClock.h"

namespace {

TEST(Stopwatch, CountsFromResetAcrossTheClockWrap) {
    // Starts 16 ticks below 2^32, so Advance(40) carries the clock past its wrap; Get must still
    // report 40.
    ManualClock clock(0xFFFFFFF0u);
    CStopwatch watch(clock);
    clock.Advance(40);
    EXPECT_EQ(watch.Get(), 40u);
    watch.Reset();
    clock.Advance(7);
    EXPECT_EQ(watch.Get(), 7u);
}

TEST(Stopwatch, NestedPausesLeaveOutOnlyTheOutermostSpan) {
    ManualClock clock;
    CStopwatch watch(clock);
    clock.Advance(10);
    watch.Pause();
    clock.Advance(5);
    watch.Pause();
    clock.Advance(5);
    watch.Resume();
    clock.Advance(5);
    EXPECT_EQ(watch.Get(), 10u); // still paused by the outer Pause
    watch.Resume();
    clock.Advance(3);
    // 10 ticks before the outer Pause plus 3 after its Resume.
    EXPECT_EQ(watch.Get(), 13u);
    // A Resume without a Pause changes nothing.
    watch.Resume();
    clock.Advance(2);
    EXPECT_EQ(watch.Get(), 15u);
}

TEST(Stopwatch, SetMakesGetReturnTheValueRunningOrPaused) {
    ManualClock clock(500);
    CStopwatch watch(clock);
    watch.Set(1000);
    clock.Advance(20);
    EXPECT_EQ(watch.Get(), 1020u);
    watch.Pause();
    watch.Set(5);
    clock.Advance(100);
    // A value Set while paused holds until Resume; the 100 paused ticks are not added.
    EXPECT_EQ(watch.Get(), 5u);
    watch.Resume();
    clock.Advance(1);
    EXPECT_EQ(watch.Get(), 6u);
}

} // namespace
