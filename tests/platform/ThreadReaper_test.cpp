#include "platform/ThreadReaper.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Polls `done` until it holds or ten seconds pass.
template <class Predicate>
bool Eventually(Predicate done) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

TEST(ThreadReaper, FinishedThreadsAreJoinedWithoutAnyoneAsking) {
    CThreadReaper reaper;
    std::atomic<int> ran = 0;
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(reaper.Start([&ran] { ++ran; }));
    }
    EXPECT_TRUE(Eventually([&] { return reaper.Unjoined() == 0; }));
    EXPECT_EQ(ran, 8);
}

// What a thread's work holds goes with the thread, before anyone can see it finished.
TEST(ThreadReaper, WorkIsDestroyedOnItsOwnThread) {
    CThreadReaper reaper;
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    ASSERT_TRUE(reaper.Start([held = std::move(held)] {}));
    EXPECT_TRUE(Eventually([&] { return reaper.Unjoined() == 0; }));
    EXPECT_TRUE(watch.expired());
}

TEST(ThreadReaper, JoinAllWaitsForRunningWorkThenRefusesMore) {
    CThreadReaper reaper;
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    std::atomic<bool> finished = false;
    ASSERT_TRUE(reaper.Start([open, &finished] {
        open.wait();
        finished = true;
    }));
    auto joined = std::async(std::launch::async, [&] { reaper.JoinAll(); });
    // A JoinAll that returned now would have left the work running.
    EXPECT_EQ(joined.wait_for(50ms), std::future_status::timeout);
    gate.set_value();
    joined.wait();
    EXPECT_TRUE(finished);
    EXPECT_EQ(reaper.Unjoined(), 0u);
    EXPECT_FALSE(reaper.Start([] {}));
}

} // namespace
