/*
 * Scales steady-clock time from a starting point, so later wall-clock changes don't move game
 * time, and caps whole-second readings at a bound that only rises.
 */
#include "GameClock.h"

#include <algorithm>
#include <cmath>

namespace server {

namespace {

double fractionOfTheSecond() {
    double now = GameClock::wallNow();
    return now - std::floor(now);
}

}  // namespace

GameClock::GameClock(double scale, int64_t startAt)
    : scale_(scale),
      startAt_(startAt),
      startedAt_(std::chrono::steady_clock::now()),
      startFraction_(fractionOfTheSecond()),
      granted_(startAt) {}

double GameClock::running() const {
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - startedAt_;
    // At scale 1, starting 0.7 into a second, 0.3 s elapsed gives startAt_ + 1.
    return static_cast<double>(startAt_) + (elapsed.count() + startFraction_) * scale_;
}

// Until a grant exceeds startAt, this cannot pass startAt.
int64_t GameClock::now() const { return std::min(static_cast<int64_t>(std::floor(running())), granted_.load()); }

void GameClock::grant(int64_t until) {
    int64_t was = granted_.load();
    // A failed exchange reloads was, so a concurrent higher grant ends the loop and stands.
    while (was < until && !granted_.compare_exchange_weak(was, until)) {}
}

double GameClock::wallNow() {
    std::chrono::duration<double> sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return sinceEpoch.count();
}

int64_t GameClock::realNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace server
