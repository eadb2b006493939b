#include "platform/video/EncodeWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(EncodeWorker, RunsEachJobOnAnotherThreadAndHandsBackItsResult)
{
    CEncodeWorker worker;
    EXPECT_EQ(worker.Wait(), 0); // nothing started yet
    const std::thread::id caller = std::this_thread::get_id();
    for (int i = 1; i <= 3; ++i) {
        std::thread::id ranOn;
        worker.Run([&ranOn, i] {
            ranOn = std::this_thread::get_id();
            return i;
        });
        EXPECT_EQ(worker.Wait(), i);
        EXPECT_NE(ranOn, caller);
    }
    // A result is handed back once.
    EXPECT_EQ(worker.Wait(), 0);
}

TEST(EncodeWorker, StoppingWithAJobInFlightFinishesItFirst)
{
    std::atomic<bool> finished = false;
    {
        CEncodeWorker worker;
        worker.Run([&finished] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            finished = true;
            return 0;
        });
    }
    EXPECT_TRUE(finished);
}

} // namespace
