/*
 * Exercises the shop and lab scripts as a client would, by posting queries to a test server, and
 * checks both the reply and the rows left in the database. Every test logs in first, then sets the
 * money, pass or horse it needs by direct SQL, then posts. The server object holds the token of
 * the latest login, so posts speak for that player, while the SQL helpers take the player's id
 * explicitly. Lab purchases take two posts: a total of 0 fetches a quote, and a second post with
 * that figure buys.
 */
#include "ServerTestHelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using sendrix::testing::ServerFixture;
using sendrix::testing::TestServer;
using sendrix::testing::Vars;

// Returns the player's id as text, ready to be joined into SQL. The login also leaves its token in
// the server object, so a second call switches the player that later posts act for.
std::string login(TestServer& server, const std::string& device) { return loginTemporary(server, device)["pid"]; }

// Reads the first column of the first row, or -1 when the query gives no row, so it serves for
// plain columns as well as counts. Within this namespace it hides the reply helper of the same
// name.
int64_t value(TestServer& server, const std::string& sql) { return countRows(server, sql); }

// The cast drops any fraction, so a balance of 4850.75 reads as 4850 and compares with whole
// numbers.
int64_t cash(TestServer& server, const std::string& pid) {
    return value(server, "SELECT CAST(cash AS INTEGER) FROM players WHERE id = " + pid);
}

// The listing of a catalogue id, as the shop's list names it.
std::string listing(TestServer& server, int kind) {
    // MIN settles on one listing should a kind have several, so repeated calls name the same one.
    return std::to_string(value(server, "SELECT MIN(id) FROM shop_stock WHERE kind_id = " + std::to_string(kind)));
}

// The default colours of -1 stand for goods bought without a design. A caller's own string
// replaces all three: buy("12", 3) gives "sid=12&q=3&col3=-1&col4=-1&col5=-1".
std::string buy(const std::string& sid, int q, const std::string& colours = "&col3=-1&col4=-1&col5=-1") {
    return "sid=" + sid + "&q=" + std::to_string(q) + colours;
}

// Also overwrites the cash with 100000, the balance the lab tests subtract prices from; set any
// other amount after this call.
void givePass(TestServer& server, const std::string& pid) {
    execSql(server, "UPDATE players SET science_pass_until = 9000000000000, cash = 100000 WHERE id = " + pid);
}

// The extra condition is joined with AND, and its default "1" is true in SQL, so it filters
// nothing. Taking the lowest id makes the choice the same on each call.
int64_t firstHorse(TestServer& server, const std::string& pid, const std::string& where = "1") {
    return value(server, "SELECT MIN(id) FROM horses WHERE owner_id = " + pid + " AND " + where);
}

// Here c is the total the player agrees to, with 0 asking for a quote, and a is the amount. For
// example lab(7, 12, 0) gives "a=1&h=12&i=7&c=0".
std::string lab(int i, int64_t horse, int64_t c, int a = 1) {
    return "a=" + std::to_string(a) + "&h=" + std::to_string(horse) + "&i=" + std::to_string(i) +
        "&c=" + std::to_string(c);
}

TEST_F(ServerFixture, TheShopListsEveryListingWithWhatThePlayerBoughtOfIt) {
    std::string me = login(server, "aa:bb:cc:00:29:01");
    auto r = server.post("buy-shop-item.php");
    ASSERT_GT(std::stoi(r["sitems"]), 5);
    const std::string sid = r["si0sid"];
    // The bought count is keyed by the listing's id, not by its position in the list as the "si0"
    // keys are.
    EXPECT_EQ(r["pp" + sid], "0");
    for (const char* key : {"id", "name", "cost", "type", "level", "zbcost", "stock"})
        EXPECT_TRUE(r.count(std::string("si0") + key)) << key;

    const std::string carrots = listing(server, 151);
    EXPECT_EQ(server.post("buy-shop-item.php", buy(carrots, 3))["qty"], "3");
    r = server.post("buy-shop-item.php");
    EXPECT_EQ(r["pp" + carrots], "3");
    // Another player's purchases are not counted against me.
    login(server, "aa:bb:cc:00:29:02");
    EXPECT_EQ(server.post("buy-shop-item.php")["pp" + carrots], "0");
    (void)me;
}

