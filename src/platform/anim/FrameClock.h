#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

using ListenerId = std::uint64_t;

// The game's one clock. The frame loop advances it by real time, tests by hand (advance(0.1)).
// Everything that moves (tweens, delayed calls, frame clips, particles) runs from its listeners,
// so a stopped clock freezes all of them at once.
class FrameClock {
public:
    // The longest single step; a longer advance is split into steps of at most this.
    static constexpr double MaxStep = 0.1;

    static FrameClock& main();

    void advance(double seconds);
    double now() const { return now_; }

    void stop() { stopped_ = true; }
    void start() { stopped_ = false; }
    bool isStopped() const { return stopped_; }

    // fn(step) runs on every step until removed or until life expires. Listeners added during a step
    // first run on the next one.
    ListenerId onAdvance(std::weak_ptr<void> life, std::function<void(double step)> fn);
    void removeListener(ListenerId id);
    std::size_t listenerCount() const;

private:
    struct Listener {
        ListenerId id;
        std::weak_ptr<void> life;
        // Shared, so a listener that removes itself mid-call keeps running, and a mutable lambda keeps its state.
        std::shared_ptr<std::function<void(double)>> fn;
        bool removed = false;
    };
    void step(double seconds);

    double now_ = 0;
    bool stopped_ = false;
    ListenerId nextId_ = 1;
    std::vector<Listener> listeners_;
};

}  // namespace platform
