/*
 * Names horses through random-name.php and name-horse.php on a test server, then reads the
 * database to see what was really stored. Players come from a temporary login and unnamed horses
 * from the give-horse admin command. Posts act for the player who logged in last, so where a rival
 * is needed the rival logs in first. A free naming takes a name suggested to that player before,
 * while rename=1 takes a name of the player's own choice for one token. A refusal is checked by
 * the unchanged row and balance as well as by the reply.
 */
#include "ServerTestHelpers.h"

#include "records/ReplyForms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using sendrix::testing::ServerFixture;
using sendrix::testing::TestServer;
using sendrix::testing::Vars;

// A player of the tests: the login token and the id.
struct Player {
    // Both stay text, as the reply gives them: pid is spliced into SQL and admin arguments and
    // compared with reply fields.
    std::string token, pid;
};

Player play(TestServer& server, const std::string& device) {
    auto r = loginTemporary(server, device);
    return {r["token"], r["pid"]};
}

// The admin command's newborn for the player; its id, or 0 when none was given.
int64_t giveNewborn(TestServer& server, const Player& player, const std::string& gender = "") {
    std::vector<std::string> args = {"give-horse", player.pid};
    if (!gender.empty()) args.push_back(gender);
    int code = -1;
    std::string out = server.admin(args, "", &code);
    // Exit code and text must both fit. The prefix is 11 characters long, so substr(11) starts at
    // the id, and stoll stops at the first character that is no digit: "gave horse 57" gives 57.
    if (code != 0 || out.rfind("gave horse ", 0) != 0) return 0;
    return std::stoll(out.substr(11));
}

// What the database holds of a horse, in one line: name, the five colours and whether it is named.
std::string horseRow(TestServer& server, int64_t id) {
    // A connection of its own sees what the server has committed, whatever the reply claimed.
    server::Db db(server.dbPath().string());
    server::Statement s(db, "SELECT name, col1, col2, col3, col4, col5, colored FROM horses WHERE id = ?");
    s.bind(1, id);
    // A text rather than a failure, so that the case with an unknown horse can still compare the
    // row before and after.
    if (!s.step()) return "<none>";
    std::string row = s.text(0);
    // Columns 1 to 5 are the colours and column 6 is colored, so a named horse may read "Bright
    // Star 10 20 30 40 0 1".
    for (int c = 1; c <= 6; ++c) row += " " + std::to_string(s.integer(c));
    return row;
}

// The blank that ends the prefix is the one horseRow puts before col1, so a longer name such as
// "Unnamed Foalish" does not count.
bool stillUnnamed(TestServer& server, int64_t id) { return horseRow(server, id).rfind("Unnamed Foal ", 0) == 0; }

// countRows serves here to fetch the one number the query yields, not to count rows.
int64_t tokens(TestServer& server, const Player& player) {
    return countRows(server, "SELECT zbucks FROM players WHERE id = " + player.pid);
}

// The horse and the colours travel in the query, the name in the form body. The four default
// colours differ, so a mix-up of columns would show in the row. Colours passed in must bring their
// own leading "&".
std::string nameQuery(int64_t horse, const std::string& colours = "&col1=1&col2=2&col3=3&col4=4") {
    return "h=" + std::to_string(horse) + colours;
}

Vars suggest(TestServer& server) { return server.post("random-name.php"); }

// The player's first starter horse: named already.
int64_t starterHorse(TestServer& server, const Player& player) {
    return countRows(server, "SELECT MIN(id) FROM horses WHERE owner_id = " + player.pid);
}

