#pragma once

#include <cstdint>

namespace server {

class Db;

// The passes the city hall sells, and what they do elsewhere in the game. Each runs until a game time kept on
// the player's row; buying one again while it runs extends it from its end.
namespace cityHall {

enum class Pass { Analyser, SellerLicence, SciencePass, StableHand };

// The players column that holds when a pass ends.
const char* untilColumn(Pass pass);
// Seconds of the pass left at `now`; 0 when it is not running.
int64_t secondsLeft(Db& db, int64_t playerId, Pass pass, int64_t now);
bool running(Db& db, int64_t playerId, Pass pass, int64_t now);
// While a stable hand is hired, every feeding of the player's horses at home that came due while it worked is
// done, as the feed script would have done it. Called whenever the server acts for the player, so the horses
// are fed by the time anything reads them.
void applyStableHand(Db& db, int64_t playerId, int64_t now);

}  // namespace cityHall

}  // namespace server
