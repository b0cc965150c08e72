/*
 * Plays several stable owners against one running server and checks friendships, profiles,
 * achievements, player search and syndicates. The usual path is to join players, post a script as
 * one of them, then judge the decoded reply and, where a write matters, count rows in the
 * database. States that would take long to reach through play, such as prize money, old visits or
 * a syndicate, are written straight into the tables with execSql before the post that reads them.
 * The login token on the server object is shared by all posts, so who is asking depends on the
 * last call that set it. One test works without a server: it winds a database file back to an
 * older schema and opens it again.
 */
#include "ServerTestHelpers.h"

#include "Migrations.h"
#include "World.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace {

using sendrix::testing::TestServer;
using sendrix::testing::Vars;

// A few registered players on one server, each with its own login; `as` makes the next posts that player's.
class Community : public ::testing::Test {
protected:
    // The id stays the text the login replied with, because it is pasted as it is into query
    // strings and SQL and compared with reply fields, which are text too.
    struct Player {
        std::string id, token, email;
    };

    // Creates the account through the admin command, which takes the password as a line of input,
    // then logs in with that same password. The checks inside are EXPECTs, so a failed login does
    // not stop the test: the player comes back with an empty id and token, and later checks fail
    // in its wake.
    Player join(const std::string& email, const std::string& name) {
        int code = -1;
        server.admin({"create-player", email, name}, "secret-1\n", &code);
        EXPECT_EQ(code, 0);
        // An earlier `as` may have left another player's token here; the login has to go out
        // without it.
        server.token.clear();
        auto r = server.post("login.php", "", {{"un", email}, {"pw", "secret-1"}});
        EXPECT_EQ(r["success"], "1") << email;
        return {r["pid"], r["token"], email};
    }
    // The token stays set after the call, so a plain server.post that follows still speaks for
    // this player until `as` or `join` changes it.
    Vars as(const Player& p, const std::string& script, const std::string& query = "",
            const sendrix::testing::Form& form = {}) {
        server.token = p.token;
        return server.post(script, query, form);
    }
    int64_t rows(const std::string& sql) { return countRows(server, sql); }
    // Counts directions, not pairs: one friendship between two players is two rows.
    int64_t friendships() { return rows("SELECT COUNT(*) FROM friendships"); }
    int64_t requests() { return rows("SELECT COUNT(*) FROM friend_requests"); }

    // Google Test builds a new fixture for each test, so each starts with its own server, and the
    // tests can reuse the same addresses without clashing.
    TestServer server;
};

// The texts the reply carries for the player, joined.
std::string messages(const Vars& r) {
    // The reply is const, so operator[] is not available; a reply without a message reads as empty
    // text, the same as one whose message is empty.
    auto it = r.find("message");
    return it == r.end() ? "" : it->second;
}

