/*
 * Posts requests to the horse scripts as temporary players, then checks the reply's keys and the
 * rows behind them. A test joins its players, makes one of them current through the server's
 * token, and writes rows straight into the database to reach states such as a running race entry
 * or a horse at stud. The two refusal helpers take a snapshot before and after the post, so a
 * forbidden or malformed request must leave no trace. Since the token is shared state, the last
 * join decides who is acting until as() changes it.
 */
#include "ServerTestHelpers.h"

#include "records/ReplyForms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sendrix::testing::ServerFixture;
using sendrix::testing::TestServer;
using sendrix::testing::Vars;

// Returns one column of one horse: countRows hands back the number the query selects, not a tally
// of rows. Both strings are pasted into the SQL, so the column must hold an integer.
int64_t column(TestServer& server, const std::string& what, const std::string& horse) {
    return countRows(server, "SELECT " + what + " FROM horses WHERE id = " + horse);
}

// A temporary player with the two starter horses; the other players are made the same way on other devices.
struct Stable {
    // Kept as text because the values go straight into query strings and SQL and are compared with
    // reply values.
    std::string token, pid, mare, stallion;
};

class HorseScripts : public ServerFixture {
protected:
    // Logging in leaves the new token in the server, so joining also makes this player the current
    // one. A test that joins several players must call as() before it acts for an earlier one.
    Stable join(const std::string& device) {
        loginTemporary(server, device);
        auto r = server.post("get-stables.php", "uid=0");
        Stable s{server.token, value(r, "h0uid"), "", ""};
        for (int i = 0; i < 2; ++i) {
            // The order of the two horses is not assumed: gender 1 goes to the mare's field and
            // any other value to the stallion's.
            std::string p = "h" + std::to_string(i);
            (value(r, p + "gender") == "1" ? s.mare : s.stallion) = value(r, p + "id");
        }
        return s;
    }
    // Switches players without a request, by putting back the token that join saved.
    void as(const Stable& s) { server.token = s.token; }
    Vars post(const std::string& script, const std::string& query) { return server.post(script, query); }

    // A refusal: no success, a reason for the player, and the database as it was.
    void expectRefused(const std::string& script, const std::string& query, const std::string& reason) {
        // Names the request in a failure message, since the checks below have the same line
        // numbers for every caller.
        SCOPED_TRACE(script + "?" + query);
        std::string before = snapshot(server);
        auto r = post(script, query);
        EXPECT_FALSE(r.count("success")) << "a refusal sends no success at all";
        // The reason is a fragment looked for within the message, so the wording around it may
        // change without breaking a test.
        EXPECT_NE(value(r, "message").find(reason), std::string::npos) << value(r, "message");
        EXPECT_EQ(snapshot(server), before);
    }
    // For requests that cannot be read or that name no known horse, as opposed to clear requests
    // that the game's rules forbid. No reason for the player is compared here.
    void expectFail(const std::string& script, const std::string& query) {
        SCOPED_TRACE(script + "?" + query);
        std::string before = snapshot(server);
        auto r = post(script, query);
        EXPECT_FALSE(value(r, "fail").empty());
        EXPECT_FALSE(r.count("success"));
        EXPECT_EQ(snapshot(server), before);
    }
    // A race of the player's country still taking entries, with the horse entered as the client would.
    std::string enter(const std::string& horse, const std::string& pid, int status = 1, int spec1 = 1,
                      double fee = 250) {
        // Takes the earliest race still open and rewrites it, so a call with status 2 uses that
        // race up: the next call no longer finds it under status 1 and moves on to another. A call
        // that leaves status at 1 gets the same race again, and its spec1 and fee are simply
        // overwritten.
        auto race = countRows(server, "SELECT id FROM races WHERE status = 1 ORDER BY starts_at LIMIT 1");
        std::string id = std::to_string(race);
        execSql(server,
                "UPDATE races SET status = " + std::to_string(status) + ", spec1 = " + std::to_string(spec1) +
                    ", entry_fee = " + std::to_string(fee) + " WHERE id = " + id);
        // The row is written directly, so the player is not charged the entry fee. A test that
        // expects a refund has to count from the cash held before this call.
        execSql(server,
                "INSERT INTO runners(race_id, horse_id, barrier, entered_by) VALUES(" + id + ", " + horse + ", 6, " +
                    pid + ")");
        return id;
    }
};

