/*
 * Logs in new players and checks what the stable and expansion scripts answer: horse and item
 * rows, values worked out from stored times, and the quote and purchase of further stalls. Row
 * keys are compared with the lists in ReplyForms.h, so the server is held to the names given
 * there. A typical test logs in, changes rows by SQL, posts to a script under the token of that
 * login, and reads the reply through field() and number(). A request with uid=0 asks for the
 * stable of the player logged in. The last test calls nextStallPrice directly, without a server.
 */
#include "ServerTestHelpers.h"

#include "StablePrices.h"
#include "World.h"
#include "records/ReplyForms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using sendrix::testing::ServerFixture;
using sendrix::testing::TestServer;
using sendrix::testing::Vars;
namespace forms = sendrix::forms;

// The key names of row `row` under `prefix`, with the prefix taken off: "h1name" gives "name", "h12name" is row 12's.
std::set<std::string> rowKeys(const Vars& reply, const std::string& prefix, int row) {
    std::string head = forms::rowPrefix(prefix, row);
    std::set<std::string> keys;
    for (const auto& [key, value] : reply) {
        // The head of one row can also begin the keys of a longer row number: "h1" starts
        // "h12name" too. There the next character is a digit, so the key is left to row 12. This
        // works as long as no column name begins with a digit.
        bool longer = key.rfind(head, 0) == 0 && key.size() > head.size();
        if (longer && !std::isdigit(static_cast<unsigned char>(key[head.size()]))) keys.insert(key.substr(head.size()));
    }
    return keys;
}

// The array length is deduced, so a key list can grow without a change here. The names are copied
// into strings to be comparable with the result of rowKeys().
template <size_t N>
std::set<std::string> keySet(const std::string_view (&names)[N]) {
    return std::set<std::string>(std::begin(names), std::end(names));
}

// The names for the item slots are kept in a list of their own, and a full horse row has both
// groups, so they are merged before comparing.
std::set<std::string> horseRowKeys() {
    auto keys = keySet(forms::HorseKeys);
    for (auto slotKey : forms::HorseSlotKeys) keys.insert(std::string(slotKey));
    return keys;
}

// Gives -999999 for a missing or empty key, so that a check for zero or for a positive number
// fails instead of throwing. A check such as `< 0` would pass on it, and needs the key proved
// present by other means. Reading stops at a decimal point: "81234.5" gives 81234.
long long number(const Vars& reply, const std::string& key) {
    auto it = reply.find(key);
    return it == reply.end() || it->second.empty() ? -999999 : std::stoll(it->second);
}

// A missing key reads "<absent>", which sets it apart from a key that was sent with an empty
// value.
std::string field(const Vars& reply, int row, const char* key) {
    auto it = reply.find(forms::rowPrefix(forms::HorseRowPrefix, row) + key);
    return it == reply.end() ? "<absent>" : it->second;
}

// Goes straight to number() and not through field(), because stoll would throw on the "<absent>"
// text.
long long fieldNumber(const Vars& reply, int row, const char* key) {
    return number(reply, forms::rowPrefix(forms::HorseRowPrefix, row) + key);
}

// Every horse row carries exactly the keys the client's record reads, no more and no fewer.
void expectHorseRowsInClientForm(const Vars& reply) {
    int rows = static_cast<int>(number(reply, std::string(forms::HorseCount)));
    // Without this a missing count, read as -999999, would skip the loop and pass unnoticed. An
    // ASSERT leaves this helper only; the calling test goes on.
    ASSERT_GE(rows, 0);
    std::string prefix(forms::HorseRowPrefix);
    for (int i = 0; i < rows; ++i) EXPECT_EQ(rowKeys(reply, prefix, i), horseRowKeys()) << "row " << i;
    EXPECT_TRUE(rowKeys(reply, prefix, rows).empty()) << "no row beyond the count";
}

const char* const Device = "aa:bb:cc:dd:ee:31";

