#include "platform/anim/TimelineEntry.h"

#include "platform/base/Errors.h"

namespace platform {

void TimelineEntry::killWhere(const std::function<bool(const TimelineEntry&)>& match) {
    if (!isFinished() && match(*this)) kill();
}

void TimelineEntry::fire(const std::function<void()>& callback) {
    if (!callback) return;
    // A copy: the callback may replace itself (or drop the entry that holds it) while it runs.
    auto call = callback;
    runGuarded(call);
}

}  // namespace platform