TEST_F(HorseScripts, GetHorseAnswersAnyHorseInTheSingleHorseForm) {
    Stable me = join("aa:bb:cc:00:00:01");
    Stable other = join("aa:bb:cc:00:00:02");
    as(me);
    // One horse of the player's own and one of another player's: looking at a horse does not
    // depend on owning it.
    for (const std::string& horse : {me.mare, other.stallion}) {
        auto r = post("get-horse.php", "h=" + horse);
        EXPECT_EQ(value(r, "h0id"), horse);
        // Only the presence of each key is checked, so a key with an empty value still passes.
        for (auto key : sendrix::forms::HorseKeys) EXPECT_TRUE(r.count("h0" + std::string(key))) << key;
    }
    // The number is well formed, so this is not treated as a failure, unlike the same id sent to
    // the feeding script further down.
    EXPECT_FALSE(post("get-horse.php", "h=987654").count("h0id")) << "an unknown horse answers without h0id";
    expectFail("get-horse.php", "h=abc");
    expectFail("get-horse.php", "");
}

TEST_F(HorseScripts, FeedingRaisesHealthAndLocksFeedingForEightHours) {
    Stable me = join("aa:bb:cc:00:00:03");
    // Feeding adds 20 health: 50 becomes 70, while 95 would become 115 and is held at 100.
    execSql(server, "UPDATE horses SET health = 50 WHERE id = " + me.mare);
    execSql(server, "UPDATE horses SET health = 95 WHERE id = " + me.stallion);
    as(me);
    auto r = post("horse-feed.php", "h=" + me.mare);
    EXPECT_EQ(value(r, "success"), me.mare);
    EXPECT_EQ(value(r, "h0health"), "70");
    auto full = post("horse-feed.php", "h=" + me.stallion);
    EXPECT_EQ(value(full, "h0health"), "100") << "health stops at 100";
    auto after = post("get-horse.php", "h=" + me.mare);
    // 0 means the horse cannot be fed now, and h0feedt counts the seconds left. Eight hours are
    // 28800 seconds; the tolerance of 2 covers the time that passes between the two requests.
    EXPECT_EQ(value(after, "h0feed"), "0");
    EXPECT_NEAR(std::stod(value(after, "h0feedt")), 28800, 2);
    expectRefused("horse-feed.php", "h=" + me.mare, "Already Fed");
    expectFail("horse-feed.php", "h=x1");
    expectFail("horse-feed.php", "h=987654");
    // The stallion was fed a moment ago, so a failure is expected here for the unknown f value and
    // not a refusal for the feeding lock.
    expectFail("horse-feed.php", "f=2&h=" + me.stallion);
}

