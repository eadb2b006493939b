#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/WorkerThread.h"

namespace {

// Loops until asked to stop, waiting on the stop event between rounds.
class Looper : public CWorkerThread {
public:
    ~Looper() override { StopThread(); }
    std::atomic<int> rounds = 0;
    std::atomic<bool> sawStopSignal = false;

protected:
    void ThreadProc() override
    {
        while (IsThreadValid()) {
            ++rounds;
            if (WaitStopEvent(1000) == 1)
                sawStopSignal = true;
        }
    }
};

TEST(WorkerThread, RunsUntilStoppedAndWakesAtOnceOnStop)
{
    Looper looper;
    ASSERT_EQ(looper.CreateThread(), 0);
    while (looper.rounds == 0)
        std::this_thread::yield();
    EXPECT_TRUE(looper.IsThreadAlive());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(looper.StopThread(), 0);
    // The stop event cut the 1 s wait short (a generous bound: this only
    // tells a signalled wait from a timed-out one).
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    EXPECT_TRUE(looper.sawStopSignal);
    EXPECT_FALSE(looper.IsThreadAlive());
    EXPECT_FALSE(looper.IsThreadValid());
}

TEST(WorkerThread, StopRightAfterStartCannotBeLost)
{
    for (int i = 0; i < 50; ++i) {
        Looper looper;
        ASSERT_EQ(looper.CreateThread(), 0);
        looper.StopThread(); // returns only because the thread saw the stop
        EXPECT_FALSE(looper.IsThreadAlive());
    }
}

TEST(WorkerThread, CanBeStartedAgainAfterStopping)
{
    Looper looper;
    ASSERT_EQ(looper.CreateThread(), 0);
    looper.StopThread();
    const int before = looper.rounds;
    ASSERT_EQ(looper.CreateThread(), 0);
    while (looper.rounds == before)
        std::this_thread::yield();
    EXPECT_TRUE(looper.IsThreadValid());
}

TEST(WorkerThread, StopEventWaitsReportSignalTimeOutAndNoThread)
{
    class Idle : public CWorkerThread {
    protected:
        void ThreadProc() override {}
    } idle;
    EXPECT_EQ(idle.WaitStopEvent(0), -1);

    // Run in this thread, as the application does, and probe from inside.
    class Probe : public CWorkerThread {
    public:
        int beforeSignal = 99, afterSignal = 99, afterUse = 99;

    protected:
        void ThreadProc() override
        {
            beforeSignal = WaitStopEvent(1);
            InvalidateThread();
            afterSignal = WaitStopEvent(1);
            afterUse = WaitStopEvent(1); // the signal resets once taken
        }
    } probe;
    probe.RunProc();
    EXPECT_EQ(probe.beforeSignal, 0);
    EXPECT_EQ(probe.afterSignal, 1);
    EXPECT_EQ(probe.afterUse, 0);
    EXPECT_EQ(probe.WaitStopEvent(0), -1);
}

} // namespace
