/*
 * Runs the market, stud and breeding scripts against a test server and checks each outcome twice:
 * in the reply's fields and in the database behind it. One session token is current at a time, so
 * a post acts for the player who joined last or was last chosen with as(). The trading scripts
 * answer a plain request with a price and carry the deal out on c=1, so tests read the quote, note
 * the balances, confirm, then compare. State that play would reach slowly, such as age, licences
 * or cash, is written straight into the tables with SQL.
 */
#include "ServerTestHelpers.h"

#include "Migrations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using sendrix::testing::ServerFixture;
using sendrix::testing::Vars;

// Gives -1 for a missing or empty field, so a check for more than 0 also proves the field was
// sent. Two absent fields would compare equal, which is why a price is checked against 0 before it
// is compared with another. Text that is not a number makes std::stod throw.
double money(const Vars& reply, const std::string& key) {
    auto it = reply.find(key);
    return it == reply.end() || it->second.empty() ? -1 : std::stod(it->second);
}

// The ids of a horse list's rows, in reply order.
std::vector<std::string> listed(const Vars& reply) {
    // Rows are numbered from 0, so a count of 2 reads h0id and h1id. A reply without a count gives
    // an empty list, the same as a list with no rows; tests that must tell the two apart also
    // check success.
    std::vector<std::string> ids;
    int rows = reply.count("horses") ? std::stoi(reply.at("horses")) : 0;
    for (int i = 0; i < rows; ++i) ids.push_back(value(reply, "h" + std::to_string(i) + "id"));
    return ids;
}

bool contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The key prefix of a horse's row in a list ("h3"), or "" when it is not listed.
std::string rowOf(const Vars& reply, const std::string& id) {
    // Fields are read by appending their name to the prefix: "h3" + "studcost" is the price in the
    // fourth row. Callers assert that the prefix is not empty first, or they would look up a bare
    // "studcost".
    auto ids = listed(reply);
    auto at = std::find(ids.begin(), ids.end(), id);
    return at == ids.end() ? "" : "h" + std::to_string(at - ids.begin());
}

// A player with the two starter horses: registered unless told otherwise.
struct Stable {
    // Ids stay strings because they are spliced into queries and SQL text; where a test needs a
    // number it converts the id itself.
    std::string token, pid, mare, stallion;
};

class TradeScripts : public ServerFixture {
protected:
    // Logs the device in and leaves that player as the current one, so a test with a single player
    // can post at once. With several joins the last one is current until as() picks another.
    Stable join(const std::string& device, bool registered = true) {
        loginTemporary(server, device);
        auto r = server.post("get-stables.php", "uid=0");
        Stable s{server.token, value(r, "h0uid"), "", ""};
        // Sorts the two horses by gender, not by position: gender 1 fills mare, anything else
        // fills stallion. Both ids are filled only if the player starts with one of each.
        for (int i = 0; i < 2; ++i) {
            std::string p = "h" + std::to_string(i);
            (value(r, p + "gender") == "1" ? s.mare : s.stallion) = value(r, p + "id");
        }
        // Registration is reduced to its mark in the players table, which keeps the account
        // scripts out of these tests. It has to follow the login, since the row is found by the id
        // read from the stable list.
        if (registered) sql("UPDATE players SET is_temporary = 0 WHERE id = " + s.pid);
        return s;
    }
    // Swaps the token and sends nothing, so it changes no state on the server.
    void as(const Stable& s) { server.token = s.token; }
    Vars post(const std::string& script, const std::string& query) { return server.post(script, query); }
    void sql(const std::string& text) { execSql(server, text); }
    int64_t number(const std::string& text) { return countRows(server, text); }
    // Reads the balance from the database file over its own connection, so it does not depend on
    // who is current and can check a seller while the buyer acts. A missing player gives -1.
    double cash(const Stable& s) {
        server::Db db(server.dbPath().string());
        server::Statement st(db, ("SELECT cash FROM players WHERE id = " + s.pid).c_str());
        return st.step() ? st.real(0) : -1;
    }
    // The time is far in the future, so the licence cannot run out during a test. It is written to
    // the row directly and costs the player nothing.
    void licence(const Stable& s) { sql("UPDATE players SET seller_licence_until = 9999999999 WHERE id = " + s.pid); }