// Follows one pair through the whole cycle: refused requests, a valid one, a repeat, the crossing
// request that makes them friends, and the parting. The steps build on each other's rows, so their
// order matters.
TEST_F(Community, FriendshipIsAskedOnceAndMadeBothWays) {
    Player a = join("ann@example.com", "Ann"), b = join("bob@example.com", "Bob"), c = join("cat@example.com", "Cat");

    struct Refused {
        const char* what;
        std::string query;
    } refused[] = {
        {"oneself", "u=" + a.id},
        {"an unknown player", "u=999999"},
        {"a computer stable", "u=" + std::to_string(rows("SELECT MIN(id) FROM players WHERE is_computer = 1"))},
        {"no id", ""},
        {"not a number", "u=1%20OR%201"},
    };
    // The last query decodes to "1 OR 1", which starts with a valid number: it must be refused
    // whole, not read as player 1.
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        auto reply = as(a, "friend-user.php", r.query);
        // Refusals are told by the missing key, hence count: reading reply["success"] would insert
        // an empty entry instead of showing that none was sent.
        EXPECT_FALSE(reply.count("success"));
        EXPECT_TRUE(reply.count("fail"));
    }
    // Checked once after the loop, which is enough: a row left by any of the refused queries would
    // still be there.
    EXPECT_EQ(requests(), 0) << "a refusal writes nothing";

    auto asked = as(a, "friend-user.php", "u=" + b.id);
    EXPECT_EQ(asked["success"], "1");
    EXPECT_NE(messages(asked).find("Bob"), std::string::npos) << messages(asked);
    auto again = as(a, "friend-user.php", "u=" + b.id);
    EXPECT_FALSE(again.count("success")) << "asking twice";
    EXPECT_NE(messages(again).find("already asked"), std::string::npos) << messages(again);
    EXPECT_EQ(requests(), 1);
    EXPECT_EQ(friendships(), 0);

    // B sees the request; C does not.
    EXPECT_EQ(as(b, "get-friends.php")["freqcount"], "1");
    EXPECT_EQ(as(c, "get-friends.php")["freqcount"], "0");
    auto waiting = as(b, "get-friend-requests.php");
    ASSERT_EQ(waiting["friends"], "1");
    EXPECT_EQ(waiting["friend0"], "Ann");
    EXPECT_EQ(waiting["fid0"], a.id);
    EXPECT_EQ(waiting["fbid0"], "0");
    EXPECT_EQ(waiting["fprize0"], "0");
    // A waiting request tells nothing of when the asker was last online; that field comes with the
    // friends list.
    EXPECT_FALSE(waiting.count("fonline0"));

    // B asking back crosses the request: friends at once, both ways, and no request left.
    auto crossed = as(b, "friend-user.php", "u=" + a.id);
    EXPECT_EQ(crossed["success"], "1");
    // Two rows, one per direction, though neither player called the accept script.
    EXPECT_EQ(friendships(), 2);
    EXPECT_EQ(requests(), 0);
    EXPECT_FALSE(as(a, "friend-user.php", "u=" + b.id).count("success")) << "already friends";
    for (const Player* p : {&a, &b}) {
        const Player& other = p == &a ? b : a;
        auto list = as(*p, "get-friends.php");
        ASSERT_EQ(list["friends"], "1");
        EXPECT_EQ(list["fid0"], other.id);
        EXPECT_EQ(as(*p, "get-user.php", "u=" + other.id)["u0friend"], "1");
    }
    // The flag describes the player who asks, not the profile: Ann has a friend by now, but Cat is
    // not that friend.
    EXPECT_EQ(as(c, "get-user.php", "u=" + a.id)["u0friend"], "0");

    // Unfriending ends it for both; a second unfriend is refused.
    EXPECT_EQ(as(b, "unfriend-user.php", "u=" + a.id)["success"], "1");
    // Only Bob asked, yet both directions are gone; a single row left behind would keep him in
    // Ann's list.
    EXPECT_EQ(friendships(), 0);
    EXPECT_EQ(as(a, "get-friends.php")["friends"], "0");
    EXPECT_FALSE(as(a, "unfriend-user.php", "u=" + b.id).count("success"));
}

// For the accept and reject scripts `u` names the one who asked, and the player posting must be
// the one who was asked. The test tries each wrong side before the right one.
TEST_F(Community, OnlyTheAskedPlayerAcceptsOrRejectsARequest) {
    Player a = join("ann@example.com", "Ann"), b = join("bob@example.com", "Bob"), c = join("cat@example.com", "Cat");
    for (const char* script : {"accept-friend-request.php", "reject-friend-request.php"}) {
        SCOPED_TRACE(script);
        EXPECT_FALSE(as(b, script, "u=" + a.id).count("success")) << "no request at all";
    }
    EXPECT_EQ(friendships(), 0);

    ASSERT_EQ(as(a, "friend-user.php", "u=" + b.id)["success"], "1");
    // Ann's post would need a request from Bob to her, and the only one there is runs from her to
    // Bob.
    EXPECT_FALSE(as(a, "accept-friend-request.php", "u=" + b.id).count("success")) << "the asker cannot accept";
    EXPECT_FALSE(as(c, "accept-friend-request.php", "u=" + a.id).count("success")) << "nor a third player";
    EXPECT_EQ(friendships(), 0);
    // The refused attempts must leave the request waiting, or Bob's acceptance below would have
    // nothing to accept.
    EXPECT_EQ(requests(), 1);

    auto accepted = as(b, "accept-friend-request.php", "u=" + a.id);
    EXPECT_EQ(accepted["success"], "1");
    EXPECT_NE(messages(accepted).find("now friends"), std::string::npos) << messages(accepted);
    EXPECT_EQ(friendships(), 2);
    EXPECT_EQ(requests(), 0);
    EXPECT_FALSE(as(b, "accept-friend-request.php", "u=" + a.id).count("success")) << "accepted once";

    ASSERT_EQ(as(c, "friend-user.php", "u=" + b.id)["success"], "1");
    EXPECT_EQ(as(b, "reject-friend-request.php", "u=" + c.id)["success"], "1");
    EXPECT_EQ(requests(), 0);
    // The two rows are still those of Ann and Bob from the acceptance above.
    EXPECT_EQ(friendships(), 2) << "a rejection makes no friends";
    EXPECT_EQ(as(b, "get-friends.php")["freqcount"], "0");
}

