#include "platform/Activity.h"

namespace platform {

namespace {
int activeCount = 0;
}

void Activity::begin() { ++activeCount; }

void Activity::end() {
    if (activeCount > 0) --activeCount;
}

int Activity::count() { return activeCount; }

}  // namespace platform