// Puts the token from the reply on the server object by hand, so posts after this call act for the
// new player until another login replaces it.
std::string loginRegistered(TestServer& server, const std::string& email) {
    createAccount(server, email, "secret-1");
    auto r = server.post("login.php", "", {{"un", email}, {"pw", "secret-1"}});
    server.token = r["token"];
    return r["pid"];
}

// A temporary and a registered player, each logged in by its login; each gives the player's id.
struct NewPlayer {
    const char* who;
    std::function<std::string(TestServer&)> login;
};
// The logins are stored as functions because they need a running server, which does not exist yet
// when this table is built.
const NewPlayer NewPlayers[] = {
    {"temporary", [](TestServer& s) { return loginTemporary(s, Device)["pid"]; }},
    {"registered", [](TestServer& s) { return loginRegistered(s, "rider@example.com"); }},
};

// Both kinds of player are made on the same server, one after the other, so the second pass also
// shows that an earlier player's horses do not turn up in the next one's stable.
TEST_F(ServerFixture, EveryNewPlayerStartsWithAMareAndAStallionInFourStalls) {
    for (const auto& c : NewPlayers) {
        SCOPED_TRACE(c.who);
        std::string pid = c.login(server);
        auto r = server.post("get-stables.php", "uid=0");
        EXPECT_EQ(r["begin"], "1");
        EXPECT_EQ(number(r, "stablesize"), server::world::StarterStalls);
        EXPECT_FALSE(r.count("stablename")) << "the own stable has no title";
        ASSERT_EQ(r["horses"], "2");
        expectHorseRowsInClientForm(r);
        // Compared as a set because either horse may come first; 1 is the mare, 3 the stallion.
        // Two horses of one gender would shrink to a single entry and fail.
        EXPECT_EQ(std::set<std::string>({field(r, 0, "gender"), field(r, 1, "gender")}),
                  (std::set<std::string>{"1", "3"}));
        EXPECT_NE(field(r, 0, "name"), field(r, 1, "name"));
        EXPECT_NE(field(r, 0, "col2"), field(r, 1, "col2")) << "two coats, not one horse twice";
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            EXPECT_FALSE(field(r, i, "name").empty());
            EXPECT_NE(field(r, i, "name"), "Unnamed Foal");
            EXPECT_EQ(field(r, i, "uid"), pid);
            EXPECT_EQ(field(r, i, "colored"), "1");
            // Old enough for a "3 day old Group 1 Mare" line and a tap on the stall. The admin command makes its
            // player on its own clock, which may run a second ahead of the server's: a day less for that second.
            EXPECT_NEAR(fieldNumber(r, i, "age"), server::world::StarterHorseAgeDays, 1);
            // The tolerance of one day would let an age of 0 through if the starting age were ever
            // set to 1, so a newborn is ruled out separately.
            EXPECT_GT(fieldNumber(r, i, "age"), 0);
            EXPECT_EQ(field(r, i, "group"), "1");
            // Fit and free to care for.
            for (const char* key : {"feed", "train", "brush"}) EXPECT_EQ(field(r, i, key), "1") << key;
            for (const char* key : {"health", "happy", "fat"}) EXPECT_EQ(field(r, i, key), "100") << key;
            for (const char* key : {"stud", "studfarm", "entered", "treat"}) EXPECT_EQ(field(r, i, key), "0") << key;
        }
        EXPECT_EQ(r["items"], "0");
        // Cash can hold a fraction while countRows gives whole numbers, hence the CAST.
        EXPECT_EQ(countRows(server, "SELECT CAST(cash AS INTEGER) FROM players WHERE id = " + pid),
                  static_cast<int64_t>(server::world::StarterCash));
    }
}