TEST_F(Community, FriendsComeRankedWithTheirLastVisit) {
    Player a = join("ann@example.com", "Ann"), b = join("bob@example.com", "Bob"), c = join("cat@example.com", "Cat");
    for (const Player* p : {&b, &c}) {
        ASSERT_EQ(as(a, "friend-user.php", "u=" + p->id)["success"], "1");
        ASSERT_EQ(as(*p, "accept-friend-request.php", "u=" + a.id)["success"], "1");
    }
    // Bob became a friend first but gets less prize money, so Cat leading the list shows that
    // money decides the order. Taking 600 seconds off his last visit makes it ten minutes old.
    execSql(server,
            "UPDATE players SET prize_money = 500, fbid = '4242', last_seen_at = last_seen_at - 600 "
            "WHERE id = " +
                b.id + "; UPDATE players SET prize_money = 9000 WHERE id = " + c.id);
    auto list = as(a, "get-friends.php");
    ASSERT_EQ(list["friends"], "2");
    EXPECT_EQ(list["friend0"], "Cat");
    EXPECT_EQ(list["fprize0"], "9000");
    EXPECT_EQ(list["friend1"], "Bob");
    EXPECT_EQ(list["fbid1"], "4242");
    // The field counts minutes: 600 / 60 = 10, and the upper bound of 11 leaves room for the time
    // the test itself takes. Ann does the asking, since a post by Bob would renew his last visit.
    EXPECT_GE(std::stoi(list["fonline1"]), 10) << "ten minutes since Bob was last seen";
    EXPECT_LE(std::stoi(list["fonline1"]), 11);

    // Any request keeps the time current, not only a login.
    as(b, "get-friends.php");
    // Bob is still at index 1, as his prize money has not changed; only his minutes fall, from 10
    // or more to at most 1.
    EXPECT_LE(std::stoi(as(a, "get-friends.php")["fonline1"]), 1);
}

TEST_F(Community, NamesInTextsAreEscaped) {
    Player a = join("ann@example.com", "Ann"), b = join("bob@example.com", "Bob");
    // Written straight to the table, so the name holds markup whatever the registration would have
    // made of it.
    execSql(server, "UPDATE players SET name = '<b>Bob & Co</b>' WHERE id = " + b.id);
    auto r = as(a, "friend-user.php", "u=" + b.id);
    EXPECT_NE(messages(r).find("&lt;b&gt;Bob &amp; Co&lt;/b&gt;"), std::string::npos) << messages(r);
    EXPECT_EQ(as(a, "get-user.php", "u=" + b.id)["u0name"], "<b>Bob & Co</b>") << "the name itself is sent as it is";
}

