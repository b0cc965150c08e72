#include "WorkerPool.h"

namespace server {

WorkerPool::~WorkerPool() { shutdown(); }

void WorkerPool::enqueue(std::function<void()> job) {
    bool full = false;
    {
        std::lock_guard guard(lock_);
        jobs_.push_back(std::move(job));
        // Jobs already waiting are owed the idle workers first.
        if (idle_ >= jobs_.size()) {
            ready_.notify_one();
        } else if (workers_.size() < most_) {
            std::thread worker([this] { work(); });
            auto id = worker.get_id();
            workers_.emplace(id, std::move(worker));
            if (running_) ++*running_;
        } else {
            full = true;
        }
    }
    // The freed worker takes the oldest waiting job, so the queue never grows while anything can be let go.
    if (full && whenFull_) whenFull_();
    joinFinished();
}

void WorkerPool::shutdown() {
    std::map<std::thread::id, std::thread> all;
    {
        std::lock_guard guard(lock_);
        stopping_ = true;
    }
    ready_.notify_all();
    {
        std::lock_guard guard(lock_);
        all.swap(workers_);
    }
    for (auto& [id, worker] : all)
        if (worker.joinable()) worker.join();
    if (running_) *running_ -= all.size();
    joinFinished();
}

void WorkerPool::joinFinished() {
    std::vector<std::thread> done;
    {
        std::lock_guard guard(lock_);
        done.swap(finished_);
    }
    for (auto& worker : done) worker.join();
}

void WorkerPool::work() {
    std::unique_lock guard(lock_);
    for (;;) {
        ++idle_;
        bool woken = ready_.wait_for(guard, idleLife_, [this] { return !jobs_.empty() || stopping_; });
        --idle_;
        if (!woken && !stopping_) {
            // Idle for long: this worker ends; the next caller joins it. (On shutdown the worker stays listed
            // and is joined there.)
            auto self = workers_.find(std::this_thread::get_id());
            if (self != workers_.end()) {
                finished_.push_back(std::move(self->second));
                workers_.erase(self);
                if (running_) --*running_;
            }
            return;
        }
        // Jobs queued before the stop still run: each is a connection that must be answered and closed.
        if (jobs_.empty()) return;
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        guard.unlock();
        job();
        guard.lock();
    }
}

}  // namespace server
