/*
 * Runs ThreadProc on a std::thread with a stop event made of a mutex, a flag and a condition
 * variable. CreateThread stops any earlier thread and opens the event before starting; StopThread
 * clears valid_, signals the event and joins. OnThreadEnd closes the event, after which
 * WaitStopEvent returns -1.
 */
#include "platform/WorkerThread.h"

#include <chrono>
#include <system_error>

CWorkerThread::~CWorkerThread()
{
    StopThread();
}

int CWorkerThread::CreateThread()
{
    StopThread();
    // Opened here rather than in the new thread, so that a StopThread right
    // after CreateThread cannot be undone by the thread's own start-up.
    OpenForRun();
    try {
        thread_ = std::thread([this] { RunProc(); });
    } catch (const std::system_error&) {
        // A thread that could not be made leaves the event closed and the object not alive.
        OnThreadEnd();
        valid_ = false;
        return 1;
    }
    return 0;
}

int CWorkerThread::StopThread()
{
    // Signalling before the join wakes a thread blocked in WaitStopEvent so that it sees the stop.
    InvalidateThread();
    if (thread_.joinable()) {
        if (thread_.get_id() == std::this_thread::get_id())
            thread_.detach(); // a thread cannot wait for itself
        else
            thread_.join();
    }
    return 0;
}

void CWorkerThread::RunProc()
{
    OnThreadStart();
    ThreadProc();
    OnThreadEnd();
}

bool CWorkerThread::IsThreadAlive() const
{
    return alive_;
}

bool CWorkerThread::IsThreadValid() const
{
    return valid_;
}

void CWorkerThread::InvalidateThread()
{
    valid_ = false;
    std::lock_guard guard(eventLock_);
    if (eventOpen_) {
        eventSignalled_ = true;
        eventSignal_.notify_all();
    }
}

int CWorkerThread::WaitStopEvent(uint32_t milliseconds)
{
    std::unique_lock lock(eventLock_);
    if (!eventOpen_)
        return -1;
    // 0 on timeout; 1 when signalled, consuming the signal so the next wait blocks again.
    if (!eventSignal_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return eventSignalled_; }))
        return 0;
    eventSignalled_ = false;
    return 1;
}

void CWorkerThread::OnThreadStart()
{
    if (!alive_)
        OpenForRun();
}

void CWorkerThread::OnThreadEnd()
{
    std::lock_guard guard(eventLock_);
    eventOpen_ = false;
    eventSignalled_ = false;
    alive_ = false;
}

void CWorkerThread::OpenForRun()
{
    std::lock_guard guard(eventLock_);
    eventOpen_ = true;
    eventSignalled_ = false;
    alive_ = true;
    valid_ = true;
}
