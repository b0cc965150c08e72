#pragma once

#include <chrono>
#include <cstdint>

namespace server {

// Game time in whole seconds since the epoch. With a time scale above 1 it runs faster than the wall clock,
// so timers and race schedules can be watched in a demo or a test; it never runs backwards across restarts
// because the server starts it from the last time it saved.
class GameClock {
public:
    GameClock(double scale, int64_t startAt);
    int64_t now() const;
    double scale() const { return scale_; }
    static int64_t realNow();

private:
    double scale_;
    int64_t startAt_;
    std::chrono::steady_clock::time_point startedAt_;
    // How far into its second the wall clock was at the start. Counting it keeps the game clock's seconds
    // turning over with the wall clock's, so two processes on one database (the server and an operator
    // command) read the same second at a scale of 1 instead of one a second behind the other.
    double startFraction_;
};

}  // namespace server