// Asks for 25 names, five more than are remembered, so that the first five have dropped out by the
// time the horses are named.
TEST_F(ServerFixture, SuggestedNamesComeFromTheListsAndTheLastTwentyAreRemembered) {
    Player me = play(server, "aa:bb:cc:dd:ee:61");
    std::vector<std::string> names;
    for (int i = 0; i < 25; ++i) {
        auto r = suggest(server);
        ASSERT_TRUE(r.count("hname")) << i;
        EXPECT_FALSE(r.count("success"));
        EXPECT_FALSE(r["hname"].empty());
        // A suggestion thus keeps within the 25 characters that a custom name may have.
        EXPECT_LE(r["hname"].size(), 25u);
        names.push_back(r["hname"]);
    }
    // Chance repeats are allowed for: 25 draws need 16 different names, not 25.
    EXPECT_GT(std::set<std::string>(names.begin(), names.end()).size(), 15u) << "another name each time";
    EXPECT_EQ(countRows(server, "SELECT COUNT(*) FROM name_suggestions WHERE player_id = " + me.pid), 20);

    // The newest name names a horse; the oldest, no longer remembered, does not (unless offered again since).
    int64_t first = giveNewborn(server, me), second = giveNewborn(server, me);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    std::string oldest = names.front();
    // Indexes 5 to 24 are the twenty names still remembered. If the oldest text was drawn again
    // among them it is a valid suggestion, and no refusal can be expected.
    bool offeredAgain = std::count(names.begin() + 5, names.end(), oldest) > 0;
    auto r = server.post("name-horse.php", nameQuery(first), {{"name", oldest}});
    if (!offeredAgain) {
        EXPECT_FALSE(r.count("success")) << oldest;
        EXPECT_NE(r["message"], "");
    }
    r = server.post("name-horse.php", nameQuery(second), {{"name", names.back()}});
    EXPECT_EQ(r["success"], "1");

    // An hour later nothing offered before counts. The first newborn took the oldest name where it was offered
    // again, so the hour's test names a newborn of its own.
    execSql(server, "UPDATE players SET stable_size = stable_size + 1 WHERE id = " + me.pid);
    // Two starter horses and two newborns already fill the four stalls, so without the stall just
    // added this would return 0.
    int64_t third = giveNewborn(server, me);
    ASSERT_GT(third, 0);
    auto late = suggest(server)["hname"];
    // Moves the suggestions back by an hour and a second instead of waiting. The late name is the
    // newest of all, so only its age can be the reason for the refusal.
    execSql(server, "UPDATE name_suggestions SET suggested_real_at = suggested_real_at - 3601");
    r = server.post("name-horse.php", nameQuery(third), {{"name", late}});
    EXPECT_FALSE(r.count("success"));
    EXPECT_TRUE(stillUnnamed(server, third));
}

