#include "platform/ThreadReaper.h"

#include <algorithm>
#include <memory>
#include <system_error>
#include <utility>

CThreadReaper::~CThreadReaper() { JoinAll(); }

bool CThreadReaper::Start(std::function<void()> work) {
    std::lock_guard guard(lock_);
    if (closing_) {
        return false;
    }
    if (!keeper_.joinable()) {
        try {
            keeper_ = std::thread([this] {
                MoveCallingThreadToBackground();
                Keep();
            });
        } catch (const std::system_error&) {
            return false;
        }
    }
    queued_.push_back(std::move(work));
    changed_.notify_all();
    return true;
}

bool CThreadReaper::AnyFinished() const {
    return std::any_of(workers_.begin(), workers_.end(), [](const Worker& w) { return w.launched && w.finished; });
}

void CThreadReaper::Keep() {
    std::unique_lock lock(lock_);
    for (;;) {
        changed_.wait(lock, [this] { return !queued_.empty() || AnyFinished() || (closing_ && workers_.empty()); });
        if (!queued_.empty()) {
            std::function<void()> work = std::move(queued_.front());
            queued_.pop_front();
            Launch(std::move(work), lock);
            continue;
        }
        if (!AnyFinished()) {
            return; // closing, and nothing left
        }
        std::list<Worker> done;
        for (auto it = workers_.begin(); it != workers_.end();) {
            const auto next = std::next(it);
            if (it->launched && it->finished) {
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

// New threads inherit the keeper's scheduling class. The thread is made
// without the lock, which Start takes. The work is shared with the new
// thread only so that the keeper still has it when no thread can be made;
// the thread empties it.
void CThreadReaper::Launch(std::function<void()> work, std::unique_lock<std::mutex>& lock) {
    auto job = std::make_shared<std::function<void()>>(std::move(work));
    const auto worker = workers_.emplace(workers_.end());
    lock.unlock();
    std::thread thread;
    try {
        thread = std::thread([this, worker, job] {
            (*job)();
            *job = nullptr;
            Finished(worker);
        });
    } catch (const std::system_error&) {
        (*job)();
        *job = nullptr;
    }
    lock.lock();
    if (thread.joinable()) {
        worker->thread = std::move(thread);
        worker->launched = true;
    } else {
        workers_.erase(worker);
    }
}

void CThreadReaper::Finished(std::list<Worker>::iterator worker) {
    std::lock_guard guard(lock_);
    worker->finished = true;
    changed_.notify_all();
}

void CThreadReaper::JoinAll() {
    {
        std::lock_guard guard(lock_);
        closing_ = true;
        changed_.notify_all();
    }
    if (keeper_.joinable()) {
        keeper_.join();
    }
}

size_t CThreadReaper::Unjoined() const {
    std::lock_guard guard(lock_);
    return queued_.size() + workers_.size();
}
