#include "platform/app/Activity.h"

#include <atomic>
#include <map>

namespace platform {

namespace {
// Atomic so that a worker may report too, though the game reports from its one thread.
std::atomic<int> activeCount{0};

std::map<std::string, std::function<bool()>>& probes() {
    static std::map<std::string, std::function<bool()>> all;
    return all;
}
}  // namespace

void Activity::begin() { ++activeCount; }

void Activity::end() {
    int now = activeCount.load();
    while (now > 0 && !activeCount.compare_exchange_weak(now, now - 1)) {}
}

int Activity::count() { return activeCount.load(); }

bool Activity::idle() {
    if (count() != 0) return false;
    for (auto& [name, busy] : probes())
        if (busy && busy()) return false;
    return true;
}

void Activity::setProbe(const std::string& name, std::function<bool()> busy) {
    if (busy)
        probes()[name] = std::move(busy);
    else
        probes().erase(name);
}

}  // namespace platform