TEST_F(ServerFixture, APurchaseChargesTheRightMoneyAndFillsTheInventory) {
    std::string me = login(server, "aa:bb:cc:00:29:03");
    // Fixed balances make the sums below exact: 5000 - 3 * 50 = 4850 after the first purchase,
    // 4750 after the second.
    execSql(server, "UPDATE players SET cash = 5000, zbucks = 30 WHERE id = " + me);

    // Cash, by number: 3 carrots at 50 each, one stack.
    auto r = server.post("buy-shop-item.php", buy(listing(server, 151), 3));
    EXPECT_EQ(r["sid"], listing(server, 151));
    EXPECT_EQ(cash(server, me), 5000 - 150);
    r = server.post("buy-shop-item.php", buy(listing(server, 151), 2));
    // The second purchase must join the first stack, 3 + 2 = 5; a separate row would leave the
    // first one at 3.
    EXPECT_EQ(value(server, "SELECT qty FROM item_stacks WHERE kind_id = 151 AND owner_id = " + me), 5);

    // Tokens: the Star Brush costs 15 and raises the brush level; cash is untouched.
    r = server.post("buy-shop-item.php", buy(listing(server, 200), 1));
    EXPECT_EQ(r["qty"], "1");
    EXPECT_EQ(value(server, "SELECT zbucks FROM players WHERE id = " + me), 15);
    EXPECT_EQ(value(server, "SELECT brush_level FROM players WHERE id = " + me), 1);
    EXPECT_EQ(cash(server, me), 5000 - 250);

    // A designed saddle keeps its three colours, at the listing's level, as new.
    r = server.post("buy-shop-item.php", buy(listing(server, 403), 1, "&col3=16711680&col4=255&col5=65280"));
    EXPECT_EQ(r["qty"], "1");
    EXPECT_EQ(value(server,
                    "SELECT COUNT(*) FROM items WHERE kind_id = 403 AND level = 2 AND condition = 100 AND "
                    "spec1 = 16711680 AND spec2 = 255 AND spec3 = 65280 AND owner_id = " +
                        me),
              1);
    EXPECT_EQ(cash(server, me), 5000 - 250 - 1500);
}

TEST_F(ServerFixture, ARefusedPurchaseChangesNothing) {
    std::string me = login(server, "aa:bb:cc:00:29:04");
    // 1000 is less than the 1200 a shoe costs, and no tokens are left for the brush, so the last
    // two cases fail on money alone.
    execSql(server, "UPDATE players SET cash = 1000, zbucks = 0 WHERE id = " + me);
    const std::string saddle = listing(server, 401), shoe = listing(server, 101), carrots = listing(server, 151);
    struct Case {
        const char* what;
        std::string query;
    };
    // The colour case uses 16777216, which is 2 to the power of 24 and so one more than the
    // largest 24-bit value, 16777215.
    const Case cases[] = {
        {"no such listing", buy("99999", 1)},
        {"a saddle without colours", buy(saddle, 1)},
        {"a colour beyond 24 bits", buy(saddle, 1, "&col3=16777216&col4=0&col5=0")},
        {"two of a non-consumable", buy(saddle, 2, "&col3=1&col4=1&col5=1")},
        {"no quantity", "sid=" + carrots},
        {"quantity 0", buy(carrots, 0)},
        {"more than the stock", buy(carrots, 501)},
        {"not enough cash", buy(shoe, 1)},
        {"not enough tokens", buy(listing(server, 200), 1)},
    };
    for (const Case& c : cases) {
        auto r = server.post("buy-shop-item.php", c.query);
        EXPECT_FALSE(r.count("sid")) << c.what;
        EXPECT_FALSE(r.count("qty")) << c.what;
        EXPECT_EQ(cash(server, me), 1000) << c.what;
        // The counts are compared with zero, which relies on a new player owning no items and
        // having bought nothing.
        EXPECT_EQ(value(server, "SELECT COUNT(*) FROM items WHERE owner_id = " + me), 0) << c.what;
        EXPECT_EQ(value(server, "SELECT COUNT(*) FROM shop_purchases WHERE player_id = " + me), 0) << c.what;
    }
}

