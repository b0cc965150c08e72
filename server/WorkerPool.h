#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace server {

// The HTTP side's workers. A kept-alive connection holds its worker for as long as it stays open, so the pool
// grows with the connections: a new worker starts whenever a connection arrives and none is free, up to `most`.
// Past that, `whenFull` is asked to free one (by closing the connection that has waited longest) and the new
// connection waits for it. A worker with nothing to do for `idleLife` ends, so the pool shrinks back after a rush.
class WorkerPool : public httplib::TaskQueue {
public:
    // `running`, when given, follows the number of workers.
    WorkerPool(size_t most, std::function<bool()> whenFull,
               std::chrono::milliseconds idleLife = std::chrono::seconds(30), std::atomic<size_t>* running = nullptr)
        : most_(most), whenFull_(std::move(whenFull)), idleLife_(idleLife), running_(running) {}
    ~WorkerPool() override;

    void enqueue(std::function<void()> job) override;
    void shutdown() override;

private:
    void work();
    void joinFinished();

    size_t most_;
    std::function<bool()> whenFull_;
    std::chrono::milliseconds idleLife_;
    std::atomic<size_t>* running_;
    std::mutex lock_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> jobs_;
    std::map<std::thread::id, std::thread> workers_;
    std::vector<std::thread> finished_;  // ended for lack of work; joined by the next caller
    size_t idle_ = 0;
    bool stopping_ = false;
};

}  // namespace server
