/*
 * Reads horses from the database, judges whether they are free to trade or breed, and works out
 * prices. Routes load a TradeHorse first and pass that snapshot to the checks, while race entries,
 * due foals and stalls are queried afresh. Times are in seconds and compared with the `now` the
 * caller passes in.
 */
#include "Trade.h"

#include "Db.h"
#include "MessageQueue.h"
#include "Router.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace server::trade {
namespace {

const int64_t Day = 24 * 3600;

// Halves round away from zero: 2725 to a step of 50 is 54.5 steps, so 2750.
double roundTo(double amount, double step) { return std::round(amount / step) * step; }

}  // namespace

std::optional<TradeHorse> loadHorse(Db& db, int64_t id) {
    Statement s(db,
                "SELECT id, COALESCE(owner_id, 0), name, gender, stud, born_at, studfarm_until, rating, grp, wins, "
                "places, shows, strength, endurance, next_birth, col1, col2, frozen_at IS NOT NULL, steroided "
                "FROM horses WHERE id = ?");
    s.bind(1, id);
    if (!s.step()) return std::nullopt;
    TradeHorse h;
    // The counter follows the SELECT's column order, so a column added or moved there must change
    // here too.
    int c = 0;
    h.id = s.integer(c++);
    h.owner = s.integer(c++);
    h.name = s.text(c++);
    for (int64_t* field : {&h.gender, &h.stud, &h.bornAt, &h.studfarmUntil, &h.rating, &h.grp, &h.wins, &h.places,
                           &h.shows, &h.strength, &h.endurance, &h.nextBirth, &h.col1, &h.col2})
        *field = s.integer(c++);
    h.frozen = s.integer(c++) != 0;
    h.steroided = s.integer(c++) != 0;
    return h;
}

// Ownership is not checked here; callers compare `owner` themselves. The dereferences rely on
// refuse not returning.
TradeHorse requireHorse(Action& a, const char* key) {
    auto id = a.query.number(key, 1, std::numeric_limits<int64_t>::max());
    if (!id) a.refuse(1);
    auto horse = loadHorse(a.db, *id);
    if (!horse) a.refuse(1);
    return *horse;
}

bool confirming(Action& a) {
    if (!a.query.has("c")) return false;
    auto c = a.query.number("c", 0, 1);
    if (!c) a.refuse(1);
    return *c == 1;
}

bool enteredInRace(Db& db, int64_t horseId) {
    Statement s(db, "SELECT 1 FROM runners r JOIN races y ON y.id = r.race_id WHERE r.horse_id = ? AND y.status < 4");
    s.bind(1, horseId);
    return s.step();
}

// The race query stands last, so it runs only for a horse that passes the cheaper checks.
bool atHome(Db& db, const TradeHorse& h, int64_t now) {
    return h.bornAt <= now && !h.frozen && h.studfarmUntil <= now && h.stud == 0 && !enteredInRace(db, h.id);
}

bool oldEnoughToBreed(const TradeHorse& h, int64_t now) { return now - h.bornAt >= BreedingAgeDays * Day; }

// An unborn foal already has its row, with born_at in the future, so the mare is free again once
// that moment comes.
bool foalDue(Db& db, int64_t mareId, int64_t now) {
    Statement s(db, "SELECT 1 FROM horses WHERE dam_id = ? AND born_at > ?");
    s.bind(1, mareId).bind(2, now);
    return s.step();
}

// Unborn foals take a stall too, as their rows count. An unknown player gets 0 of 0 and so no
// room.
bool hasFreeStall(Db& db, int64_t playerId) {
    auto stalls = db.queryInt("SELECT stable_size FROM players WHERE id = ?", playerId).value_or(0);
    auto horses =
        db.queryInt("SELECT COUNT(*) FROM horses WHERE owner_id = ? AND frozen_at IS NULL", playerId).value_or(0);
    return horses < stalls;
}

double newbornPrice(int64_t rating, int64_t gender) {
    // Stallions can earn at stud, so they cost a little more; geldings a little less.
    double genderPart = gender == 3 ? 500 : gender == 2 ? -250 : 0;
    return 750 + 750 * static_cast<double>(rating) + genderPart;
}

// Rating 10, one win and 101 strength plus endurance give 1500 + 400 + 400 + 404 = 2704, rounded
// to 2700.
double askingPrice(const TradeHorse& h) {
    double value = 1500 + 40.0 * h.rating + 400.0 * h.wins + 150.0 * h.places + 75.0 * h.shows +
        4.0 * static_cast<double>(h.strength + h.endurance);
    return roundTo(value, 50);
}

double sellerReceives(double price) { return std::floor(price * 0.9); }

double studFee(const TradeHorse& h) {
    double fee =
        300 + 15.0 * h.rating + 200.0 * h.wins + 50.0 * h.places + 2.0 * static_cast<double>(h.strength + h.endurance);
    return roundTo(fee, 50);
}

// Cents are cut off and a negative amount shows as $0.
std::string dollars(double amount) {
    std::string digits = std::to_string(static_cast<int64_t>(std::max(0.0, amount)));
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits remains: 12500 gets it before index 2,
        // giving $12,500.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return "$" + out;
}

void tell(Action& a, const std::string& header, const std::string& text) {
    messages::queue(a.db, a.me().id, header + "###" + text, 1, a.now);
}

void addCash(Db& db, int64_t playerId, double amount) {
    Statement s(db, "UPDATE players SET cash = cash + ? WHERE id = ?");
    s.bind(1, amount).bind(2, playerId).run();
}

}  // namespace server::trade
