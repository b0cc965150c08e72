/*
 * Plays the race, betting, lab and travel scripts as one temporary player and compares each reply
 * with the tables behind it. The RaceListScripts fixture logs the player in and keeps the ids of
 * the two starter horses; its tests shape races and horses with direct SQL, then post. Refusals go
 * through expectRefused, which also demands that a snapshot of the tables is the same before and
 * after. BetSettlement uses no server: it opens a database of its own and moves the simulation to
 * chosen moments with step.
 */
#include "ServerTestHelpers.h"

#include "Migrations.h"
#include "RaceSimulation.h"
#include "World.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using sendrix::testing::ServerFixture;
using sendrix::testing::TestServer;
using sendrix::testing::Vars;

// Most queries fix their row order so that two snapshots can be compared as text. Of a player only
// the cash and the country are taken, so a change to another column, such as last_seen_at, does
// not count. The races table is left out too.
std::string snapshot(TestServer& server) {
    return tableSnapshot(server,
                         {"SELECT * FROM horses ORDER BY id", "SELECT * FROM item_stacks ORDER BY id",
                          "SELECT * FROM runners ORDER BY race_id, horse_id", "SELECT * FROM bets ORDER BY id",
                          "SELECT * FROM entry_fees ORDER BY race_id, horse_id", "SELECT * FROM horse_race_levels",
                          "SELECT id, cash, country_id FROM players ORDER BY id"});
}

// Gives each test a player with 10,000 in cash, a mare and a stallion. Setting the cash last makes
// the sums in the tests independent of what a new player starts with.
class RaceListScripts : public ServerFixture {
protected:
    // Ids kept as text, since they are joined into queries and compared with reply fields.
    std::string pid, mare, stallion;

    void SetUp() override {
        ServerFixture::SetUp();
        // The same device address logs in the same player again; the test of the bet lines uses
        // this to come back after other logins.
        loginTemporary(server, "aa:bb:cc:00:25:01");
        auto r = server.post("get-stables.php", "uid=0");
        pid = value(r, "h0uid");
        // The mare may come first or second in the stable. Gender 1 selects the mare's field and
        // anything else the stallion's, so both are filled only if the two horses differ.
        for (int i = 0; i < 2; ++i) {
            std::string p = "h" + std::to_string(i);
            (value(r, p + "gender") == "1" ? mare : stallion) = value(r, p + "id");
        }
        execSql(server, "UPDATE players SET cash = 10000 WHERE id = " + pid);
    }
    double cash() {
        // Reads whole cents because countRows returns an integer: a cash of 9750.25 comes back as
        // 975025 and is divided by 100 again.
        return double(countRows(server, "SELECT CAST(cash * 100 AS INTEGER) FROM players WHERE id = " + pid)) / 100;
    }
    // The player's country's first race taking entries, set up as the case needs.
    std::string openRace(const std::string& set = "") {
        // Takes the earliest race that still has status 1. A case that sets another status
        // therefore makes the next call move on to a later race, while other settings are simply
        // overwritten by the next call.
        auto race = countRows(server,
                              "SELECT r.id FROM races r JOIN players p ON p.country_id = r.country_id "
                              "WHERE p.id = " +
                                  pid + " AND r.status = 1 ORDER BY r.starts_at LIMIT 1");
        std::string id = std::to_string(race);
        // SQLite uses the rightmost assignment when a column is set twice, so the values in set
        // win over the defaults before them: with "spec1 = 21" the race gets 21, not 1.
        execSql(server,
                "UPDATE races SET spec1 = 1, spec2 = 0, preq1 = 0, preq2 = 0, entry_fee = 250" +
                    (set.empty() ? "" : ", " + set) + " WHERE id = " + id);
        return id;
    }
    void expectRefused(const std::string& script, const std::string& query, const std::string& reason) {
        SCOPED_TRACE(script + "?" + query);
        // Taken right before the request, so that only the request itself can make the difference.
        std::string before = snapshot(server);
        auto r = server.post(script, query);
        EXPECT_FALSE(r.count("success")) << "a refusal sends no success";
        // An empty reason skips the check of the message only; the missing success and the
        // unchanged tables are demanded in any case.
        if (!reason.empty()) {
            EXPECT_NE(value(r, "message").find(reason), std::string::npos) << value(r, "message");
        }
        EXPECT_EQ(snapshot(server), before);
    }
};