// A run that starts from a kept login sends no login: the stable it opens first, and the profile, tell the client
// whose session it is and the money it holds, whichever stable or profile is asked for.
TEST_F(ServerFixture, StableAndProfileRepliesCarryThePlayersIdAndMoney) {
    // This login comes before the ones in the loop, so that the requests below run under the
    // session of the player being tested and not under this one.
    std::string other = loginTemporary(server, "aa:bb:cc:dd:ee:32")["pid"];
    for (const auto& c : NewPlayers) {
        SCOPED_TRACE(c.who);
        std::string pid = c.login(server);
        // The half in 81234.5 shows that the reply passes cash on with its fraction instead of
        // rounding it.
        execSql(server, "UPDATE players SET cash = 81234.5, zbucks = 17 WHERE id = " + pid);
        for (const auto& [script, query] : std::vector<std::pair<const char*, std::string>>{
                 {"get-stables.php", "uid=0"},
                 {"get-stables.php", "uid=" + other},
                 {"get-user.php", ""},
                 {"get-user.php", "u=0"},
                 {"get-user.php", "u=" + other},
             }) {
            SCOPED_TRACE(std::string(script) + "?" + query);
            auto r = server.post(script, query);
            // The id must be that of the player asking even in the two requests that name the
            // other player, since it tells whose session it is and not whose stable is shown.
            EXPECT_EQ(r["pid"], pid);
            EXPECT_EQ(r["cash"], "81234.5");
            EXPECT_EQ(r["zbucks"], "17");
        }
    }
}

TEST_F(ServerFixture, OwnStableHandsEachHorseItsItems) {
    loginTemporary(server, Device);
    // This first reply supplies the ids for the INSERT below. The later checks take rows 0 and 1
    // to be the same two horses, so they rely on the order of horses staying put between the
    // requests.
    auto before = server.post("get-stables.php", "uid=0");
    ASSERT_EQ(before["horses"], "2");
    std::string pid = field(before, 0, "uid"), first = field(before, 0, "id"), second = field(before, 1, "id");
    // A saddle and a shoe on the second horse, a shoe on the first, a spare saddle and a stack of carrots.
    execSql(server,
            "INSERT INTO items(owner_id, kind_id, level, condition, spec1, spec2, spec3, horse_id, slot) VALUES"
            "(" +
                pid + ", 406, 3, 80, 255, 65280, 16711680, " + second +
                ", 1),"
                "(" +
                pid +
                ", 104, 1, 0, NULL, NULL, NULL, NULL, 0),"
                "(" +
                pid + ", 101, 2, 55, NULL, NULL, NULL, " + first +
                ", 2),"
                "(" +
                pid + ", 105, 1, 90, NULL, NULL, NULL, " + second +
                ", 2);"
                "INSERT INTO item_stacks(owner_id, kind_id, qty) VALUES"
                "(" +
                pid + ", 151, 7), (" + pid + ", 152, 0)");

    auto r = server.post("get-stables.php", "uid=0");
    // Four rows come from items and one from item_stacks; the stack with a qty of 0 gives none.
    ASSERT_EQ(r["items"], "5") << "the empty stack of apples is not listed";
    std::vector<std::string> hids;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rowKeys(r, std::string(forms::ItemRowPrefix), i), keySet(forms::ItemKeys)) << "item row " << i;
        hids.push_back(r["itm" + std::to_string(i) + "hid"]);
    }
    // The client hands each run of rows to its horse, so one horse's rows must not be split by another's.
    std::vector<std::string> runs;
    // Neighbours with the same hid shrink to one entry. For hids 8, 8, 7, 0, 0 the runs are 8, 7,
    // 0 and the set has three members too. For 8, 7, 8 there are three runs but two members, and
    // the check fails.
    for (const auto& hid : hids)
        if (runs.empty() || runs.back() != hid) runs.push_back(hid);
    EXPECT_EQ(std::set<std::string>(runs.begin(), runs.end()).size(), runs.size()) << "rows of one horse together";
    // The second horse wears kinds 406 and 105, the first one 101. The unfitted 104 and the stack
    // of 151 are on no horse and carry hid 0.
    EXPECT_EQ(std::count(hids.begin(), hids.end(), second), 2);
    EXPECT_EQ(std::count(hids.begin(), hids.end(), first), 1);
    EXPECT_EQ(std::count(hids.begin(), hids.end(), "0"), 2);

    // Rows are looked up by kind id because the test does not fix their order. The pair eid and
    // sid tells the two sources apart: a single item has its number in eid and 0 in sid, a stack
    // the other way round.
    for (int i = 0; i < 5; ++i) {
        std::string p = "itm" + std::to_string(i);
        if (r[p + "id"] == "406") {
            EXPECT_EQ(r[p + "hid"], second);
            EXPECT_EQ(r[p + "slt"], "1");
            EXPECT_EQ(r[p + "name"], "Star Saddle");
            EXPECT_EQ(r[p + "spec2"], "65280");
            EXPECT_NE(r[p + "eid"], "0");
            EXPECT_EQ(r[p + "sid"], "0");
        }
        // A stored condition of 0 has to arrive as 0, distinct from the -1 given to goods that do
        // not wear.
        if (r[p + "id"] == "104") {
            EXPECT_EQ(r[p + "cond"], "0") << "a broken shoe reads as broken";
            EXPECT_EQ(r[p + "slt"], "0");
        }
        if (r[p + "id"] == "151") {
            EXPECT_EQ(r[p + "qty"], "7");
            EXPECT_NE(r[p + "sid"], "0");
            EXPECT_EQ(r[p + "eid"], "0");
            EXPECT_EQ(r[p + "cond"], "-1") << "a carrot does not wear";
        }
    }
    // The horse rows name the same slot items, which the client's record shows on the horse.
    EXPECT_EQ(field(r, 1, "itemslot1id"), "406");
    EXPECT_EQ(field(r, 1, "itemslot1level"), "3");
    EXPECT_EQ(field(r, 1, "itemslot1cond"), "80");
    EXPECT_EQ(field(r, 1, "itemslot2id"), "105");
    // Nothing was put in slot 1 of the first horse, and an empty slot reads as kind 0 and not as a
    // missing key.
    EXPECT_EQ(field(r, 0, "itemslot1id"), "0");
    EXPECT_EQ(field(r, 0, "itemslot2id"), "101");
}

