#include "platform/ThreadReaper.h"

#include <algorithm>
#include <system_error>
#include <utility>

CThreadReaper::~CThreadReaper() { JoinAll(); }

bool CThreadReaper::Start(std::function<void()> work) {
    std::lock_guard guard(lock_);
    if (closing_) {
        return false;
    }
    try {
        if (!reaper_.joinable()) {
            reaper_ = std::thread([this] { Reap(); });
        }
        const auto worker = workers_.emplace(workers_.end());
        try {
            // The new thread cannot mark itself finished before this lock is
            // released, so the iterator and the thread object are in place.
            worker->thread = std::thread([this, worker, work = std::move(work)]() mutable {
                work();
                work = nullptr;
                Finished(worker);
            });
        } catch (const std::system_error&) {
            workers_.erase(worker);
            return false;
        }
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void CThreadReaper::Finished(std::list<Worker>::iterator worker) {
    std::lock_guard guard(lock_);
    worker->finished = true;
    changed_.notify_all();
}

void CThreadReaper::Reap() {
    const auto anyFinished = [this] {
        return std::any_of(workers_.begin(), workers_.end(), [](const Worker& w) { return w.finished; });
    };
    std::unique_lock lock(lock_);
    for (;;) {
        changed_.wait(lock, [&] { return anyFinished() || (closing_ && workers_.empty()); });
        if (!anyFinished()) {
            return;
        }
        std::list<Worker> done;
        for (auto it = workers_.begin(); it != workers_.end();) {
            const auto next = std::next(it);
            if (it->finished) {
                done.splice(done.end(), workers_, it);
            }
            it = next;
        }
        // Joined without the lock, so that Start never waits for a join.
        lock.unlock();
        for (Worker& worker : done) {
            worker.thread.join();
        }
        lock.lock();
    }
}

void CThreadReaper::JoinAll() {
    {
        std::lock_guard guard(lock_);
        closing_ = true;
        changed_.notify_all();
    }
    if (reaper_.joinable()) {
        reaper_.join();
    }
}

size_t CThreadReaper::Unjoined() const {
    std::lock_guard guard(lock_);
    return workers_.size();
}