TEST_F(HorseScripts, FriendsMayFeedAndBrushButNothingElse) {
    Stable me = join("aa:bb:cc:00:00:04");
    Stable friendly = join("aa:bb:cc:00:00:05");
    Stable stranger = join("aa:bb:cc:00:00:06");
    // A friendship is stored as two rows, one in each direction.
    execSql(server,
            "INSERT INTO friendships(player_id, friend_id, since) VALUES(" + me.pid + ", " + friendly.pid + ", 0), (" +
                friendly.pid + ", " + me.pid + ", 0)");
    // Needed because the stranger joined last and would otherwise be the one acting.
    as(me);
    // Without f=1 another player's horse is never the player's to care for.
    expectRefused("horse-feed.php", "h=" + friendly.mare, "another stable");
    expectRefused("horse-brush.php", "&h=" + friendly.mare, "another stable");
    expectRefused("horse-feed.php", "f=1&h=" + stranger.mare, "friends");
    expectRefused("horse-brush.php", "&f=1&h=" + stranger.mare, "friends");
    // Training, gelding, setting free, returning and scratching are the owner's alone, friend or not.
    expectRefused("horse-train.php", "t=1&h=" + friendly.mare, "another stable");
    expectRefused("horse-geld.php", "&h=" + friendly.stallion, "another stable");
    expectRefused("horse-set-free.php", "&h=" + friendly.mare, "another stable");
    expectRefused("stud-return.php", "h=" + friendly.mare, "another stable");
    expectRefused("scratch-horse.php", "h=" + friendly.mare, "another stable");

    // These come after the refusals on purpose: a successful feeding starts the lock, and an
    // earlier one would have given the refusals above another possible reason.
    EXPECT_EQ(value(post("horse-feed.php", "f=1&h=" + friendly.mare), "success"), friendly.mare);
    EXPECT_EQ(value(post("horse-brush.php", "&f=1&h=" + friendly.mare), "success"), friendly.mare);
    // The lock belongs to the horse, so it holds for a friend's feeding just as for the owner's.
    expectRefused("horse-feed.php", "f=1&h=" + friendly.mare, "Already Fed");
    // f=1 on the player's own horse is an ordinary feeding.
    EXPECT_EQ(value(post("horse-feed.php", "f=1&h=" + me.mare), "success"), me.mare);

    // A friend's horse away at the stud farm is not there to be fed.
    execSql(server,
            "UPDATE horses SET studfarm_until = (SELECT MAX(starts_at) FROM races) WHERE id = " + friendly.stallion);
    // The friend's stallion has not been fed in this test, which leaves its absence as the reason.
    expectRefused("horse-feed.php", "f=1&h=" + friendly.stallion, "not in the stable");
}

TEST_F(HorseScripts, CareIsRefusedForAHorseAway) {
    Stable me = join("aa:bb:cc:00:00:07");
    as(me);
    // Each entry is a SET clause pasted into the UPDATE below. The latest race start serves as a
    // moment still to come, so the test need not know the server's clock.
    const char* away[] = {
        "studfarm_until = (SELECT MAX(starts_at) FROM races)",  // at the stud farm
        "frozen_at = 1",  // in the science lab's freezer
        "born_at = (SELECT MAX(starts_at) FROM races)",  // not yet born
    };
    std::string before = snapshot(server);
    for (const char* state : away) {
        SCOPED_TRACE(state);
        execSql(server, std::string("UPDATE horses SET ") + state + " WHERE id = " + me.mare);
        expectRefused("horse-feed.php", "h=" + me.mare, "not in the stable");
        // A valid t is sent, so the refusal comes from the horse's absence and not from the
        // parameter.
        expectRefused("horse-train.php", "t=2&h=" + me.mare, "not in the stable");
        expectRefused("horse-brush.php", "&h=" + me.mare, "not in the stable");
        expectRefused("horse-set-free.php", "&h=" + me.mare, "not in the stable");
        // Resets the three columns whichever one was set, so that each state is tested alone. The
        // birth goes back to three days before the row was created.
        execSql(server,
                "UPDATE horses SET studfarm_until = 0, frozen_at = NULL, born_at = created_at - 3 * 86400 "
                "WHERE id = " +
                    me.mare);
    }
}