    // A refusal: no success and no quote, a reason for the player, and the database as it was.
    void expectRefused(const std::string& script, const std::string& query, const std::string& reason) {
        SCOPED_TRACE(script + "?" + query);
        // The snapshot must be taken before the post; comparing it afterwards catches a script
        // that writes first and refuses later. The reason is matched as a part of the message, so
        // callers pass just the words that set one refusal apart from another.
        std::string before = snapshot(server);
        auto r = post(script, query);
        EXPECT_FALSE(r.count("success")) << "a refusal sends no success at all";
        EXPECT_FALSE(r.count("quote"));
        EXPECT_FALSE(r.count("vet"));
        EXPECT_NE(value(r, "message").find(reason), std::string::npos) << value(r, "message");
        EXPECT_EQ(snapshot(server), before);
    }
    // For queries that are malformed or name no usable horse. Unlike a refusal, which explains
    // itself to the player in message, these must answer with a filled fail field, again without
    // touching the database.
    void expectFail(const std::string& script, const std::string& query) {
        SCOPED_TRACE(script + "?" + query);
        std::string before = snapshot(server);
        auto r = post(script, query);
        EXPECT_FALSE(value(r, "fail").empty());
        EXPECT_FALSE(r.count("success"));
        EXPECT_EQ(snapshot(server), before);
    }
    // The seller lists the horse and the reply says so.
    void listForSale(const Stable& seller, const std::string& horse) {
        // Leaves the seller as the current player, so a test that goes on as a buyer must call
        // as() afterwards. A failed ASSERT in here returns from the helper, not from the test that
        // called it.
        as(seller);
        licence(seller);
        ASSERT_GT(money(post("horse-sell.php", "&h=" + horse), "quote"), 0);
        ASSERT_EQ(value(post("horse-sell.php", "c=1&h=" + horse), "success"), "1");
    }
    // Sends p=1 for a private stud and no p for a public one. The confirmation returns the
    // stallion's id in success, where a sale returns 1. The owner is the current player
    // afterwards.
    void listAtStud(const Stable& owner, bool privateStud) {
        as(owner);
        auto confirm = privateStud ? "&p=1&c=1&h=" : "&c=1&h=";
        ASSERT_EQ(value(post("horse-stud.php", confirm + owner.stallion), "success"), owner.stallion);
    }
};

// The lab's steroids and the market read one mark: a horse that took them is never listed, nor sold to another.
TEST_F(TradeScripts, AHorseGivenSteroidsInTheLabIsNeverSold) {
    Stable me = join("aa:bb:cc:70:00:30");
    as(me);
    licence(me);
    // Twenty stalls hold the two starter horses and the eight copies made below, and the cash
    // covers a dose for each of the nine mares.
    sql("UPDATE players SET science_pass_until = 9000000000000, cash = 1000000, stable_size = 20 WHERE id = " + me.pid);
    // Copies of the mare, so that one of them surely outlives the steroids.
    std::string copies;
    // Going through a temporary table copies each column without naming it, so the copy keeps
    // working when the table gains one. The id is replaced by the highest one plus 1 before the
    // insert, or it would clash with the mare's.
    for (int i = 0; i < 8; ++i)
        copies += "CREATE TEMP TABLE c AS SELECT * FROM horses WHERE id = " + me.mare +
            "; UPDATE c SET id = (SELECT MAX(id) + 1 FROM horses); INSERT INTO horses SELECT * FROM c; DROP TABLE c;";
    sql(copies);
    std::string treated;
    // A dose can cost the horse its life, so each pass treats the mare with the lowest id still
    // owned. If her row is gone afterwards the next pass finds another; the first survivor ends
    // the loop. Nine passes cover the mare and her eight copies.
    for (int n = 0; n < 9 && treated.empty(); ++n) {
        std::string horse = std::to_string(
            number("SELECT id FROM horses WHERE owner_id = " + me.pid + " AND gender = 1 ORDER BY id LIMIT 1"));
        // c=0 asks for the price and the second post confirms by sending that price, 3000, back in
        // c.
        auto quote = post("buy-science-item.php", "a=1&i=4&c=0&h=" + horse);
        ASSERT_EQ(value(quote, "quote"), "3000");
        ASSERT_EQ(value(post("buy-science-item.php", "a=1&i=4&c=3000&h=" + horse), "success"), "1");
        if (number("SELECT COUNT(*) FROM horses WHERE id = " + horse) == 1) treated = horse;
    }
    ASSERT_FALSE(treated.empty());
    EXPECT_FALSE(contains(listed(post("get-sellable-horses.php", "")), treated));
    // The quote and the confirmation are tried separately, because a client could send c=1 without
    // asking for a price first.
    expectRefused("horse-sell.php", "&h=" + treated, "steroids");
    expectRefused("horse-sell.php", "c=1&h=" + treated, "steroids");
    EXPECT_EQ(number("SELECT COUNT(*) FROM market_listings WHERE horse_id = " + treated), 0);
}

