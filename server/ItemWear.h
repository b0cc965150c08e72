#pragma once

#include <cstdint>

namespace server {

class Db;

// Saddles and horseshoes wear with every race their horse runs.
namespace itemWear {

// Condition lost per race, in percent.
const int64_t WearPerRace = 5;

// What the horse wears loses WearPerRace of its condition, never below 0 (broken: no bonus until repaired).
// Level 6 items never wear. The race settlement calls it once per runner.
void afterRace(Db& db, int64_t horseId);

}  // namespace itemWear

}  // namespace server
