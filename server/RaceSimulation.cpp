#include "RaceSimulation.h"

#include "ItemWear.h"

#include "Db.h"
#include "HorseRows.h"
#include "Reply.h"
#include "Secrets.h"
#include "WebPages.h"
#include "World.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace server::raceSimulation {
namespace {

const int FieldSize = 6;
const int Scenarios = 36;
// The bet lines of each text a race reply carries at most.
const size_t MostBetLines = 20;

// From 0 up to but not including 1, in steps of a millionth.
double chance() { return secrets::randomBelow(1000000) / 1000000.0; }
// Both ends are included. high must not be less than low: the unsigned cast would turn a negative
// span into a huge one.
int between(int low, int high) {
    return low + static_cast<int>(secrets::randomBelow(static_cast<uint32_t>(high - low + 1)));
}
// Rounds to one decimal, halves away from zero: 2.25 becomes 2.3. Odds and times go through here
// before they are stored or compared.
double tenths(double v) { return std::round(v * 10) / 10; }

// One runner joined with its horse as both stood when loaded. An ownerId, time or position of 0
// stands for a NULL in the database.
struct Runner {
    int64_t horseId = 0;
    int barrier = 0;
    double strength = 0, endurance = 0, fatigue = 100, health = 100;
    int boosters = 0, preference = 2, equipped = 0;
    int64_t ownerId = 0;
    double time = 0;
    int64_t position = 0;
};

// A runner's strength for this race: strength and endurance (in tenths), worn down by tiredness and poor
// health, lifted or lowered by the track it likes or dislikes, its saddle and shoe, and a booster.
double rating(const Runner& r) {
    // Strength 60 and endurance 40 give 50. Fatigue 25 at full health halves that to 25; a liked
    // track, two items and a booster multiply it by 1.06, 1.04 and 1.08, to about 29.8.
    double base = (r.strength + r.endurance) / 2;
    // Fatigue counts down, so 100 is a fresh horse. The lower limit of 5 keeps a spent horse at
    // about 0.22 of its form instead of zero.
    double rested = std::sqrt(std::clamp(r.fatigue, 5.0, 100.0) / 100);
    // Health governs half of the form: a horse at health 0 still keeps 0.5 of it.
    double form = rested * (0.5 + 0.5 * std::clamp(r.health, 0.0, 100.0) / 100);
    double track = r.preference == 3 ? 1.06 : (r.preference == 1 ? 0.94 : 1);
    double kit = 1 + 0.02 * r.equipped;
    double boost = r.boosters > 0 ? 1.08 : 1;
    // The floor of 1 is relied on by closeBetting(), which divides by the rating.
    return std::max(1.0, base * form * track * kit * boost);
}

// Each step loads the field afresh, so a horse whose fatigue or health changed between opening and
// closing has its odds and its time from different ratings.
std::vector<Runner> loadRunners(Db& db, int64_t raceId, int trackCondition) {
    // A column name cannot be a bound parameter, so it is built into the SQL; the clamp limits it
    // to cond1 to cond5.
    std::string column = "h.cond" + std::to_string(std::clamp(trackCondition, 1, 5));
    std::string sql = "SELECT r.horse_id, r.barrier, h.strength, h.endurance, h.fatigue, h.health, h.boosters, " +
        column +
        ", (SELECT COUNT(*) FROM items i WHERE i.horse_id = h.id AND i.slot IN (1, 2)), "
        "COALESCE(h.owner_id, 0), COALESCE(r.time, 0), COALESCE(r.position, 0) "
        "FROM runners r JOIN horses h ON h.id = r.horse_id WHERE r.race_id = ? ORDER BY r.barrier";
    Statement s(db, sql.c_str());
    s.bind(1, raceId);
    std::vector<Runner> out;
    while (s.step()) {
        Runner r;
        r.horseId = s.integer(0);
        r.barrier = static_cast<int>(s.integer(1));
        r.strength = s.real(2), r.endurance = s.real(3), r.fatigue = s.real(4), r.health = s.real(5);
        r.boosters = static_cast<int>(s.integer(6));
        r.preference = static_cast<int>(s.integer(7));
        r.equipped = static_cast<int>(s.integer(8));
        r.ownerId = s.integer(9);
        r.time = s.real(10);
        r.position = s.integer(11);
        out.push_back(r);
    }
    return out;
}

// A working copy of the race row. bringToPresent() advances its status together with the stored
// one, so that later checks in the same pass see the new value.
struct Race {
    int64_t id = 0, countryId = 0, startsAt = 0;
    int status = 1, length = 0, trackCondition = 1, special = 0;
    double prizes[3] = {0, 0, 0};
};

// A group race takes horses of its group; every other race any computer horse that is free.
int groupOf(const Race& race) { return race.special >= 2 && race.special <= 4 ? race.special - 1 : 0; }

// Computer horses that are free: at home, fit to run and in no race still to be run.
std::vector<int64_t> freeComputerHorses(Db& db, int64_t now, int group, int wanted) {
    // A horse must be at least 86400 seconds old, and a group of 0 switches the group filter off.
    // The NOT EXISTS test also covers the race being opened, so a horse already in its field is
    // not picked a second time. Fewer rows than wanted may come back.
    Statement s(db,
                "SELECT h.id FROM horses h JOIN players p ON p.id = h.owner_id "
                "WHERE p.is_computer = 1 AND h.stud = 0 AND h.born_at <= ?1 - 86400 AND (?2 = 0 OR h.grp = ?2) "
                "AND h.frozen_at IS NULL AND h.studfarm_until <= ?1 AND h.fatigue > 10 AND h.health >= 50 "
                "AND NOT EXISTS (SELECT 1 FROM runners r JOIN races x ON x.id = r.race_id "
                "                WHERE r.horse_id = h.id AND x.status < 4) ORDER BY random() LIMIT ?3");
    s.bind(1, now).bind(2, group).bind(3, wanted);
    std::vector<int64_t> ids;
    while (s.step()) ids.push_back(s.integer(0));
    return ids;
}

// Too few free horses: the computer stables breed young ones of the race's group.
int64_t breedComputerHorse(Db& db, int64_t now, int group) {
    static const char* const Starts[] = {"Quiet", "Bright", "Northern", "Dapple", "Swift", "Hazel", "Scarlet", "Frost"};
    static const char* const Ends[] = {"Harbour", "Lantern", "Gale", "Thistle", "Ember", "Willow", "Falcon", "Brook"};
    auto stable = db.queryInt("SELECT id FROM players WHERE is_computer = 1 ORDER BY random() LIMIT ?", 1);
    // The bound of 8 must match the length of both lists. They make 64 names, so two horses can
    // share one.
    std::string name = std::string(Starts[secrets::randomBelow(8)]) + " " + Ends[secrets::randomBelow(8)];
    // With no group asked for, the foal gets a random one from 1 to 3.
    return world::createHorse(db, now, stable.value_or(0), name, between(1, 3), between(3, 20),
                              group > 0 ? group : between(1, 3));
}

// Fills the field, draws the stalls, then sets the prices. The order matters: the odds divide one
// total over the whole field, so a runner added afterwards would have no share in it.
void openBetting(Db& db, int64_t now, const Race& race) {
    auto count = db.queryInt("SELECT COUNT(*) FROM runners WHERE race_id = ?", race.id).value_or(0);
    // Entries already made keep their place: with two of them, four horses are still missing.
    int missing = FieldSize - static_cast<int>(count);
    if (missing > 0) {
        // A race with special 3 asks for group 2, one with special 0 for group 0, which accepts
        // any horse. Breeding then covers whatever this search leaves open.
        std::vector<int64_t> horses = freeComputerHorses(db, now, groupOf(race), missing);
        while (static_cast<int>(horses.size()) < missing) horses.push_back(breedComputerHorse(db, now, groupOf(race)));
        // New runners wait in stalls above the six until the draw below, beside the players' entries there.
        Statement enter(db,
                        "INSERT INTO runners(race_id, horse_id, barrier, entered_by) "
                        "SELECT ?, ?, ?, owner_id FROM horses WHERE id = ?");
        // The highest stall in use, but at least 100. With entries in 101 and 102 the new runners
        // get 103 onwards, clear of stalls already held.
        int64_t spare =
            db.queryInt("SELECT MAX(100, COALESCE(MAX(barrier), 100)) FROM runners WHERE race_id = ?", race.id)
                .value_or(100);
        for (int64_t horse : horses) {
            // The horse is bound twice, as the runner and as the key of the SELECT that copies its
            // owner into entered_by.
            enter.bind(1, race.id).bind(2, horse).bind(3, ++spare).bind(4, horse).run();
            // A prepared statement must be reset before it can be bound and run again.
            enter.reset();
        }
    }
    // The barrier draw: the field in a random order takes stalls 1 to 6.
    std::vector<int64_t> field;
    // The random order is read to its end into a vector before the updates below start changing
    // the same rows.
    Statement list(db, "SELECT horse_id FROM runners WHERE race_id = ? ORDER BY random()");
    list.bind(1, race.id);
    while (list.step()) field.push_back(list.integer(0));
    // Lifts the whole field out of the way first, 101 to 1101 for instance, so that no drawn stall
    // meets one another runner still holds.
    Statement park(db, "UPDATE runners SET barrier = barrier + 1000 WHERE race_id = ?");
    park.bind(1, race.id).run();
    Statement draw(db, "UPDATE runners SET barrier = ? WHERE race_id = ? AND horse_id = ?");
    for (size_t i = 0; i < field.size(); ++i) {
        draw.bind(1, static_cast<int64_t>(i) + 1).bind(2, race.id).bind(3, field[i]).run();
        draw.reset();
    }

    // Odds from one model of strength: the better a runner's chance, the shorter its price.
    std::vector<Runner> runners = loadRunners(db, race.id, race.trackCondition);
    double total = 0;
    // The fourth power widens the gaps: a rating of 60 against five of 30 weighs 16 to 1 each, a
    // chance of 16 in 21.
    for (const auto& r : runners) total += std::pow(rating(r), 4);
    Statement odds(db,
                   "UPDATE runners SET win_odds = ?, place_odds = ?, show_odds = ? "
                   "WHERE race_id = ? AND horse_id = ?");
    for (const auto& r : runners) {
        double p = total > 0 ? std::pow(rating(r), 4) / total : 1.0 / FieldSize;
        // The 0.9 holds back a tenth of the fair price. In an even field of six each chance is
        // 1/6, which gives win 5.4, place 3.0 and show 2.1. The floor of 0.001 on the chance caps
        // the win price at 900.
        double win = std::max(1.1, tenths(0.9 / std::max(p, 0.001)));
        // Win is at least 1.1 and so is place, which keeps the bounds of both clamps in order, as
        // std::clamp requires. The result is win >= place >= show; at win 1.1 all three are 1.1.
        double place = std::clamp(tenths(1 + (win - 1) * 0.45), 1.1, win);
        double show = std::clamp(tenths(1 + (win - 1) * 0.25), 1.1, place);
        odds.bind(1, win).bind(2, place).bind(3, show).bind(4, race.id).bind(5, r.horseId).run();
        odds.reset();
    }
}

// Fixes the outcome ahead of the start: the times stored here are what runRace() later sorts by,
// so no chance enters the finishing order after this.
void closeBetting(Db& db, const Race& race) {
    std::vector<Runner> runners = loadRunners(db, race.id, race.trackCondition);
    // An empty field would make the mean below a division by zero.
    if (runners.empty()) return;
    double mean = 0;
    for (const auto& r : runners) mean += rating(r);
    mean /= static_cast<double>(runners.size());
    // About 40 s for 2000 units; the stronger run faster, and chance does the rest.
    double base = race.length / 50.0;
    for (auto& r : runners) {
        // Negative for a runner above the mean. With mean 50, rating 62.5 and base 40 the edge is
        // -0.2 and the time 39.36; chance then moves it by up to 1.5 either way. That spread is
        // wide compared with the edge, so weaker runners can win.
        double edge = mean / rating(r) - 1;
        r.time = tenths(base * (1 + 0.08 * edge) + (chance() - 0.5) * 3);
    }
    // No two runners share a time: a tie goes to the one drawn first, a tenth ahead.
    std::vector<Runner*> order;
    // The order holds pointers into runners, so corrected times land in the vector that is stored
    // below. runners must not grow or be reordered while they are in use.
    order.reserve(runners.size());
    for (auto& r : runners) order.push_back(&r);
    std::sort(order.begin(), order.end(), [](Runner* a, Runner* b) { return a->time < b->time; });
    // Each time is compared with its already corrected predecessor, so a shift carries on: 39.8,
    // 39.8, 39.9 becomes 39.8, 39.9, 40.0. Rounding again to tenths keeps the comparison of
    // doubles exact.
    for (size_t i = 1; i < order.size(); ++i)
        if (order[i]->time <= order[i - 1]->time) order[i]->time = tenths(order[i - 1]->time + 0.1);
    Statement set(db, "UPDATE runners SET time = ?, jump = ?, scen = ? WHERE race_id = ? AND horse_id = ?");
    for (const auto& r : runners) {
        // A start delay of 0 to 2 seconds, held at least a tenth below the runner's time; the max
        // below catches a time too short for that.
        double jump = std::min(tenths(chance() * 2), tenths(r.time - 0.1));
        set.bind(1, r.time).bind(2, std::max(0.0, jump)).bind(3, between(0, Scenarios - 1)).bind(4, race.id);
        set.bind(5, r.horseId).run();
        set.reset();
    }
}

void settleBets(Db& db, int64_t now, int64_t raceId);

// Needs the times from closeBetting(). For each runner it stores the place and updates the horse
// and its owner; bets come last because they read the positions from the table.
void runRace(Db& db, int64_t now, const Race& race) {
    std::vector<Runner> runners = loadRunners(db, race.id, race.trackCondition);
    std::sort(runners.begin(), runners.end(), [](const Runner& a, const Runner& b) { return a.time < b.time; });
    Statement place(db, "UPDATE runners SET position = ?, prize_won = ? WHERE race_id = ? AND horse_id = ?");
    // A run costs 10 to 20 fatigue and one booster, neither going below zero.
    Statement horse(db,
                    "UPDATE horses SET races = races + 1, wins = wins + ?, places = places + ?, "
                    "shows = shows + ?, prize = prize + ?, current_form = ?, "
                    "fatigue = MAX(0, fatigue - ?), boosters = MAX(0, boosters - 1) WHERE id = ?");
    Statement owner(db,
                    "UPDATE players SET cash = cash + ?, prize_money = prize_money + ?, races = races + 1, "
                    "wins = wins + ?, places = places + ?, shows = shows + ? WHERE id = ?");
    Statement form(db, "SELECT current_form FROM horses WHERE id = ?");
    for (size_t i = 0; i < runners.size(); ++i) {
        const Runner& r = runners[i];
        int position = static_cast<int>(i) + 1;
        // The position test also guards the index, since prizes has three entries.
        double prize = position <= 3 ? race.prizes[i] : 0;
        place.bind(1, position).bind(2, prize).bind(3, race.id).bind(4, r.horseId).run();
        place.reset();
        form.bind(1, r.horseId);
        std::string line = form.step() ? form.text(0) : "";
        form.reset();
        // The form line holds the last five finishes, the newest last.
        line += (line.empty() ? "" : "-") + std::to_string(position);
        // Five finishes have four dashes. "3-1-4-2-6" followed by a 5 has five dashes, so one
        // entry is cut from the front, leaving "1-4-2-6-5".
        size_t dashes = static_cast<size_t>(std::count(line.begin(), line.end(), '-'));
        while (dashes-- > 4) line.erase(0, line.find('-') + 1);
        // The three counters exclude each other: a winner adds to wins but not to places or shows.
        int won = position == 1, second = position == 2, third = position == 3;
        horse.bind(1, won).bind(2, second).bind(3, third).bind(4, prize).bind(5, line).bind(6, between(10, 20));
        horse.bind(7, r.horseId).run();
        horse.reset();
        itemWear::afterRace(db, r.horseId);
        // An ownerId of 0 means the horse has no owner to pay. Computer stables are player rows as
        // well and are credited like the others.
        if (r.ownerId > 0) {
            owner.bind(1, prize).bind(2, prize).bind(3, won).bind(4, second).bind(5, third).bind(6, r.ownerId).run();
            owner.reset();
        }
    }
    settleBets(db, now, race.id);
}

// 12.5 becomes "$12.50". snprintf cuts an amount too long for the buffer instead of writing past
// it.
std::string dollars(double amount) {
    char text[64];
    std::snprintf(text, sizeof text, "$%.2f", amount);
    return text;
}

const char* const BetKinds[] = {"", "Win", "Place", "Show"};

// One line of a race's bet texts: a player's bets of one type that won (or lost), summed.
struct BetLine {
    std::string name;
    std::set<int> numbers;
    double staked = 0, won = 0;
};
// By player, bet type and whether the bets won.
using BetLines = std::map<std::tuple<int64_t, int, bool>, BetLine>;

// Appends the lines to the race's winners' and losers' texts, the biggest winnings and stakes first.
void appendBetLines(Db& db, int64_t raceId, const BetLines& lines) {
    struct Written {
        double order;
        std::string text;
    };
    std::vector<Written> winners, losers;
    for (const auto& [key, line] : lines) {
        const auto& [player, kind, won] = key;
        std::string numbers;
        for (int n : line.numbers) numbers += (numbers.empty() ? "" : ",") + std::to_string(n);
        std::string text = "<a href=\"" + std::to_string(player) + "\">" + escapeHtml(line.name) + "</a> " +
            BetKinds[kind] + " on #" + numbers + ", " + dollars(line.staked);
        if (won)
            winners.push_back({line.won, text + " won " + dollars(line.won) + "\n"});
        else
            losers.push_back({line.staked, text + "\n"});
    }
    auto joined = [](std::vector<Written>& written) {
        std::stable_sort(written.begin(), written.end(),
                         [](const Written& x, const Written& y) { return x.order > y.order; });
        std::string out;
        for (const Written& w : written) out += w.text;
        return out;
    };
    Statement texts(db,
                    "UPDATE races SET winners_text = winners_text || ?, losers_text = losers_text || ? WHERE id = ?");
    texts.bind(1, joined(winners)).bind(2, joined(losers)).bind(3, raceId).run();
}

// Every bet of the race not yet settled: each runner it names pays stake x odds to cash when it finished in the
// places the bet type counts. A settled bet is never settled again. The bets go into the winners' and the losers'
// text as one line per player and bet type, the player's stakes (and winnings) of that type summed and the
// runners they named together, so a race's texts grow with its players, not with their bets.
void settleBets(Db& db, int64_t now, int64_t raceId) {
    struct Placing {
        int position = 0;
        double odds[3] = {0, 0, 0};
    };
    std::map<int, Placing> byNumber;
    Statement field(db,
                    "SELECT barrier, COALESCE(position, 0), COALESCE(win_odds, 0), COALESCE(place_odds, 0), "
                    "COALESCE(show_odds, 0) FROM runners WHERE race_id = ? AND barrier <= 6");
    field.bind(1, raceId);
    while (field.step())
        byNumber[static_cast<int>(field.integer(0))] =
            Placing{static_cast<int>(field.integer(1)), {field.real(2), field.real(3), field.real(4)}};
    Statement bets(db,
                   "SELECT b.id, b.player_id, p.name, b.kind, b.runners, b.stake FROM bets b "
                   "JOIN players p ON p.id = b.player_id WHERE b.race_id = ? AND b.settled_at IS NULL ORDER BY b.id");
    bets.bind(1, raceId);
    Statement settle(db, "UPDATE bets SET payout = ?, settled_at = ? WHERE id = ?");
    Statement pay(db, "UPDATE players SET cash = cash + ? WHERE id = ?");
    BetLines lines;
    while (bets.step()) {
        int kind = std::clamp(static_cast<int>(bets.integer(3)), 1, 3);
        double stake = bets.real(5), payout = 0;
        std::string list = bets.text(4);
        std::set<int> numbers;
        for (char c : list) {
            if (c < '1' || c > '9') continue;
            numbers.insert(c - '0');
            auto it = byNumber.find(c - '0');
            if (it != byNumber.end() && it->second.position >= 1 && it->second.position <= kind)
                payout += stake * it->second.odds[kind - 1];
        }
        payout = std::round(payout * 100) / 100;
        settle.bind(1, payout).bind(2, now).bind(3, bets.integer(0)).run();
        settle.reset();
        if (payout > 0) {
            pay.bind(1, payout).bind(2, bets.integer(1)).run();
            pay.reset();
        }
        BetLine& line = lines[{bets.integer(1), kind, payout > 0}];
        line.name = bets.text(2);
        line.numbers.insert(numbers.begin(), numbers.end());
        line.staked += stake * double(numbers.size());
        line.won += payout;
    }
    if (!lines.empty()) appendBetLines(db, raceId, lines);
}

// At most MostBetLines lines of a race's bet text, in their order: the player's own lines always among them (the
// results board shows a player's own bets), the first of the others after them.
std::string betLinesFor(const std::string& text, int64_t viewerId) {
    const std::string own = "<a href=\"" + std::to_string(viewerId) + "\">";
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(at, end - at));
        at = end;
    }
    std::vector<bool> taken(lines.size(), false);
    size_t count = 0;
    for (size_t i = 0; i < lines.size() && count < MostBetLines; ++i)
        if (viewerId > 0 && lines[i].starts_with(own)) taken[i] = true, ++count;
    for (size_t i = 0; i < lines.size() && count < MostBetLines; ++i)
        if (!taken[i]) taken[i] = true, ++count;
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i)
        if (taken[i]) out += lines[i];
    return out;
}

