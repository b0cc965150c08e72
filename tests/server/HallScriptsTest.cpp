/*
 * Sends requests to a test server as one temporary player after another and checks both the
 * decoded reply and the rows left in the SQLite database. Logging in leaves its token in the
 * shared server object, so the posts that follow act for the player who logged in last. The tests
 * arrange balances, end times and horse states by SQL, call a script, then read the rows back. The
 * token page is fetched with a plain HTTP client instead, because there the purchase code alone
 * stands for the player.
 */
#include "ServerTestHelpers.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using sendrix::testing::ServerFixture;
using sendrix::testing::TestServer;
using sendrix::testing::Vars;

// In seconds, the unit of the times in the replies and of the end times in the rows: 7 days come
// to 604800.
const long long Day = 24 * 3600;

struct Player {
    std::string token, pid;
};

// Leaves this player as the one the next posts act for. A test with two players must therefore log
// in the acting one last.
Player play(TestServer& server, const std::string& device) {
    auto r = loginTemporary(server, device);
    return {r["token"], r["pid"]};
}

// An absent or empty value gives -999999, which matches no amount expected here, so the check
// fails with a number instead of std::stoll throwing. Text that does not start with a number still
// throws.
long long number(const Vars& reply, const std::string& key) {
    auto it = reply.find(key);
    return it == reply.end() || it->second.empty() ? -999999 : std::stoll(it->second);
}

// The name goes into the SELECT as it is, so it may also be an expression, such as the cast of
// cash to an integer.
long long column(TestServer& server, const Player& p, const std::string& name) {
    return countRows(server, "SELECT " + name + " FROM players WHERE id = " + p.pid);
}

void setTokens(TestServer& server, const Player& p, long long tokens) {
    execSql(server, "UPDATE players SET zbucks = " + std::to_string(tokens) + " WHERE id = " + p.pid);
}

Vars buy(TestServer& server, const std::string& query) { return server.post("buy-cityhall-item.php", query); }

// What the player's row holds of the city hall's goods, in one line, to show that a refusal changed none of it.
std::string holdings(TestServer& server, const Player& p) {
    server::Db db(server.dbPath().string());
    server::Statement s(db,
                        "SELECT zbucks, cash, analyser_until, seller_licence_until, science_pass_until, "
                        "stable_hand_until FROM players WHERE id = ?");
    s.bind(1, static_cast<int64_t>(std::stoll(p.pid)));
    if (!s.step()) return "<none>";
    std::string out = std::to_string(s.integer(0)) + " $" + std::to_string(s.real(1));
    for (int c = 2; c < 6; ++c) out += " " + std::to_string(s.integer(c));
    return out;
}

TEST_F(ServerFixture, TheOpeningAnswersTheFourTimesAndNeverFails) {
    play(server, "aa:bb:cc:dd:01:01");
    auto r = buy(server, "");
    for (const char* key : {"hpa", "hsl", "slp", "sth"}) EXPECT_EQ(r[key], "0") << key;
    EXPECT_FALSE(r.count("fail"));
    EXPECT_FALSE(r.count("tempprompt"));
    EXPECT_FALSE(r.count("success"));
}

struct PriceCase {
    const char* query;
    long long tokens;
    const char* timeKey;  // the pass it buys; nullptr for game cash
    long long days;
    long long cash;
};

TEST_F(ServerFixture, EveryOfferCostsWhatItsRowShowsAndGivesWhatItSays) {
    const PriceCase cases[] = {
        {"i=4&d=7", 10, "hpa", 7, 0},
        {"i=4&d=30", 40, "hpa", 30, 0},
        {"i=5&d=7", 10, "hsl", 7, 0},
        {"i=5&d=30", 40, "hsl", 30, 0},
        {"i=6&d=7", 10, "slp", 7, 0},
        {"i=6&d=30", 40, "slp", 30, 0},
        {"i=2&d=3", 3, "sth", 3, 0},
        {"i=7&i2=1", 100, nullptr, 0, 30000},
        {"i=7&i2=2", 250, nullptr, 0, 100000},
        {"i=7&i2=3", 600, nullptr, 0, 300000},
        {"i=7&i2=4", 1500, nullptr, 0, 1000000},
    };
    int device = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        char mac[32];
        std::snprintf(mac, sizeof mac, "aa:bb:cc:dd:02:%02d", ++device);
        Player me = play(server, mac);
        setTokens(server, me, 2000);
        long long cashBefore = column(server, me, "CAST(cash AS INTEGER)");
        auto r = buy(server, c.query);
        EXPECT_EQ(r["success"], "1");
        EXPECT_EQ(number(r, "zbucks"), 2000 - c.tokens);
        EXPECT_EQ(number(r, "cash"), cashBefore + c.cash);
        // The reply carries all four times, and just the bought one may have moved: i=4&d=7 gives
        // hpa 604800 and 0 for the rest. The null test comes first because comparing a std::string
        // with a null pointer is undefined; the cash offers have no timeKey and expect 0 in all
        // four.
        for (const char* key : {"hpa", "hsl", "slp", "sth"}) {
            ASSERT_TRUE(r.count(key)) << key;
            EXPECT_EQ(number(r, key), c.timeKey && std::string(key) == c.timeKey ? c.days * Day : 0) << key;
        }
        EXPECT_EQ(column(server, me, "zbucks"), 2000 - c.tokens);
    }
}

