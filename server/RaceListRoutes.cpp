/*
 * Answers the player's requests around the race list: which races and horses to show, entering a
 * horse, betting, and moving between racing countries. Handlers that depend on race status first
 * call toPresent, then go by the status the simulation keeps: 1 takes entries, 2 takes bets, 3
 * awaits the start, 4 has ended. A malformed or unknown value ends in a.refuse(1), and the code
 * after such a call relies on not being reached. A broken game rule is told to the player as a
 * queued message instead, with no success value in the reply. Entries, bets and flights finish
 * their checks before the first write.
 */
#include "Db.h"
#include "HorseRows.h"
#include "MessageQueue.h"
#include "RaceSimulation.h"
#include "Router.h"
#include "Routes.h"
#include "ServerState.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace server {
namespace {

const int64_t MaxId = std::numeric_limits<int64_t>::max();
// Must match the field size in the race simulation, which fills a race to six and draws stalls 1
// to 6. runnerList and the stall query in makeBet carry the same six as a literal, so a change has
// to reach them too.
const int FieldSize = 6;
// The ended races the list still shows before the coming ones.
const int RecentRaces = 4;
// Caps the coming races in both modes of getRaces; with RecentRaces the full list holds at most 4
// + 8 = 12 rows.
const int ComingRaces = 8;

// Opens, closes and runs the races that are due. Status, runners and the player's cash may change
// here, as a finished race pays prizes and bets, so handlers read those after this call and not
// before.
void toPresent(Action& a) { raceSimulation::bringToPresent(a.db, a.now, a.state.config.timeScale); }

void tell(Action& a, const std::string& header, const std::string& text) {
    messages::queue(a.db, a.me().id, header + "###" + text, 1, a.now);
}

// Gives nullopt for a player with no country, as the query filters out null. The callers decide
// what that means: getRaces refuses, entryRefusal compares it as country 0.
std::optional<int64_t> countryOf(Action& a) {
    Statement s(a.db, "SELECT country_id FROM players WHERE id = ? AND country_id IS NOT NULL");
    s.bind(1, a.me().id);
    if (!s.step()) return std::nullopt;
    return s.integer(0);
}

// One race in the form get-next-race.php gives it, under "r" + row instead of "r0".
void writeRaceRow(Action& a, int row, int64_t raceId) {
    // writeRace names its keys for row 0, so the race goes into a scratch reply first and each key
    // is copied with its first two characters replaced: for row 3, r0h1time becomes r3h1time.
    Reply one;
    if (!raceSimulation::writeRace(a.db, a.now, a.state.config.timeScale, one, raceId, a.me().id)) return;
    std::string prefix = "r" + std::to_string(row);
    for (const auto& [key, value] : one.vars()) a.reply.set(prefix + key.substr(2), value);
}

// The player's country's last few ended races and the coming ones, by start; u=1 only those taking entries.
void getRaces(Action& a) {
    // Without u, or with u=0, the ended races are listed too; a value other than 0 or 1 is refused
    // rather than treated as absent.
    bool upcoming = false;
    if (a.query.has("u")) {
        auto u = a.query.number("u", 0, 1);
        if (!u) a.refuse(1);
        upcoming = *u == 1;
    }
    toPresent(a);
    auto country = countryOf(a);
    if (!country) a.refuse(1);
    Statement name(a.db, "SELECT name FROM countries WHERE id = ?");
    name.bind(1, *country);
    if (name.step()) a.reply.set("cn", name.text(0));
    std::vector<int64_t> ids;
    if (!upcoming) {
        // The inner query picks the newest four ended races; the outer one turns them back into
        // start order so that they lead into the coming ones. A single ascending query with a
        // limit would give the oldest four.
        Statement recent(a.db,
                         "SELECT id FROM (SELECT id, starts_at FROM races WHERE country_id = ? AND status = 4 "
                         "ORDER BY starts_at DESC, id DESC LIMIT ?) ORDER BY starts_at, id");
        recent.bind(1, *country).bind(2, RecentRaces);
        while (recent.step()) ids.push_back(recent.integer(0));
    }
    // The bare ? takes number 1, so ?2 and ?3 continue from it in the bind calls. With ?2 = 0 the
    // second status test is switched off and all races below status 4 qualify; with 1 only those
    // in status 1 do.
    Statement coming(a.db,
                     "SELECT id FROM races WHERE country_id = ? AND status < 4 AND (?2 = 0 OR status = 1) "
                     "ORDER BY starts_at, id LIMIT ?3");
    coming.bind(1, *country).bind(2, upcoming ? 1 : 0).bind(3, ComingRaces);
    while (coming.step()) ids.push_back(coming.integer(0));
    a.reply.set("success", 1);
    a.reply.set("races", static_cast<int64_t>(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i) writeRaceRow(a, static_cast<int>(i), ids[i]);
}

// What a horse's home state allows: at home (not at stud, on the stud farm, for sale or frozen), born.
const char* const AtHomeAndBorn =
    "h.stud = 0 AND h.studfarm_until <= ?2 AND h.frozen_at IS NULL AND h.born_at <= ?2 "
    "AND NOT EXISTS (SELECT 1 FROM runners r JOIN races x ON x.id = r.race_id "
    "WHERE r.horse_id = h.id AND x.status < 4)";

// AtHomeAndBorn expects the horses table under the alias h and the current time as ?2, which
// leaves ?1 for the owner. It also drops horses already in a race that has not ended. Tiredness is
// not looked at here, so a listed horse can still be turned down by entryRefusal.
void getRaceableHorses(Action& a) {
    toPresent(a);
    std::string sql =
        std::string("SELECT h.id FROM horses h WHERE h.owner_id = ?1 AND ") + AtHomeAndBorn + " ORDER BY h.id";
    Statement s(a.db, sql.c_str());
    s.bind(1, a.me().id).bind(2, a.now);
    std::vector<int64_t> ids = s.integers();
    a.reply.set("success", 1);
    // The race list and the science lab pick from this list: the rows leave the slot items out, so the client
    // keeps the items its item list gave each horse (a cup invitation among them, which the freeze warns about).
    horseRows::writeList(a.db, a.now, a.reply, ids, false);
}

// Filled by position in enterHorse: the fields up to fee take columns 0 to 9 in this order, and
// country is set afterwards from column 10. Moving a field or a column alone would put values in
// the wrong places.
struct EntryRace {
    int64_t id = 0, shortId = 0, startsAt = 0, level = 0;
    int status = 0, spec1 = 0, spec2 = 0;
    double preq1 = 0, preq2 = 0, fee = 0;
    int64_t country = 0;
};

// Filled by position as well, from columns 0 to 10. raceLevel is 0 when no level is recorded for
// the horse, and free holds the outcome of AtHomeAndBorn.
struct EntryHorse {
    int64_t id = 0, owner = 0, bornAt = 0, raceLevel = 0;
    int gender = 0, group = 0, wins = 0;
    double fatigue = 0, prize = 0;
    std::string name;
    bool free = false;
};

// Whether the horse meets the race's special; the text says why not.
std::optional<std::string> specialRefusal(int special, const EntryHorse& h, int64_t now) {
    // Whole days, rounded down: a horse born 3 days and 23 hours ago counts as 3 and still passes
    // special 9; an hour later it counts as 4 and fits special 10. The ranges 0 to 3, 4 to 8 and 9
    // up leave no gap.
    int64_t days = (now - h.bornAt) / 86400;
    switch (special) {
        case 2:
        case 3:
        case 4:
            // Specials 2, 3 and 4 mean groups 1, 2 and 3, the same shift groupOf makes in the
            // simulation when it picks computer horses.
            if (h.group != special - 1)
                return "This race is for Group " + std::to_string(special - 1) + " horses only.";
            break;
        case 5:
            if (h.wins > 0) return std::string("This race is for horses without a win.");
            break;
        case 6:
            if (h.gender != 1) return std::string("This race is for mares only.");
            break;
        case 7:
            if (h.gender != 2) return std::string("This race is for geldings only.");
            break;
        case 8:
            if (h.gender != 3) return std::string("This race is for stallions only.");
            break;
        case 9:
            if (days > 3) return std::string("This race is for newborns only.");
            break;
        case 10:
            if (days < 4 || days > 8) return std::string("This race is for horses 4 to 8 days old.");
            break;
        case 11:
            if (days < 9) return std::string("This race is for horses 9 days old and over.");
            break;
        case 21:
            if (h.wins < 100) return std::string("This race is for horses with 100 wins.");
            break;
        // Other numbers put no condition on the horse itself. The invitation that goes with a
        // first special of 20 to 26 is checked in enterHorse, so special 21 asks for both the wins
        // and the invitation.
        default: break;
    }
    return std::nullopt;
}

// Why the horse may not enter the race, whatever the player answers: another's horse, a race of another country
// than the player's racing country, a closed or full race, a horse away or tired, a special condition or prize
// money that does not fit.
std::optional<std::string> entryRefusal(Action& a, const EntryRace& race, const EntryHorse& h) {
    if (h.owner != a.me().id) return h.name + " belongs to another stable.";
    if (race.country != countryOf(a).value_or(0))
        return std::string("This race is not in your racing country. The airport flies you to another.");
    if (race.status != 1) return "Entries for this race have closed.";
    // Counts rows and not stall numbers, since entrants hold numbers above 100 until the draw.
    auto entries = a.db.queryInt("SELECT COUNT(*) FROM runners WHERE race_id = ?", race.id).value_or(0);
    if (entries >= FieldSize) return "This race is full.";
    if (!h.free) return h.name + " is away, unborn or already entered in a race.";
    // The value falls as the horse tires: a race takes 10 to 20 off it. Computer horses face the
    // same limit of 10 when they fill a field.
    if (h.fatigue <= 10) return h.name + " is too tired to race.";
    for (int special : {race.spec1, race.spec2})
        if (auto why = specialRefusal(special, h, a.now)) return why;
    // Both limits are inclusive: with preq1 500 and preq2 2000, prize money of 500 or 2000 fits,
    // while 499 or 2001 does not. A preq2 of 0 means no upper limit.
    if (h.prize < race.preq1 || (race.preq2 > 0 && h.prize > race.preq2))
        return h.name + "'s prize money does not fit this race.";
    return std::nullopt;
}

// Works in three stages: read the request, turn the entry down or ask for confirmation, then
// write. A player confirms a change of level by sending the request again with c=1, and that
// request passes through all the checks anew.
void enterHorse(Action& a) {
    auto horseId = a.query.number("h", 1, MaxId);
    auto raceId = a.query.number("r", 1, MaxId);
    if (!horseId || !raceId) a.refuse(1);
    bool confirmed = false;
    if (a.query.has("c")) {
        auto c = a.query.number("c", 1, 1);
        if (!c) a.refuse(1);
        confirmed = true;
    }
    // Has to come before the race is read: a race whose betting is due to open turns to status 2
    // here, and entryRefusal then sees that its entries have closed.
    toPresent(a);
    Statement rs(a.db,
                 "SELECT r.id, r.short_id, r.starts_at, c.level, r.status, r.spec1, r.spec2, r.preq1, r.preq2, "
                 "r.entry_fee, r.country_id FROM races r JOIN countries c ON c.id = r.country_id WHERE r.id = ?");
    rs.bind(1, *raceId);
    if (!rs.step()) a.refuse(1);
    EntryRace race{rs.integer(0),
                   rs.integer(1),
                   rs.integer(2),
                   rs.integer(3),
                   static_cast<int>(rs.integer(4)),
                   static_cast<int>(rs.integer(5)),
                   static_cast<int>(rs.integer(6)),
                   rs.real(7),
                   rs.real(8),
                   rs.real(9)};
    race.country = rs.integer(10);
    // The last column counts the same horse under AtHomeAndBorn, giving 1 or 0. A horse that
    // exists but is away therefore still returns a row, and the player is told why instead of
    // being refused.
    std::string sql = std::string(
                          "SELECT h.id, COALESCE(h.owner_id, 0), h.born_at, "
                          "COALESCE((SELECT level FROM horse_race_levels WHERE horse_id = h.id), 0), h.gender, h.grp, "
                          "h.wins, h.fatigue, h.prize, h.name, (") +
        "SELECT COUNT(*) FROM horses h WHERE h.id = ?1 AND " + AtHomeAndBorn + ") FROM horses h WHERE h.id = ?1";
    Statement hs(a.db, sql.c_str());
    hs.bind(1, *horseId).bind(2, a.now);
    if (!hs.step()) a.refuse(1);
    EntryHorse h{hs.integer(0),
                 hs.integer(1),
                 hs.integer(2),
                 hs.integer(3),
                 static_cast<int>(hs.integer(4)),
                 static_cast<int>(hs.integer(5)),
                 static_cast<int>(hs.integer(6)),
                 hs.real(7),
                 hs.real(8),
                 hs.text(9),
                 hs.integer(10) > 0};
    const std::string header = "Race Entry";
    if (auto why = entryRefusal(a, race, h)) return tell(a, header, *why);
    int64_t invitation = 0;
    // Only finds the stack that holds the invitation. It is used up further down, because the
    // level question and the fee check can still end the request. The item kind follows from the
    // special: 20 gives 501, 26 gives 507.
    if (race.spec1 >= 20 && race.spec1 <= 26) {
        Statement inv(a.db, "SELECT id FROM item_stacks WHERE owner_id = ? AND kind_id = ? AND qty > 0");
        inv.bind(1, a.me().id).bind(2, 481 + race.spec1);
        if (!inv.step()) return tell(a, header, "You need an invitation to enter this cup race.");
        invitation = inv.integer(0);
    }
    // Asks only when both levels are above 0 and differ: type 1 for a step up, type 2 for a step
    // down. Nothing has been written yet, so the question costs neither fee nor invitation.
    if (!confirmed && h.raceLevel > 0 && race.level > 0 && race.level != h.raceLevel) {
        a.reply.set("confirmType", race.level > h.raceLevel ? 1 : 2);
        a.reply.set("horse", h.id);
        a.reply.set("race", race.id);
        return;
    }
    auto cash = a.db.queryInt("SELECT CAST(cash * 100 AS INTEGER) FROM players WHERE id = ?", a.me().id).value_or(0);
    if (static_cast<double>(cash) < race.fee * 100 - 1e-6) return tell(a, header, "You cannot afford the entry fee.");

    if (invitation > 0) {
        Statement use(a.db, "UPDATE item_stacks SET qty = qty - 1 WHERE id = ?");
        use.bind(1, invitation).run();
    }
    Statement pay(a.db, "UPDATE players SET cash = cash - ? WHERE id = ?");
    pay.bind(1, race.fee).bind(2, a.me().id).run();
    // Entrants wait in stalls above the six until betting opens and the barriers are drawn.
    auto spare = a.db.queryInt("SELECT COALESCE(MAX(barrier), 100) FROM runners WHERE race_id = ?", race.id);
    Statement enter(a.db, "INSERT INTO runners(race_id, horse_id, barrier, entered_by) VALUES(?, ?, ?, ?)");
    // The first entrant gets 101, the next 102. The floor of 100 keeps entrants clear of stalls 1
    // to 6, and going one above the highest keeps two of them from sharing a number.
    enter.bind(1, race.id).bind(2, h.id).bind(3, std::max<int64_t>(100, spare.value_or(100)) + 1).bind(4, a.me().id);
    enter.run();
    Statement fee(a.db, "INSERT OR REPLACE INTO entry_fees(race_id, horse_id, fee) VALUES(?, ?, ?)");
    fee.bind(1, race.id).bind(2, h.id).bind(3, race.fee).run();
    // A race at level 0 leaves the recorded level as it was. Any other replaces it, so the next
    // race at the same level raises no question.
    if (race.level > 0) {
        Statement level(a.db, "INSERT OR REPLACE INTO horse_race_levels(horse_id, level) VALUES(?, ?)");
        level.bind(1, h.id).bind(2, race.level).run();
    }
    // Game time turned into the client's seconds, rounded up: 90 seconds at a time scale of 4 is
    // 22.5 and goes out as 23. A scale below 1 counts as 1.
    double left = std::max<int64_t>(0, race.startsAt - a.now) / std::max(1.0, a.state.config.timeScale);
    a.reply.set("success", h.id);
    a.reply.set("raceid", race.id);
    a.reply.set("sraceid", race.shortId);
    a.reply.set("timetorace", static_cast<int64_t>(std::ceil(left)));
    a.sendMoney();
}

// "12", "0.5", "12.25": digits, then perhaps a point and more digits; no longer than any stake needs.
bool isPlainDecimal(const std::string& text) {
    const size_t MostCharacters = 32;
    size_t point = text.find('.');
    // Splits at the first point. "5." and ".5" fail because one part is empty, and "1.2.3" fails
    // because the fraction still holds a point.
    std::string whole = text.substr(0, point), fraction = point == std::string::npos ? "" : text.substr(point + 1);
    auto digits = [](const std::string& part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string::npos;
    };
    return text.size() <= MostCharacters && digits(whole) && (point == std::string::npos || digits(fraction));
}

// "2,5": distinct runner numbers 1 to 6, at most six of them.
std::optional<std::vector<int>> runnerList(const std::string& text) {
    std::vector<int> out;
    std::set<int> seen;
    size_t at = 0;
    // The test is <= so that a trailing comma gets one more round: in "2," the part after the
    // comma is empty and the list is rejected. An empty text fails the same way.
    while (at <= text.size()) {
        size_t comma = text.find(',', at);
        std::string part = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        if (part.size() != 1 || part[0] < '1' || part[0] > '6') return std::nullopt;
        int n = part[0] - '0';
        if (!seen.insert(n).second) return std::nullopt;
        out.push_back(n);
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    if (out.empty()) return std::nullopt;
    return out;
}

// Kind 1, 2 or 3 is a win, place or show bet: settleBets pays for a named runner that finishes in
// that position or better.
void makeBet(Action& a) {
    auto bet = a.query.number("bet", 1, 1);
    auto raceId = a.query.number("r", 1, MaxId);
    auto kind = a.query.number("bt", 1, 3);
    auto list = a.query.text("s1", 40);
    const std::string* amountText = a.query.raw("a");
    if (!bet || !raceId || !kind || !list || !amountText) a.refuse(1);
    // The stake per runner in dollars, to the cent, as the client writes it: digits with a decimal fraction or
    // without, nothing else (no sign, exponent, hexadecimal or blank).
    if (!isPlainDecimal(*amountText)) a.refuse(1);
    double amount = std::strtod(amountText->c_str(), nullptr);
    if (!std::isfinite(amount) || amount <= 0 || amount > 1e12) a.refuse(1);
    // Rounding can bring a tiny stake down to nothing: 0.004 passes the test above and becomes 0
    // here, which is why the amount is tested again.
    amount = std::round(amount * 100) / 100;
    if (amount <= 0) a.refuse(1);
    auto runners = runnerList(*list);
    if (!runners) a.refuse(1);
    toPresent(a);
    auto status = a.db.queryInt("SELECT status FROM races WHERE id = ?", *raceId);
    if (!status) a.refuse(1);
    // Before status 2 there are no drawn stalls or odds to bet on, and from status 3 the finishing
    // times are already fixed.
    if (*status != 2) {
        a.reply.set("closed", 1);
        tell(a, "Betting", "Betting on this race has closed.");
        return;
    }
    // The draw hands out stalls from 1 without gaps, so the count is also the highest runner
    // number that exists.
    auto field = a.db.queryInt("SELECT COUNT(*) FROM runners WHERE race_id = ? AND barrier <= 6", *raceId).value_or(0);
    for (int n : *runners)
        if (n > field) a.refuse(1);
    // The stake is per runner: 10 on "2,5" costs 20.
    double total = amount * static_cast<double>(runners->size());
    Statement cash(a.db, "SELECT cash FROM players WHERE id = ?");
    cash.bind(1, a.me().id);
    // The small allowance absorbs floating-point noise: 0.1 times 3 comes out a hair above 0.3 and
    // would otherwise fail against cash of exactly 0.3.
    if (!cash.step() || cash.real(0) + 1e-9 < total) return tell(a, "Betting", "You do not have enough cash.");
    std::vector<int> sorted = *runners;
    std::sort(sorted.begin(), sorted.end());
    std::string text;
    for (int n : sorted) text += (text.empty() ? "" : ",") + std::to_string(n);
    Statement pay(a.db, "UPDATE players SET cash = cash - ?, wagered = wagered + ? WHERE id = ?");
    pay.bind(1, total).bind(2, total).bind(3, a.me().id).run();
    Statement add(a.db,
                  "INSERT INTO bets(player_id, race_id, kind, runners, stake, created_at) VALUES(?, ?, ?, ?, ?, ?)");
    // Stores the stake per runner and not the total, because settleBets multiplies it by the odds
    // of each runner that pays.
    add.bind(1, a.me().id).bind(2, *raceId).bind(3, *kind).bind(4, text).bind(5, amount).bind(6, a.now).run();
    a.reply.set("success", 1);
    tell(a, "Betting", "Your bet has been placed.");
    a.sendMoney();
}

// Shared end of both ways to choose a country. The flight is paid only when the country changes
// and has a cost; choosing the current one again is free. A player without a country reads as 0
// here and pays like any other traveller.
void answerCountry(Action& a, int64_t countryId) {
    Statement c(a.db, "SELECT id, name, level, travel_cost FROM countries WHERE id = ?");
    c.bind(1, countryId);
    if (!c.step()) a.refuse(1);
    double cost = c.real(3);
    auto current = a.db.queryInt("SELECT COALESCE(country_id, 0) FROM players WHERE id = ?", a.me().id).value_or(0);
    if (current != countryId && cost > 0) {
        Statement cash(a.db, "SELECT cash FROM players WHERE id = ?");
        cash.bind(1, a.me().id);
        if (!cash.step() || cash.real(0) + 1e-9 < cost) return tell(a, "Airport", "You cannot afford the flight.");
        Statement pay(a.db, "UPDATE players SET cash = cash - ? WHERE id = ?");
        pay.bind(1, cost).bind(2, a.me().id).run();
    }
    Statement move(a.db, "UPDATE players SET country_id = ? WHERE id = ?");
    move.bind(1, countryId).bind(2, a.me().id).run();
    a.reply.set("success", 1);
    a.reply.set("cid", c.integer(0));
    a.reply.set("cname", c.text(1));
    a.reply.set("creq", c.integer(2));
    a.sendMoney();
}

// With a=1 the server picks a country of level ct, otherwise c names one. Both ways go through
// answerCountry, so an automatic pick is charged too. On a tie in players the lowest id wins.
void changeCountry(Action& a) {
    if (a.query.has("a")) {
        auto level = a.query.number("ct", 0, 12);
        if (!a.query.number("a", 1, 1) || !level) a.refuse(1);
        // The level's country with the fewest human players.
        Statement least(a.db,
                        "SELECT c.id FROM countries c WHERE c.level = ? ORDER BY (SELECT COUNT(*) FROM players p "
                        "WHERE p.country_id = c.id AND p.is_computer = 0), c.id LIMIT 1");
        least.bind(1, *level);
        if (!least.step()) a.refuse(1);
        return answerCountry(a, least.integer(0));
    }
    auto id = a.query.number("c", 0, MaxId);
    if (!id) a.refuse(1);
    answerCountry(a, *id);
}

// The user counts leave out computer players, as the automatic pick in changeCountry does. A level
// with no countries still succeeds, with a count of 0.
void getCountries(Action& a) {
    auto level = a.query.number("ct", 0, 13);
    if (!level) a.refuse(1);
    Statement s(a.db,
                "SELECT c.id, c.name, (SELECT COUNT(*) FROM players p WHERE p.country_id = c.id AND "
                "p.is_computer = 0) FROM countries c WHERE c.level = ? ORDER BY c.id");
    s.bind(1, *level);
    int i = 0;
    for (; s.step(); ++i) {
        std::string p = "c" + std::to_string(i);
        a.reply.set(p + "id", s.integer(0));
        a.reply.set(p + "name", s.text(1));
        a.reply.set(p + "users", s.integer(2));
    }
    a.reply.set("success", 1);
    a.reply.set("countries", i);
}

// The inner join on countries drops friends who have no country, so the rows stay numbered without
// gaps and the final count matches them.
void getCountryFriends(Action& a) {
    Statement s(a.db,
                "SELECT p.name, c.id, c.name FROM friendships f JOIN players p ON p.id = f.friend_id "
                "JOIN countries c ON c.id = p.country_id WHERE f.player_id = ? ORDER BY p.name, p.id");
    s.bind(1, a.me().id);
    int i = 0;
    for (; s.step(); ++i) {
        a.reply.set("friend" + std::to_string(i), s.text(0));
        a.reply.set("fcid" + std::to_string(i), s.integer(1));
        a.reply.set("fcname" + std::to_string(i), s.text(2));
    }
    a.reply.set("success", 1);
    a.reply.set("friends", i);
}

}  // namespace

// The handlers are local to this source file, so these lines are the only way to reach them.
void addRaceListRoutes(Router& router) {
    router.add("get-races.php", Router::Access::Player, getRaces);
    router.add("get-raceable-horses.php", Router::Access::Player, getRaceableHorses);
    router.add("enter-horse.php", Router::Access::Player, enterHorse);
    router.add("make-bet.php", Router::Access::Player, makeBet);
    router.add("change-country.php", Router::Access::Player, changeCountry);
    router.add("get-countries.php", Router::Access::Player, getCountries);
    router.add("get-country-friends.php", Router::Access::Player, getCountryFriends);
}

}  // namespace server