TEST_F(ServerFixture, HorseRowsDeriveWhatTheClientShowsFromTheStoredState) {
    loginTemporary(server, Device);
    std::string mare = field(server.post("get-stables.php", "uid=0"), 0, "id");
    const long long Far = 4102444800;  // 2100: a cool-down or a trip that is nowhere near over
    // The check is a function because a time left runs down between the update and the reply, so
    // it can only be held against a bound such as 3600 seconds. In the first row a horse three
    // days old has its birth moved by three days and an hour, which puts it an hour ahead. The age
    // must round down to -1; cutting toward zero would give 0, the age of a newborn.
    struct Case {
        const char* what;
        std::string update;
        const char* key;
        std::function<bool(long long)> holds;
    } cases[] = {
        // Due in an hour: still a foal, not a newborn, however close the birth is.
        {"unborn", "born_at = born_at + 3 * 86400 + 3600", "age", [](long long v) { return v == -1; }},
        {"fed", "feed_ready_at = " + std::to_string(Far), "feed", [](long long v) { return v == 0; }},
        {"fed", "feed_ready_at = " + std::to_string(Far), "feedt", [](long long v) { return v > 3600; }},
        {"trained", "train_ready_at = " + std::to_string(Far), "train", [](long long v) { return v == 0; }},
        {"brushed", "brush_ready_at = " + std::to_string(Far), "brusht", [](long long v) { return v > 3600; }},
        {"treat run out", "treat = 3, treat_until = 1", "treat", [](long long v) { return v == 0; }},
        {"treat run out", "treat = 3, treat_until = 1", "treatleft", [](long long v) { return v == 0; }},
        {"on a treat", "treat = 3, treat_until = " + std::to_string(Far), "treat", [](long long v) { return v == 3; }},
        {"on a treat", "treat = 3, treat_until = " + std::to_string(Far), "treatleft",
         [](long long v) { return v > 3600; }},
        {"at the stud farm", "studfarm_until = " + std::to_string(Far), "studfarm",
         [](long long v) { return v > 3600; }},
        {"back from the stud farm", "studfarm_until = 1", "studfarm", [](long long v) { return v == 0; }},
    };
    // The updates pile up on one horse with no reset in between. That works because a row sets the
    // columns its own key depends on: the expired treat_until is overwritten before the treat is
    // checked as running. The first row adds to born_at instead of setting it, so running it twice
    // would move the birth further.
    for (const auto& c : cases) {
        execSql(server, "UPDATE horses SET " + c.update + " WHERE id = " + mare);
        auto r = server.post("get-stables.php", "uid=0");
        ASSERT_EQ(field(r, 0, "id"), mare);
        EXPECT_TRUE(c.holds(fieldNumber(r, 0, c.key))) << c.what << ": " << c.key << "=" << field(r, 0, c.key);
    }

    // The horse leaves the list although the stored time, 1, is long past. For a cool-down or a
    // trip such a time means it is over, but for freezing it is enough that the column is set.
    execSql(server, "UPDATE horses SET frozen_at = 1 WHERE id = " + mare);
    auto r = server.post("get-stables.php", "uid=0");
    EXPECT_EQ(r["horses"], "1") << "a frozen horse waits in the lab, not in a stall";
    EXPECT_NE(field(r, 0, "id"), mare);
}

