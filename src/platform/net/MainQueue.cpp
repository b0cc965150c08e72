/*
 * Passes tasks between threads under one mutex: post appends, and drain takes the whole batch and
 * runs it in order.
 */
#include "platform/net/MainQueue.h"

#include "platform/base/Errors.h"

namespace platform {

MainQueue& MainQueue::instance() {
    static MainQueue queue;
    return queue;
}

void MainQueue::post(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

std::size_t MainQueue::drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // The lock is released before tasks run, so a task can call post without deadlock.
        batch.swap(tasks_);
    }
    for (auto& task : batch) runGuarded(task);
    return batch.size();
}

bool MainQueue::empty() const {
    std::lock_guard lock(mutex_);
    return tasks_.empty();
}

}  // namespace platform