// Near misses of the real offers: a length sold for another item, an item number not on sale, i2
// out of range, d where i2 belongs, and values that are missing or not whole numbers. Nothing is
// rounded or replaced by a default.
TEST_F(ServerFixture, AnyOtherOfferIsRefusedAndChangesNothing) {
    Player me = play(server, "aa:bb:cc:dd:03:01");
    setTokens(server, me, 2000);
    const std::string before = holdings(server, me);
    for (const char* query : {"i=4&d=8", "i=4&d=3", "i=2&d=7", "i=7&i2=5", "i=7&i2=0", "i=7&d=1", "i=3&d=7", "i=1&d=7",
                              "i=4", "i=abc&d=7", "i=4&d=-7", "i=6&d=7.5", "i=", "d=7"}) {
        auto r = buy(server, query);
        // Without i the request is the opening, whatever d says. An i that is present but empty,
        // as in the query before it, is a refusal.
        if (std::string(query) == "d=7") {
            EXPECT_FALSE(r.count("success")) << "no item is the opening";
            continue;
        }
        EXPECT_EQ(r["fail"], "1") << query;
        EXPECT_FALSE(r.count("success")) << query;
    }
    EXPECT_EQ(holdings(server, me), before);
}

TEST_F(ServerFixture, APassStillRunningIsExtendedFromItsEnd) {
    Player me = play(server, "aa:bb:cc:dd:04:01");
    setTokens(server, me, 100);
    ASSERT_EQ(buy(server, "i=5&d=7")["success"], "1");
    long long firstEnd = column(server, me, "seller_licence_until");
    auto r = buy(server, "i=5&d=30");
    ASSERT_EQ(r["success"], "1");
    EXPECT_EQ(column(server, me, "seller_licence_until"), firstEnd + 30 * Day);
    // 7 and 30 days make 37, less the seconds since the first purchase. The time left is thus at
    // or just under 37 days, while starting again from now would give 30.
    EXPECT_GT(number(r, "hsl"), 36 * Day);
    EXPECT_LE(number(r, "hsl"), 37 * Day);

    // One that has run out starts again from now, not from its old end.
    execSql(server, "UPDATE players SET seller_licence_until = 1000 WHERE id = " + me.pid);
    EXPECT_EQ(number(buy(server, "i=5&d=7"), "hsl"), 7 * Day);
}

TEST_F(ServerFixture, TooFewTokensBuysNothingAndSaysWhy) {
    Player me = play(server, "aa:bb:cc:dd:05:01");
    setTokens(server, me, 9);
    const std::string before = holdings(server, me);
    for (const char* query : {"i=4&d=7", "i=6&d=30", "i=7&i2=1"}) {
        auto r = buy(server, query);
        EXPECT_FALSE(r.count("success")) << query;
        // Lack of tokens is a third kind of answer: a message for the player, with neither success
        // nor fail. fail is for requests that name no offer.
        EXPECT_FALSE(r.count("fail")) << query;
        EXPECT_NE(r["message"].find("Not Enough Tokens"), std::string::npos) << query;
    }
    EXPECT_EQ(holdings(server, me), before);
    // Three is just enough for the hand.
    setTokens(server, me, 3);
    EXPECT_EQ(buy(server, "i=2&d=3")["success"], "1");
    EXPECT_EQ(column(server, me, "zbucks"), 0);
}