// Compares the complete set of profile keys for three kinds of viewing: one's own, another
// player's and a computer stable's. A field added to or dropped from the reply fails here until
// the lists below are changed with it.
TEST_F(Community, AProfileShowsItsOwnerWhatOthersDoNotSee) {
    Player a = join("ann@example.com", "Ann"), b = join("bob@example.com", "Bob");
    const std::set<std::string> always = {"u0id",         "u0name",  "u0cash",  "u0stablesize", "u0pic",    "u0big_pic",
                                          "u0wagered",    "u0races", "u0wins",  "u0places",     "u0shows",  "u0cups",
                                          "u0prizemoney", "u0fbid",  "u0synid", "u0synname",    "u0synrank"};
    const std::set<std::string> own = {"u0brush", "u0zbucks", "u0hpa", "u0hsl", "u0slp"};
    // Keeps only the keys that begin with u0, the profile's own fields; the horse fields and
    // messages in the same reply stay out of the comparison.
    auto keysOf = [](const Vars& r) {
        std::set<std::string> keys;
        for (const auto& [k, v] : r)
            if (k.rfind("u0", 0) == 0) keys.insert(k);
        return keys;
    };
    // The two sets differ both ways: the private fields appear only on the own profile, and
    // u0friend only on someone else's.
    std::set<std::string> mine = always, theirs = always;
    mine.insert(own.begin(), own.end());
    theirs.insert("u0friend");

    execSql(server, "UPDATE players SET analyser_until = strftime('%s','now') + 3600 WHERE id = " + a.id);
    auto self = as(a, "get-user.php", "u=" + a.id);
    EXPECT_EQ(keysOf(self), mine);
    EXPECT_EQ(self["u0id"], a.id);
    EXPECT_EQ(self["u0name"], "Ann");
    // The analyser was set to end 3600 seconds from now, so u0hpa counts the seconds left; the
    // margin of 60 covers the time between the update and the reply.
    EXPECT_NEAR(std::stod(self["u0hpa"]), 3600, 60);
    EXPECT_EQ(self["u0slp"], "0");
    EXPECT_EQ(self["horses"], "2");
    // Horses are numbered from 0, so h1 is the second of the two, and its keys show that the
    // fields are sent for more than the first.
    for (const char* key :
         {"id", "horsename", "stud", "studfarm", "rid", "srid", "gender", "prize", "group", "color1", "color2"})
        EXPECT_TRUE(self.count(std::string("h1") + key)) << key;
    EXPECT_EQ(keysOf(as(a, "get-user.php", "u=0")), mine) << "0 is the own profile too";

    auto other = as(a, "get-user.php", "u=" + b.id);
    EXPECT_EQ(keysOf(other), theirs);
    EXPECT_EQ(other["u0name"], "Bob");

    auto computer =
        as(a, "get-user.php", "u=" + std::to_string(rows("SELECT MIN(id) FROM players WHERE is_computer = 1")));
    EXPECT_EQ(keysOf(computer), theirs) << "computer stables have profiles too";
    EXPECT_GT(std::stoi(computer["horses"]), 0);

    auto unknown = as(a, "get-user.php", "u=999999");
    // An unknown id gets a message and no profile fields at all, rather than a profile filled with
    // blanks.
    EXPECT_TRUE(keysOf(unknown).empty());
    EXPECT_FALSE(messages(unknown).empty());
}