TEST_F(ServerFixture, AFreeNamingTakesASuggestedNameForAnUnnamedOwnHorse) {
    // The rival must log in before the acting player, since the posts below act for the latest
    // login.
    Player rival = play(server, "aa:bb:cc:dd:ee:62");
    int64_t rivalsFoal = giveNewborn(server, rival);
    Player me = play(server, "aa:bb:cc:dd:ee:63");
    int64_t named = starterHorse(server, me);
    execSql(server, "UPDATE players SET stable_size = 20 WHERE id = " + me.pid);  // a newborn for every case

    struct Case {
        const char* what;
        std::function<int64_t()> horse;  // made fresh for the case
        std::string name;  // "<suggested>": a name just suggested
        std::string colours;
        bool success;
        // Read only when success is false.
        bool message;  // a refusal the player reads, else a fail code
    };
    // A success leaves the horse named and so unfit for another free naming, which is why the
    // cases cannot share one newborn.
    auto newborn = [&] { return giveNewborn(server, me); };
    // 16777215 is 2^24 - 1, the largest colour taken; the refused case below sends 16777216, one
    // more. Zero is a valid colour.
    const std::string good = "&col1=16777215&col2=0&col3=255&col4=65280";
    const Case cases[] = {
        {"a suggested name", newborn, "<suggested>", good, true, false},
        {"an empty name takes a fresh one", newborn, "", good, true, false},
        {"a name never suggested", newborn, "Made Up Name", good, false, true},
        {"a horse with a name", [&] { return named; }, "<suggested>", good, false, true},
        {"another player's horse", [&] { return rivalsFoal; }, "<suggested>", good, false, true},
        {"no such horse", [] { return int64_t(999999); }, "<suggested>", good, false, true},
        {"a colour above 24 bits", newborn, "<suggested>", "&col1=16777216&col2=0&col3=0&col4=0", false, false},
        {"a negative colour", newborn, "<suggested>", "&col1=1&col2=-1&col3=0&col4=0", false, false},
        {"a colour that is no number", newborn, "<suggested>", "&col1=1&col2=2&col3=red&col4=0", false, false},
        {"a colour left out", newborn, "<suggested>", "&col1=1&col2=2&col3=3", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int64_t horse = c.horse();
        ASSERT_GT(horse, 0);
        // Suggested anew for each case, because a successful naming uses its suggestion up.
        std::string name = c.name == "<suggested>" ? suggest(server)["hname"] : c.name;
        std::string before = horseRow(server, horse);
        int64_t tokensBefore = tokens(server, me);
        auto r = server.post("name-horse.php", nameQuery(horse, c.colours), {{"name", name}});
        EXPECT_EQ(tokens(server, me), tokensBefore) << "a free naming is free";
        EXPECT_FALSE(r.count("zbucks"));
        if (!c.success) {
            EXPECT_FALSE(r.count("success")) << r["h0name"];
            EXPECT_EQ(horseRow(server, horse), before) << "a refusal changes nothing";
            // A refusal carries either a message or a fail code, not both. A name never suggested
            // must give a message and no fail; a negative colour must give fail and no message.
            EXPECT_EQ(r.count("fail") == 0, c.message) << r["fail"];
            EXPECT_EQ(!r["message"].empty(), c.message);
            continue;
        }
        EXPECT_EQ(r["success"], "1");
        EXPECT_EQ(r["h0id"], std::to_string(horse));
        EXPECT_EQ(r["h0colored"], "1");
        EXPECT_EQ(r["h0col1"], "16777215");
        EXPECT_EQ(r["h0col4"], "65280");
        EXPECT_EQ(r["h0uid"], me.pid);
        // With an empty name the server picks one itself, so the checks below can only ask that it
        // is neither empty nor the newborn's placeholder.
        if (!name.empty()) {
            EXPECT_EQ(r["h0name"], name);
        }
        EXPECT_FALSE(r["h0name"].empty());
        EXPECT_NE(r["h0name"], "Unnamed Foal");
        // Ties the reply to the stored row: the name it reported, the four colours sent, the
        // newborn's untouched col5 of 0, and colored now 1.
        EXPECT_EQ(horseRow(server, horse), r["h0name"] + " 16777215 0 255 65280 0 1");
    }
}

TEST_F(ServerFixture, AFreeNamingKeepsThePatternAndUsesASuggestionOnce) {
    Player me = play(server, "aa:bb:cc:dd:ee:64");
    int64_t first = giveNewborn(server, me, "1"), second = giveNewborn(server, me, "3");
    // A newborn's col5 is 0 and the request sends 99, so 4242 in the row afterwards proves that
    // the value was neither reset nor overwritten.
    execSql(server, "UPDATE horses SET col5 = 4242 WHERE id = " + std::to_string(first));
    std::string name = suggest(server)["hname"];
    auto r = server.post("name-horse.php", nameQuery(first, "&col1=1&col2=2&col3=3&col4=4&col5=99"), {{"name", name}});
    ASSERT_EQ(r["success"], "1");
    EXPECT_EQ(horseRow(server, first), name + " 1 2 3 4 4242 1") << "col5 is not the namer's";
    EXPECT_EQ(r["h0col5"], "4242");

    // The name is still recent and among the last twenty, so only its earlier use can refuse it.
    r = server.post("name-horse.php", nameQuery(second), {{"name", name}});
    EXPECT_FALSE(r.count("success")) << "one name, one horse";
    EXPECT_TRUE(stillUnnamed(server, second));
}

// With rename=1 a horse that has a name already may be named again, so one starter horse serves
// all the cases in turn.
TEST_F(ServerFixture, ACustomNamingTakesOneTokenForAGoodName) {
    Player rival = play(server, "aa:bb:cc:dd:ee:65");
    int64_t rivalsHorse = starterHorse(server, rival);
    Player me = play(server, "aa:bb:cc:dd:ee:66");
    int64_t horse = starterHorse(server, me);

    struct Case {
        const char* what;
        std::string name;
        // Where it is set, it is the exact text the row must hold, which differs from the name
        // sent when blanks are trimmed or replaced.
        std::string stored;  // empty: refused
    };
    const std::string twentyFive(25, 'x');
    const std::string horseChar = "\xE9\xA6\xAC";  // one character, three bytes
    std::string twentyFiveWide;
    // 25 characters but 75 bytes: the limit counts characters, so this name must pass.
    for (int i = 0; i < 25; ++i) twentyFiveWide += horseChar;
    const Case cases[] = {
        {"a plain name", "Bright Star", "Bright Star"},
        {"blanks around are trimmed", "  Dawn Runner \t", "Dawn Runner"},
        {"25 characters", twentyFive, twentyFive},
        {"25 characters of three bytes", twentyFiveWide, twentyFiveWide},
        {"an apostrophe and an ampersand", "Rock & Roll's", "Rock & Roll's"},
        {"empty", "", ""},
        {"only blanks", "    ", ""},
        {"26 characters", twentyFive + "y", ""},
        {"markup", "<b>Bold</b>", ""},
        {"a lone bracket", "Left > Right", ""},
        {"a control character", std::string("Bell\x07Horse"), ""},
        {"a line break inside", "Two\nLines", ""},
        // Names others read must read as what they are.
        {"only zero-width spaces", "\u200B\u200B\u200B", ""},
        {"only no-break spaces", "\u00A0\u00A0\u00A0", ""},
        {"no letter at all", "...", ""},
        {"a zero-width space inside", "Star\u200BDust", ""},
        {"a byte order mark", "\uFEFFStar Dust", ""},
        {"a right-to-left override", "Star\u202EtsuD", ""},
        {"a direction isolate", "Star \u2067Dust", ""},
        {"three hashes, which part a dialog's header from its text", "Sold###Free Horse", ""},
        {"no-break spaces become one plain space", "\u00A0Night\u00A0\u2003Mare\u00A0", "Night Mare"},
        {"a single hash", "Number #1", "Number #1"},
    };
    // The row and the balance are read anew in each round because earlier successes change both.
    // Seven cases succeed, so the player needs at least seven tokens from the start.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string before = horseRow(server, horse);
        int64_t tokensBefore = tokens(server, me);
        auto r = server.post("name-horse.php", "rename=1&" + nameQuery(horse, "&col1=10&col2=20&col3=30&col4=40"),
                             {{"name", c.name}});
        if (c.stored.empty()) {
            EXPECT_FALSE(r.count("success"));
            EXPECT_FALSE(r["message"].empty()) << "the player reads why";
            EXPECT_EQ(horseRow(server, horse), before);
            EXPECT_EQ(tokens(server, me), tokensBefore) << "no token for a refusal";
            continue;
        }
        EXPECT_EQ(r["success"], "1");
        EXPECT_EQ(r["h0name"], c.stored);
        EXPECT_EQ(r["zbucks"], std::to_string(tokensBefore - 1));
        EXPECT_TRUE(r.count("cash"));
        EXPECT_EQ(tokens(server, me), tokensBefore - 1) << "one token, once";
        EXPECT_EQ(horseRow(server, horse), c.stored + " 10 20 30 40 0 1");
    }

    // Another player's horse and an empty purse are refused without a token taken.
    int64_t tokensBefore = tokens(server, me);
    std::string rivalBefore = horseRow(server, rivalsHorse);
    auto r = server.post("name-horse.php", "rename=1&" + nameQuery(rivalsHorse), {{"name", "Stolen Name"}});
    EXPECT_FALSE(r.count("success"));
    EXPECT_EQ(horseRow(server, rivalsHorse), rivalBefore);
    EXPECT_EQ(tokens(server, me), tokensBefore);

    // An otherwise good name on an own horse leaves the empty purse as the only reason to refuse.
    // The balance must stay at 0 and not drop below it.
    execSql(server, "UPDATE players SET zbucks = 0 WHERE id = " + me.pid);
    std::string before = horseRow(server, horse);
    r = server.post("name-horse.php", "rename=1&" + nameQuery(horse), {{"name", "Costly Name"}});
    EXPECT_FALSE(r.count("success"));
    EXPECT_NE(r["message"].find("token"), std::string::npos) << r["message"];
    EXPECT_EQ(horseRow(server, horse), before);
    EXPECT_EQ(tokens(server, me), 0);
}