TEST_F(HorseScripts, TrainingRaisesTheChosenRatingWithTheItemBoosts) {
    Stable me = join("aa:bb:cc:00:00:08");
    as(me);
    // Both horses start from the same ratings, so the plain and the boosted training can be
    // compared.
    execSql(server,
            "UPDATE horses SET strength = 100, endurance = 200 WHERE id IN (" + me.mare + ", " + me.stallion + ")");
    // The ratings show while the player's performance analyzer runs.
    execSql(server, "UPDATE players SET analyser_until = (SELECT MAX(starts_at) FROM races) WHERE id = " + me.pid);
    // Without boosts, strength rises from 100 to 105, which is 5 percent.
    auto strength = post("horse-train.php", "t=1&h=" + me.mare);
    EXPECT_EQ(value(strength, "success"), me.mare);
    EXPECT_EQ(value(strength, "h0strength"), "105");
    EXPECT_EQ(value(strength, "h0endurance"), "200") << "both ratings, always";
    auto after = post("get-horse.php", "h=" + me.mare);
    EXPECT_EQ(value(after, "h0train"), "0");
    EXPECT_NEAR(std::stod(value(after, "h0traint")), 28800, 2);
    // The lock covers both ratings: after strength was trained, endurance is refused too.
    expectRefused("horse-train.php", "t=2&h=" + me.mare, "Already Trained");

    // A level-3 Star Saddle (trainability 21) and an apple (10): 31 points, six tenths more.
    execSql(server,
            "INSERT INTO items(owner_id, kind_id, level, condition, horse_id, slot) VALUES(" + me.pid +
                ", 406, 3, 90, " + me.stallion + ", 1)");
    execSql(server,
            "UPDATE horses SET treat = 2, treat_until = (SELECT MAX(starts_at) FROM races) WHERE id = " + me.stallion);
    // With the boosts, endurance goes from 200 to 211, a gain of 5.5 percent, and the rating that
    // was not chosen stays at 100.
    auto boosted = post("horse-train.php", "t=2&h=" + me.stallion);
    EXPECT_EQ(value(boosted, "h0endurance"), "211");
    EXPECT_EQ(value(boosted, "h0strength"), "100");

    // The mare is still locked from her first training, yet a bad t is expected to fail as a bad
    // request.
    for (const char* t : {"0", "3", "", "x"}) expectFail("horse-train.php", std::string("t=") + t + "&h=" + me.mare);
    expectFail("horse-train.php", "h=" + me.mare);
    // The ceiling holds.
    execSql(server, "UPDATE horses SET strength = 997, train_ready_at = 0 WHERE id = " + me.mare);
    // Clearing train_ready_at lifts the lock, without which this would be refused. A gain of even
    // 5 would take 997 to 1002, so the result stops at 999.
    EXPECT_EQ(value(post("horse-train.php", "t=1&h=" + me.mare), "h0strength"), "999");
}

TEST_F(HorseScripts, BrushingRaisesHappinessMoreWithABetterBrush) {
    // From a happiness of 40, brushing gives 20 with no brush, 30 with kind 200 and 40 with kind
    // 201.
    struct Case {
        const char* brush;  // the kind in the player's inventory, none when empty
        int64_t happy;
    } cases[] = {{"", 60}, {"200", 70}, {"201", 80}};
    // Each case needs a player of its own, as a brushed horse stays locked for a day. Counting
    // from 10 gives device ids with two digits that the other tests here do not use.
    int device = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.brush);
        Stable me = join("aa:bb:cc:00:00:" + std::to_string(device++));
        as(me);
        execSql(server, "UPDATE horses SET happy = 40 WHERE id = " + me.mare);
        if (*c.brush)
            execSql(server,
                    "INSERT INTO item_stacks(owner_id, kind_id, qty) VALUES(" + me.pid + ", " + c.brush + ", 1)");
        auto r = post("horse-brush.php", "&h=" + me.mare);
        EXPECT_EQ(value(r, "success"), me.mare);
        EXPECT_EQ(value(r, "happy"), std::to_string(c.happy));
        // The brushing lock lasts 86400 seconds, a full day, three times as long as the one for
        // feeding.
        EXPECT_NEAR(std::stod(value(post("get-horse.php", "h=" + me.mare), "h0brusht")), 86400, 2);
        expectRefused("horse-brush.php", "&h=" + me.mare, "Already Brushed");
    }
}