std::vector<Race> dueRaces(Db& db, int64_t now, double timeScale) {
    Statement s(db,
                "SELECT id, country_id, starts_at, status, length, track_condition, spec1, prize1, prize2, prize3 "
                "FROM races WHERE status < 4 AND starts_at <= ? ORDER BY starts_at, id");
    // Opening is the earliest step, so its lead time catches every race with any step due, overdue
    // ones included. The rows are copied out before the caller starts updating races.
    s.bind(1, now + bettingBefore(timeScale));
    std::vector<Race> out;
    while (s.step()) {
        Race r;
        r.id = s.integer(0), r.countryId = s.integer(1), r.startsAt = s.integer(2);
        r.status = static_cast<int>(s.integer(3)), r.length = static_cast<int>(s.integer(4));
        r.trackCondition = static_cast<int>(s.integer(5)), r.special = static_cast<int>(s.integer(6));
        r.prizes[0] = s.real(7), r.prizes[1] = s.real(8), r.prizes[2] = s.real(9);
        out.push_back(r);
    }
    return out;
}

void setStatus(Db& db, int64_t raceId, int status) {
    Statement s(db, "UPDATE races SET status = ? WHERE id = ?");
    s.bind(1, status).bind(2, raceId).run();
}

}  // namespace

// Thirty client seconds in game seconds, rounded up, but at least 120: a scale of 1 gives 120, a
// scale of 10 gives 300.
int64_t closesBefore(double timeScale) {
    return std::max<int64_t>(120, static_cast<int64_t>(std::ceil(30 * std::max(1.0, timeScale))));
}