TEST_F(ServerFixture, AnotherStableShowsItsNameAndHorsesButNoItems) {
    auto owner = loginTemporary(server, "aa:bb:cc:dd:ee:41");
    execSql(server, "UPDATE players SET stable_name = 'Moonfield' WHERE id = " + owner["pid"]);
    // Asked while the owner is still logged in, to have the horse ids and their order as the owner
    // sees them. The next login hands the session to the visitor.
    auto own = server.post("get-stables.php", "uid=0");
    execSql(server,
            "INSERT INTO items(owner_id, kind_id, horse_id, slot) VALUES(" + owner["pid"] + ", 401, " +
                field(own, 0, "id") + ", 1)");

    loginTemporary(server, Device);
    auto r = server.post("get-stables.php", "uid=" + owner["pid"]);
    EXPECT_EQ(r["begin"], "1");
    EXPECT_EQ(r["stablename"], "Moonfield");
    EXPECT_EQ(number(r, "stablesize"), server::world::StarterStalls);
    ASSERT_EQ(r["horses"], "2");
    expectHorseRowsInClientForm(r);
    EXPECT_EQ(field(r, 0, "id"), field(own, 0, "id"));
    EXPECT_EQ(field(r, 0, "uid"), owner["pid"]);
    EXPECT_EQ(field(r, 0, "uname"), owner["myname"]);
    EXPECT_EQ(field(r, 0, "itemslot1id"), "401") << "a visitor still sees the saddle on the horse";
    EXPECT_FALSE(r.count("items")) << "what another player owns is not the visitor's to see";
    EXPECT_FALSE(r.count("itm0id"));

    // Without a stable name of its own, a stable goes by its owner's name.
    execSql(server, "UPDATE players SET stable_name = NULL WHERE id = " + owner["pid"]);
    EXPECT_EQ(server.post("get-stables.php", "uid=" + owner["pid"])["stablename"], owner["myname"]);
}

