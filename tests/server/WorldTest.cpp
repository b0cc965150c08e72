/*
 * Runs the server's world code against a real SQLite file: seeding, race scheduling, player
 * creation, schema versioning and transactions. Each test opens its own database in a fresh
 * folder, calls the world functions with a fixed clock, and then reads the tables back with plain
 * SQL. Seeding comes first wherever races or countries are needed, because scheduling and player
 * creation build on the countries it writes.
 */
#include "Db.h"
#include "Migrations.h"
#include "RaceSimulation.h"
#include "World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// A fresh database file in its own folder, removed afterwards.
class WorldTest : public ::testing::Test {
protected:
    std::filesystem::path folder;
    std::string path;
    // The SQL texts below repeat this number as a literal, so both must change together. A fixed
    // time keeps the results independent of the day the tests run.
    const int64_t now = 1800000000;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "sendrix-world-XXXXXX").string();
        // mkdtemp replaces the XXXXXX inside the string itself, so the folder's name may only be
        // read from pattern after this call.
        ASSERT_TRUE(mkdtemp(pattern.data()));
        folder = pattern;
        path = (folder / "server.db").string();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    static int64_t count(server::Db& db, const char* sql) {
        server::Statement s(db, sql);
        // A query without a row gives -1, which no COUNT can return, so it cannot pass for a count
        // of zero.
        return s.step() ? s.integer(0) : -1;
    }
};

TEST_F(WorldTest, FirstStartSeedsACoherentWorldOnce) {
    server::Db db(path);
    server::world::seedIfEmpty(db, now);
    EXPECT_GE(count(db, "SELECT COUNT(*) FROM countries"), 2);
    EXPECT_GT(count(db, "SELECT COUNT(*) FROM market_listings"), 0);
    EXPECT_GT(count(db, "SELECT COUNT(*) FROM stud_listings"), 0);
    EXPECT_GT(count(db, "SELECT COUNT(*) FROM shop_stock"), 0);
    // Counts the countries that lack a future race. Zero therefore means that each one has at
    // least one.
    EXPECT_EQ(count(db,
                    "SELECT COUNT(*) FROM countries c WHERE NOT EXISTS "
                    "(SELECT 1 FROM races r WHERE r.country_id = c.id AND r.starts_at > 1800000000)"),
              0)
        << "every country has races to enter";
    // Fields are filled as betting opens.
    server::raceSimulation::bringToPresent(db, now, 1);
    EXPECT_GT(count(db, "SELECT COUNT(*) FROM runners"), 0);
    // The rules the race scripts will rely on: a horse runs in one race at a time, a race has at most six runners
    // in distinct stalls, and a horse for sale or at stud is not racing.
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM (SELECT horse_id FROM runners GROUP BY horse_id HAVING COUNT(*) > 1)"),
              0);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM (SELECT race_id FROM runners GROUP BY race_id HAVING COUNT(*) > 6)"), 0);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM runners WHERE barrier NOT BETWEEN 1 AND 6"), 0);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM runners r JOIN horses h ON h.id = r.horse_id WHERE h.stud <> 0"), 0);
    // Some horses must be unfit to run, or the check after this one would pass without having
    // tested anything.
    EXPECT_GT(count(db,
                    "SELECT COUNT(*) FROM horses WHERE frozen_at IS NOT NULL OR studfarm_until > 1800000000 "
                    "OR health < 50 OR fatigue <= 10 OR born_at > 1800000000 - 86400"),
              0);
    EXPECT_EQ(count(db,
                    "SELECT COUNT(*) FROM runners r JOIN horses h ON h.id = r.horse_id WHERE "
                    "h.frozen_at IS NOT NULL OR h.studfarm_until > 1800000000 OR h.health < 50 OR "
                    "h.fatigue <= 10 OR h.born_at > 1800000000 - 86400"),
              0)
        << "nobody runs who is frozen, away, not a day old, hurt or worn out";
    // Race kinds 2 to 4 stand for horse groups 1 to 3: a race with spec1 = 3 may only hold horses
    // with grp = 2.
    EXPECT_EQ(count(db,
                    "SELECT COUNT(*) FROM runners r JOIN races x ON x.id = r.race_id JOIN horses h ON "
                    "h.id = r.horse_id WHERE x.spec1 BETWEEN 2 AND 4 AND h.grp <> x.spec1 - 1"),
              0)
        << "group races hold horses of their group";
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM market_listings m JOIN horses h ON h.id = m.horse_id WHERE h.stud <> 3"),
              0);

    int64_t horses = count(db, "SELECT COUNT(*) FROM horses");
    // Called later on a filled database, seeding must leave the horses as they are.
    server::world::seedIfEmpty(db, now + 100);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM horses"), horses);
}