// A world whose market read a second steroid column keeps the marks of both in the one column on its next start.
TEST(TradeMigration, AnOlderWorldKeepsEveryHorsesSteroidMark) {
    SeededWorld world("steroids");
    const std::string path = world.path();
    {
        // The braces close this connection before the next block opens the same file. Setting
        // user_version back to 11 comes last, and makes the next opening treat the world as an old
        // one and migrate it.
        server::Db db(path);
        // As the world stood before: the two columns, one horse marked in each.
        db.exec(
            "DROP TRIGGER horses_leave_races; ALTER TABLE horses ADD COLUMN steroids INTEGER NOT NULL DEFAULT 0;"
            "UPDATE horses SET steroided = 1 WHERE id = (SELECT MIN(id) FROM horses);"
            "UPDATE horses SET steroids = 1 WHERE id = (SELECT MAX(id) FROM horses);"
            "PRAGMA user_version = 11;");
    }
    {
        // Opening the file is what runs the migration; no other call is needed before the checks.
        server::Db db(path);
        EXPECT_EQ(db.schemaVersion(), server::newestSchemaVersion());
        // The "? = 1" term is always true and gives the bound argument a place to go. This query
        // proves that the first and last horse kept their marks, and the next one that no other
        // horse gained one.
        EXPECT_EQ(db.queryInt("SELECT COUNT(*) FROM horses WHERE steroided = 1 AND id IN ((SELECT MIN(id) FROM "
                              "horses), (SELECT MAX(id) FROM horses)) AND ? = 1",
                              1),
                  2);
        EXPECT_EQ(db.queryInt("SELECT COUNT(*) FROM horses WHERE steroided = ?", 1), 2);
        EXPECT_EQ(db.queryInt("SELECT COUNT(*) FROM pragma_table_info('horses') WHERE name = 'steroids' AND ? = 1", 1),
                  0);
    }
}

TEST_F(TradeScripts, MalformedQueriesFailAndChangeNothing) {
    Stable me = join("aa:bb:cc:70:00:01");
    // Each value steps just outside its range while the others stay valid: g runs from 1 to 3, r
    // from 1 to 7 and b from 1 to 13. The last three queries lack b, send a letter for g, and send
    // a c that is neither absent nor 1.
    for (const char* q : {"g=0&r=1&b=1", "g=4&r=1&b=1", "g=1&r=0&b=1", "g=1&r=8&b=1", "g=1&r=1&b=0", "g=1&r=1&b=14",
                          "g=1&r=1", "c=1&g=x&r=1&b=1", "c=2&g=1&r=1&b=1"})
        expectFail("buy-market-horse.php", q);
    for (const char* q : {"a=4", "a=-1", "a="}) expectFail("get-market-horses.php", q);
    for (const char* q : {"r=1", "r=3", "r=x", ""}) expectFail("get-stud-horses.php", q);
    // An empty stallion id and a mare that does not exist count as bad queries, not as refusals
    // with a message for the player.
    expectFail("breed-horse.php", "s=&h=" + me.mare);
    expectFail("breed-horse.php", "s=" + me.stallion + "&h=99999999");
    expectFail("horse-stud.php", "&p=2&h=" + me.stallion);
    expectFail("horse-sell.php", "&h=abc");
    expectFail("buy-player-horse.php", "h=0");
}

TEST_F(TradeScripts, ANewbornIsQuotedThenMadeUnnamedAtItsRatingAndGender) {
    Stable me = join("aa:bb:cc:70:00:02");
    sql("UPDATE players SET cash = 100000 WHERE id = " + me.pid);
    struct Case {
        // The first and last case sit on the two ends of all three ranges; the middle one asks for
        // a gelding.
        int gender, rating, breeder;
    } cases[] = {{1, 1, 1}, {2, 4, 7}, {3, 7, 13}};
    for (const auto& c : cases) {
        std::string q =
            "g=" + std::to_string(c.gender) + "&r=" + std::to_string(c.rating) + "&b=" + std::to_string(c.breeder);
        SCOPED_TRACE(q);
        std::string before = snapshot(server);
        auto quote = post("buy-market-horse.php", q);
        EXPECT_EQ(snapshot(server), before) << "a quote changes nothing";
        double price = money(quote, "quote");
        ASSERT_GT(price, 0);
        EXPECT_EQ(value(quote, "rating"), std::to_string(c.rating));
        EXPECT_EQ(value(quote, "gender"), std::to_string(c.gender));
        EXPECT_EQ(value(quote, "breeder"), std::to_string(c.breeder));
        // Each foal gets a stall of its own. With the starter stable's four stalls and two horses,
        // the third purchase would be the fifth horse and be refused.
        sql("UPDATE players SET stable_size = stable_size + 1 WHERE id = " + me.pid);
        // Read after the quote and just before the purchase, so the difference is this one price,
        // even on the second and third pass.
        double had = cash(me);
        auto bought = post("buy-market-horse.php", "c=1&" + q);
        EXPECT_EQ(value(bought, "success"), "1");
        EXPECT_FALSE(bought.count("quote"));
        EXPECT_DOUBLE_EQ(cash(me), had - price);
        EXPECT_DOUBLE_EQ(money(bought, "cash"), had - price);
        // The newest horse has the highest id, so this finds the foal just bought among the
        // player's others.
        auto foal = number("SELECT MAX(id) FROM horses WHERE owner_id = " + me.pid);
        auto row = post("get-horse.php", "h=" + std::to_string(foal));
        EXPECT_EQ(value(row, "h0age"), "0");
        EXPECT_EQ(value(row, "h0colored"), "0");
        EXPECT_EQ(value(row, "h0gender"), std::to_string(c.gender));
        EXPECT_EQ(value(row, "h0rating"), std::to_string(c.rating));
    }
}

