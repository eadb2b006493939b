/*
 * Runs queued jobs in order on one worker thread and hands their results back in the same order.
 * lock_ guards both queues, and changed_ wakes the thread for new jobs and Wait for new results.
 * waiting_ counts jobs given but not yet waited for.
 */
#include "platform/video/EncodeWorker.h"

CEncodeWorker::~CEncodeWorker()
{
    StopThread();
}

void CEncodeWorker::Run(std::function<int()> job)
{
    // When no thread can be started, the job runs here and its result is queued like a thread's,
    // so Wait still sees results in order.
    if (!IsThreadAlive() && CreateThread() != 0) {
        const int result = job();
        std::lock_guard guard(lock_);
        results_.push_back(result);
        ++waiting_;
        return;
    }
    std::lock_guard guard(lock_);
    jobs_.push_back(std::move(job));
    ++waiting_;
    changed_.notify_all();
}

int CEncodeWorker::Wait()
{
    std::unique_lock lock(lock_);
    if (waiting_ == 0)
        return 0;
    changed_.wait(lock, [this] { return !results_.empty(); });
    const int result = results_.front();
    results_.pop_front();
    --waiting_;
    return result;
}

void CEncodeWorker::InvalidateThread()
{
    CWorkerThread::InvalidateThread();
    std::lock_guard guard(lock_);
    changed_.notify_all();
}

void CEncodeWorker::ThreadProc()
{
    std::unique_lock lock(lock_);
    for (;;) {
        // Queued jobs finish before the thread stops.
        changed_.wait(lock, [this] { return !jobs_.empty() || !IsThreadValid(); });
        if (jobs_.empty())
            return;
        std::function<int()> job = std::move(jobs_.front());
        jobs_.pop_front();
        // The lock is released while the job runs, so Run and Wait are not held up by the coding.
        lock.unlock();
        const int result = job();
        lock.lock();
        results_.push_back(result);
        changed_.notify_all();
    }
}