// Each obstacle is removed before the next is set up, so a refusal can have just one cause.
TEST_F(HorseScripts, OnlyAStallionAtHomeAndFreeIsGelded) {
    Stable me = join("aa:bb:cc:00:00:20");
    as(me);
    expectRefused("horse-geld.php", "&h=" + me.mare, "Only a stallion");
    execSql(server, "UPDATE horses SET stud = 1 WHERE id = " + me.stallion);
    expectRefused("horse-geld.php", "&h=" + me.stallion, "listed at stud");
    execSql(server, "UPDATE horses SET stud = 0 WHERE id = " + me.stallion);
    std::string race = enter(me.stallion, me.pid);
    expectRefused("horse-geld.php", "&h=" + me.stallion, "entered in a race");
    // The entry is deleted by SQL and not by the scratching script, so this test does not depend
    // on that script.
    execSql(server, "DELETE FROM runners WHERE horse_id = " + me.stallion);

    auto r = post("horse-geld.php", "&h=" + me.stallion);
    EXPECT_EQ(value(r, "success"), me.stallion);
    // Gender 2 marks a gelding, which is why the second attempt below is refused like the one on
    // the mare.
    EXPECT_EQ(column(server, "gender", me.stallion), 2);
    expectRefused("horse-geld.php", "&h=" + me.stallion, "Only a stallion");
}

TEST_F(HorseScripts, ASetFreeHorseLeavesItsItemsBehind) {
    Stable me = join("aa:bb:cc:00:00:21");
    as(me);
    // Two worn items, in slots 1 and 2, so that both have to be taken off when the horse goes.
    execSql(server,
            "INSERT INTO items(owner_id, kind_id, level, condition, horse_id, slot) VALUES(" + me.pid +
                ", 406, 2, 90, " + me.mare + ", 1), (" + me.pid + ", 104, 1, 50, " + me.mare + ", 2)");
    std::string race = enter(me.mare, me.pid);
    expectRefused("horse-set-free.php", "&h=" + me.mare, "entered in a race");
    execSql(server, "DELETE FROM runners WHERE horse_id = " + me.mare);

    auto r = post("horse-set-free.php", "&h=" + me.mare);
    // The reply here is a plain 1, where feeding, training, brushing and gelding give the horse's
    // id.
    EXPECT_EQ(value(r, "success"), "1");
    EXPECT_EQ(countRows(server, "SELECT COUNT(*) FROM items WHERE owner_id = " + me.pid + " AND horse_id IS NULL"), 2)
        << "both items back in the inventory";
    auto stable = post("get-stables.php", "uid=0");
    // With the mare gone, the stallion is the one horse left and is listed at index 0.
    EXPECT_EQ(value(stable, "horses"), "1");
    EXPECT_EQ(value(stable, "h0id"), me.stallion);
    EXPECT_EQ(value(stable, "items"), "2");
    // An id of no horse would make feeding fail. This refusal shows that the row is still found
    // but is no longer the player's.
    expectRefused("horse-feed.php", "h=" + me.mare, "another stable");
    expectRefused("horse-set-free.php", "&h=" + me.mare, "another stable");
}

TEST_F(HorseScripts, StudReturnEndsAStudOrMarketListing) {
    Stable me = join("aa:bb:cc:00:00:22");
    as(me);
    // Asked first, while neither horse is listed, because the rows below would remove this reason.
    expectRefused("stud-return.php", "h=" + me.stallion, "neither at stud nor for sale");
    execSql(server,
            "INSERT INTO stud_listings(horse_id, owner_id, fee, listed_at, until) VALUES(" + me.stallion + ", " +
                me.pid + ", 1000, 0, 999999999)");
    // A listing lives in two places: the flag on the horse, here 2 for stud and 3 for the market,
    // and a row in the matching table. Returning the horse has to clear both.
    execSql(server, "UPDATE horses SET stud = 2 WHERE id = " + me.stallion);
    execSql(server,
            "INSERT INTO market_listings(horse_id, seller_id, price, listed_at) VALUES(" + me.mare + ", " + me.pid +
                ", 5000, 0)");
    execSql(server, "UPDATE horses SET stud = 3 WHERE id = " + me.mare);
    for (const std::string& horse : {me.stallion, me.mare}) {
        EXPECT_EQ(value(post("stud-return.php", "h=" + horse), "success"), "1");
        EXPECT_EQ(column(server, "stud", horse), 0);
    }
    EXPECT_EQ(countRows(server, "SELECT COUNT(*) FROM stud_listings WHERE horse_id = " + me.stallion), 0);
    EXPECT_EQ(countRows(server, "SELECT COUNT(*) FROM market_listings WHERE horse_id = " + me.mare), 0);
}

