#pragma once

#include <cstdint>
#include <string>

namespace server {

class Db;

// The game's rules for making things: the world seeded on first start, new players with their starter stable,
// and the race schedule that keeps every country's next hours filled.
namespace world {

// Enough for the first stall beyond the starter four, or a market foal and a few races' entry fees.
const double StarterCash = 10000;
const int64_t StarterTokens = 10;
const int StarterStalls = 4;
const int StarterHorseAgeDays = 3;
const int64_t ScheduleAheadSeconds = 6 * 3600;
const int64_t RaceEverySeconds = 30 * 60;

// Seeds countries, the item catalogue and shop, achievements, computer stables with their horses, market and
// stud stock and the race schedule. Does nothing on a database that is already seeded.
void seedIfEmpty(Db& db, int64_t now);
// Lists computer horses for sale and computer stallions at stud again when none are left, so the market and
// the stud farm always have something to offer.
void restockIfEmpty(Db& db, int64_t now);
// Adds races (their fields come when betting opens) until every country has races up to ScheduleAheadSeconds from now.
void scheduleRaces(Db& db, int64_t now);
// A new player with cash, tokens, four stalls and two young named horses, a mare and a stallion of different
// coats; returns the id.
int64_t createPlayer(Db& db, int64_t now, const std::string& name, const std::string& email, bool temporary);
// Once per player, for one who holds no item yet: a saddle, two horseshoes and three carrots to start the
// equipment page with. True when it gave them.
bool giveStarterKit(Db& db, int64_t playerId);
// A horse name from the world's lists: two words, at most 16 characters.
std::string pickHorseName();
// A healthy, rested horse ready for every care; ownerId 0 for none. A negative age is a foal not yet born.
// hair and body below 0 pick a coat at random.
int64_t createHorse(Db& db, int64_t now, int64_t ownerId, const std::string& name, int gender, int ageDays, int group,
                    int64_t hair = -1, int64_t body = -1);

}  // namespace world

}  // namespace server
