#pragma once

#include <cstdint>
#include <string>

namespace server {

class Db;

// The game's rules for making things: the world seeded on first start, new players with their starter stable,
// and the race schedule that keeps every country's next hours filled.
namespace world {

const double StarterCash = 5000;
const int64_t StarterTokens = 10;
const int StarterStalls = 2;
const int64_t ScheduleAheadSeconds = 6 * 3600;
const int64_t RaceEverySeconds = 30 * 60;

// Seeds countries, the item catalogue and shop, achievements, computer stables with their horses, market and
// stud stock and the race schedule. Does nothing on a database that is already seeded.
void seedIfEmpty(Db& db, int64_t now);
// Adds races (with computer runners) until every country has races up to ScheduleAheadSeconds from now.
void scheduleRaces(Db& db, int64_t now);
// A new player with cash, tokens, two stalls and one unnamed newborn; returns the id.
int64_t createPlayer(Db& db, int64_t now, const std::string& name, const std::string& email, bool temporary);
int64_t createHorse(Db& db, int64_t now, int64_t ownerId, const std::string& name, int gender, int ageDays,
                    int group);

}

}
