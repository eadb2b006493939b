#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

// A thread with a stop protocol: InvalidateThread clears the valid flag and
// signals the stop event; the work loop checks IsThreadValid or waits on the
// event. A derived class must call StopThread in its own destructor, since
// its ThreadProc must not outlive it.
class CWorkerThread {
public:
    CWorkerThread() = default;
    virtual ~CWorkerThread();
    CWorkerThread(const CWorkerThread&) = delete;
    CWorkerThread& operator=(const CWorkerThread&) = delete;

    // 0 when the thread started, 1 when it could not be started.
    virtual int CreateThread();
    // Asks the thread to stop and waits for it without limit.
    virtual int StopThread();
    // The body of the thread: OnThreadStart, ThreadProc, OnThreadEnd.
    virtual void RunProc();
    virtual bool IsThreadAlive() const;
    virtual bool IsThreadValid() const;
    virtual void InvalidateThread();
    // 1 when the stop event was signalled within the time (the signal is
    // used up), 0 on time-out, -1 when the thread is not running.
    virtual int WaitStopEvent(uint32_t milliseconds);

protected:
    virtual void ThreadProc() = 0;
    virtual void OnThreadStart();
    virtual void OnThreadEnd();

private:
    void OpenForRun();

    std::thread thread_;
    std::atomic<bool> alive_ = false;
    std::atomic<bool> valid_ = false;
    std::mutex eventLock_;
    std::condition_variable eventSignal_;
    bool eventOpen_ = false;
    bool eventSignalled_ = false;
};
