#pragma once

#include <functional>
#include <memory>

#include "platform/anim/TimelineEntry.h"
#include "platform/base/LiveCount.h"

namespace platform {

// A call made once, a delay after it was placed: a zero-length entry of the tween service or a timeline.
// kill() cancels it. With a life (Lifetime::watch() of what fn touches) it is dropped silently once that life ended.
// Made with DelayedCall::make (for a timeline) or Tweens::delayedCall (runs at once).
class DelayedCall : public TimelineEntry {
public:
    static std::shared_ptr<DelayedCall> make(double seconds, std::function<void()> fn);
    static std::shared_ptr<DelayedCall> make(double seconds, std::function<void()> fn, std::weak_ptr<void> life);
    DelayedCall(double seconds, std::function<void()> fn, std::weak_ptr<void> life, bool watched);

    DelayedCall& ownedBy(const void* owner);
    double delay() const { return delay_; }
    // Delayed calls alive now, waiting or held by someone.
    static std::int64_t alive() { return LiveCount<DelayedCall>::alive(); }

protected:
    void advanceTo(double time) override;
    void dropCallbacks() override { fn_ = nullptr; }

private:
    double delay_;
    std::function<void()> fn_;
    [[no_unique_address]] LiveCount<DelayedCall> counted_;
};

}  // namespace platform
