#pragma once

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace server {

// The HTTP side's workers. A kept-alive connection holds its worker for as long as it stays open, so the pool
// grows with the connections: a new worker starts whenever a connection arrives and none is free, up to `most`;
// past that, connections wait for a worker. A quiet server keeps only the few it has needed.
class WorkerPool : public httplib::TaskQueue {
public:
    explicit WorkerPool(size_t most) : most_(most) {}
    ~WorkerPool() override;

    void enqueue(std::function<void()> job) override;
    void shutdown() override;

private:
    void work();

    size_t most_;
    std::mutex lock_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> workers_;
    size_t idle_ = 0;
    bool stopping_ = false;
};

}  // namespace server