TEST_F(RaceListScripts, ListShowsTheCountrysRacesAndFailsWithoutACountry) {
    server.post("get-races.php");  // schedules the races
    auto all = server.post("get-races.php");
    EXPECT_EQ(value(all, "success"), "1");
    // value gives "<absent>" for a key the reply does not have, so this asks that the key was sent
    // at all.
    EXPECT_NE(value(all, "cn"), "<absent>");
    int count = std::stoi(value(all, "races"));
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i) {
        std::string p = "r" + std::to_string(i);
        for (const char* key : {"raceid", "sraceid", "timetorace", "status", "spec1", "prize1", "racelength"})
            EXPECT_NE(value(all, p + key), "<absent>") << p << key;
    }
    // With u=1 the list holds only races that take entries, the ones with status 1.
    auto entering = server.post("get-races.php", "u=1");
    for (int i = 0; i < std::stoi(value(entering, "races")); ++i)
        EXPECT_EQ(value(entering, "r" + std::to_string(i) + "status"), "1");
    // Comes last because the lists above need the player's country.
    execSql(server, "UPDATE players SET country_id = NULL WHERE id = " + pid);
    auto none = server.post("get-races.php");
    EXPECT_EQ(value(none, "fail"), "1");
    EXPECT_FALSE(none.count("success"));
}

TEST_F(RaceListScripts, EntryChargesTheFeeAndScratchGivesItBack) {
    std::string race = openRace();
    auto horses = server.post("get-raceable-horses.php");
    EXPECT_EQ(value(horses, "success"), "1");
    EXPECT_EQ(value(horses, "horses"), "2");
    double before = cash();
    auto r = server.post("enter-horse.php", "h=" + mare + "&r=" + race);
    // On an entry, success carries the id of the horse, not a plain 1.
    EXPECT_EQ(value(r, "success"), mare);
    EXPECT_EQ(value(r, "raceid"), race);
    EXPECT_NE(value(r, "sraceid"), "<absent>");
    EXPECT_GT(std::stoi(value(r, "timetorace")), 0);
    EXPECT_DOUBLE_EQ(cash(), before - 250);
    EXPECT_EQ(value(server.post("get-raceable-horses.php"), "horses"), "1") << "an entered horse is not raceable";
    // One entry per horse: not twice in this race, nor in another.
    expectRefused("enter-horse.php", "h=" + mare + "&r=" + race, "entered");
    // The horse alone is enough to find the entry, because it can be in one race at a time.
    auto s = server.post("scratch-horse.php", "h=" + mare);
    EXPECT_EQ(value(s, "success"), "1");
    EXPECT_DOUBLE_EQ(cash(), before);
}

