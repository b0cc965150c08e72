/*
 * Moves a world of its own through game time to check what happens to a race between entries and
 * finish, then asks the race scripts for races as a client would. RaceWorld seeds a Db in a
 * temporary folder; step() changes it in a transaction and race() reads one race back as reply
 * keys, so a test steps to a moment before it reads. Its tests run at two time scales. The
 * RaceScripts tests use a TestServer and check replies, refusals and the player's money.
 */
#include "Db.h"
#include "RaceSimulation.h"
#include "Reply.h"
#include "ServerTestHelpers.h"
#include "World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using server::raceSimulation::bettingBefore;
using server::raceSimulation::bringToPresent;
using server::raceSimulation::closesBefore;

// Lets a test look up reply values by key. Indexing a missing key yields an empty string and also
// adds the key, so a test for absence has to use count() before it indexes.
std::map<std::string, std::string> asMap(const server::Reply& r) {
    std::map<std::string, std::string> m;
    for (const auto& [k, v] : r.vars()) m[k] = v;
    return m;
}

// The world in a database file of its own, moved through game time by hand.
class RaceWorld : public ::testing::TestWithParam<double> {
protected:
    std::filesystem::path folder;
    std::unique_ptr<server::Db> db;
    const int64_t start = 1800000000;
    double scale() const { return GetParam(); }

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "sendrix-races-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        folder = pattern;
        db = std::make_unique<server::Db>((folder / "server.db").string());
        server::world::seedIfEmpty(*db, start);
    }
    void TearDown() override {
        db.reset();
        std::filesystem::remove_all(folder);
    }
    void step(int64_t now) {
        server::Transaction tx(*db);
        bringToPresent(*db, now, scale());
        tx.commit();
    }
    std::map<std::string, std::string> race(int64_t now, int64_t id) {
        server::Reply r;
        // EXPECT and not ASSERT, because gtest's fatal macros return without a value and cannot be
        // used in a function that has a result.
        EXPECT_TRUE(server::raceSimulation::writeRace(*db, now, scale(), r, id));
        return asMap(r);
    }
    // -1 stands for no row, so that it cannot be taken for a count of 0. Only one value is bound;
    // a statement that needs a second id has it written into its text.
    int64_t integer(const std::string& sql, int64_t arg) { return db->queryInt(sql.c_str(), arg).value_or(-1); }
    // The first race of the first country, and its start.
    std::pair<int64_t, int64_t> firstRace() {
        server::Statement s(*db, "SELECT id, starts_at FROM races WHERE country_id = 1 ORDER BY starts_at LIMIT 1");
        EXPECT_TRUE(s.step());
        return {s.integer(0), s.integer(1)};
    }
};

TEST_P(RaceWorld, StatusAndTimeToRaceAroundOneRace) {
    step(start);
    auto [id, at] = firstRace();
    const int64_t B = bettingBefore(scale()), C = closesBefore(scale());
    EXPECT_GE(C, int64_t(30 * scale())) << "closing comes at least 30 client seconds before the start";
    // Betting opens at least one race interval before closing, so by the time a race starts the
    // next one is already past status 1, as NextRaceIsAlwaysOpenForBetsOrClosed requires.
    EXPECT_GE(B, C + server::world::RaceEverySeconds);
    struct Case {
        int64_t now;
        int status;
    };
    // Looks at both sides of each change, a second apart: betting opens exactly B seconds before
    // the start, closes at C, and the race is run at the start itself. The moments are in rising
    // order because the world is stepped forward from one to the next.
    for (const Case& c : {Case{at - B - 1, 1}, Case{at - B, 2}, Case{at - C - 1, 2}, Case{at - C, 3}, Case{at - 1, 3},
                          Case{at, 4}, Case{at + 600, 4}}) {
        // The first race may start so soon that betting would have opened before the world began;
        // such moments are left out.
        if (c.now < start) continue;
        step(c.now);
        auto r = race(c.now, id);
        EXPECT_EQ(r["r0status"], std::to_string(c.status)) << at - c.now << " s before the start";
        int64_t left = std::max<int64_t>(0, at - c.now);
        // Game seconds left become client seconds, rounded up: 95 left at scale 10 is sent as 10.
        // A scale under 1 would count as 1.
        EXPECT_EQ(r["r0timetorace"], std::to_string(int64_t(std::ceil(left / std::max(1.0, scale())))));
        EXPECT_EQ(r.count("r0h0time") > 0, c.status >= 3) << "no time goes out before closing";
        if (c.status >= 2) {
            for (int i = 0; i < 6; ++i) {
                std::string p = "r0h" + std::to_string(i);
                ASSERT_TRUE(r.count(p + "id")) << p;
                EXPECT_EQ(r[p + "barrier"], std::to_string(i + 1)) << "runner n is barrier n";
                double win = std::stod(r[p + "winodds"]), place = std::stod(r[p + "placeodds"]),
                       show = std::stod(r[p + "showodds"]);
                EXPECT_GE(win, place);
                EXPECT_GE(place, show);
                EXPECT_GE(show, 1.1);
                EXPECT_DOUBLE_EQ(win * 10, std::round(win * 10)) << "one decimal";
            }
            EXPECT_FALSE(r.count("r0h6id"));
        }
    }
}

