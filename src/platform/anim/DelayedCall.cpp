/*
 * Runs one function on the first step that reaches its delay and then counts as finished; a
 * negative or non-finite delay becomes 0.
 */
#include "platform/anim/DelayedCall.h"

#include <cmath>

namespace platform {

std::shared_ptr<DelayedCall> DelayedCall::make(double seconds, std::function<void()> fn) {
    // An empty weak_ptr counts as expired, so watched must be false here or the call would be
    // dropped.
    return std::make_shared<DelayedCall>(seconds, std::move(fn), std::weak_ptr<void>(), false);
}

std::shared_ptr<DelayedCall> DelayedCall::make(double seconds, std::function<void()> fn, std::weak_ptr<void> life) {
    return std::make_shared<DelayedCall>(seconds, std::move(fn), std::move(life), true);
}

DelayedCall::DelayedCall(double seconds, std::function<void()> fn, std::weak_ptr<void> life, bool watched)
    : TimelineEntry(nullptr, std::move(life), watched),
      delay_(std::isfinite(seconds) && seconds > 0 ? seconds : 0),
      fn_(std::move(fn)) {}

DelayedCall& DelayedCall::ownedBy(const void* owner) {
    setOwner(owner);
    return *this;
}

void DelayedCall::advanceTo(double time) {
    if (isFinished()) return;
    if (lifeEnded()) return markFinished();
    if (time < delay_ - TimeSlack) return;
    // Taken out first because markFinished() clears fn_; the entry already counts as finished
    // while the function runs.
    auto fn = std::move(fn_);
    markFinished();
    fire(fn);
}

}  // namespace platform