// For races one gap apart, the later one opens 600 seconds before the earlier one closes.
int64_t bettingBefore(double timeScale) { return closesBefore(timeScale) + world::RaceEverySeconds + 600; }

void bringToPresent(Db& db, int64_t now, double timeScale) {
    // Scheduling comes first so that races added now are among the due ones. Start order matters
    // too: a finished race frees its computer horses for the fields of later races in the same
    // pass.
    world::scheduleRaces(db, now);
    // In start order, each race through every step that is due: a race missed while the server was stopped
    // opens, closes and runs in one go.
    for (Race& race : dueRaces(db, now, timeScale)) {
        // Separate tests rather than else branches let one race pass through several steps. The
        // assignment inside the call updates the copy, which the next test reads.
        if (race.status < 2) {
            openBetting(db, now, race);
            setStatus(db, race.id, race.status = 2);
        }
        // At scale 1 a race starting at 10000 closes from 9880. One still at status 1 when now is
        // 10050 takes all three steps in this pass.
        if (race.status < 3 && now >= race.startsAt - closesBefore(timeScale)) {
            closeBetting(db, race);
            setStatus(db, race.id, race.status = 3);
        }
        // Closing falls due before the start, so a race arriving here has already been through
        // closeBetting() and has its times.
        if (race.status < 4 && now >= race.startsAt) {
            runRace(db, now, race);
            setStatus(db, race.id, race.status = 4);
        }
    }
}