// The two obstacles are set up one at a time, so each refusal has one possible cause: first no
// stall with the starting cash, then free stalls with $10. The messages must name the obstacle
// and, for a purchase, the balance.
TEST_F(TradeScripts, ConfirmationsNeedTheCashAndAFreeStall) {
    Stable seller = join("aa:bb:cc:70:00:03"), buyer = join("aa:bb:cc:70:00:04");
    listForSale(seller, seller.mare);
    as(buyer);
    // The starter stable has four stalls and two horses; fill it.
    sql("UPDATE players SET stable_size = 2 WHERE id = " + buyer.pid);
    expectRefused("buy-market-horse.php", "c=1&g=1&r=1&b=1", "no free stall");
    expectRefused("buy-player-horse.php", "c=1&h=" + seller.mare, "no free stall");
    sql("UPDATE players SET stable_size = 4, cash = 10 WHERE id = " + buyer.pid);
    expectRefused("buy-market-horse.php", "c=1&g=1&r=1&b=1", "you have $10");
    expectRefused("buy-player-horse.php", "c=1&h=" + seller.mare, "you have $10");
    // Both horses are the player's own, so no stud fee is due; the vet fee alone is more than $10.
    expectRefused("breed-horse.php", "c=1&s=" + buyer.stallion + "&h=" + buyer.mare, "costs");
}

TEST_F(TradeScripts, SellingNeedsARunningLicenceAndAnEligibleOwnHorse) {
    Stable me = join("aa:bb:cc:70:00:05"), other = join("aa:bb:cc:70:00:06");
    as(me);
    expectRefused("horse-sell.php", "&h=" + me.mare, "License");
    // A time of 1 is long past, so this is a licence that has run out, where the refusal above is
    // for a player who never had one. Both get the same answer.
    sql("UPDATE players SET seller_licence_until = 1 WHERE id = " + me.pid);
    expectRefused("horse-sell.php", "c=1&h=" + me.mare, "License");
    licence(me);
    expectRefused("horse-sell.php", "&h=" + other.mare, "another stable");
    // Each bar to a sale is tested alone: the mark is set here, then cleared in the same statement
    // that sends the stallion away. The sellable list must leave out what the sell script refuses.
    sql("UPDATE horses SET steroided = 1 WHERE id = " + me.stallion);
    expectRefused("horse-sell.php", "&h=" + me.stallion, "steroids");
    EXPECT_FALSE(contains(listed(post("get-sellable-horses.php", "")), me.stallion));
    sql("UPDATE horses SET steroided = 0, studfarm_until = 9999999999 WHERE id = " + me.stallion);
    expectRefused("horse-sell.php", "&h=" + me.stallion, "at home");
    EXPECT_FALSE(contains(listed(post("get-sellable-horses.php", "")), me.stallion));

    auto sellable = post("get-sellable-horses.php", "");
    EXPECT_EQ(value(sellable, "success"), "1");
    // The stallion is still away, so the mare is the one horse left to offer.
    EXPECT_EQ(listed(sellable), std::vector<std::string>{me.mare});
    auto quote = post("horse-sell.php", "&h=" + me.mare);
    ASSERT_GT(money(quote, "quote"), 0);
    auto confirm = post("horse-sell.php", "c=1&h=" + me.mare);
    EXPECT_EQ(value(confirm, "success"), "1");
    EXPECT_FALSE(confirm.count("quote"));
    // The stud column holds where a horse is listed: 0 nowhere, 1 at public stud, 2 at private
    // stud, 3 for sale.
    EXPECT_EQ(number("SELECT stud FROM horses WHERE id = " + me.mare), 3);
    // Listed once: a second listing and the sellable list both leave it out.
    expectRefused("horse-sell.php", "c=1&h=" + me.mare, "already listed");
    EXPECT_TRUE(listed(post("get-sellable-horses.php", "")).empty());
    EXPECT_FALSE(contains(listed(post("get-market-horses.php", "a=0")), me.mare)) << "never the player's own";
}