TEST_F(ServerFixture, TheLastOfTheStockIsSoldOnce) {
    std::string me = login(server, "aa:bb:cc:00:29:05");
    // Enough for many shoes, so the second refusal comes from the stock and not from the purse.
    execSql(server, "UPDATE players SET cash = 100000 WHERE id = " + me);
    execSql(server, "UPDATE shop_stock SET stock = 1 WHERE kind_id = 101");
    const std::string shoe = listing(server, 101);
    EXPECT_EQ(server.post("buy-shop-item.php", buy(shoe, 1))["qty"], "1");
    auto again = server.post("buy-shop-item.php", buy(shoe, 1));
    EXPECT_FALSE(again.count("qty"));
    EXPECT_NE(again["message"].find("Sold Out"), std::string::npos);
    EXPECT_EQ(value(server, "SELECT COUNT(*) FROM items WHERE kind_id = 101 AND owner_id = " + me), 1);
    EXPECT_EQ(cash(server, me), 100000 - 1200);
}

TEST_F(ServerFixture, TheLabNeedsItsPass) {
    std::string me = login(server, "aa:bb:cc:00:29:06");
    const int64_t horse = firstHorse(server, me);
    // Without a pass both the bare request and a request for a quote are refused.
    EXPECT_EQ(server.post("buy-science-item.php")["fail"], "1");
    EXPECT_EQ(server.post("buy-science-item.php", lab(7, horse, 0))["fail"], "1");
    givePass(server, me);
    auto r = server.post("buy-science-item.php");
    EXPECT_FALSE(r.count("fail"));
}

// A treatment asked for once the pass has run out says so, rather than answering with nothing to show.
TEST_F(ServerFixture, ATreatmentAfterThePassRanOutTellsWhy) {
    std::string me = login(server, "aa:bb:cc:00:29:20");
    givePass(server, me);
    const int64_t horse = firstHorse(server, me);
    // A quote while the pass is valid shows that the horse and treatment are acceptable, so the
    // refusals below come from the expired pass.
    ASSERT_GT(std::stoll(server.post("buy-science-item.php", lab(7, horse, 0))["quote"]), 0);
    execSql(server, "UPDATE players SET science_pass_until = 1 WHERE id = " + me);
    // Covers both steps, the request for a quote (0) and an attempt to buy (4000).
    for (int64_t total : {int64_t(0), int64_t(4000)}) {
        auto r = server.post("buy-science-item.php", lab(7, horse, total));
        EXPECT_EQ(r["fail"], "1");
        EXPECT_FALSE(r.count("quote"));
        EXPECT_NE(r["message"].find("lab pass has run out"), std::string::npos) << r["message"];
        EXPECT_NE(r["message"].find("city hall"), std::string::npos) << r["message"];
    }
    EXPECT_EQ(cash(server, me), 100000);
}

// The freeze picker's list leaves the items the stable gave each horse, so the client can warn of the cup invite
// a freeze takes; and the freeze takes the saddle off for good: once thawed the horse shows none.
TEST_F(ServerFixture, TheLabsListsKeepTheItemsAndAFreezeLeavesNoSaddleBehind) {
    std::string me = login(server, "aa:bb:cc:00:29:21");
    givePass(server, me);
    const int64_t mare = firstHorse(server, me, "gender = 1");
    const std::string m = std::to_string(mare);
    // The saddle starts in the inventory, tied to no horse, while the invite is tied to the mare
    // at slot 0.
    execSql(server,
            "INSERT INTO items(owner_id, kind_id, level, condition, spec1, spec2, spec3) VALUES(" + me +
                ", 401, 1, 100, 255, 65280, 16711680); INSERT INTO items(owner_id, kind_id, horse_id, slot) "
                "VALUES(" +
                me + ", 503, " + m + ", 0)");
    const std::string saddle =
        std::to_string(value(server, "SELECT id FROM items WHERE kind_id = 401 AND owner_id = " + me));
    ASSERT_EQ(server.post("equip-item.php", "i=" + saddle + "&h=" + m)["success"], "1");
    auto stable = server.post("get-stables.php", "uid=0");
    bool invite = false;
    for (int i = 0; i < std::stoi(stable["items"]); ++i)
        invite = invite || stable["itm" + std::to_string(i) + "id"] == "503";
    EXPECT_TRUE(invite) << "the stable's item list hands the invite to the horse";
    for (const char* list : {"get-raceable-horses.php", "get-breedable-mares.php"}) {
        auto r = server.post(list);
        SCOPED_TRACE(list);
        ASSERT_EQ(r["success"], "1");
        for (int i = 0; i < std::stoi(r["horses"]); ++i)
            EXPECT_FALSE(r.count("h" + std::to_string(i) + "itemslots")) << "the row would empty the record's items";
    }

    auto q = server.post("buy-science-item.php", lab(9, mare, 0));
    ASSERT_EQ(server.post("buy-science-item.php", lab(9, mare, std::stoll(q["quote"])))["success"], "1");
    EXPECT_EQ(value(server, "SELECT saddle_type FROM horses WHERE id = " + m), 0);
    q = server.post("buy-science-item.php", lab(10, mare, 0));
    ASSERT_EQ(server.post("buy-science-item.php", lab(10, mare, std::stoll(q["quote"])))["success"], "1");
    auto thawed = server.post("get-horse.php", "h=" + m);
    EXPECT_EQ(thawed["h0sad"], "0");
    EXPECT_EQ(thawed["h0itemslot1id"], "0");
    // The saddle itself survives the freeze: its row is back in the inventory, with no horse and
    // slot 0.
    EXPECT_EQ(value(server, "SELECT COUNT(*) FROM items WHERE horse_id IS NULL AND slot = 0 AND id = " + saddle), 1);
}

