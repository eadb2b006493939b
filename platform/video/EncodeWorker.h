#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "platform/WorkerThread.h"

// Jobs run one after the other, in the order given, on a thread of their
// own: the encoder codes frames there while the game draws the next ones.
class CEncodeWorker : public CWorkerThread {
public:
    CEncodeWorker() = default;
    ~CEncodeWorker() override;

    // Queues the job. Without a thread it runs at once on the caller's.
    void Run(std::function<int()> job);
    // Waits for the oldest job not waited for yet; its result, 0 when
    // there is none.
    int Wait();

    void InvalidateThread() override;

protected:
    void ThreadProc() override;

private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<std::function<int()>> jobs_;
    std::deque<int> results_;
    int waiting_ = 0; // jobs given and not waited for
};