// 35 tokens pay for three passes at 10 and leave 5. Six simultaneous requests must therefore end
// in three sales: if checking and charging were not one step, two requests could both see the same
// balance and a fourth sale could slip through.
TEST_F(ServerFixture, QuickRepeatedPurchasesAreEachChargedOnce) {
    Player me = play(server, "aa:bb:cc:dd:06:01");
    setTokens(server, me, 35);
    std::atomic<int> bought{0}, refused{0};
    std::vector<std::thread> taps;
    for (int i = 0; i < 6; ++i)
        taps.emplace_back([&, i] {
            auto res = server.request(
                "POST",
                "/app/buy-cityhall-item.php?i=4&d=7&tok=" + me.token + "&ver=2.802&pfrm=1&chc=" + std::to_string(i), "",
                "application/x-www-form-urlencoded");
            auto r = sendrix::testing::decodeReply(res.body);
            (r["success"] == "1" ? bought : refused)++;
        });
    // The threads hold references to the locals above, so they must all end before the counters
    // are read or the test returns.
    for (auto& t : taps) t.join();
    EXPECT_EQ(bought.load(), 3);
    EXPECT_EQ(refused.load(), 3);
    EXPECT_EQ(column(server, me, "zbucks"), 5);
    auto r = buy(server, "");
    EXPECT_NEAR(number(r, "hpa"), 21 * Day, 5) << "three weeks, less the seconds the taps took";
}

// The token purchase page, as the player's browser sees it.
class TokenPage : public ServerFixture {
protected:
    // Uses a new client that sends no login token, so the page has just the code to go by. The
    // result is false when no response came and must then not be dereferenced.
    httplib::Result getPage(const std::string& target) {
        httplib::Client web("127.0.0.1", server.port());
        return web.Get(target);
    }
    httplib::Result postPage(const std::string& code) {
        httplib::Client web("127.0.0.1", server.port());
        return web.Post("/buy-tokens.php", "code=" + code, "application/x-www-form-urlencoded");
    }
};

TEST_F(TokenPage, ACodeShowsItsPackAndItsPostCreditsOnce) {
    Player me = play(server, "aa:bb:cc:dd:07:01");
    auto codeReply = server.post("buy-tokens-code.php", "amount=1");
    const std::string code = codeReply["code"];
    // With 64 possible characters each one carries 6 bits: 22 give 132, while 21 would give 126.
    ASSERT_GE(code.size(), 22u) << "at least 128 bits";
    // These characters need no escaping in a URL. std::isalnum is undefined for most negative
    // values, hence the cast.
    for (char c : code) ASSERT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_');
    // The cast makes SQLite compare as text; a blob is never equal to a text, so without it a code
    // stored as a blob would go unnoticed.
    EXPECT_EQ(
        countRows(server, "SELECT COUNT(*) FROM token_purchase_codes WHERE CAST(code_hash AS TEXT) = '" + code + "'"),
        0)
        << "kept only as a hash";

    auto shown = getPage("/buy-tokens.php?amount=1&code=" + code);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->status, 200);
    EXPECT_EQ(shown->get_header_value("Cache-Control"), "no-store");
    EXPECT_EQ(shown->get_header_value("Referrer-Policy"), "no-referrer");
    EXPECT_NE(shown->body.find("100 Galdrun Sendrix tokens"), std::string::npos);
    EXPECT_NE(shown->body.find("Buy (test purchase)"), std::string::npos);
    EXPECT_NE(shown->body.find("cannot take payments"), std::string::npos);
    EXPECT_EQ(column(server, me, "zbucks"), 10) << "looking buys nothing";

    auto bought = postPage(code);
    ASSERT_TRUE(bought);
    EXPECT_NE(bought->body.find("Test purchase done"), std::string::npos);
    EXPECT_EQ(bought->get_header_value("Referrer-Policy"), "no-referrer");
    EXPECT_EQ(column(server, me, "zbucks"), 110);
    EXPECT_EQ(number(buy(server, ""), "zbucks"), 110) << "the next reply carries them";

    auto again = postPage(code);
    ASSERT_TRUE(again);
    EXPECT_NE(again->body.find("expired or was already used"), std::string::npos);
    EXPECT_EQ(column(server, me, "zbucks"), 110);
    EXPECT_NE(getPage("/buy-tokens.php?amount=1&code=" + code)->body.find("already used"), std::string::npos);
}