TEST_F(ServerFixture, ComputerStablesHoldHorsesOfEveryStateFromTheStart) {
    loginTemporary(server, Device);
    // Takes the computer player with the lowest id. The states listed below must all be found in
    // this one stable, not spread over several.
    std::string stable = std::to_string(countRows(server, "SELECT MIN(id) FROM players WHERE is_computer = 1"));
    auto r = server.post("get-stables.php", "uid=" + stable);
    ASSERT_EQ(r["begin"], "1");
    EXPECT_FALSE(r["stablename"].empty());
    int rows = static_cast<int>(number(r, "horses"));
    // Frozen horses are left out of this count because the reply leaves them out as well; the
    // check further down makes sure that the stable does have one.
    EXPECT_EQ(rows, countRows(server, "SELECT COUNT(*) FROM horses WHERE frozen_at IS NULL AND owner_id = " + stable));
    EXPECT_LE(rows, number(r, "stablesize"));
    expectHorseRowsInClientForm(r);
    EXPECT_GT(countRows(server, "SELECT COUNT(*) FROM horses WHERE frozen_at IS NOT NULL AND owner_id = " + stable), 0)
        << "one in the freezer too";

    // The functions look at row i of the reply above, which they hold by reference. Conditions
    // such as age < 0 or health < 50 would also be met by the -999999 of a missing key; the check
    // of the row keys before this reports that case. The sign of the age tells the two studfarm
    // states apart: below 0 it is a foal on its way, above 0 a grown horse that is away.
    struct State {
        const char* what;
        std::function<bool(int)> in;
    } states[] = {
        {"newborn", [&](int i) { return fieldNumber(r, i, "age") == 0; }},
        {"foal on its way", [&](int i) { return fieldNumber(r, i, "age") < 0 && fieldNumber(r, i, "studfarm") > 0; }},
        {"grown and away at the stud farm",
         [&](int i) { return fieldNumber(r, i, "age") > 0 && fieldNumber(r, i, "studfarm") > 0; }},
        {"at stud with a fee",
         [&](int i) { return fieldNumber(r, i, "stud") == 1 && fieldNumber(r, i, "studcost") > 0; }},
        {"for sale with a price",
         [&](int i) { return fieldNumber(r, i, "stud") == 3 && fieldNumber(r, i, "studcost") > 0; }},
        {"entered in a race",
         [&](int i) { return fieldNumber(r, i, "entered") > 0 && fieldNumber(r, i, "enteredshort") > 0; }},
        {"hurt", [&](int i) { return fieldNumber(r, i, "health") < 50; }},
        {"worn out", [&](int i) { return fieldNumber(r, i, "fat") <= 10; }},
        {"fed and trained already",
         [&](int i) { return fieldNumber(r, i, "feed") == 0 && fieldNumber(r, i, "train") == 0; }},
        {"on a treat", [&](int i) { return fieldNumber(r, i, "treat") > 0 && fieldNumber(r, i, "treatleft") > 0; }},
        {"boosted", [&](int i) { return fieldNumber(r, i, "boosters") > 0; }},
        {"mare with a birth pill",
         [&](int i) { return fieldNumber(r, i, "gender") == 1 && fieldNumber(r, i, "nbirth") > 0; }},
        {"saddled", [&](int i) { return fieldNumber(r, i, "itemslot1id") > 400 && fieldNumber(r, i, "sad") > 400; }},
        {"shod", [&](int i) { return fieldNumber(r, i, "itemslot2id") > 100; }},
        {"with a race record",
         [&](int i) { return fieldNumber(r, i, "races") > 0 && !field(r, i, "currentform").empty(); }},
    };
    // One row is enough for a state, and the same row may serve several, so the list can be longer
    // than the number of horses.
    for (const auto& s : states) {
        bool found = false;
        for (int i = 0; i < rows && !found; ++i) found = s.in(i);
        EXPECT_TRUE(found) << s.what;
    }
}

TEST_F(ServerFixture, StableRequestsThatCannotBeAnswered) {
    loginTemporary(server, Device);
    // A well-formed id of nobody: a message the player reads, and no `begin`, so the client draws nothing.
    auto nobody = server.post("get-stables.php", "uid=987654");
    // An id that is well formed but unknown gets a message to read, while the malformed ones below
    // get fail 1 and no text.
    EXPECT_FALSE(nobody.count("begin"));
    EXPECT_FALSE(nobody.count("horses"));
    EXPECT_NE(nobody["message"].find("Stable Not Found"), std::string::npos);
    EXPECT_EQ(nobody["msgtype"], "1");

    // The whole reply is compared, so a single extra key would fail the check. The last query has
    // more digits than a 64-bit number can hold and must be refused like a word, not cut short or
    // wrapped into some other id.
    for (const char* query : {"", "uid=", "uid=-3", "uid=abc", "uid=1.5", "uid=99999999999999999999999"}) {
        auto r = server.post("get-stables.php", query);
        EXPECT_EQ(r, (Vars{{"fail", "1"}})) << query;
    }

    // The list is built once, before the first pass, so its last entry is the real token with one
    // character added, even though the loop overwrites server.token. After the loop the object
    // holds no valid session.
    for (const std::string& forged : {std::string(), std::string(64, 'a'), server.token + "0"}) {
        server.token = forged;
        auto r = server.post("get-stables.php", "uid=0");
        EXPECT_EQ(r, (Vars{{"token", "0"}})) << forged;
    }
}

