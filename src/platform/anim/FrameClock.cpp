#include "platform/anim/FrameClock.h"

#include <algorithm>

#include "platform/base/Errors.h"

namespace platform {

FrameClock& FrameClock::main() {
    static FrameClock clock;
    return clock;
}

void FrameClock::advance(double seconds) {
    if (stopped_ || !(seconds > 0)) return;
    while (seconds > 0 && !stopped_) {
        // What the subtraction leaves over (0.5 less five steps of 0.1 is not quite 0) joins the last step
        // instead of making a sliver step of its own, which would move everything one extra time.
        double dt = seconds < MaxStep + 1e-9 ? seconds : MaxStep;
        step(dt);
        seconds -= dt;
    }
}

void FrameClock::step(double dt) {
    now_ += dt;
    // Index loop: listeners may add or remove listeners while we walk.
    std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
        if (listeners_[i].removed) continue;
        if (listeners_[i].life.expired()) {
            listeners_[i].removed = true;
            continue;
        }
        auto fn = listeners_[i].fn;
        runGuarded([&] { (*fn)(dt); });
    }
    std::erase_if(listeners_, [](const Listener& l) { return l.removed || l.life.expired(); });
}

ListenerId FrameClock::onAdvance(std::weak_ptr<void> life, std::function<void(double)> fn) {
    ListenerId id = nextId_++;
    listeners_.push_back({id, std::move(life), std::make_shared<std::function<void(double)>>(std::move(fn))});
    return id;
}

void FrameClock::removeListener(ListenerId id) {
    for (auto& l : listeners_)
        if (l.id == id) l.removed = true;
}

std::size_t FrameClock::listenerCount() const {
    return std::size_t(std::count_if(listeners_.begin(), listeners_.end(),
                                     [](const Listener& l) { return !l.removed && !l.life.expired(); }));
}

}  // namespace platform