TEST_F(Community, ActivitiesAndAchievementsCarryWallClockTimes) {
    Player a = join("ann@example.com", "Ann");
    // The \n in the second text is a real line break inside the stored value; the reply is
    // expected to turn it into a space.
    execSql(server,
            "INSERT INTO activity(player_id, text, created_at) VALUES"
            "(" +
                a.id +
                ", 'Star was bought', strftime('%s','now') - 5400),"
                "(" +
                a.id +
                ", 'Won $500 from bets in Race 12\nand more', strftime('%s','now') - 60);"
                "INSERT INTO player_achievements(player_id, achievement_id, achieved_at) "
                "SELECT " +
                a.id + ", id, strftime('%s','now') - 120 FROM achievements ORDER BY id LIMIT 2");
    auto r = as(a, "get-user.php", "u=" + a.id);
    ASSERT_EQ(r["activities"], "2");
    int64_t now = std::time(nullptr);
    struct Line {
        const char* text;
        int64_t age;
    } lines[] = {{"Star was bought ", 5400}, {"Won $500 from bets in Race 12 and more ", 60}};
    for (int i = 0; i < 2; ++i) {
        std::string line = r["a" + std::to_string(i) + "message"];
        SCOPED_TRACE(line);
        // rfind with position 0 tests only whether the line starts with the text. It is an ASSERT
        // because the next line cuts the text off and parses the rest, which must be nothing but
        // the time.
        ASSERT_EQ(line.rfind(lines[i].text, 0), 0u) << "oldest first, on one line";
        // What follows the text is a time in seconds since 1970, not an age: for the first line
        // about now - 5400.
        EXPECT_NEAR(std::stoll(line.substr(std::string(lines[i].text).size())), now - lines[i].age, 60);
    }

    auto ach = as(a, "get-ach.php", "u=" + a.id);
    ASSERT_EQ(ach["ach"], "2");
    EXPECT_EQ(ach["ach0title"], "First Race");
    EXPECT_FALSE(ach["ach0text"].empty());
    EXPECT_NEAR(std::stoll(ach["ach1date"]), now - 120, 60);
    EXPECT_EQ(as(a, "get-ach.php", "u=999999")["ach"], "0");
}

TEST_F(Community, EveryAchievementHasAPicture) {
    Player a = join("ann@example.com", "Ann");
    // Grants every achievement in the table, so that the reply lists them all with the icon
    // numbers the client would get.
    execSql(server,
            "INSERT INTO player_achievements(player_id, achievement_id, achieved_at) "
            "SELECT " +
                a.id + ", id, 0 FROM achievements");
    auto ach = as(a, "get-ach.php", "u=" + a.id);
    int count = std::stoi(ach["ach"]);
    // Without this an empty list would pass, since the loop below would check nothing.
    EXPECT_GT(count, 0);
    // These icon numbers share one leaderboard picture; the others have a file of their own. Icon
    // 8 looks for icon-leaderboard.svg, icon 2 for achieve2.svg.
    const std::set<int> ranking = {1, 8, 9, 10, 14, 18};
    for (int i = 0; i < count; ++i) {
        int icon = std::stoi(ach["ach" + std::to_string(i) + "icon"]);
        auto picture = std::filesystem::path(SENDRIX_TEST_SOURCE_DIR) / "assets/atlas" /
            (ranking.count(icon) ? "icon-leaderboard.svg" : "achieve" + std::to_string(icon) + ".svg");
        EXPECT_TRUE(std::filesystem::exists(picture)) << ach["ach" + std::to_string(i) + "title"] << ": " << picture;
    }
}

// A world seeded by an older server, with medals the client has no pictures for, gets pictures on its next start.
TEST(CommunityMigration, AnOlderWorldGetsMedalsWithPictures) {
    SeededWorld world("medals");
    const std::string path = world.path();
    {
        // The inner scope closes the database before it is opened again below. Indexes are dropped
        // ahead of the columns, because SQLite refuses to drop a column that an index still uses.
        server::Db db(path);
        // The later steps undone first, newest first.
        db.exec(
            "DROP INDEX players_invite_code; DROP INDEX shoutbox_time; DROP INDEX shoutbox_player;"
            "DROP INDEX horses_sire; ALTER TABLE players DROP COLUMN invite_code;"
            "ALTER TABLE players DROP COLUMN had_syndicate; ALTER TABLE players DROP COLUMN invite_tokens;"
            "ALTER TABLE players DROP COLUMN trainings; ALTER TABLE players DROP COLUMN horses_sold;");
        // Setting user_version to 2 makes the next opening run every step from 3 on. Whatever
        // those steps create has to be gone first, or creating it a second time would fail. The
        // icons become 22 + id, so all of them lie above 22.
        db.exec(
            "DROP INDEX friend_requests_to; DROP INDEX players_syndicate; DROP TABLE player_searches;"
            "DROP TABLE shop_purchases; ALTER TABLE horses DROP COLUMN steroided;"  // and the steps after it
            "UPDATE achievements SET icon = 22 + id; PRAGMA user_version = 2;");  // back to before step 3
        // The steps after it undone too, so that they run again cleanly.
        db.exec(
            "DROP TRIGGER horses_leave_races; DROP INDEX market_listings_seller; "
            "DROP INDEX stud_listings_owner;");
    }
    {
        // Opening the file is all it takes: nothing else is called before the version is checked,
        // so the pending steps run inside the constructor.
        server::Db db(path);
        EXPECT_EQ(db.schemaVersion(), server::newestSchemaVersion());
        EXPECT_EQ(db.queryInt("SELECT COUNT(*) FROM achievements WHERE icon > ?", 22), 0);
        // Achievement 1 was set to 22 + 1 = 23 above, so a 2 here shows that the step rewrote it.
        EXPECT_EQ(db.queryInt("SELECT icon FROM achievements WHERE id = ?", 1), 2);
        EXPECT_EQ(db.queryInt("SELECT COUNT(*) FROM player_searches WHERE player_id = ?", 1), 0);
    }
}