TEST_F(HorseScripts, ScratchingGivesTheEntryFeeBackWhileEntriesAreOpen) {
    Stable me = join("aa:bb:cc:00:00:23");
    as(me);
    expectRefused("scratch-horse.php", "h=" + me.mare, "not entered");
    // Either condition alone blocks scratching: entries already closed, or a cup race whose
    // entries are still open.
    struct Case {
        const char* what;
        int status, spec1;
        const char* reason;
    } refusals[] = {{"betting has begun", 2, 1, "closed"}, {"a cup race", 1, 25, "cup race"}};
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.what);
        enter(me.mare, me.pid, c.status, c.spec1);
        expectRefused("scratch-horse.php", "h=" + me.mare, c.reason);
        // The entry must go before the next one is made, or the mare would stand in two races at
        // once.
        execSql(server, "DELETE FROM runners WHERE horse_id = " + me.mare);
    }
    // Read before the entry is made, which itself costs nothing here. The cast drops any fraction,
    // so the sum can be compared with the reply as text.
    int64_t cash = countRows(server, "SELECT CAST(cash AS INTEGER) FROM players WHERE id = " + me.pid);
    std::string race = enter(me.mare, me.pid, 1, 1, 250);
    auto r = post("scratch-horse.php", "h=" + me.mare);
    EXPECT_EQ(value(r, "success"), "1");
    EXPECT_EQ(value(r, "raceid"), race);
    // The refund is the race's own fee of 250, as set by enter.
    EXPECT_EQ(value(r, "cash"), std::to_string(cash + 250));
    EXPECT_EQ(countRows(server, "SELECT COUNT(*) FROM runners WHERE horse_id = " + me.mare), 0);
    EXPECT_EQ(value(post("get-horse.php", "h=" + me.mare), "h0entered"), "0");
}

TEST_F(HorseScripts, ParentsComeInTheHorseListFormTwoGenerationsUp) {
    Stable me = join("aa:bb:cc:00:00:24");
    as(me);
    // A starter horse has no parents, and that is a success with zero horses rather than a
    // failure.
    auto none = post("get-parents.php", "id=" + me.mare);
    EXPECT_EQ(value(none, "success"), "1");
    EXPECT_EQ(value(none, "horses"), "0");
    EXPECT_FALSE(value(none, "childName").empty());
    expectFail("get-parents.php", "id=0");
    expectFail("get-parents.php", "id=987654");

    // The seeded computer stables have horses with parents that have parents of their own.
    auto child = countRows(server,
                           "SELECT c.id FROM horses c JOIN horses s ON s.id = c.sire_id "
                           "WHERE s.sire_id IS NOT NULL ORDER BY c.id LIMIT 1");
    // Stops the test at once if no such horse was seeded, since the requests below would have no
    // meaning.
    ASSERT_GT(child, 0);
    auto parents = post("get-parents.php", "id=" + std::to_string(child));
    ASSERT_EQ(value(parents, "horses"), "2");
    // Tests for "not a mare" and not for a stallion, so a sire that has since been gelded passes
    // as well.
    EXPECT_EQ(value(parents, "h0gender") == "1", false) << "the sire first";
    EXPECT_EQ(value(parents, "h1gender"), "1") << "then the dam";
    // One request goes up one generation; the grandparents come from asking again with the sire's
    // id.
    auto grandparents = post("get-parents.php", "id=" + value(parents, "h0id"));
    EXPECT_EQ(value(grandparents, "horses"), "2");
    EXPECT_EQ(value(grandparents, "childName"), value(parents, "h0name"));
    // Counts the pairs that break the rule, over the whole table: a parent must be born at least
    // two days, or 172800 seconds, before its foal. Horses without parents match nothing in the
    // join.
    EXPECT_EQ(countRows(server,
                        "SELECT COUNT(*) FROM horses c JOIN horses p ON p.id IN (c.sire_id, c.dam_id) "
                        "WHERE p.born_at > c.born_at - 2 * 86400"),
              0)
        << "parents are older than their foals";
}

}  // namespace
