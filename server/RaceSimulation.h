#pragma once

#include <cstdint>
#include <string>

namespace server {

class Db;
class Reply;

// The races as the server runs them: a race is 1 Entering until betting opens, 2 Betting until it closes,
// 3 Closed until its start and 4 Ended from then on. Betting opens with a full field of six, its barriers drawn
// and its odds fixed; closing gives every runner its time, start delay and pace scenario; the start places the
// runners by time and pays the prizes. Each step happens once per race, also when its moment passed while the
// server was stopped.
namespace raceSimulation {

// Game seconds before the start that betting closes: at least 30 seconds of the client's clock, so the
// client's re-poll 21 to 25 s before the start finds the race closed.
int64_t closesBefore(double timeScale);
// Game seconds before the start that betting opens: a race's gap more than closing, so a country's next race
// is always open for bets or closed.
int64_t bettingBefore(double timeScale);

// Schedules races up to the planning horizon and moves every race whose moment has come through its steps, in
// the caller's transaction.
void bringToPresent(Db& db, int64_t now, double timeScale);

// The race under "r0" with its runners under "r0h0" to "r0h5" in barrier order: the race keys, the horse keys,
// `barrier` and the three odds, and once betting has closed `time`, `jump` and `scen`; an ended race its bet lines,
// at most a fixed number of them and the viewer's own (viewerId, 0 for none) always among them. False for no
// such race.
bool writeRace(Db& db, int64_t now, double timeScale, Reply& reply, int64_t raceId, int64_t viewerId = 0);

}  // namespace raceSimulation

}  // namespace server