TEST_P(RaceWorld, NextRaceIsAlwaysOpenForBetsOrClosed) {
    // Each step of 97 seconds lands 37 seconds further round the minute, so the 75 moments tried
    // in these two hours do not keep meeting the schedule at the same point.
    for (int64_t now = start; now <= start + 2 * 3600; now += 97) {
        step(now);
        for (int64_t country = 1; country <= 3; ++country) {
            // Strictly later than now, since a race starting at this very moment is already run
            // and has status 4.
            server::Statement s(*db,
                                "SELECT status FROM races WHERE country_id = ? AND starts_at > ? "
                                "ORDER BY starts_at LIMIT 1");
            s.bind(1, country).bind(2, now);
            ASSERT_TRUE(s.step());
            int status = int(s.integer(0));
            EXPECT_TRUE(status == 2 || status == 3) << "country " << country << " at +" << now - start << " s";
        }
    }
}

TEST_P(RaceWorld, TimesOddsAndPlacesAreFixedOnceAndPaidOnce) {
    step(start);
    auto [id, at] = firstRace();
    step(at - bettingBefore(scale()) + 1);
    auto betting = race(at - 1000, id);
    step(at - closesBefore(scale()));
    auto closed = race(at - 10, id);
    for (int i = 0; i < 6; ++i) {
        std::string p = "r0h" + std::to_string(i);
        EXPECT_EQ(betting[p + "winodds"], closed[p + "winodds"]) << "odds are fixed when betting opens";
        EXPECT_EQ(betting[p + "id"], closed[p + "id"]);
        double time = std::stod(closed[p + "time"]), jump = std::stod(closed[p + "jump"]);
        int scen = std::stoi(closed[p + "scen"]);
        EXPECT_LT(jump, time);
        EXPECT_GE(jump, 0);
        EXPECT_LE(jump, 2);
        EXPECT_GE(scen, 0);
        EXPECT_LE(scen, 35);
    }
    // A shared time would leave the places undecided. A set drops repeats, so six entries mean six
    // different times.
    std::set<std::string> times;
    for (int i = 0; i < 6; ++i) times.insert(closed["r0h" + std::to_string(i) + "time"]);
    EXPECT_EQ(times.size(), 6u) << "no two runners share a time";

    int64_t winner = std::stoll(closed["r0h0id"]);
    // Finds the lowest time sent at closing, before the race is run, so the result below is
    // checked against what clients were already told.
    double fastest = 1e9;
    for (int i = 0; i < 6; ++i) {
        std::string p = "r0h" + std::to_string(i);
        double time = std::stod(closed[p + "time"]);
        if (time < fastest) fastest = time, winner = std::stoll(closed[p + "id"]);
    }
    int64_t winsBefore = integer("SELECT wins FROM horses WHERE id = ?", winner);
    int64_t racesBefore = integer("SELECT races FROM horses WHERE id = ?", winner);
    step(at);
    step(at);  // twice: nothing more
    step(at + 5);
    EXPECT_EQ(integer("SELECT wins FROM horses WHERE id = ?", winner), winsBefore + 1);
    EXPECT_EQ(integer("SELECT races FROM horses WHERE id = ?", winner), racesBefore + 1);
    std::string position = "SELECT position FROM runners WHERE horse_id = ? AND race_id = " + std::to_string(id);
    EXPECT_EQ(integer(position, winner), 1);
    // Places by time.
    server::Statement places(*db, "SELECT position FROM runners WHERE race_id = ? ORDER BY time");
    places.bind(1, id);
    // Rows come fastest first, so their positions must read 1, 2, 3 and so on without a gap or a
    // tie.
    for (int64_t expected = 1; places.step(); ++expected) EXPECT_EQ(places.integer(0), expected);
    EXPECT_EQ(race(at + 5, id)["r0status"], "4");
}