TEST_F(TradeScripts, APlayerHorseIsBoughtOnceAndTheSellerPaidOnce) {
    Stable seller = join("aa:bb:cc:70:00:07"), buyer = join("aa:bb:cc:70:00:08"), late = join("aa:bb:cc:70:00:09");
    // A saddle the seller's horse wears goes back to the seller.
    sql("INSERT INTO items(owner_id, kind_id, level, condition, horse_id, slot) VALUES(" + seller.pid +
        ", 401, 1, 90, " + seller.mare + ", 1)");
    // The saddle is put on before the listing, so the horse is sold while wearing it.
    listForSale(seller, seller.mare);
    as(buyer);
    auto market = post("get-market-horses.php", "a=0");
    EXPECT_EQ(value(market, "success"), "1");
    std::string p = rowOf(market, seller.mare);
    ASSERT_FALSE(p.empty());
    // Sale lists carry the price in studcost, the same field that holds the fee in stud lists. It
    // must match the quote, so the player pays what the list showed.
    double price = money(market, p + "studcost");
    EXPECT_GT(price, 0);
    EXPECT_NE(value(market, p + "uname"), "");
    EXPECT_EQ(money(post("buy-player-horse.php", "h=" + seller.mare), "quote"), price);

    // Both balances are taken after listing and quote, so what changes from here on comes from the
    // purchase.
    double buyerHad = cash(buyer), sellerHad = cash(seller);
    auto bought = post("buy-player-horse.php", "c=1&h=" + seller.mare);
    EXPECT_EQ(value(bought, "success"), "1");
    EXPECT_FALSE(bought.count("quote"));
    EXPECT_DOUBLE_EQ(cash(buyer), buyerHad - price);
    // The seller may receive less than the buyer pays, so the amount is only bounded: more than 0
    // and at most the price. It is kept to prove later that the refused attempts paid nothing
    // further.
    double paid = cash(seller) - sellerHad;
    EXPECT_GT(paid, 0);
    EXPECT_LE(paid, price);
    EXPECT_EQ(number("SELECT owner_id FROM horses WHERE id = " + seller.mare), std::stoll(buyer.pid));
    EXPECT_EQ(number("SELECT stud FROM horses WHERE id = " + seller.mare), 0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM market_listings WHERE horse_id = " + seller.mare), 0);
    // The item still belongs to the seller and is on no horse, so it neither followed the mare to
    // the buyer nor vanished.
    EXPECT_EQ(number("SELECT COUNT(*) FROM items WHERE horse_id IS NULL AND owner_id = " + seller.pid), 1);

    // Sold meanwhile: the next buyer and the buyer again are refused, and no money moves.
    expectRefused("buy-player-horse.php", "c=1&h=" + seller.mare, "no longer for sale");
    as(late);
    expectRefused("buy-player-horse.php", "h=" + seller.mare, "no longer for sale");
    expectRefused("buy-player-horse.php", "c=1&h=" + seller.mare, "no longer for sale");
    EXPECT_DOUBLE_EQ(cash(seller) - sellerHad, paid);
    // A horse nobody lists is not for sale, and neither is the player's own.
    expectRefused("buy-player-horse.php", "h=" + buyer.stallion, "no longer for sale");
}

TEST_F(TradeScripts, TheMarketListsOtherPlayersHorsesByAgeBand) {
    Stable seller = join("aa:bb:cc:70:00:10"), buyer = join("aa:bb:cc:70:00:11");
    listForSale(seller, seller.mare);
    const int64_t day = 86400;
    // Band 0 shows every age, band 1 ages 1 to 3 days, band 2 ages 4 to 6 and band 3 from 7 days
    // up. The cases sit on both sides of each border; a horse aged 0 appears in band 0 alone.
    struct Case {
        int64_t ageDays;
        std::vector<int> bands;  // the bands that show it
    } cases[] = {{0, {0}}, {1, {0, 1}}, {3, {0, 1}}, {4, {0, 2}}, {6, {0, 2}}, {7, {0, 3}}, {30, {0, 3}}};
    as(buyer);
    // The buyer's newest starter horse serves as the clock: it counts as three days old, so its
    // birth plus three days is now. For an age of 4 the mare's birth becomes now minus 345600 and
    // 3600 seconds, four days and one hour ago.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ageDays);
        // The clock moves a little while the test runs; an hour's margin keeps the whole days whole.
        sql("UPDATE horses SET born_at = (SELECT MAX(born_at) FROM horses WHERE owner_id = " + buyer.pid + ") + " +
            std::to_string(3 * day) + " - " + std::to_string(c.ageDays * day + 3600) + " WHERE id = " + seller.mare);
        // All four bands are asked for each age, so a horse that turns up in a band too many fails
        // as well.
        for (int band = 0; band <= 3; ++band) {
            bool shown = std::find(c.bands.begin(), c.bands.end(), band) != c.bands.end();
            EXPECT_EQ(contains(listed(post("get-market-horses.php", "a=" + std::to_string(band))), seller.mare), shown)
                << "band " << band;
        }
    }
    // The market's own foals have no seller: they never show.
    auto all = listed(post("get-market-horses.php", "a=0"));
    for (const auto& id : all)
        EXPECT_GT(number("SELECT COUNT(*) FROM market_listings WHERE seller_id IS NOT NULL AND horse_id = " + id), 0);
    // The seller's mare is one entry, so more than one means that others have horses on offer too.
    EXPECT_GT(all.size(), 1u) << "the computer stables sell horses too";
}