TEST_F(TokenPage, EveryPackCreditsItsTokensAndBadCodesCreditNothing) {
    Player me = play(server, "aa:bb:cc:dd:08:01");
    const std::pair<int, int> packs[] = {{5, 30}, {1, 100}, {2, 250}, {3, 600}, {4, 1500}};
    long long tokens = 10;
    for (auto [amount, pack] : packs) {
        auto code = server.post("buy-tokens-code.php", "amount=" + std::to_string(amount))["code"];
        ASSERT_FALSE(code.empty()) << amount;
        EXPECT_NE(getPage("/buy-tokens.php?code=" + code)->body.find(std::to_string(pack) + " Galdrun"),
                  std::string::npos);
        postPage(code);
        tokens += pack;
        EXPECT_EQ(column(server, me, "zbucks"), tokens) << amount;
    }
    for (const char* amount : {"0", "6", "", "x", "-1"})
        EXPECT_EQ(server.post("buy-tokens-code.php", std::string("amount=") + amount)["fail"], "1") << amount;

    // Expired: ten minutes have gone by.
    auto stale = server.post("buy-tokens-code.php", "amount=4")["code"];
    // Moves the codes back by 601 seconds, one past the ten minutes, so the test need not wait.
    execSql(server, "UPDATE token_purchase_codes SET created_real_at = created_real_at - 601");
    postPage(stale);
    EXPECT_EQ(column(server, me, "zbucks"), tokens);
    // Unknown, malformed or missing.
    for (const std::string& bad : {std::string(64, 'a'), std::string("abc"), std::string("%00"), std::string()})
        EXPECT_NE(postPage(bad)->body.find("expired or was already used"), std::string::npos);
    EXPECT_EQ(column(server, me, "zbucks"), tokens);
    // A code asks for a login: the login token, not the code, names the player.
    server.token = "nobody";
    EXPECT_EQ(server.post("buy-tokens-code.php", "amount=1")["token"], "0");
}

TEST_F(TokenPage, APlayerHoldsOneLiveCodePerPackAndABannedPlayersCodeCreditsNothing) {
    Player me = play(server, "aa:bb:cc:dd:08:02");
    std::string first = server.post("buy-tokens-code.php", "amount=1")["code"];
    std::string last;
    // Each new code for a pack ends the one before it. After 21 codes for pack 1 and one for pack
    // 2, two unused rows are left, and the code in first is dead.
    for (int i = 0; i < 20; ++i) last = server.post("buy-tokens-code.php", "amount=1")["code"];
    server.post("buy-tokens-code.php", "amount=2");
    EXPECT_EQ(
        countRows(server,
                  "SELECT COUNT(*) FROM token_purchase_codes WHERE used_real_at IS NULL AND player_id = " + me.pid),
        2)
        << "one for each pack asked";
    EXPECT_NE(postPage(first)->body.find("expired or was already used"), std::string::npos);
    EXPECT_EQ(column(server, me, "zbucks"), 10);

    // The page and the log never show the code; a ban makes it worthless.
    getPage("/buy-tokens.php?code=" + last);
    int code = -1;
    server.admin({"ban", me.pid}, "", &code);
    ASSERT_EQ(code, 0);
    // Until the ban this code was unused and less than ten minutes old, so the ban alone explains
    // the answer.
    EXPECT_NE(getPage("/buy-tokens.php?code=" + last)->body.find("expired or was already used"), std::string::npos);
    EXPECT_NE(postPage(last)->body.find("expired or was already used"), std::string::npos);
    EXPECT_EQ(column(server, me, "zbucks"), 10);
    std::ifstream in(server.logPath());
    std::stringstream log;
    log << in.rdbuf();
    EXPECT_EQ(log.str().find(last), std::string::npos);
    // The request is still logged, with a dash in place of the code.
    EXPECT_NE(log.str().find("buy-tokens.php?code=-"), std::string::npos);
}