TEST_F(WorldTest, ScheduleOnlyAddsTheHoursThatPassed) {
    server::Db db(path);
    server::world::seedIfEmpty(db, now);
    int64_t races = count(db, "SELECT COUNT(*) FROM races");
    // Seeding has already scheduled up to this moment's horizon, so the same time again adds
    // nothing.
    server::world::scheduleRaces(db, now);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM races"), races);
    server::world::scheduleRaces(db, now + 3600);
    int64_t countries = count(db, "SELECT COUNT(*) FROM countries");
    // One more hour brings each country 3600 / RaceEverySeconds races. With 2 countries and a race
    // every 600 seconds that would be 12. Multiplying first keeps the integer division from
    // rounding for each country.
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM races"), races + countries * 3600 / server::world::RaceEverySeconds);
    EXPECT_EQ(
        count(db, "SELECT COUNT(*) FROM (SELECT country_id, short_id FROM races GROUP BY 1, 2 HAVING COUNT(*) > 1)"), 0)
        << "short numbers stay unique within a country";

    // A week without the server adds the next hours only, not a week of races nobody could run in.
    int64_t weekLater = now + 7 * 24 * 3600;
    server::world::scheduleRaces(db, weekLater);
    // The window starts a day after now because the races already scheduled for the hours just
    // ahead are rightly there.
    std::string inTheGap = "SELECT COUNT(*) FROM races WHERE starts_at BETWEEN " + std::to_string(now + 24 * 3600) +
        " AND " + std::to_string(weekLater);
    EXPECT_EQ(count(db, inTheGap.c_str()), 0);
    EXPECT_GT(db.queryInt("SELECT COUNT(*) FROM races WHERE starts_at > ?", weekLater), 0);
}

TEST_F(WorldTest, NewPlayersGetTheirStarterStable) {
    server::Db db(path);
    server::world::seedIfEmpty(db, now);
    int64_t id = server::world::createPlayer(db, now, "Rider", "rider@example.com", false);
    EXPECT_EQ(db.queryInt("SELECT COUNT(*) FROM horses WHERE owner_id = ?", id), 2);
    // Two horses with two distinct genders means one of each.
    EXPECT_EQ(db.queryInt("SELECT COUNT(DISTINCT gender) FROM horses WHERE owner_id = ?", id), 2);
    EXPECT_EQ(db.queryInt("SELECT stable_size FROM players WHERE id = ?", id), server::world::StarterStalls);
    EXPECT_EQ(db.queryInt("SELECT CAST(cash AS INTEGER) FROM players WHERE id = ?", id),
              static_cast<int64_t>(server::world::StarterCash));
    EXPECT_EQ(db.queryInt("SELECT COUNT(*) FROM players WHERE id = ? AND country_id IS NOT NULL", id), 1);
}

TEST_F(WorldTest, SchemaIsMigratedOnceAndANewerOneIsLeftAlone) {
    { server::Db db(path); }
    {
        // The block above has closed the first connection, so this opens an existing file whose
        // schema is already at the newest version.
        server::Db db(path);
        EXPECT_EQ(db.schemaVersion(), server::newestSchemaVersion());
        // Marks the file as written by a server one version ahead. The connection closes at the
        // end of the block, and the next opening meets that mark.
        db.exec(("PRAGMA user_version = " + std::to_string(server::newestSchemaVersion() + 1)).c_str());
    }
    EXPECT_THROW(server::Db db(path), server::DbError);
}

TEST_F(WorldTest, ATransactionNotCommittedLeavesNothing) {
    server::Db db(path);
    {
        // The scope ends without a commit, so the destructor rolls back the player and the horses
        // created inside it. The counts are read afterwards on the same connection, where
        // uncommitted rows would still be visible.
        server::Transaction tx(db);
        server::world::createPlayer(db, now, "Half", "", true);
    }
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM players"), 0);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM horses"), 0);
}

}  // namespace
