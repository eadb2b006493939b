#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

// Threads that run a piece of work to its end unattended, started and
// joined by a keeper thread of the reaper's own, so that the caller neither
// waits for a thread nor makes one: Start only queues the work. The threads
// run in the background class of the system where it has one (they neither
// preempt the caller when they start or wake, nor get less of the processor
// over time). JoinAll (or the destructor) waits for every thread, so none
// outlives what its work uses.
class CThreadReaper {
public:
    CThreadReaper() = default;
    ~CThreadReaper();
    CThreadReaper(const CThreadReaper&) = delete;
    CThreadReaper& operator=(const CThreadReaper&) = delete;

    // Queues `work` for a new thread; what it holds is destroyed there,
    // before the thread counts as finished. When no thread can be made the
    // keeper runs the work itself. False when the reaper is closed or has
    // no keeper.
    bool Start(std::function<void()> work);
    // Waits for every queued and running work to finish and joins its
    // thread; Start refuses from then on.
    void JoinAll();
    // Work queued or running, and threads not yet joined.
    size_t Unjoined() const;

private:
    struct Worker {
        std::thread thread;
        bool launched = false; // `thread` is in place
        bool finished = false;
    };

    // The keeper's loop: starts queued work, joins finished threads.
    void Keep();
    void Launch(std::function<void()> work, std::unique_lock<std::mutex>& lock);
    void Finished(std::list<Worker>::iterator worker);
    bool AnyFinished() const;
    // The calling thread joins the background class (nothing where there is none).
    static void MoveCallingThreadToBackground();

    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> queued_;
    std::list<Worker> workers_;
    bool closing_ = false;
    std::thread keeper_;
};