// What the stable costs now, as the own stable and the money keys tell it.
struct Stable {
    long long stalls;
    long long cash;
    long long tokens;
};

// The number of stalls comes from the script and so belongs to the session, while the money is
// read from the row of pid. Pass the id of the player who is logged in, or the result mixes two
// players. Fractions of cash are dropped.
Stable look(TestServer& server, const std::string& pid) {
    return {number(server.post("get-stables.php", "uid=0"), "stablesize"),
            countRows(server, "SELECT CAST(cash AS INTEGER) FROM players WHERE id = " + pid),
            countRows(server, "SELECT zbucks FROM players WHERE id = " + pid)};
}

void expectSame(const Stable& a, const Stable& b) {
    EXPECT_EQ(a.stalls, b.stalls);
    EXPECT_EQ(a.cash, b.cash);
    EXPECT_EQ(a.tokens, b.tokens);
}

// Without c the script only names its price, and c=1 builds the stall and takes the money. The
// state is read before and after each step to show which of the two happened.
TEST_F(ServerFixture, ExpandingQuotesThenBuildsAndChargesOnlyOnConfirmation) {
    std::string pid = loginRegistered(server, "rider@example.com");
    Stable start = look(server, pid);

    auto quote = server.post("expand-stables.php");
    long long price = number(quote, "quote");
    EXPECT_GT(price, 0);
    EXPECT_LE(price, start.cash) << "a new player can afford the first stall";
    EXPECT_FALSE(quote.count("quotezb"));
    EXPECT_FALSE(quote.count("success"));
    EXPECT_EQ(number(server.post("expand-stables.php"), "quote"), price) << "asking again asks the same";
    expectSame(look(server, pid), start);

    // The confirmation sends no price along, so the server works it out again. It matches the
    // quote because the stable has not grown since.
    auto done = server.post("expand-stables.php", "c=1");
    EXPECT_EQ(done["success"], "1");
    EXPECT_EQ(number(done, "cash"), start.cash - price);
    EXPECT_EQ(number(done, "zbucks"), start.tokens);
    Stable after = look(server, pid);
    EXPECT_EQ(after.stalls, start.stalls + 1);
    EXPECT_EQ(after.cash, start.cash - price);
    EXPECT_FALSE(done.count("message"));

    // The next stall costs more than this one did, and more than is left: refused in words, nothing taken.
    long long next = number(server.post("expand-stables.php"), "quote");
    EXPECT_GT(next, price);
    // A condition for the rest of the test: if enough cash were left for a second stall, the next
    // request would build it and the refusal would never be reached.
    ASSERT_GT(next, after.cash);
    auto refused = server.post("expand-stables.php", "c=1");
    EXPECT_FALSE(refused.count("success"));
    EXPECT_NE(refused["message"].find("Not Enough Money"), std::string::npos);
    EXPECT_FALSE(refused["msgtype"].empty());
    expectSame(look(server, pid), after);
}