TEST_F(ServerFixture, ATreatmentIsQuotedThenBoughtAtThatPrice) {
    std::string me = login(server, "aa:bb:cc:00:29:07");
    givePass(server, me);
    const int64_t horse = firstHorse(server, me);
    const std::string h = std::to_string(horse);
    execSql(server, "UPDATE horses SET strength = 400, endurance = 600 WHERE id = " + h);

    auto q = server.post("buy-science-item.php", lab(7, horse, 0));
    ASSERT_GT(std::stoll(q["quote"]), 0);
    EXPECT_EQ(q["itemid"], "7");
    EXPECT_EQ(q["horseid"], h);
    EXPECT_FALSE(q.count("chance"));
    // A total that is not the server's price is quoted again and charges nothing.
    auto wrong = server.post("buy-science-item.php", lab(7, horse, std::stoll(q["quote"]) - 1));
    EXPECT_EQ(wrong["quote"], q["quote"]);
    EXPECT_FALSE(wrong.count("success"));
    EXPECT_EQ(cash(server, me), 100000);

    auto r = server.post("buy-science-item.php", lab(7, horse, std::stoll(q["quote"])));
    EXPECT_EQ(r["success"], "1");
    EXPECT_EQ(cash(server, me), 100000 - std::stoll(q["quote"]));
    // Packs both columns into one number: 600 * 10000 + 400 = 6000400 means the two values were
    // swapped. Unchanged values would give 4000600.
    EXPECT_EQ(value(server, "SELECT strength * 10000 + endurance FROM horses WHERE id = " + h), 6000400);
}