TEST_F(ServerFixture, StrengthAndEnduranceShowOnlyOnOwnHorsesWhileTheAnalyzerRuns) {
    // The other player logs in first, so that the requests below act for me.
    Player other = play(server, "aa:bb:cc:dd:09:02");
    Player me = play(server, "aa:bb:cc:dd:09:01");
    // The horses of both players get the same values, so a 0 in a reply means hidden and not weak.
    execSql(server, "UPDATE horses SET strength = 321, endurance = 234, train_ready_at = 0");
    auto own = server.post("get-stables.php", "uid=0");
    ASSERT_EQ(own["horses"], "2");
    for (const char* key : {"h0str", "h0end", "h1str", "h1end"}) EXPECT_EQ(own[key], "0") << key;
    const std::string horse = own["h0id"];
    auto trained = server.post("horse-train.php", "h=" + horse + "&t=1");
    ASSERT_EQ(trained["success"], horse);
    EXPECT_EQ(trained["h0strength"], "0");
    EXPECT_EQ(trained["h0endurance"], "0");

    ASSERT_EQ(buy(server, "i=4&d=7")["success"], "1");
    own = server.post("get-stables.php", "uid=0");
    // The training raised this horse's strength above 321, though the reply hid it. Endurance
    // stays at 234, as t=1 trains strength.
    EXPECT_GT(number(own, "h0str"), 321);
    EXPECT_EQ(own["h1end"], "234");
    EXPECT_EQ(server.post("get-horse.php", "h=" + horse)["h0end"], "234");
    auto theirs = server.post("get-stables.php", "uid=" + other.pid);
    ASSERT_EQ(theirs["horses"], "2");
    EXPECT_EQ(theirs["h0str"], "0") << "the analyzer reads the player's own horses only";
    EXPECT_EQ(theirs["h1end"], "0");

    // Run out: hidden again.
    execSql(server, "UPDATE players SET analyser_until = 1000 WHERE id = " + me.pid);
    EXPECT_EQ(server.post("get-horse.php", "h=" + horse)["h0str"], "0");
}

TEST_F(ServerFixture, AStableHandFeedsTheHorsesAtHomeWhenTheirFeedingOpens) {
    Player me = play(server, "aa:bb:cc:dd:10:01");
    execSql(server, "UPDATE horses SET health = 30, feed_ready_at = 0 WHERE owner_id = " + me.pid);
    auto ids = server.post("get-stables.php", "uid=0");
    ASSERT_EQ(ids["horses"], "2");
    const std::string home = ids["h0id"], frozen = ids["h1id"];
    execSql(server, "UPDATE horses SET frozen_at = 1 WHERE id = " + frozen);
    EXPECT_EQ(countRows(server, "SELECT health FROM horses WHERE id = " + home), 30) << "no hand, no feeding";

    ASSERT_EQ(buy(server, "i=2&d=3")["success"], "1");
    // One feeding gives 20 health. The horse was overdue by years, yet the hand gives a single
    // feeding and does not make up for the missed ones.
    EXPECT_EQ(countRows(server, "SELECT health FROM horses WHERE id = " + home), 50) << "fed once, at once";
    EXPECT_EQ(countRows(server, "SELECT health FROM horses WHERE id = " + frozen), 30) << "not at home";
    EXPECT_EQ(server.post("get-horse.php", "h=" + home)["h0feed"], "0");

    // The next feeding comes due: the next request finds the horse fed.
    execSql(server, "UPDATE horses SET feed_ready_at = feed_ready_at - 28800 WHERE id = " + home);
    EXPECT_EQ(server.post("get-horse.php", "h=" + home)["h0health"], "70");
    // The hand has gone home: nobody feeds.
    execSql(server,
            "UPDATE players SET stable_hand_until = 1000 WHERE id = " + me.pid +
                "; UPDATE horses SET feed_ready_at = 2000 WHERE id = " + home);
    // The hand left at 1000 and the feeding opened at 2000, so no part of the hand's time covers
    // it and health stays at 70.
    EXPECT_EQ(server.post("get-horse.php", "h=" + home)["h0health"], "70");
}

TEST_F(ServerFixture, RaceableHorsesAreTheOwnHorsesAtHome) {
    // Two horses of somebody else must be in the database, or the list could not show that it
    // leaves them out.
    play(server, "aa:bb:cc:dd:11:02");
    Player me = play(server, "aa:bb:cc:dd:11:01");
    auto all = server.post("get-raceable-horses.php");
    EXPECT_EQ(all["success"], "1");
    ASSERT_EQ(all["horses"], "2");
    execSql(server, "UPDATE horses SET frozen_at = 1 WHERE id = " + all["h1id"]);
    auto left = server.post("get-raceable-horses.php");
    EXPECT_EQ(left["horses"], "1");
    EXPECT_EQ(left["h0id"], all["h0id"]);
    EXPECT_EQ(left["h0uid"], me.pid);
}

}  // namespace
