#include "platform/FpsTimer.h"

#include <gtest/gtest.h>

#include <numeric>

#include "tests/support/ManualClock.h"

namespace {

// Runs frames that each take `work` ms and returns what the timer slept.
std::vector<uint32_t> RunFrames(ManualClock& clock, CFpsTimer& timer, int frames, uint32_t work = 0) {
    clock.sleeps.clear();
    for (int i = 0; i < frames; ++i) {
        clock.Advance(work);
        timer.WaitFrame();
    }
    return clock.sleeps;
}

class FpsTimerFromStart : public testing::TestWithParam<uint32_t> {};

// Also started just before the 32-bit millisecond clock wraps.
INSTANTIATE_TEST_SUITE_P(ClockStarts, FpsTimerFromStart, testing::Values(0u, 0xFFFFFF00u));

TEST_P(FpsTimerFromStart, SixtyFramesSleepSixteenOrSeventeenAndFillASecond) {
    ManualClock clock(GetParam());
    CFpsTimer timer(clock);
    timer.SetFPS(60);
    const std::vector<uint32_t> first = RunFrames(clock, timer, 60);
    ASSERT_EQ(first.size(), 60u);
    int seventeens = 0;
    for (uint32_t ms : first) {
        ASSERT_TRUE(ms == 16 || ms == 17) << ms;
        seventeens += ms == 17;
    }
    // 1000/60 is 16.67: two of three frames are the long ones.
    EXPECT_NEAR(seventeens, 40, 1);
    // The fraction is carried, never lost: 600 frames take 10 s to the ms.
    const std::vector<uint32_t> more = RunFrames(clock, timer, 540);
    const uint32_t total = std::accumulate(first.begin(), first.end(), 0u) + std::accumulate(more.begin(), more.end(), 0u);
    EXPECT_GE(total, 9999u);
    EXPECT_LE(total, 10000u);
}

TEST_P(FpsTimerFromStart, CatchesUpAfterASlowFrameWithoutDrift) {
    ManualClock clock(GetParam());
    CFpsTimer timer(clock);
    timer.SetFPS(50); // 20 ms frames keep the sums exact
    RunFrames(clock, timer, 5);
    clock.Advance(100); // one frame's work takes 100 ms
    timer.WaitFrame();
    // 80 ms behind: the next four frames run unslept, then the old schedule
    // is met again.
    EXPECT_EQ(RunFrames(clock, timer, 4), std::vector<uint32_t>{});
    EXPECT_EQ(RunFrames(clock, timer, 6), std::vector<uint32_t>(6, 20));
    EXPECT_EQ(clock.Milliseconds() - GetParam(), 16u * 20u);
}

TEST_P(FpsTimerFromStart, LongStallRestartsTheSchedule) {
    ManualClock clock(GetParam());
    CFpsTimer timer(clock);
    timer.SetFPS(50);
    RunFrames(clock, timer, 3);
    EXPECT_EQ(RunFrames(clock, timer, 1, 300), std::vector<uint32_t>{});
    // No burst of unslept frames: the very next frame waits a whole frame.
    EXPECT_EQ(RunFrames(clock, timer, 3), (std::vector<uint32_t>{20, 20, 20}));
}

TEST(FpsTimer, JustUnderTheResetLimitStillCatchesUp) {
    ManualClock clock;
    CFpsTimer timer(clock);
    timer.SetFPS(50);
    timer.WaitFrame();
    clock.Advance(20 + 249); // one frame late by 249 ms
    timer.WaitFrame();
    // 249 ms of lag costs twelve unslept frames and then a short sleep.
    EXPECT_EQ(RunFrames(clock, timer, 13), (std::vector<uint32_t>{11}));
}

TEST(FpsTimer, RateZeroNeverSleeps) {
    ManualClock clock;
    CFpsTimer timer(clock);
    timer.SetFPS(0);
    EXPECT_TRUE(RunFrames(clock, timer, 100).empty());
    EXPECT_EQ(timer.GetFPS(), 0u);
}

TEST(FpsTimer, StartsAtSixtyFramesPerSecond) {
    ManualClock clock;
    CFpsTimer timer(clock);
    EXPECT_EQ(timer.GetFPS(), 60u);
    EXPECT_EQ(RunFrames(clock, timer, 3), (std::vector<uint32_t>{16, 17, 16}));
}

TEST(FpsTimer, RealRateNeedsSixteenFramesAndIsMeasuredOverTheRing) {
    ManualClock clock;
    CFpsTimer timer(clock);
    timer.SetFPS(40);
    RunFrames(clock, timer, 15);
    EXPECT_EQ(timer.GetRealFPS(), 0u);
    RunFrames(clock, timer, 1);
    EXPECT_EQ(timer.GetRealFPS(), 40u);
    // Frames that take 50 ms (20 fps) fill the ring; the old 25 ms stamps
    // drop out of it.
    RunFrames(clock, timer, 40, 50);
    EXPECT_EQ(timer.GetRealFPS(), 20u);
    timer.SetFPS(40);
    EXPECT_EQ(timer.GetRealFPS(), 0u);
}

TEST(FpsTimer, RealRateRoundsToNearest) {
    ManualClock clock;
    CFpsTimer timer(clock);
    timer.SetFPS(0);
    // 31 intervals over 33 ms each: 1023 ms, 30.3 fps.
    RunFrames(clock, timer, 40, 33);
    EXPECT_EQ(timer.GetRealFPS(), 30u);
    RunFrames(clock, timer, 40, 1);
    EXPECT_EQ(timer.GetRealFPS(), 1000u);
    RunFrames(clock, timer, 40, 0);
    EXPECT_EQ(timer.GetRealFPS(), 0u); // no time passed: no rate
}

} // namespace