TEST_F(ServerFixture, BigStablesExpandForTokensUpToTheLargestSize) {
    std::string pid = loginRegistered(server, "rider@example.com");
    // Puts the stable straight at the size where prices change from cash to tokens, without buying
    // its way there. Three tokens are meant to be too few, which the check of the price confirms
    // before the refusal is tried.
    execSql(server,
            "UPDATE players SET stable_size = " + std::to_string(server::stables::CashStallsUpTo) +
                ", zbucks = 3 WHERE id = " + pid);
    auto quote = server.post("expand-stables.php");
    long long price = number(quote, "quotezb");
    EXPECT_GT(price, 3);
    EXPECT_FALSE(quote.count("quote"));

    Stable poor = look(server, pid);
    auto refused = server.post("expand-stables.php", "c=1");
    EXPECT_FALSE(refused.count("success"));
    EXPECT_NE(refused["message"].find("tokens"), std::string::npos) << refused["message"];
    expectSame(look(server, pid), poor);

    execSql(server, "UPDATE players SET zbucks = 1000 WHERE id = " + pid);
    // Read again because the balance has been changed by SQL since the last look; the comparisons
    // below need the state just before the purchase.
    Stable rich = look(server, pid);
    auto done = server.post("expand-stables.php", "c=1");
    EXPECT_EQ(done["success"], "1");
    EXPECT_EQ(number(done, "zbucks"), 1000 - price);
    EXPECT_EQ(number(done, "cash"), rich.cash) << "tokens only";
    EXPECT_EQ(look(server, pid).stalls, rich.stalls + 1);

    // At the largest size there is no next price, so asking and confirming must both end in a
    // message and leave stalls and money as they were.
    execSql(server,
            "UPDATE players SET stable_size = " + std::to_string(server::stables::MaxStalls) + " WHERE id = " + pid);
    Stable full = look(server, pid);
    for (const char* query : {"", "c=1"}) {
        auto r = server.post("expand-stables.php", query);
        EXPECT_FALSE(r.count("quote")) << query;
        EXPECT_FALSE(r.count("quotezb")) << query;
        EXPECT_FALSE(r.count("success")) << query;
        EXPECT_FALSE(r["message"].empty()) << query;
    }
    expectSame(look(server, pid), full);
}

TEST_F(ServerFixture, ExpansionRefusesTemporaryPlayersAndJunk) {
    std::string pid = loginTemporary(server, Device)["pid"];
    Stable start = look(server, pid);
    // A temporary player gets the prompt even for the plain question, so no price is shown to one
    // either.
    for (const char* query : {"", "c=1"}) {
        auto r = server.post("expand-stables.php", query);
        EXPECT_EQ(r["tempprompt"], "1") << query;
        EXPECT_FALSE(r.count("quote") || r.count("quotezb") || r.count("success")) << query;
    }
    expectSame(look(server, pid), start);

    // The junk values are tried as a registered player, whose requests are not met with the prompt
    // above. An empty "c=" counts as junk, unlike leaving c out, which asks for the price.
    loginRegistered(server, "rider@example.com");
    for (const char* query : {"c=2", "c=-1", "c=yes", "c="})
        EXPECT_EQ(server.post("expand-stables.php", query), (Vars{{"fail", "1"}})) << query;
    EXPECT_TRUE(server.post("expand-stables.php", "c=0").count("quote")) << "c=0 only asks";
}

// Walks through the sizes from an empty stable up to one below the largest and compares each price
// with the one before it.
TEST(StallPrices, GrowWithTheStableInEachCurrencyAndEndAtTheLargest) {
    std::optional<server::stables::StallPrice> last;
    for (int stalls = 0; stalls < server::stables::MaxStalls; ++stalls) {
        auto price = server::stables::nextStallPrice(stalls);
        ASSERT_TRUE(price) << stalls;
        // Two booleans compared with != make an exclusive or: a price in both currencies fails,
        // and so does a price in neither.
        EXPECT_TRUE((price->cash > 0) != (price->tokens > 0)) << "one currency for stall " << stalls;
        EXPECT_EQ(price->tokens > 0, stalls >= server::stables::CashStallsUpTo) << stalls;
        // Prices are compared within one currency, because the first price in tokens may well be a
        // smaller number than the last one in cash. Adding both parts works since one of them is
        // 0. The first pair compared is size 3 against size 2, so the steps between the smallest
        // stables are free to stay level.
        if (last && (last->cash > 0) == (price->cash > 0) && stalls > 2) {
            EXPECT_GT(price->cash + static_cast<double>(price->tokens), last->cash + static_cast<double>(last->tokens))
                << stalls;
        }
        last = price;
    }
    // No further stall is told by an empty optional, both at the limit and for a size far beyond
    // it, so a caller has to test the result before reading a price from it.
    EXPECT_FALSE(server::stables::nextStallPrice(server::stables::MaxStalls));
    EXPECT_FALSE(server::stables::nextStallPrice(1000));
}

}  // namespace