TEST_F(TradeScripts, ATemporaryPlayerIsSentToRegister) {
    Stable seller = join("aa:bb:cc:70:00:12");
    listForSale(seller, seller.mare);
    // Joined with false, so the temporary mark stays. The seller is registered and lists first,
    // which gives the purchase below a horse that is really for sale.
    Stable temp = join("aa:bb:cc:70:00:13", false);
    as(temp);
    for (auto [script, query] :
         std::vector<std::pair<std::string, std::string>>{{"get-market-horses.php", "a=0"},
                                                          {"get-stud-horses.php", "all=1&r=2"},
                                                          {"get-stud-horses.php", "r=0"},
                                                          {"get-studdable-horses.php", ""},
                                                          {"buy-player-horse.php", "c=1&h=" + seller.mare}}) {
        SCOPED_TRACE(script);
        std::string before = snapshot(server);
        auto r = post(script, query);
        // The prompt replaces the list or the deal: no horses, no success and no change, even for
        // a confirmed purchase.
        EXPECT_EQ(value(r, "tempprompt"), "1");
        EXPECT_FALSE(r.count("horses"));
        EXPECT_FALSE(r.count("success"));
        EXPECT_EQ(snapshot(server), before);
    }
    // The own stallions and a newborn need no account.
    EXPECT_EQ(listed(post("get-stud-horses.php", "r=-1")), std::vector<std::string>{temp.stallion});
    EXPECT_GT(money(post("buy-market-horse.php", "g=1&r=1&b=1"), "quote"), 0);
}

TEST_F(TradeScripts, OwnHorsesBreedForTheVetFeesAndTheFoalArrivesLater) {
    Stable me = join("aa:bb:cc:70:00:14");
    auto studs = post("get-stud-horses.php", "r=-1");
    EXPECT_EQ(value(studs, "success"), "1");
    ASSERT_EQ(listed(studs), std::vector<std::string>{me.stallion});
    // For the player's own stallion, studcost is the vet fee, and the quote below must repeat it
    // in vet and leave quote out. Stud fees owed to another player come in quote instead.
    double vet = money(studs, "h0studcost");
    EXPECT_GT(vet, 0);
    EXPECT_EQ(listed(post("get-breedable-mares.php", "")), std::vector<std::string>{me.mare});
    // Never a mare, the mare itself, or a gelding.
    expectRefused("breed-horse.php", "s=" + me.mare + "&h=" + me.mare, "Only a stallion");
    // Genders are 1 for a mare, 2 for a gelding and 3 for a stallion; the stallion is gelded for
    // one check and restored for the breeding.
    sql("UPDATE horses SET gender = 2 WHERE id = " + me.stallion);
    expectRefused("breed-horse.php", "s=" + me.stallion + "&h=" + me.mare, "Only a stallion");
    sql("UPDATE horses SET gender = 3 WHERE id = " + me.stallion);

    auto quote = post("breed-horse.php", "s=" + me.stallion + "&h=" + me.mare);
    EXPECT_EQ(money(quote, "vet"), vet);
    EXPECT_FALSE(quote.count("quote"));
    double had = cash(me);
    auto bred = post("breed-horse.php", "c=1&s=" + me.stallion + "&h=" + me.mare);
    EXPECT_EQ(value(bred, "success"), "1");
    EXPECT_FALSE(bred.count("vet"));
    EXPECT_DOUBLE_EQ(cash(me), had - vet);

    // The foal's row exists as soon as the breeding is confirmed, with its birth still ahead, so
    // it can be found by its dam at once.
    auto foal = std::to_string(number("SELECT id FROM horses WHERE dam_id = " + me.mare));
    EXPECT_EQ(number("SELECT sire_id FROM horses WHERE id = " + foal), std::stoll(me.stallion));
    EXPECT_EQ(number("SELECT owner_id FROM horses WHERE id = " + foal), std::stoll(me.pid));
    auto row = post("get-horse.php", "h=" + foal);
    EXPECT_EQ(value(row, "h0age"), "-1");
    // Counted in seconds: a day is 86400, so 80000 leaves room for the time the test takes. The
    // age of -1 marks a foal not yet born.
    EXPECT_GT(money(row, "h0studfarm"), 80000) << "on its way for about a day";
    EXPECT_EQ(value(row, "h0colored"), "0");
    // Both parents' coats are joined into one string, so finding the foal's coat in it accepts
    // either parent.
    std::string coats = value(post("get-horse.php", "h=" + me.stallion), "h0col2") + " " +
        value(post("get-horse.php", "h=" + me.mare), "h0col2");
    EXPECT_NE(coats.find(value(row, "h0col2")), std::string::npos) << "a parent's coat";
    // With a foal due the mare is not offered again.
    EXPECT_TRUE(listed(post("get-breedable-mares.php", "")).empty());
    expectRefused("breed-horse.php", "s=" + me.stallion + "&h=" + me.mare, "cannot breed");
    // A day later it is born: at home, a newborn.
    sql("UPDATE horses SET born_at = born_at - 90000, studfarm_until = studfarm_until - 90000 WHERE id = " + foal);
    // Moving both times back by 90000 seconds, a day and an hour, stands in for waiting. The birth
    // time gives the age of 0, the other brings the foal home.
    row = post("get-horse.php", "h=" + foal);
    EXPECT_EQ(value(row, "h0age"), "0");
    EXPECT_EQ(value(row, "h0studfarm"), "0");
}

