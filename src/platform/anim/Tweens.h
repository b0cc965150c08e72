#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/anim/DelayedCall.h"
#include "platform/anim/FrameClock.h"
#include "platform/base/Lifetime.h"
#include "platform/anim/Timeline.h"
#include "platform/anim/Tween.h"

namespace platform {

// The tween service of a frame clock: runs tweens, timelines and delayed calls on the clock's steps, so a stopped
// clock freezes them all. main() runs on FrameClock::main(); tests make their own on a hand-advanced clock.
// What is added during a step first moves on the next one, like the clock's own listeners.
class Tweens {
public:
    explicit Tweens(FrameClock& clock);
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    static Tweens& main();

    // A tween already running (it waits out its delay first); configure it before the clock's next step.
    std::shared_ptr<Tween> tween(const void* target, std::weak_ptr<void> life, double duration);
    std::shared_ptr<DelayedCall> delayedCall(double seconds, std::function<void()> fn);
    std::shared_ptr<DelayedCall> delayedCall(double seconds, std::function<void()> fn, std::weak_ptr<void> life);
    // Runs an entry made elsewhere (a timeline, mostly) from now on.
    void add(std::shared_ptr<TimelineEntry> entry);

    // Every tween moving this target, also inside timelines; they stop where they stand.
    void killTweensOf(const void* target);
    // Every tween, timeline and delayed call with this owner key; other owners' entries run on.
    void killOwner(const void* owner);
    void killAll();
    // Tweens, timelines and delayed calls in the service now, finished ones until the next step drops them.
    std::size_t runningCount() const { return running_.size(); }

private:
    struct Running {
        std::shared_ptr<TimelineEntry> entry;
        double elapsed = 0;
    };
    void step(double dt);
    void killWhere(const std::function<bool(const TimelineEntry&)>& match);

    std::vector<Running> running_;
    Lifetime life_;
};

}  // namespace platform
