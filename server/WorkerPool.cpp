#include "WorkerPool.h"

namespace server {

WorkerPool::~WorkerPool() { shutdown(); }

void WorkerPool::enqueue(std::function<void()> job) {
    std::lock_guard guard(lock_);
    jobs_.push_back(std::move(job));
    // Jobs already waiting are owed the idle workers first.
    if (idle_ < jobs_.size() && workers_.size() < most_)
        workers_.emplace_back([this] { work(); });
    else
        ready_.notify_one();
}

void WorkerPool::shutdown() {
    {
        std::lock_guard guard(lock_);
        stopping_ = true;
    }
    ready_.notify_all();
    for (auto& worker : workers_)
        if (worker.joinable()) worker.join();
}

void WorkerPool::work() {
    std::unique_lock guard(lock_);
    for (;;) {
        ++idle_;
        ready_.wait(guard, [this] { return !jobs_.empty() || stopping_; });
        --idle_;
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