TEST_F(TradeScripts, ABirthPillGivesItsGenderMostOfTheTimeAndIsUsedUp) {
    Stable me = join("aa:bb:cc:70:00:15");
    sql("UPDATE players SET cash = 1000000 WHERE id = " + me.pid);
    for (int pill : {1, 2}) {
        // Pill 1 asks for a mare, gender 1; pill 2 asks for a stallion, gender 3.
        int pillGender = pill == 1 ? 1 : 3, hits = 0;
        const int breedings = 30;
        for (int i = 0; i < breedings; ++i) {
            // The pill is given again on each pass because a breeding uses it up and sets
            // next_birth back to 0.
            sql("UPDATE horses SET next_birth = " + std::to_string(pill) + " WHERE id = " + me.mare);
            ASSERT_EQ(value(post("breed-horse.php", "c=1&s=" + me.stallion + "&h=" + me.mare), "success"), "1");
            EXPECT_EQ(number("SELECT next_birth FROM horses WHERE id = " + me.mare), 0);
            auto gender = number("SELECT gender FROM horses WHERE dam_id = " + me.mare);
            EXPECT_TRUE(gender == 1 || gender == 3) << "foals are born mares or stallions";
            hits += gender == pillGender;
            // Without this the mare would have a foal due and the next breeding would be refused.
            // It also leaves one foal per pass, so the gender query above reads the right one.
            sql("DELETE FROM horses WHERE dam_id = " + me.mare);
        }
        // Eight in ten: fewer than half in thirty is a chance of about one in a hundred thousand.
        EXPECT_GE(hits, breedings / 2) << "pill " << pill;
    }
}

TEST_F(TradeScripts, APublicStudPaysItsOwnerTheFeeOnce) {
    Stable owner = join("aa:bb:cc:70:00:16"), breeder = join("aa:bb:cc:70:00:17");
    as(owner);
    auto studdable = post("get-studdable-horses.php", "");
    EXPECT_EQ(listed(studdable), std::vector<std::string>{owner.stallion});
    expectRefused("horse-stud.php", "&p=0&h=" + owner.mare, "Only a stallion");
    // Taken before both quotes, so one comparison shows that neither the public nor the private
    // quote changes anything.
    std::string before = snapshot(server);
    double fee = money(post("horse-stud.php", "&p=0&h=" + owner.stallion), "quote");
    EXPECT_GT(fee, 0);
    // The stud fee is the same for both kinds of listing; what a private stud costs on top is
    // charged in tokens at breeding.
    EXPECT_EQ(money(post("horse-stud.php", "&p=1&h=" + owner.stallion), "quote"), fee);
    EXPECT_EQ(snapshot(server), before);
    listAtStud(owner, false);
    EXPECT_EQ(number("SELECT stud FROM horses WHERE id = " + owner.stallion), 1);
    EXPECT_TRUE(listed(post("get-studdable-horses.php", "")).empty());
    // Already at stud, the stallion cannot be listed a second time.
    expectRefused("horse-stud.php", "&c=1&h=" + owner.stallion, "listed nowhere");
    EXPECT_FALSE(contains(listed(post("get-stud-horses.php", "all=1&r=2")), owner.stallion)) << "not the own";

    as(breeder);
    auto studs = post("get-stud-horses.php", "all=1&r=2");
    EXPECT_EQ(value(studs, "shuffle"), "1");
    std::string p = rowOf(studs, owner.stallion);
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(money(studs, p + "studcost"), fee);
    EXPECT_NE(value(studs, p + "uname"), "");
    EXPECT_FALSE(contains(listed(post("get-stud-horses.php", "r=0")), owner.stallion)) << "public, not private";

    auto quote = post("breed-horse.php", "s=" + owner.stallion + "&h=" + breeder.mare);
    // The fee is the one the owner was quoted and the list showed. The missing private and vet
    // fields tell the player that no tokens and no separate vet fee are due.
    EXPECT_EQ(money(quote, "quote"), fee);
    EXPECT_FALSE(quote.count("private"));
    EXPECT_FALSE(quote.count("vet"));
    // The stallion may be another player's, but the mare must be the breeder's own.
    expectRefused("breed-horse.php", "s=" + breeder.stallion + "&h=" + owner.mare, "another stable");
    double ownerHad = cash(owner), breederHad = cash(breeder);
    EXPECT_EQ(value(post("breed-horse.php", "c=1&s=" + owner.stallion + "&h=" + breeder.mare), "success"), "1");
    // What the breeder pays reaches the owner whole, unlike a sale, where the seller may get less
    // than the price.
    EXPECT_DOUBLE_EQ(cash(breeder), breederHad - fee);
    EXPECT_DOUBLE_EQ(cash(owner), ownerHad + fee);
    // The mare has a foal due: the same breeding again moves no money.
    expectRefused("breed-horse.php", "c=1&s=" + owner.stallion + "&h=" + breeder.mare, "cannot breed");
    EXPECT_DOUBLE_EQ(cash(owner), ownerHad + fee);
    // The owner takes the stallion home: its listing ends and nobody can breed with it.
    as(owner);
    EXPECT_EQ(value(post("stud-return.php", "h=" + owner.stallion), "success"), "1");
    as(breeder);
    EXPECT_FALSE(contains(listed(post("get-stud-horses.php", "all=1&r=2")), owner.stallion));
    expectRefused("breed-horse.php", "s=" + owner.stallion + "&h=" + breeder.mare, "cannot breed");
}