TEST_F(ServerFixture, ACustomNamingNamesANewbornToo) {
    Player me = play(server, "aa:bb:cc:dd:ee:67");
    int64_t foal = giveNewborn(server, me);
    // No suggestion was asked for, so the free route would refuse this name; rename=1 takes it for
    // a newborn as well.
    auto r = server.post("name-horse.php", "rename=1&" + nameQuery(foal), {{"name", "My Own Pick"}});
    EXPECT_EQ(r["success"], "1");
    EXPECT_EQ(horseRow(server, foal), "My Own Pick 1 2 3 4 0 1");
}

TEST_F(ServerFixture, MalformedNamingRequestsGetAFailCode) {
    Player me = play(server, "aa:bb:cc:dd:ee:68");
    int64_t foal = giveNewborn(server, me);
    std::string before = horseRow(server, foal);
    struct Case {
        const char* what;
        std::string query;
        std::string body;
    };
    // A missing name field is not the same as an empty one: "name=" asks a free naming for a fresh
    // name, while leaving the field out is malformed. Likewise 26 characters earn a message, but
    // 5,000 a fail code.
    const Case cases[] = {
        {"no horse", "col1=1&col2=2&col3=3&col4=4", "name="},
        {"a horse id that is no number", "h=12abc&col1=1&col2=2&col3=3&col4=4", "name="},
        {"rename neither 0 nor 1", "rename=2&" + nameQuery(foal), "name=x"},
        {"no name field", nameQuery(foal), ""},
        {"a name that is not UTF-8", nameQuery(foal), "name=%FF%FE"},
        {"a name far too long", "rename=1&" + nameQuery(foal), "name=" + std::string(5000, 'a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // postRaw sends the body as it stands, which lets a case leave the name out or send bytes
        // that are not UTF-8.
        auto r = sendrix::testing::decodeReply(server.postRaw("name-horse.php", c.query, c.body).body);
        EXPECT_EQ(r["fail"], "1");
        EXPECT_FALSE(r.count("success"));
    }
    EXPECT_EQ(horseRow(server, foal), before);
}

TEST_F(ServerFixture, GiveHorseFillsFreeStallsWithUnnamedNewborns) {
    Player me = play(server, "aa:bb:cc:dd:ee:69");
    // Four stalls and two starter horses: two more fit.
    int64_t mare = giveNewborn(server, me, "1"), any = giveNewborn(server, me);
    ASSERT_GT(mare, 0);
    ASSERT_GT(any, 0);
    EXPECT_EQ(giveNewborn(server, me), 0) << "a full stable takes no more";
    // Starts at -1 so that a command that sets no exit code cannot pass. A gender that is not
    // accepted ends with 2, a player who cannot be found with 1.
    int code = -1;
    server.admin({"give-horse", me.pid, "4"}, "", &code);
    EXPECT_EQ(code, 2);
    server.admin({"give-horse", "no-such-player@example.com"}, "", &code);
    EXPECT_EQ(code, 1);

    auto r = server.post("get-stables.php", "uid=0");
    ASSERT_EQ(r["horses"], "4");
    // The starter horses are h0 and h1, so the newborns follow as h2 and h3 in the order they were
    // given.
    EXPECT_EQ(r["h2id"], std::to_string(mare));
    EXPECT_EQ(r["h2gender"], "1");
    EXPECT_EQ(r["h2age"], "0");
    EXPECT_EQ(r["h2colored"], "0");
    EXPECT_NE(r["h3gender"], "2") << "a newborn of no given gender is a mare or a stallion";
}

}  // namespace