TEST_F(ServerFixture, EachTreatmentHasItsEffect) {
    std::string me = login(server, "aa:bb:cc:00:29:08");
    givePass(server, me);
    execSql(server, "UPDATE players SET stable_size = 10 WHERE id = " + me);
    const int64_t horse = firstHorse(server, me, "gender <> 1"), mare = firstHorse(server, me, "gender = 1");
    const std::string h = std::to_string(horse);
    // Quotes a single unit and pays that price times the amount. If no quote comes, the refusal
    // itself is returned, so callers can test for "success" in either case.
    auto buyTreatment = [&](int i, int64_t who, int a = 1) {
        auto q = server.post("buy-science-item.php", lab(i, who, 0, 1));
        if (!q.count("quote")) return q;
        return server.post("buy-science-item.php", lab(i, who, std::stoll(q["quote"]) * a, a));
    };
    auto row = [&](const std::string& column, int64_t who) {
        return value(server, "SELECT " + column + " FROM horses WHERE id = " + std::to_string(who));
    };

    EXPECT_EQ(buyTreatment(1, horse, 4)["success"], "1");
    EXPECT_EQ(row("boosters", horse), 12);

    execSql(server, "UPDATE horses SET strength = 300, endurance = 500 WHERE id = " + h);
    EXPECT_EQ(buyTreatment(8, horse)["success"], "1");
    // The two values are evened out: (300 + 500) / 2 = 400 for both.
    EXPECT_EQ(row("strength", horse), 400);
    EXPECT_EQ(row("endurance", horse), 400);

    EXPECT_EQ(buyTreatment(6, mare)["success"], "1");
    EXPECT_EQ(row("next_birth", mare), 2);
    EXPECT_FALSE(buyTreatment(5, horse).count("success")) << "a pill is for mares";

    // Steroids: raised and marked for good, or dead at the quoted chance.
    auto quote = server.post("buy-science-item.php", lab(3, horse, 0));
    EXPECT_EQ(quote["chance"], "10");
    EXPECT_EQ(buyTreatment(3, horse)["success"], "1");
    // The outcome is random and a dead horse has no row, so the effects are checked just when it
    // lived. The 460 builds on the 400 set by the treatment above.
    if (value(server, "SELECT COUNT(*) FROM horses WHERE id = " + h) == 1) {
        EXPECT_EQ(row("strength", horse), 460);
        EXPECT_EQ(row("steroided", horse), 1);
    }

    // Freezing: the slot items go back to the inventory and the cup invitation is gone.
    execSql(server,
            "INSERT INTO items(owner_id, kind_id, horse_id, slot) VALUES(" + me + ", 401, " + std::to_string(mare) +
                ", 1), (" + me + ", 101, " + std::to_string(mare) + ", 2), (" + me + ", 503, " + std::to_string(mare) +
                ", 0)");
    EXPECT_EQ(buyTreatment(9, mare)["success"], "1");
    EXPECT_EQ(value(server, "SELECT COUNT(*) FROM horses WHERE frozen_at IS NOT NULL AND id = " + std::to_string(mare)),
              1);
    EXPECT_EQ(value(server, "SELECT COUNT(*) FROM items WHERE horse_id = " + std::to_string(mare)), 0);
    // The saddle and the shoe lose their slots but stay with the owner, hence 2; the invite's row
    // is deleted.
    EXPECT_EQ(value(server, "SELECT COUNT(*) FROM items WHERE kind_id IN (401, 101) AND slot = 0 AND owner_id = " + me),
              2);
    EXPECT_EQ(value(server, "SELECT COUNT(*) FROM items WHERE kind_id = 503 AND owner_id = " + me), 0);
    auto frozen = server.post("get-frozen-horses.php");
    EXPECT_EQ(frozen["horses"], "1");
    EXPECT_FALSE(frozen.count("h0itemslots"));

    // A full stable refuses the unfreeze; with room it comes back.
    const int64_t home = value(server, "SELECT COUNT(*) FROM horses WHERE frozen_at IS NULL AND owner_id = " + me);
    // Sets the size to the number of horses at home, which makes the stable exactly full. That
    // number is counted because the steroids may have killed one.
    execSql(server, "UPDATE players SET stable_size = " + std::to_string(home) + " WHERE id = " + me);
    const int64_t before = cash(server, me);
    auto full = buyTreatment(10, mare);
    EXPECT_FALSE(full.count("success"));
    EXPECT_EQ(cash(server, me), before);
    execSql(server, "UPDATE players SET stable_size = 10 WHERE id = " + me);
    EXPECT_EQ(buyTreatment(10, mare)["success"], "1");
    // The column text may be any SQL expression; this one gives 1 once the mare is no longer
    // frozen.
    EXPECT_EQ(row("frozen_at IS NULL", mare), 1);
}

TEST_F(ServerFixture, TheLabTreatsOnlyOwnHorses) {
    // The rival logs in first, so that the token kept for the posts below is the second player's.
    std::string rival = login(server, "aa:bb:cc:00:29:09");
    const int64_t theirs = firstHorse(server, rival);
    std::string me = login(server, "aa:bb:cc:00:29:10");
    givePass(server, me);
    auto r = server.post("buy-science-item.php", lab(7, theirs, 0));
    EXPECT_FALSE(r.count("quote"));
    r = server.post("buy-science-item.php", lab(11, firstHorse(server, me), 0));
    EXPECT_FALSE(r.count("quote"));
    // The same treatment is bought with an amount of 4 elsewhere, so here it is the 51 that is
    // refused.
    r = server.post("buy-science-item.php", lab(1, firstHorse(server, me), 0, 51));
    EXPECT_FALSE(r.count("quote"));
}

}  // namespace