TEST_F(Community, SearchFindsRegisteredPlayersByTheWholeAddressAndIsLimited) {
    Player a = join("ann@example.com", "Ann"), b = join("Bob.Rider@Example.com", "Bob");
    auto tmp = server.post("login-temporary.php", "", {{"macs", "aa:bb:cc:dd:ee:77"}});
    // The temporary player gets a matching address by hand, so that a miss in the table below can
    // only come from its being temporary.
    execSql(server, "UPDATE players SET email = 'temp@example.com' WHERE id = " + tmp["pid"]);

    // Each row costs Ann one search, hit or miss, and the limit further down counts on there being
    // seven; a row added here shifts that sum. The misses cover an address cut short at either end
    // and a bare SQL wildcard.
    struct Case {
        const char* em;
        bool found;
    } cases[] = {
        {"Bob.Rider@Example.com", true}, {"bob.rider@example.com", true}, {"BOB.RIDER@EXAMPLE.COM", true},
        {"bob.rider@example", false},    {"ob.rider@example.com", false}, {"%", false},
        {"temp@example.com", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.em);
        auto r = as(a, "search-user.php", "", {{"em", c.em}});
        if (c.found) {
            EXPECT_EQ(r["success"], "1");
            EXPECT_EQ(r["uid"], b.id);
        } else {
            EXPECT_FALSE(r.count("success")) << "a miss sends no success at all";
            EXPECT_FALSE(r.count("uid"));
        }
        // A list of allowed keys, not of forbidden ones: anything new in the reply, such as a name
        // or an address, fails until it is listed here.
        for (const auto& [key, value] : r)
            EXPECT_TRUE(key == "success" || key == "uid" || key == "cash" || key == "zbucks" || key == "message" ||
                        key == "msgtype")
                << key;
    }
    // This post does not count towards the limit: 7 + 3 = 10 searches pass around it, and the next
    // is the first one refused.
    EXPECT_TRUE(as(a, "search-user.php")["fail"] != "") << "no address at all";

    // Seven searches so far; three more pass, the eleventh is a miss with a message, even for a real address.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(as(a, "search-user.php", "", {{"em", b.email}})["success"], "1") << i;
    auto limited = as(a, "search-user.php", "", {{"em", b.email}});
    EXPECT_FALSE(limited.count("success"));
    EXPECT_FALSE(messages(limited).empty());
    EXPECT_EQ(as(b, "search-user.php", "", {{"em", a.email}})["uid"], a.id) << "the limit is each player's own";

    // Rather than wait, the test ages the recorded searches by 601 seconds, one more than the ten
    // minutes they count for.
    execSql(server, "UPDATE player_searches SET searched_at = searched_at - 601");
    EXPECT_EQ(as(a, "search-user.php", "", {{"em", b.email}})["success"], "1") << "ten minutes later";
}

