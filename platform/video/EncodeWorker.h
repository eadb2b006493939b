#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>

#include "platform/WorkerThread.h"

// One job at a time on a thread of its own: the encoder codes a frame there
// while the game draws the next one.
class CEncodeWorker : public CWorkerThread {
public:
    CEncodeWorker() = default;
    ~CEncodeWorker() override;

    // Starts the job; the previous one must have been waited for. Without a
    // thread the job runs at once on the caller's.
    void Run(std::function<int()> job);
    // Waits for the job started last; its result, 0 when there is none.
    int Wait();

    void InvalidateThread() override;

protected:
    void ThreadProc() override;

private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::function<int()> job_;
    bool busy_ = false;
    int result_ = 0;
};
