/*
 * Derives game time from a fixed start plus scaled steady-clock time, so later changes to the
 * system clock do not move now(), while realNow() follows them.
 */
#include "GameClock.h"

namespace server {

namespace {

double fractionOfTheSecond() {
    std::chrono::duration<double> sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return sinceEpoch.count() - static_cast<double>(static_cast<int64_t>(sinceEpoch.count()));
}

}  // namespace

GameClock::GameClock(double scale, int64_t startAt)
    : scale_(scale),
      startAt_(startAt),
      startedAt_(std::chrono::steady_clock::now()),
      startFraction_(fractionOfTheSecond()) {}

int64_t GameClock::now() const {
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - startedAt_;
    // With startAt_ 100, startFraction_ 0.7 and scale 1, 0.4 seconds elapsed make 1.1, cut to 1,
    // so 101.
    return startAt_ + static_cast<int64_t>((elapsed.count() + startFraction_) * scale_);
}

int64_t GameClock::realNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace server