TEST_F(Community, LeavingASyndicateAndDisbandingIt) {
    Player a = join("ann@example.com", "Ann"), b = join("bob@example.com", "Bob"), c = join("cat@example.com", "Cat");
    // All three hold the same rank, so what sets Ann apart is admin_id alone.
    execSql(server,
            "INSERT INTO syndicates(id, name, code, admin_id, created_at) VALUES(7, 'Night Riders', 'NR77', " + a.id +
                ", 0);"
                "UPDATE players SET syndicate_id = 7, syndicate_rank = 2 WHERE id IN (" +
                a.id + ", " + b.id + ", " + c.id + ")");
    auto admin = as(a, "get-friends.php");
    EXPECT_EQ(admin["synadmin"], "1");
    EXPECT_EQ(admin["synid"], "7");
    EXPECT_EQ(admin["synname"], "Night Riders");
    EXPECT_EQ(admin["syncode"], "NR77");
    auto member = as(b, "get-friends.php");
    EXPECT_EQ(member["synadmin"], "0");
    EXPECT_EQ(member["synid"], "7");
    EXPECT_EQ(as(b, "get-user.php", "u=" + c.id)["u0synname"], "Night Riders");

    // The success value tells the two outcomes apart: 1 when a member leaves, 2 when the admin's
    // leaving disbands the syndicate.
    EXPECT_EQ(as(b, "leave-syndicate.php")["success"], "1");
    EXPECT_EQ(as(b, "get-friends.php")["synid"], "0");
    EXPECT_FALSE(as(b, "get-friends.php").count("syncode"));
    EXPECT_FALSE(as(b, "leave-syndicate.php").count("success")) << "not in one";
    EXPECT_EQ(rows("SELECT COUNT(*) FROM syndicates"), 1) << "a member leaving leaves the syndicate";

    EXPECT_EQ(as(a, "leave-syndicate.php")["success"], "2");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM syndicates"), 0);
    // Cat never left by herself; disbanding has to clear her syndicate_id too, or she would point
    // at a row that is gone.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM players WHERE syndicate_id IS NOT NULL"), 0) << "every member is out";
    EXPECT_EQ(as(c, "get-user.php", "u=" + c.id)["u0synid"], "0");
}

}  // namespace

namespace {

// A member's rank is a place from 1, by prize money won; of two with the same, the one who started first is ahead.
TEST_F(Community, SyndicateMembersAreRankedFromOneByPrizeMoney) {
    // The order of joining matters: Ann and Cat will have the same prize money, and Ann's earlier
    // start is what puts her ahead.
    Player a = join("ann@example.com", "Ann"), b = join("bob@example.com", "Bob"), c = join("cat@example.com", "Cat"),
           d = join("dan@example.com", "Dan"), out = join("eve@example.com", "Eve");
    // syndicate_rank is not set here, so the places have to come from the prize money: 9000, 500,
    // 500, 0. Eve has more than any of them but belongs to no syndicate; if she were counted, Bob
    // would come second.
    execSql(server,
            "INSERT INTO syndicates(id, name, code, admin_id, created_at) VALUES(7, 'Night Riders', 'NR77', " + a.id +
                ", 0); UPDATE players SET syndicate_id = 7 WHERE id IN (" + a.id + ", " + b.id + ", " + c.id + ", " +
                d.id + "); UPDATE players SET prize_money = 500 WHERE id = " + a.id +
                "; UPDATE players SET prize_money = 9000 WHERE id = " + b.id +
                "; UPDATE players SET prize_money = 500 WHERE id = " + c.id +
                "; UPDATE players SET prize_money = 0 WHERE id = " + d.id +
                "; UPDATE players SET prize_money = 99999 WHERE id = " + out.id);
    // Ann and Cat tie at 500 and still get separate places, 2 and 3, and Dan gets 4 with no prize
    // money at all.
    const std::pair<const Player*, const char*> ranks[] = {{&b, "1"}, {&a, "2"}, {&c, "3"}, {&d, "4"}};
    for (const auto& [member, rank] : ranks) {
        EXPECT_EQ(as(*member, "get-user.php", "u=" + member->id)["u0synrank"], rank) << member->email;
        EXPECT_EQ(as(out, "get-user.php", "u=" + member->id)["u0synrank"], rank) << "another player sees the same";
    }
    EXPECT_EQ(as(out, "get-user.php", "u=" + out.id)["u0synrank"], "0") << "no syndicate, no rank";
}

}  // namespace
