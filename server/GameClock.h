#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace server {

// Game time in whole seconds since the epoch. With a time scale above 1 it runs faster than the wall clock,
// so timers and race schedules can be watched in a demo or a test. It never runs backwards, across restarts and
// kills too: it shows no time beyond the bound it was granted, and the server grants a bound only once it has
// saved it, so a restart starts at or after every time any reply showed (see ServerState).
class GameClock {
public:
    GameClock(double scale, int64_t startAt);
    // Game time now: the running time, held at the granted bound should saving fall behind.
    int64_t now() const;
    // Game time as it runs, without the bound; with the wall-clock moment it was read at (seconds since the
    // epoch, with their fraction), so that a later start can tell how far it has run since.
    double running() const;
    static double wallNow();
    void grant(int64_t until);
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
    std::atomic<int64_t> granted_;
};

}  // namespace server