TEST_F(RaceListScripts, EntryRefusalsChangeNothing) {
    struct Case {
        const char* what;
        // raceSet goes to openRace and horseSet into the mare's row, each as a piece of a SET
        // clause; empty leaves the defaults. The reason is a word the message must contain, which
        // shows that the intended rule refused and not another.
        std::string raceSet, horseSet, reason;
    } cases[] = {
        {"race betting", "status = 2", "", "closed"},
        {"too tired", "", "fatigue = 10", "tired"},
        {"mares only, a stallion", "spec1 = 6", "gender = 3", "mares"},
        {"group 2 only", "spec1 = 3", "grp = 1", "Group 2"},
        {"prize money too low", "preq1 = 5000", "prize = 100", "prize money"},
        {"prize money too high", "preq2 = 1000", "prize = 2000", "prize money"},
        {"no cup invitation", "spec1 = 20", "", "invitation"},
        {"fee beyond cash", "entry_fee = 20000", "", "afford"},
        {"at stud", "", "stud = 1", "away"},
        {"unborn", "", "born_at = 9999999999", "away"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Sets up the race before the horse is changed; both must be in place before expectRefused
        // takes its snapshot.
        std::string race = openRace(c.raceSet);
        if (!c.horseSet.empty()) execSql(server, "UPDATE horses SET " + c.horseSet + " WHERE id = " + mare);
        expectRefused("enter-horse.php", "h=" + mare + "&r=" + race, c.reason);
        // Puts the mare back into a state that fits, or the next case would be refused for this
        // one's reason. Fatigue runs downwards: 100 is rested, and the case with 10 is too tired.
        execSql(server,
                "UPDATE horses SET fatigue = 100, gender = 1, grp = 1, prize = 0, stud = 0, born_at = 0 "
                "WHERE id = " +
                    mare);
    }
    std::string race = openRace();
    // Any horse with another owner will do; the race is open and the mare fits it, so ownership is
    // what is tested.
    auto other = countRows(server, "SELECT id FROM horses WHERE owner_id <> " + pid + " LIMIT 1");
    expectRefused("enter-horse.php", "h=" + std::to_string(other) + "&r=" + race, "another stable");
    // A zero, unreadable, missing or unknown id and a c that is neither 0 nor 1 are refused too,
    // but no particular wording is asked of the message.
    for (const char* bad : {"h=0&r=1", "h=abc&r=1", "h=1", "h=1&r=99999999", "c=2&h=1&r=1"})
        expectRefused("enter-horse.php", bad, "");
}

TEST_F(RaceListScripts, ASeventhEntryIsRefused) {
    std::string race = openRace();
    auto others = countRows(server, "SELECT COUNT(*) FROM horses WHERE owner_id <> " + pid);
    ASSERT_GE(others, 6);
    // Fills the race directly in the table, past the entry checks. A barrier of 100 + id is
    // different for each horse and lies above the stalls 1 to 6.
    execSql(server,
            "INSERT INTO runners(race_id, horse_id, barrier) SELECT " + race +
                ", id, 100 + id FROM horses WHERE owner_id <> " + pid + " LIMIT 6");
    expectRefused("enter-horse.php", "h=" + mare + "&r=" + race, "full");
}

TEST_F(RaceListScripts, CupInvitationIsUsedUpAndLevelChangeAsksFirst) {
    std::string cup = openRace("spec1 = 21");
    execSql(server, "UPDATE horses SET wins = 100 WHERE id = " + mare);
    // Exactly one item of kind 502, so that the quantity of 0 after the entry shows that one was
    // used up.
    execSql(server, "INSERT INTO item_stacks(owner_id, kind_id, qty) VALUES(" + pid + ", 502, 1)");
    // c=1 confirms in advance, so that a question about the level cannot come in place of the
    // entry.
    EXPECT_EQ(value(server.post("enter-horse.php", "c=1&h=" + mare + "&r=" + cup), "success"), mare);
    EXPECT_EQ(countRows(server, "SELECT qty FROM item_stacks WHERE kind_id = 502 AND owner_id = " + pid), 0);

    std::string race = openRace();
    auto level =
        countRows(server, "SELECT c.level FROM races r JOIN countries c ON c.id = r.country_id WHERE r.id = " + race);
    // A horse that last raced one level above the country's is asked with confirmType 2, one level
    // below with 1. In a country of level 1 the lower level would be 0, and that round is skipped.
    for (auto [raced, type] : {std::pair{level + 1, "2"}, std::pair{level - 1, "1"}}) {
        if (raced <= 0) continue;
        execSql(server,
                "INSERT OR REPLACE INTO horse_race_levels(horse_id, level) VALUES(" + stallion + ", " +
                    std::to_string(raced) + ")");
        std::string before = snapshot(server);
        auto r = server.post("enter-horse.php", "h=" + stallion + "&r=" + race);
        EXPECT_EQ(value(r, "confirmType"), type);
        EXPECT_EQ(value(r, "horse"), stallion);
        EXPECT_EQ(value(r, "race"), race);
        EXPECT_FALSE(r.count("success"));
        EXPECT_EQ(snapshot(server), before);
    }
    // The stallion's level still differs from the country's after the loop, so it is c=1 that
    // turns the question into an entry.
    EXPECT_EQ(value(server.post("enter-horse.php", "c=1&h=" + stallion + "&r=" + race), "success"), stallion);
}

TEST_F(RaceListScripts, BetsOnlyWhileBettingAndWithinCash) {
    std::string race = openRace("status = 2");
    // The subquery counts the other owners' horses up to and including this id, which numbers the
    // six runners 1 to 6: the third lowest id gets barrier 3. The bets name runners by these
    // numbers.
    execSql(server,
            "INSERT INTO runners(race_id, horse_id, barrier, win_odds, place_odds, show_odds) SELECT " + race +
                ", id, (SELECT COUNT(*) FROM horses h2 WHERE h2.id <= horses.id AND h2.owner_id <> " + pid +
                "), 3.5, 2, 1.5 FROM horses WHERE owner_id <> " + pid + " ORDER BY id LIMIT 6");
    double before = cash();
    auto r = server.post("make-bet.php", "bet=1&r=" + race + "&a=500&bt=2&s1=2%2C5");
    EXPECT_EQ(value(r, "success"), "1");
    // The amount is staked on each runner picked: 500 on runners 2 and 5 costs 1,000.
    EXPECT_DOUBLE_EQ(cash(), before - 1000);
    EXPECT_EQ(countRows(server, "SELECT COUNT(*) FROM bets WHERE runners = '2,5' AND stake = 500"), 1);
    // 9,000 is left. A single stake of 5,000 would fit, but two runners make it 10,000, so the
    // check must use the total.
    expectRefused("make-bet.php", "bet=1&r=" + race + "&a=5000&bt=1&s1=1%2C2", "enough cash");
    // In turn: a bet type above 3, a runner picked twice, a runner beyond the six, no runner, and
    // one that is no number.
    for (const std::string bad : {"bt=4&s1=1", "bt=1&s1=1%2C1", "bt=1&s1=7", "bt=1&s1=", "bt=1&s1=1%2Cx"})
        expectRefused("make-bet.php", "bet=1&r=" + race + "&a=10&" + bad, "");
    // The plain decimal the client writes, nothing a number parser would also take.
    for (const std::string amount : {"0", "-5", "abc", "nan", "1e3", "0x10", "%2B5", "%205", "5.", ".5", "5%20", "inf"})
        expectRefused("make-bet.php", "bet=1&r=" + race + "&a=" + amount + "&bt=1&s1=1", "");
    // Once betting is over the reply carries closed=1, which expectRefused does not look at, so
    // the snapshots are compared here directly.
    execSql(server, "UPDATE races SET status = 3 WHERE id = " + race);
    std::string state = snapshot(server);
    auto closed = server.post("make-bet.php", "bet=1&r=" + race + "&a=10&bt=1&s1=1");
    EXPECT_EQ(value(closed, "closed"), "1");
    EXPECT_FALSE(closed.count("success"));
    EXPECT_EQ(snapshot(server), state);
}

TEST_F(RaceListScripts, EntryIsForTheRacesOfTheRacingCountryOnly) {
    openRace();
    // A race of another country, its entries open, that the horse would otherwise fit.
    std::string abroad = std::to_string(
        countRows(server,
                  "SELECT r.id FROM races r JOIN players p ON p.id = " + pid +
                      " WHERE r.country_id <> p.country_id AND r.status = 1 ORDER BY r.starts_at LIMIT 1"));
    execSql(server,
            "UPDATE races SET spec1 = 1, spec2 = 0, preq1 = 0, preq2 = 0, entry_fee = 250 WHERE id = " + abroad);
    expectRefused("enter-horse.php", "h=" + mare + "&r=" + abroad, "racing country");
    // Confirming with c=1 answers a question about the level; it does not lift the rule about the
    // country.
    expectRefused("enter-horse.php", "c=1&h=" + mare + "&r=" + abroad, "racing country");
    // Flown there, the player may enter it.
    execSql(
        server,
        "UPDATE players SET country_id = (SELECT country_id FROM races WHERE id = " + abroad + ") WHERE id = " + pid);
    EXPECT_EQ(value(server.post("enter-horse.php", "c=1&h=" + mare + "&r=" + abroad), "success"), mare);
}

// The lab and the race list agree on which horses a treatment may touch: one entered in a race still to run is
// neither listed nor quoted nor treated, so no field loses a runner to a steroid death or a freeze. (The birth
// pills change no race.)
TEST_F(RaceListScripts, AHorseEnteredInARaceGetsNoLabTreatment) {
    std::string race = openRace();
    // Pass and cash are provided so that a refusal below cannot come from the lack of either.
    execSql(server, "UPDATE players SET science_pass_until = 9000000000000, cash = 100000 WHERE id = " + pid);
    ASSERT_EQ(value(server.post("enter-horse.php", "h=" + mare + "&r=" + race), "success"), mare);
    EXPECT_EQ(value(server.post("get-raceable-horses.php"), "horses"), "1");
    // Every treatment is tried with every total, 42 pairs in all, so the refusal cannot depend on
    // a price that happens not to match.
    for (int treatment : {1, 2, 3, 4, 7, 8, 9}) {
        for (const std::string total : {"0", "150", "2500", "3000", "4000", "2000"}) {
            SCOPED_TRACE("treatment " + std::to_string(treatment) + " at " + total);
            std::string query = "a=1&h=" + mare + "&i=" + std::to_string(treatment) + "&c=" + total;
            expectRefused("buy-science-item.php", query, "cannot have this treatment");
            // expectRefused keeps its reply to itself, so the same query is posted once more to
            // see that no quote comes back.
            EXPECT_FALSE(server.post("buy-science-item.php", query).count("quote"));
        }
    }
    EXPECT_EQ(countRows(server, "SELECT COUNT(*) FROM runners WHERE race_id = " + race), 1);
}

// However a horse leaves the game, its race keeps its field once betting has opened; before that the horse is
// scratched and whoever entered it gets the fee back.
TEST_F(RaceListScripts, AHorseLeavingTheGameNeverTakesARunnerFromARaceTakingBets) {
    std::string open = openRace();
    ASSERT_EQ(value(server.post("enter-horse.php", "h=" + mare + "&r=" + open), "success"), mare);
    std::string betting = std::to_string(
        countRows(server,
                  "SELECT r.id FROM races r JOIN players p ON p.country_id = r.country_id WHERE p.id = " + pid +
                      " AND r.status = 1 AND r.id <> " + open + " ORDER BY r.starts_at LIMIT 1"));
    execSql(server,
            "UPDATE races SET spec1 = 1, spec2 = 0, preq1 = 0, preq2 = 0, entry_fee = 250 WHERE id = " + betting);
    // A second race, because the two horses must stand on different sides of the opening of
    // betting. The entry comes before the change to status 2, which would refuse it.
    ASSERT_EQ(value(server.post("enter-horse.php", "c=1&h=" + stallion + "&r=" + betting), "success"), stallion);
    execSql(server, "UPDATE races SET status = 2 WHERE id = " + betting);
    const double before = cash();

    // A plain SQL delete with no script in between, so the scratching, the refund and the refusal
    // further down come from the database itself.
    execSql(server, "DELETE FROM horses WHERE id = " + mare);
    EXPECT_EQ(countRows(server, "SELECT COUNT(*) FROM runners WHERE race_id = " + open), 0);
    EXPECT_DOUBLE_EQ(cash(), before + 250) << "scratched while entries are open: the fee comes back";

    // The delete must fail as a whole: the checks below want both the runner and the horse still
    // there.
    EXPECT_THROW(execSql(server, "DELETE FROM horses WHERE id = " + stallion), std::exception);
    EXPECT_EQ(
        countRows(server, "SELECT COUNT(*) FROM runners WHERE race_id = " + betting + " AND horse_id = " + stallion),
        1);
    EXPECT_EQ(countRows(server, "SELECT COUNT(*) FROM horses WHERE id = " + stallion), 1);
}

// One player's many small bets cannot grow every other player's race replies: each text holds one line per player
// and bet type with the stakes summed, at most a fixed number of lines, the asking player's own among them.
TEST_F(RaceListScripts, BetLinesStayFewAndKeepTheAskingPlayersOwn) {
    std::string race = openRace();
    server::Db db(server.dbPath().string());
    std::string insert, last;
    // Thirty other players with a big show bet on every runner each (every one of them wins something).
    for (int i = 0; i < 30; ++i) {
        // Each login also changes whom later posts act for, and last ends up as the thirtieth
        // player's id, used at the end.
        last = value(loginTemporary(server, "aa:bb:cc:00:26:" + std::to_string(10 + i)), "pid");
        insert += "INSERT INTO bets(player_id, race_id, kind, runners, stake, created_at) VALUES(" + last + ", " +
            race + ", 3, '1,2,3,4,5,6', 100, 0);";
    }
    // The asking player's five thousand cent bets on one runner, to win, and as many to place.
    for (int i = 0; i < 5000; ++i)
        insert += "INSERT INTO bets(player_id, race_id, kind, runners, stake, created_at) VALUES(" + pid + ", " + race +
            ", " + (i % 2 ? "1" : "2") + ", '" + std::to_string(1 + i % 6) + "', 0.01, 0);";
    // One transaction for all 5,030 rows; otherwise SQLite would commit each insert by itself,
    // which is far slower. Odd values of i bet to win on runners 2, 4 and 6, even ones to place on
    // 1, 3 and 5, so each type gets 2,500 bets.
    db.exec(("BEGIN;" + insert + "COMMIT;").c_str());
    // The race's moment comes: it opens, closes and runs, and its bets are settled.
    db.exec(("UPDATE races SET starts_at = CAST(strftime('%s','now') AS INTEGER) - 5 WHERE id = " + race).c_str());
    // The thirtieth player was the last to log in, so the asking player has to come back before
    // the race is read.
    loginTemporary(server, "aa:bb:cc:00:25:01");

    auto r = server.post("get-race.php", "id=" + race);
    ASSERT_EQ(value(r, "r0status"), "4");
    const std::string texts = value(r, "r0winnerstext") + value(r, "r0loserstext");
    auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
    // Thirty players win with their show bets, more than the twenty lines a text may have, so the
    // limit is really put to use here.
    EXPECT_LE(lines(value(r, "r0winnerstext")), 20);
    EXPECT_LE(lines(value(r, "r0loserstext")), 20);
    EXPECT_LT(texts.size(), 8000u);
    // Mine: one line per bet type, all 2,500 of a type summed.
    const std::string mine = "<a href=\"" + pid + "\">";
    size_t own = 0;
    // Each own line holds one link with the player's id, so counting the links counts the lines
    // over both texts.
    for (size_t at = texts.find(mine); at != std::string::npos; at = texts.find(mine, at + 1)) ++own;
    EXPECT_GE(own, 2u) << texts;
    EXPECT_LE(own, 4u) << "a won and a lost line at most for each of the two types";
    EXPECT_NE(texts.find(mine + "Guest " + pid + "</a> Win on #"), std::string::npos) << texts;
    EXPECT_NE(texts.find(mine + "Guest " + pid + "</a> Place on #"), std::string::npos) << texts;
    // Another player's reply keeps that player's own line too, and is as short.
    loginTemporary(server, "aa:bb:cc:00:26:39");
    auto theirs = server.post("get-race.php", "id=" + race);
    EXPECT_NE(value(theirs, "r0winnerstext").find("<a href=\"" + last + "\">"), std::string::npos);
    EXPECT_LT(value(theirs, "r0winnerstext").size() + value(theirs, "r0loserstext").size(), 8000u);
}

TEST_F(RaceListScripts, AirportMovesThePlayerAndChargesTheFlight) {
    auto list = server.post("get-countries.php", "ct=3");
    EXPECT_EQ(value(list, "success"), "1");
    int count = std::stoi(value(list, "countries"));
    ASSERT_GT(count, 0);
    EXPECT_NE(value(list, "c0name"), "<absent>");
    EXPECT_NE(value(list, "c0users"), "<absent>");
    std::string id = value(list, "c0id");
    // A known price, so that the charge can be checked to the cent whatever the country cost
    // before.
    execSql(server, "UPDATE countries SET travel_cost = 300 WHERE id = " + id);
    double before = cash();
    auto moved = server.post("change-country.php", "c=" + id);
    EXPECT_EQ(value(moved, "success"), "1");
    EXPECT_EQ(value(moved, "cid"), id);
    EXPECT_EQ(value(moved, "creq"), "3");
    EXPECT_EQ(value(moved, "cname"), value(list, "c0name"));
    EXPECT_DOUBLE_EQ(cash(), before - 300);
    // With a=1 the script is given a type in ct instead of a country, and creq repeats the type;
    // ct=0 must come back as 0 and not be taken for a missing value. Without ct, or with 13, it is
    // refused below.
    auto cup = server.post("change-country.php", "a=1&ct=0");
    EXPECT_EQ(value(cup, "success"), "1");
    EXPECT_EQ(value(cup, "creq"), "0");
    auto least = server.post("change-country.php", "a=1&ct=1");
    EXPECT_EQ(value(least, "creq"), "1");
    for (const char* bad : {"c=0", "c=99999", "a=1&ct=13", "a=1", "c=x"}) expectRefused("change-country.php", bad, "");
    // 10 in cash cannot pay the 300 set above.
    execSql(server, "UPDATE players SET cash = 10 WHERE id = " + pid);
    expectRefused("change-country.php", "c=" + id, "afford");
    auto friends = server.post("get-country-friends.php");
    EXPECT_EQ(value(friends, "success"), "1");
    EXPECT_EQ(value(friends, "friends"), "0");
}

// The settlement, run through game time by hand on a database of its own.
class BetSettlement : public ::testing::Test {
protected:
    std::filesystem::path folder;
    // Held by pointer so that a test can close the database and open it again, as a restart would.
    std::unique_ptr<server::Db> db;
    // A fixed moment passed in by hand, so the results do not depend on the real clock.
    const int64_t start = 1800000000;

    void SetUp() override {
        // mkdtemp writes the folder's real name over the six X's, hence the writable string. Each
        // test gets a folder of its own.
        std::string pattern = (std::filesystem::temp_directory_path() / "sendrix-bets-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        folder = pattern;
        open();
        server::world::seedIfEmpty(*db, start);
    }
    // Brings the tables up to date but does not seed, so opening again in the middle of a test
    // keeps the world as it was. SetUp seeds after this because the tables must exist first.
    void open() {
        db = std::make_unique<server::Db>((folder / "server.db").string());
        server::migrate(*db);
    }
    void TearDown() override {
        // The connection is closed before its file is deleted.
        db.reset();
        std::filesystem::remove_all(folder);
    }
    // Brings the races to the given moment in one transaction. If the simulation throws, commit is
    // not reached and the exception goes on to the test.
    void step(int64_t now) {
        server::Transaction tx(*db);
        server::raceSimulation::bringToPresent(*db, now, 1);
        tx.commit();
    }
    double real(const std::string& sql) {
        server::Statement s(*db, sql.c_str());
        // NaN equals nothing and is not below any limit, so a missing row fails a comparison
        // instead of passing as 0.
        return s.step() ? s.real(0) : std::nan("");
    }
};

// A player's entry waits in the first spare stall above the six; the computer runners that fill the field
// when betting opens wait beside it, and the draw puts all six in stalls 1 to 6.
TEST_F(BetSettlement, BettingOpensOnARaceWithAPlayersEntry) {
    // The first step schedules the races that the query below looks for.
    step(start);
    auto race = db->queryInt("SELECT id FROM races WHERE country_id = ? AND status = 1 ORDER BY starts_at LIMIT 1", 1)
                    .value_or(0);
    auto at = db->queryInt("SELECT starts_at FROM races WHERE id = ?", race).value_or(0);
    auto entered = int64_t(real("SELECT id FROM horses ORDER BY id LIMIT 1"));
    db->exec(("INSERT INTO runners(race_id, horse_id, barrier, entered_by) VALUES(" + std::to_string(race) + ", " +
              std::to_string(entered) + ", 101, NULL)")
                 .c_str());
    // The moment betting opens in a country of level 1: the waiting entry has to be drawn into a
    // stall without two runners ever clashing over one.
    ASSERT_NO_THROW(step(at - server::raceSimulation::bettingBefore(1)));
    EXPECT_EQ(db->queryInt("SELECT status FROM races WHERE id = ?", race).value_or(0), 2);
    const std::string runners = "FROM runners WHERE race_id = " + std::to_string(race);
    // The entered horse and five computer runners. Six different barriers between 1 and 6 then
    // mean that no stall is shared or left empty.
    EXPECT_EQ(real("SELECT COUNT(*) " + runners), 6);
    EXPECT_EQ(real("SELECT COUNT(DISTINCT barrier) " + runners + " AND barrier BETWEEN 1 AND 6"), 6);
    // If the entered horse had been dropped, the query would find no row and the NaN would fail
    // this check.
    EXPECT_LE(real("SELECT barrier " + runners + " AND horse_id = " + std::to_string(entered)), 6)
        << "the entered horse runs";
}

TEST_F(BetSettlement, EachBetPaysOnceByTheFinishAndWritesItsLine) {
    step(start);
    auto race = db->queryInt("SELECT id FROM races WHERE country_id = ? ORDER BY starts_at LIMIT 1", 1).value_or(0);
    auto at = db->queryInt("SELECT starts_at FROM races WHERE id = ?", race).value_or(0);
    step(at - server::raceSimulation::bettingBefore(1));
    ASSERT_EQ(db->queryInt("SELECT status FROM races WHERE id = ?", race).value_or(0), 2);
    // Starts with no cash, so that the cash at the end is exactly what was paid out. The markup in
    // the name tests that it is escaped in the race's text.
    db->exec("INSERT INTO players(name, cash, created_at, last_seen_at) VALUES('Bettor <b>&', 0, 0, 0)");
    int64_t bettor = static_cast<int64_t>(real("SELECT id FROM players WHERE name = 'Bettor <b>&'"));
    // Win, place and show on every runner, one each.
    for (int kind = 1; kind <= 3; ++kind)
        db->exec(("INSERT INTO bets(player_id, race_id, kind, runners, stake, created_at) VALUES(" +
                  std::to_string(bettor) + ", " + std::to_string(race) + ", " + std::to_string(kind) +
                  ", '1,2,3,4,5,6', 10, 0)")
                     .c_str());
    // A restart across the end, then the same moment twice.
    db.reset();
    open();
    step(at + 5);
    // Running the same moment again must not pay again; a second payment would double the cash
    // compared below.
    step(at + 5);
    // A bet of kind 1, 2 or 3 pays its stake times the odds for each picked runner that finishes
    // at or above that position. Since all six are picked, show odds of 1.5, 2 and 3 on the first
    // three would pay 10 * 6.5 = 65.
    double expected = 0;
    for (int kind = 1; kind <= 3; ++kind) {
        // The empty first entry lets kind serve as the index directly.
        const char* odds[] = {"", "win_odds", "place_odds", "show_odds"};
        expected += 10 *
            real(std::string("SELECT TOTAL(") + odds[kind] + ") FROM runners WHERE race_id = " + std::to_string(race) +
                 " AND position <= " + std::to_string(kind));
    }
    // The tolerance of about a cent leaves room for payouts rounded to cents.
    EXPECT_NEAR(real("SELECT cash FROM players WHERE id = " + std::to_string(bettor)), expected, 0.011);
    EXPECT_EQ(real("SELECT COUNT(*) FROM bets WHERE settled_at IS NULL"), 0);
    server::Statement texts(*db, "SELECT winners_text, losers_text FROM races WHERE id = ?");
    texts.bind(1, race);
    ASSERT_TRUE(texts.step());
    std::string winners = texts.text(0);
    EXPECT_NE(winners.find("<a href=\"" + std::to_string(bettor) + "\">Bettor &lt;b&gt;&amp;</a>"), std::string::npos)
        << winners;
    EXPECT_EQ(std::count(winners.begin(), winners.end(), '\n'), 3) << "every bet wins something: one line each";
    // Each bet covers all six runners, so none can lose and the losers' text stays empty.
    EXPECT_EQ(texts.text(1), "");
}

}  // namespace
