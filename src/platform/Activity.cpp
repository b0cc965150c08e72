#include "platform/Activity.h"

#include <atomic>

namespace platform {

namespace {
// Atomic so that a worker may report too, though the game reports from its one thread.
std::atomic<int> activeCount{0};
}  // namespace

void Activity::begin() { ++activeCount; }

void Activity::end() {
    int now = activeCount.load();
    while (now > 0 && !activeCount.compare_exchange_weak(now, now - 1)) {
    }
}

int Activity::count() { return activeCount.load(); }

}  // namespace platform