TEST_P(RaceWorld, ARaceMissedWhileStoppedRunsOnceOnRestart) {
    step(start);
    auto [id, at] = firstRace();
    // The server was stopped from before betting opened until after the start.
    step(at + 3600);
    EXPECT_EQ(race(at + 3600, id)["r0status"], "4");
    EXPECT_EQ(integer("SELECT COUNT(*) FROM runners WHERE race_id = ?", id), 6);
    EXPECT_EQ(integer("SELECT COUNT(*) FROM runners WHERE race_id = ? AND position IS NOT NULL", id), 6);
    int64_t paid = integer("SELECT CAST(SUM(prize_won) AS INTEGER) FROM runners WHERE race_id = ?", id);
    step(at + 3700);
    EXPECT_EQ(integer("SELECT CAST(SUM(prize_won) AS INTEGER) FROM runners WHERE race_id = ?", id), paid);
    // Groups the runners of races not yet run by horse and counts the horses that appear more than
    // once. The condition x.id > 0 is there to give integer() the placeholder it binds.
    EXPECT_EQ(integer("SELECT COUNT(*) FROM (SELECT horse_id FROM runners r JOIN races x ON x.id = r.race_id "
                      "WHERE x.status < 4 AND x.id > ? GROUP BY horse_id HAVING COUNT(*) > 1)",
                      0),
              0)
        << "no horse in two unrun races";
}

// The names become x1 and x10, since a gtest parameter name may hold only letters, digits and
// underscores and 1.0 would not do.
INSTANTIATE_TEST_SUITE_P(TimeScales, RaceWorld, ::testing::Values(1.0, 10.0),
                         [](const auto& param) { return "x" + std::to_string(int(param.param)); });

// ---- the scripts ----

TEST(RaceScripts, NextRaceAndRaceShowTheSameSixRunners) {
    sendrix::testing::TestServer server;
    loginTemporary(server, "aa:bb:cc:00:00:24");
    auto next = server.post("get-next-race.php");
    ASSERT_EQ(next["success"], "1");
    EXPECT_FALSE(next["cname"].empty());
    EXPECT_FALSE(next["creqs"].empty());
    int status = std::stoi(next["r0status"]);
    EXPECT_TRUE(status == 2 || status == 3);
    auto same = server.post("get-race.php", "id=" + next["r0raceid"]);
    ASSERT_EQ(same["success"], "1");
    for (int i = 0; i < 6; ++i) {
        std::string p = "r0h" + std::to_string(i);
        EXPECT_FALSE(next[p + "id"].empty());
        EXPECT_EQ(next[p + "id"], same[p + "id"]);
        EXPECT_EQ(next[p + "barrier"], std::to_string(i + 1));
    }
    auto horse = server.post("get-horse.php", "h=" + next["r0h0id"]);
    EXPECT_EQ(horse["h0id"], next["r0h0id"]);
    EXPECT_EQ(horse["h0name"], next["r0h0name"]);
    EXPECT_FALSE(server.post("get-horse.php", "h=999999999").count("h0id"));
}

// A race pays its prizes and settles its bets as the screen watching it asks for it: its replies bring the
// money the player has now, so the corner shows the winnings.
TEST(RaceScripts, TheRaceRepliesCarryThePlayersMoney) {
    sendrix::testing::TestServer server;
    loginTemporary(server, "aa:bb:cc:00:00:26");
    // is_computer = 0 picks out the logged-in player, and the half in 4321.5 shows whether
    // fractions of money survive the reply.
    execSql(server, "UPDATE players SET cash = 4321.5, zbucks = 7 WHERE is_computer = 0");
    auto next = server.post("get-next-race.php");
    ASSERT_EQ(next["success"], "1");
    auto same = server.post("get-race.php", "id=" + next["r0raceid"]);
    ASSERT_EQ(same["success"], "1");
    for (auto* reply : {&next, &same}) {
        ASSERT_FALSE((*reply)["cash"].empty());
        EXPECT_DOUBLE_EQ(std::stod((*reply)["cash"]), 4321.5);
        EXPECT_EQ((*reply)["zbucks"], "7");
    }
}

TEST(RaceScripts, BadIdsAndAPlayerWithoutCountryAreRefused) {
    sendrix::testing::TestServer server;
    loginTemporary(server, "aa:bb:cc:00:00:25");
    // The last one begins with a valid number: the id must be refused as a whole, not read as 1
    // with the rest dropped.
    for (const char* query : {"", "id=", "id=0", "id=-3", "id=abc", "id=99999999", "id=1;DROP"}) {
        auto r = server.post("get-race.php", query);
        EXPECT_FALSE(r.count("success")) << query;
        EXPECT_FALSE(r["fail"].empty()) << query;
    }
    for (const char* query : {"", "h=x", "h=0"}) EXPECT_FALSE(server.post("get-horse.php", query).count("h0id"));
    execSql(server, "UPDATE players SET country_id = NULL WHERE is_computer = 0");
    auto r = server.post("get-next-race.php");
    EXPECT_EQ(r["fail"], "1");
    EXPECT_FALSE(r.count("success"));
    // A token the server does not know is answered with token 0.
    server.token = "nope";
    EXPECT_EQ(server.post("get-next-race.php")["token"], "0");
}

}  // namespace
