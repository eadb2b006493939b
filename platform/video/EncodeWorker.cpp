#include "platform/video/EncodeWorker.h"

CEncodeWorker::~CEncodeWorker()
{
    StopThread();
}

void CEncodeWorker::Run(std::function<int()> job)
{
    if (!IsThreadAlive() && CreateThread() != 0) {
        result_ = job();
        return;
    }
    std::lock_guard guard(lock_);
    job_ = std::move(job);
    busy_ = true;
    changed_.notify_all();
}

int CEncodeWorker::Wait()
{
    std::unique_lock lock(lock_);
    changed_.wait(lock, [this] { return !busy_; });
    const int result = result_;
    result_ = 0;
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
        changed_.wait(lock, [this] { return job_ || !IsThreadValid(); });
        if (!job_)
            return;
        std::function<int()> job = std::move(job_);
        job_ = nullptr;
        lock.unlock();
        const int result = job();
        lock.lock();
        result_ = result;
        busy_ = false;
        changed_.notify_all();
    }
}