bool writeRace(Db& db, int64_t now, double timeScale, Reply& reply, int64_t raceId, int64_t viewerId) {
    Statement s(db,
                "SELECT id, short_id, starts_at, length, track_condition, status, spec1, spec2, prize1, prize2, "
                "prize3, winners_text, losers_text, preq1, preq2 FROM races WHERE id = ?");
    s.bind(1, raceId);
    if (!s.step()) return false;
    int status = static_cast<int>(s.integer(5));
    // The client counts down in its own seconds; race times and start delays are never scaled.
    double left = std::max<int64_t>(0, s.integer(2) - now) / std::max(1.0, timeScale);
    reply.set("r0raceid", s.integer(0));
    reply.set("r0sraceid", s.integer(1));
    reply.set("r0timetorace", static_cast<int64_t>(std::ceil(left)));
    reply.set("r0racelength", s.integer(3));
    reply.set("r0trackcondition", s.integer(4));
    reply.set("r0status", status);
    reply.set("r0spec1", s.integer(6));
    reply.set("r0spec2", s.integer(7));
    reply.set("r0prize1", s.real(8));
    reply.set("r0prize2", s.real(9));
    reply.set("r0prize3", s.real(10));
    if (status == 4) {
        reply.set("r0winnerstext", betLinesFor(s.text(11), viewerId));
        reply.set("r0loserstext", betLinesFor(s.text(12), viewerId));
    }
    reply.set("r0preq1", s.real(13));
    reply.set("r0preq2", s.real(14));

    Statement runners(db,
                      "SELECT horse_id, barrier, win_odds, place_odds, show_odds, time, jump, scen "
                      "FROM runners WHERE race_id = ? ORDER BY barrier LIMIT 6");
    runners.bind(1, raceId);
    int i = 0;
    while (runners.step()) {
        std::string prefix = "r0h" + std::to_string(i);
        if (!horseRows::write(db, now, reply, prefix, runners.integer(0))) continue;
        reply.set(prefix + "barrier", runners.integer(1));
        if (!runners.isNull(2)) {
            reply.set(prefix + "winodds", runners.real(2));
            reply.set(prefix + "placeodds", runners.real(3));
            reply.set(prefix + "showodds", runners.real(4));
        }
        // The times tell the winner: none goes out before betting has closed.
        if (status >= 3 && !runners.isNull(5)) {
            reply.set(prefix + "time", runners.real(5));
            reply.set(prefix + "jump", runners.real(6));
            reply.set(prefix + "scen", runners.integer(7));
        }
        ++i;
    }
    return true;
}

}  // namespace server::raceSimulation
