#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace platform {

// Work handed to the main thread from elsewhere (network completions, for one). Any thread may post;
// the frame loop drains the queue between frames, so posted work runs on the one game thread.
class MainQueue {
public:
    static MainQueue& instance();

    void post(std::function<void()> task);

    // Runs the tasks posted before this call, in order; tasks they post wait for the next drain.
    // Each runs guarded: an exception goes to the error handler and the rest still run.
    std::size_t drain();

    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> tasks_;
};

}  // namespace platform
