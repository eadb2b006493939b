/*
 * Tests CEncodeWorker, which runs jobs handed to Run on a thread other than the caller's. It runs
 * them one at a time in queue order, and Wait returns one finished job's result per call, or 0
 * when none is left. Destroying the worker still runs the jobs queued before.
 */
#include "platform/video/EncodeWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(EncodeWorker, RunsQueuedJobsInOrderOnAnotherThreadAndHandsBackTheirResults)
{
    CEncodeWorker worker;
    EXPECT_EQ(worker.Wait(), 0); // nothing started yet
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<int> order;
    std::vector<std::thread::id> ranOn;
    for (int i = 1; i <= 3; ++i) {
        // order and ranOn are written only by the worker's jobs and read after every Wait has
        // returned.
        worker.Run([&order, &ranOn, i] {
            // The first job is slow: a later one must not overtake it.
            if (i == 1) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            order.push_back(i);
            ranOn.push_back(std::this_thread::get_id());
            return i * 10;
        });
    }
    // Results come back in the order the jobs were queued: 10, 20, 30.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(worker.Wait(), i * 10);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    for (const std::thread::id id : ranOn) EXPECT_NE(id, caller);
    // A result is handed back once.
    EXPECT_EQ(worker.Wait(), 0);
}

TEST(EncodeWorker, StoppingWithJobsQueuedFinishesThemFirst)
{
    // atomic because the jobs increment it on the worker thread.
    std::atomic<int> finished = 0;
    {
        CEncodeWorker worker;
        for (int i = 0; i < 3; ++i) {
            worker.Run([&finished] {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                ++finished;
                return 0;
            });
        }
    }
    // All three jobs ran even though no Wait was called before the destructor.
    EXPECT_EQ(finished, 3);
}

} // namespace