TEST_F(TradeScripts, APrivateStudIsForFriendsAndCostsTwoTokensMore) {
    Stable owner = join("aa:bb:cc:70:00:18"), friendly = join("aa:bb:cc:70:00:19"),
           stranger = join("aa:bb:cc:70:00:20");
    listAtStud(owner, true);
    EXPECT_EQ(number("SELECT stud FROM horses WHERE id = " + owner.stallion), 2);
    // A friendship is stored as two rows, one for each direction, so both players count as the
    // other's friend.
    sql("INSERT INTO friendships(player_id, friend_id, since) VALUES(" + owner.pid + ", " + friendly.pid + ", 0), (" +
        friendly.pid + ", " + owner.pid + ", 0)");

    as(stranger);
    EXPECT_FALSE(contains(listed(post("get-stud-horses.php", "r=0")), owner.stallion));
    EXPECT_FALSE(contains(listed(post("get-stud-horses.php", "all=1&r=2")), owner.stallion));
    // Hiding the stallion from the lists is not enough: someone who knows the id can still post
    // it, so the breeding script has to check the friendship itself.
    expectRefused("breed-horse.php", "c=1&s=" + owner.stallion + "&h=" + stranger.mare, "private stud");

    as(friendly);
    auto studs = post("get-stud-horses.php", "r=0");
    EXPECT_EQ(listed(studs), std::vector<std::string>{owner.stallion});
    EXPECT_EQ(value(studs, "shuffle"), "1");
    auto quote = post("breed-horse.php", "s=" + owner.stallion + "&h=" + friendly.mare);
    double fee = money(quote, "quote");
    EXPECT_GT(fee, 0);
    EXPECT_EQ(value(quote, "private"), "1");
    // One token is below the two needed, while the cash is untouched, so the refusal can be pinned
    // on the tokens. With 5 the breeding goes through and the reply reports 5 - 2 = 3.
    sql("UPDATE players SET zbucks = 1 WHERE id = " + friendly.pid);
    expectRefused("breed-horse.php", "c=1&s=" + owner.stallion + "&h=" + friendly.mare, "2 tokens");
    sql("UPDATE players SET zbucks = 5 WHERE id = " + friendly.pid);
    double ownerHad = cash(owner), had = cash(friendly);
    auto bred = post("breed-horse.php", "c=1&s=" + owner.stallion + "&h=" + friendly.mare);
    EXPECT_EQ(value(bred, "success"), "1");
    EXPECT_EQ(value(bred, "zbucks"), "3");
    EXPECT_DOUBLE_EQ(cash(friendly), had - fee);
    EXPECT_DOUBLE_EQ(cash(owner), ownerHad + fee);
}

TEST_F(TradeScripts, AnExpiredStudListingEndsAndTheStallionIsHomeAgain) {
    Stable owner = join("aa:bb:cc:70:00:21"), breeder = join("aa:bb:cc:70:00:22");
    listAtStud(owner, false);
    // Ends the listing by moving its time far into the past; the horse's own stud value is left at
    // 1.
    sql("UPDATE stud_listings SET until = 1 WHERE horse_id = " + owner.stallion);
    as(breeder);
    EXPECT_FALSE(contains(listed(post("get-stud-horses.php", "all=1&r=2")), owner.stallion));
    // Read after the breeder's request and before the owner does anything, so the listing must
    // have ended without the owner's help.
    EXPECT_EQ(number("SELECT stud FROM horses WHERE id = " + owner.stallion), 0);
    as(owner);
    EXPECT_EQ(listed(post("get-studdable-horses.php", "")), std::vector<std::string>{owner.stallion});
}

TEST_F(TradeScripts, TheWorldAlwaysHasHorsesForSaleAndStallionsAtStud) {
    Stable me = join("aa:bb:cc:70:00:23");
    // The horses are reset before the listings are deleted, because the listings are what tells
    // which horses to reset. In the other order they would keep a stud value with no listing
    // behind it.
    sql("UPDATE horses SET stud = 0 WHERE id IN (SELECT horse_id FROM market_listings WHERE seller_id IS NOT NULL) "
        "OR id IN (SELECT horse_id FROM stud_listings)");
    sql("DELETE FROM market_listings WHERE seller_id IS NOT NULL");
    sql("DELETE FROM stud_listings");
    // The world is expected to refill both lists by the time it answers again after a restart. The
    // player's token from before is used again, so the login has to outlast the restart too.
    server.restart();
    as(me);
    EXPECT_FALSE(listed(post("get-market-horses.php", "a=0")).empty());
    EXPECT_FALSE(listed(post("get-stud-horses.php", "all=1&r=2")).empty());
}

}  // namespace
