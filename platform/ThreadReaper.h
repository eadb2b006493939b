#pragma once
#include <condition_variable>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

// Threads that run a piece of work to its end unattended. Nobody waits for
// one while it works: a reaper thread of its own joins each once it has
// finished, and JoinAll (or the destructor) waits for those still running,
// so none outlives what its work uses.
class CThreadReaper {
public:
    CThreadReaper() = default;
    ~CThreadReaper();
    CThreadReaper(const CThreadReaper&) = delete;
    CThreadReaper& operator=(const CThreadReaper&) = delete;

    // Runs `work` on a new thread; what it holds is destroyed there, before
    // the thread counts as finished. False when no thread could be started
    // or the reaper is closed.
    bool Start(std::function<void()> work);
    // Waits for every thread to finish and joins it; Start refuses from then on.
    void JoinAll();
    // Threads started and not yet joined.
    size_t Unjoined() const;

private:
    struct Worker {
        std::thread thread;
        bool finished = false;
    };

    void Finished(std::list<Worker>::iterator worker);
    void Reap();

    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::list<Worker> workers_;
    bool closing_ = false;
    std::thread reaper_;
};
