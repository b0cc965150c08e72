#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace server {

struct Action;
class Db;

// What the market and the stud farm share: a horse as a trade looks at it, the places it may be in, the prices
// the game sets and the checks every sale and breeding makes.
namespace trade {

struct TradeHorse {
    int64_t id = 0, owner = 0;
    std::string name;
    int64_t gender = 0, stud = 0, bornAt = 0, studfarmUntil = 0, rating = 0, grp = 1, wins = 0, places = 0, shows = 0,
            strength = 0, endurance = 0, nextBirth = 0, col1 = 0, col2 = 0;
    bool frozen = false, steroided = false;
};

std::optional<TradeHorse> loadHorse(Db& db, int64_t id);
// The horse named by the query key; a missing or malformed id, or one naming no horse, is refused.
TradeHorse requireHorse(Action& a, const char* key);
// The confirmation flag c: false when absent, refused when it is anything but 0 or 1.
bool confirming(Action& a);

// At home: born, not frozen, not away at the stud farm, listed nowhere and entered in no race to be run.
bool atHome(Db& db, const TradeHorse& h, int64_t now);
bool enteredInRace(Db& db, int64_t horseId);
// Old enough to breed, in whole days.
const int64_t BreedingAgeDays = 2;
bool oldEnoughToBreed(const TradeHorse& h, int64_t now);
bool foalDue(Db& db, int64_t mareId, int64_t now);

// A stall for one more horse: every own horse not in the freezer takes one, foals on their way too.
bool hasFreeStall(Db& db, int64_t playerId);

// Prices: a newborn by rating and gender, a grown horse's asking price, what the seller receives of it, a
// stallion's stud fee and the vet fees of breeding two own horses.
double newbornPrice(int64_t rating, int64_t gender);
double askingPrice(const TradeHorse& h);
double sellerReceives(double askingPrice);
double studFee(const TradeHorse& h);
const double VetFee = 750;
const int64_t PrivateStudTokens = 2;

// "$12,500".
std::string dollars(double amount);
// A refusal the player reads: the reason as a server message; the script then answers without `success`.
void tell(Action& a, const std::string& header, const std::string& text);
// Money moves: negative takes.
void addCash(Db& db, int64_t playerId, double amount);

}  // namespace trade

}  // namespace server
