/*
 * Checks the scripts for listing, equipping, feeding, repairing and destroying items, both by the
 * reply and by what is left in the database. join logs in a temporary player, collects the ids of
 * the horses and the starter kit in a Stable, and leaves the server object acting for that player,
 * so a test with two players joins the acting one last. Refusals mostly go through expectRefused
 * or expectFail, which compare a text copy of five tables from before and after the request. Times
 * and conditions are moved by SQL instead of waiting.
 */
#include "ServerTestHelpers.h"

#include "ItemWear.h"
#include "records/ReplyForms.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace {

using sendrix::testing::ServerFixture;
using sendrix::testing::TestServer;
using sendrix::testing::Vars;

// What an item script may touch, as text: a refusal must leave every line of it as it was.
std::string itemState(TestServer& server) {
    server::Db db(server.dbPath().string());
    std::string out;
    for (const char* table : {"items", "item_stacks", "equips", "horses", "players"}) {
        // SQLite promises no row order without ORDER BY, and a changed order would look like a
        // changed state. SELECT * also takes in columns added later.
        std::string sql = std::string("SELECT * FROM ") + table + " ORDER BY rowid";
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db.handle(), sql.c_str(), -1, &s, nullptr) != SQLITE_OK) return "cannot read";
        for (out += table; sqlite3_step(s) == SQLITE_ROW; out += '\n')
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                // A null column is written as NULL so that it differs from an empty text, and the
                // bar after each value keeps 1 and 23 apart from 12 and 3. The text belongs to the
                // statement and lasts until the next step at most, so it is copied here.
                auto* text = sqlite3_column_text(s, c);
                out += (text ? reinterpret_cast<const char*>(text) : "NULL") + std::string("|");
            }
        sqlite3_finalize(s);
    }
    return out;
}

// A temporary player, the two starter horses and the starter kit: a saddle, two horseshoes and three carrots.
struct Stable {
    // Apart from token, these are ids kept as text for use in queries. carrots is the id of a
    // stack and the three before it are ids of single copies, so they go to different scripts.
    std::string token, pid, mare, stallion, saddle, fastShoe, goodShoe, carrots;
};

class ItemScripts : public ServerFixture {
protected:
    Stable join(const std::string& device) {
        loginTemporary(server, device);
        auto horses = server.post("get-stables.php", "uid=0");
        Stable s{server.token, value(horses, "h0uid"), "", "", "", "", "", ""};
        for (int i = 0; i < 2; ++i) {
            std::string p = "h" + std::to_string(i);
            (value(horses, p + "gender") == "1" ? s.mare : s.stallion) = value(horses, p + "id");
        }
        auto items = post("get-items.php", "");
        for (int i = 0; i < std::stoi(value(items, "items")); ++i) {
            // Kinds are told apart by number: 401 is the saddle, 104 and 105 the shoes, 151 the
            // carrots. Single copies carry their id in eid, stacks in sid. A kind the list lacks
            // leaves its field empty.
            std::string p = "itm" + std::to_string(i), kind = value(items, p + "id");
            if (kind == "401") s.saddle = value(items, p + "eid");
            if (kind == "104") s.fastShoe = value(items, p + "eid");
            if (kind == "105") s.goodShoe = value(items, p + "eid");
            if (kind == "151") s.carrots = value(items, p + "sid");
        }
        return s;
    }
    void as(const Stable& s) { server.token = s.token; }
    Vars post(const std::string& script, const std::string& query) { return server.post(script, query); }
    int64_t sql(const std::string& query) { return countRows(server, query); }

    // A refusal: no success (or the one given), the reason for the player, and the database as it was.
    Vars expectRefused(const std::string& script, const std::string& query, const std::string& reason,
                       const std::string& success = "<absent>") {
        SCOPED_TRACE(script + "?" + query);
        std::string before = itemState(server);
        auto r = post(script, query);
        EXPECT_EQ(value(r, "success"), success);
        // repair-item.php answers a wrong price with a quote, which is not a refusal.
        EXPECT_FALSE(r.count("quote"));
        EXPECT_NE(value(r, "message").find(reason), std::string::npos) << value(r, "message");
        EXPECT_EQ(itemState(server), before);
        return r;
    }
    // For requests that are malformed: these are answered with fail, and no reason is checked.
    // expectRefused is for well-formed requests that a rule turns down.
    void expectFail(const std::string& script, const std::string& query) {
        SCOPED_TRACE(script + "?" + query);
        std::string before = itemState(server);
        auto r = post(script, query);
        EXPECT_FALSE(value(r, "fail").empty());
        EXPECT_FALSE(r.count("success"));
        EXPECT_EQ(itemState(server), before);
    }
};

TEST_F(ItemScripts, TheItemListHoldsTheStarterKitAndTheEquipsLeft) {
    Stable me = join("aa:bb:cc:10:00:01");
    auto r = post("get-items.php", "");
    EXPECT_EQ(value(r, "success"), "1");
    EXPECT_EQ(value(r, "equips"), "5");
    // The three carrots are one stack and one row, so the kit of six things gives four rows. A
    // stack has no condition and shows -1.
    ASSERT_EQ(value(r, "items"), "4");
    for (int i = 0; i < 4; ++i) {
        std::string p = "itm" + std::to_string(i);
        for (auto key : sendrix::forms::ItemKeys) EXPECT_TRUE(r.count(p + std::string(key))) << p << key;
        EXPECT_EQ(value(r, p + "hid"), "0") << "the kit starts in the inventory";
        bool stack = value(r, p + "id") == "151";
        EXPECT_EQ(value(r, p + "cond"), stack ? "-1" : "100");
        EXPECT_EQ(value(r, p + "qty"), stack ? "3" : "1");
    }
    EXPECT_FALSE(me.saddle.empty() || me.fastShoe.empty() || me.goodShoe.empty() || me.carrots.empty());
    // The kit comes once: what the player throws away stays gone.
    post("trash-item.php", "i=" + me.fastShoe);
    EXPECT_EQ(value(post("get-items.php", ""), "items"), "3");

    // A player who holds something already gets no kit.
    loginTemporary(server, "aa:bb:cc:10:00:0e");
    auto pid = value(server.post("get-stables.php", "uid=0"), "h0uid");
    // The item must be in place before this player's first get-items.php, or the list could
    // already hold the kit. A kit given on top would make five rows instead of one.
    execSql(server, "INSERT INTO items(owner_id, kind_id, level, condition) VALUES(" + pid + ", 406, 2, 70)");
    auto own = post("get-items.php", "");
    EXPECT_EQ(value(own, "items"), "1");
    EXPECT_EQ(value(own, "itm0id"), "406");
}

TEST_F(ItemScripts, EquippingFillsASlotAndReturnsWhatWasInIt) {
    Stable me = join("aa:bb:cc:10:00:02");
    auto saddle = post("equip-item.php", "i=" + me.saddle + "&h=" + me.mare);
    EXPECT_EQ(value(saddle, "success"), "1");
    EXPECT_EQ(value(saddle, "itemid"), me.saddle);
    // The request names no slot: the server picks it from the kind, 1 for a saddle and 2 for a
    // shoe.
    EXPECT_EQ(value(saddle, "slot"), "1");
    EXPECT_EQ(value(saddle, "equips"), "4");
    auto horse = post("get-horse.php", "h=" + me.mare);
    EXPECT_EQ(value(horse, "h0sad"), "401");
    EXPECT_EQ(value(horse, "h0itemslot1id"), "401");
    // Colours are sent as decimal numbers: 0x1E3A8A reads 1981066.
    EXPECT_EQ(value(horse, "h0col3"), std::to_string(0x1E3A8A)) << "the saddle's colours become the horse's";
    EXPECT_EQ(value(horse, "h0col5"), std::to_string(0xEAB308));

    EXPECT_EQ(value(post("equip-item.php", "i=" + me.fastShoe + "&h=" + me.mare), "slot"), "2");
    auto swap = post("equip-item.php", "i=" + me.goodShoe + "&h=" + me.mare);
    EXPECT_EQ(value(swap, "success"), "1");
    // Replacing costs one equip, not two: 5 less the saddle and the two shoes leaves 2.
    EXPECT_EQ(value(swap, "equips"), "2");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM items WHERE horse_id = " + me.mare + " AND slot = 2"), 1);
    // In the inventory horse_id is null and slot is 0. Null plus a number is null, so COALESCE is
    // needed to get a sum of 0, which shows both at once.
    EXPECT_EQ(sql("SELECT COALESCE(horse_id, 0) + slot FROM items WHERE id = " + me.fastShoe), 0)
        << "the shoe it replaced is back in the inventory";
    EXPECT_EQ(value(post("get-horse.php", "h=" + me.mare), "h0itemslot2id"), "105");

    // The item list gives the horse's rows together, after the inventory.
    auto list = post("get-items.php", "");
    EXPECT_EQ(value(list, "itm0hid"), "0");
    // The replaced shoe and the carrots fill rows 0 and 1, so the saddle and the other shoe are
    // rows 2 and 3.
    EXPECT_EQ(value(list, "itm2hid"), me.mare);
    EXPECT_EQ(value(list, "itm3hid"), me.mare);

    auto off = post("unequip-item.php", "s=1&h=" + me.mare);
    EXPECT_EQ(value(off, "success"), "1");
    EXPECT_EQ(value(off, "slot"), "1");
    EXPECT_EQ(value(off, "itemid"), me.saddle);
    EXPECT_EQ(value(post("get-horse.php", "h=" + me.mare), "h0sad"), "0");
    expectRefused("unequip-item.php", "s=1&h=" + me.mare, "wears nothing");
    EXPECT_EQ(value(post("get-items.php", ""), "equips"), "2") << "taking off costs no equip";
}

TEST_F(ItemScripts, FiveEquipsAnHour) {
    Stable me = join("aa:bb:cc:10:00:03");
    for (int i = 0; i < 5; ++i) {
        // The two shoes take turns, because a shoe already on a horse would be refused. Each one
        // sends the other back to the inventory, ready for the next turn.
        auto r = post("equip-item.php", "i=" + std::string(i % 2 ? me.fastShoe : me.goodShoe) + "&h=" + me.stallion);
        ASSERT_EQ(value(r, "success"), "1") << i;
        EXPECT_EQ(value(r, "equips"), std::to_string(4 - i));
    }
    post("unequip-item.php", "s=2&h=" + me.stallion);
    // Slot 1 was never filled and the shoe is off again, so just the used-up equips can stop the
    // saddle. Taking the shoe off gave none back.
    auto refused = expectRefused("equip-item.php", "i=" + me.saddle + "&h=" + me.stallion, "No Equips Left", "0");
    EXPECT_EQ(value(refused, "equips"), "0");
    // An hour after the first equips they count no longer.
    execSql(server, "UPDATE equips SET equipped_at = equipped_at - 3600");
    EXPECT_EQ(value(post("get-items.php", ""), "equips"), "5");
    EXPECT_EQ(value(post("equip-item.php", "i=" + me.saddle + "&h=" + me.stallion), "success"), "1");
}

TEST_F(ItemScripts, EveryRefusalOfAnEquipLeavesEverythingAsItWas) {
    Stable other = join("aa:bb:cc:10:00:04");
    Stable me = join("aa:bb:cc:10:00:05");
    execSql(server, "INSERT INTO items(owner_id, kind_id, level, condition) VALUES(" + me.pid + ", 200, 1, -1)");
    std::string brush = std::to_string(sql("SELECT MAX(id) FROM items"));
    // Uses one of the five equips, so the refusals in the table below must all report 4.
    post("equip-item.php", "i=" + me.saddle + "&h=" + me.mare);
    execSql(server, "UPDATE horses SET studfarm_until = 99999999999 WHERE id = " + me.stallion);
    struct Case {
        std::string query, reason;
    } cases[] = {
        {"i=" + other.saddle + "&h=" + me.mare, "not in your inventory"},
        {"i=" + me.fastShoe + "&h=" + other.mare, "not in your stable"},
        {"i=987654&h=" + me.mare, "not in your inventory"},
        {"i=" + me.fastShoe + "&h=987654", "not in your stable"},
        {"i=" + brush + "&h=" + me.mare, "works from your inventory"},
        // "Feed to Horse" on a stack (a brush, a treat bag) sends 0: the stack has no copy of its own.
        {"i=0&h=" + me.mare, "works from your inventory"},
        {"i=" + me.saddle + "&h=" + me.mare, "already on a horse"},
        {"i=" + me.fastShoe + "&h=" + me.stallion, "not in the stable"},
    };
    for (const auto& c : cases) {
        auto r = expectRefused("equip-item.php", c.query, c.reason, "0");
        EXPECT_EQ(value(r, "equips"), "4");
    }
    for (const char* query : {"i=abc&h=1", "i=1", "h=1", "i=-3&h=1", "i=1&h=1.5"}) expectFail("equip-item.php", query);
    expectRefused("unequip-item.php", "s=1&h=" + other.mare, "not in your stable");
    // There are just the slots 1 and 2, so 0 and 3 are malformed and not empty slots.
    for (const char* query : {"s=3&h=1", "s=0&h=1", "s=1", "h=1", "s=x&h=1"}) expectFail("unequip-item.php", query);
}

TEST_F(ItemScripts, ATreatIsEatenFromItsStackAndAskedBeforeReplacingAnother) {
    Stable me = join("aa:bb:cc:10:00:06");
    execSql(server, "UPDATE horses SET happy = 95, fatigue = 50, treat = 0 WHERE id = " + me.mare);
    std::string feed = "i=" + me.carrots + "&h=" + me.mare;
    auto first = post("equip-treat.php", feed + "&confirm=0");
    EXPECT_EQ(value(first, "success"), "1");
    EXPECT_EQ(value(first, "itemid"), me.carrots);
    EXPECT_EQ(value(first, "treatleft"), "86400");
    EXPECT_EQ(value(first, "happy"), "100") << "happiness stops at 100";
    EXPECT_EQ(value(first, "fat"), "50") << "a carrot does not rest the horse";
    EXPECT_EQ(sql("SELECT qty FROM item_stacks WHERE id = " + me.carrots), 2);
    EXPECT_EQ(sql("SELECT treat FROM horses WHERE id = " + me.mare), 1);

    // With a treat active, the server asks first and changes nothing.
    std::string before = itemState(server);
    auto asked = post("equip-treat.php", feed + "&confirm=0");
    // Success 2 is a question, not a meal: the treat is eaten when the request comes back with
    // confirm=1.
    EXPECT_EQ(value(asked, "success"), "2");
    EXPECT_EQ(itemState(server), before);

    execSql(server, "UPDATE horses SET happy = 40 WHERE id = " + me.mare);
    auto again = post("equip-treat.php", feed + "&confirm=1");
    EXPECT_EQ(value(again, "success"), "1");
    EXPECT_EQ(value(again, "happy"), "40") << "a replaced treat gives no happiness";
    // Eats the last of three: the stack went from 3 to 2 with the first, to 1 with the second and
    // to 0 here.
    post("equip-treat.php", feed + "&confirm=1");
    auto list = post("get-items.php", "");
    for (int i = 0; i < std::stoi(value(list, "items")); ++i)
        EXPECT_NE(value(list, "itm" + std::to_string(i) + "id"), "151") << "an eaten stack is no longer listed";
    expectRefused("equip-treat.php", feed + "&confirm=1", "none of that treat left");

    // Rare treats rest the horse; the short ones last eight hours.
    execSql(server,
            "INSERT INTO item_stacks(owner_id, kind_id, qty) VALUES(" + me.pid + ", 163, 1), (" + me.pid + ", 161, 1)");
    std::string peppermint = std::to_string(sql("SELECT id FROM item_stacks WHERE kind_id = 163"));
    std::string cane = std::to_string(sql("SELECT id FROM item_stacks WHERE kind_id = 161"));
    execSql(server, "UPDATE horses SET treat = 0, happy = 50, fatigue = 70 WHERE id = " + me.stallion);
    auto rested = post("equip-treat.php", "i=" + peppermint + "&h=" + me.stallion + "&confirm=0");
    // The peppermint adds 20 happiness, from 50 to 70, and takes fat from 70 to 100, where a
    // higher number is a more rested horse.
    EXPECT_EQ(value(rested, "happy"), "70");
    EXPECT_EQ(value(rested, "fat"), "100");
    auto shortOne = post("equip-treat.php", "i=" + cane + "&h=" + me.stallion + "&confirm=1");
    EXPECT_EQ(value(shortOne, "treatleft"), "28800");
    // The horse stores a number for the treat: 1 for the carrots of kind 151 and 11 for kind 161.
    EXPECT_EQ(sql("SELECT treat FROM horses WHERE id = " + me.stallion), 11);
}

TEST_F(ItemScripts, TreatRefusals) {
    Stable other = join("aa:bb:cc:10:00:07");
    Stable me = join("aa:bb:cc:10:00:08");
    std::string carrots = "i=" + me.carrots + "&confirm=0&h=";
    expectRefused("equip-treat.php", "i=" + other.carrots + "&h=" + me.mare + "&confirm=0", "none of that treat");
    expectRefused("equip-treat.php", carrots + other.mare, "not in your stable");
    // A saddle's id is the id of a copy, while this script looks for a stack. confirm is left out
    // here and the request still counts as well-formed.
    expectRefused("equip-treat.php", "i=" + me.saddle + "&h=" + me.mare, "none of that treat");
    for (const std::string& query :
         {carrots + "x", "i=" + me.carrots + "&h=" + me.mare + "&confirm=2", std::string("h=") + me.mare})
        expectFail("equip-treat.php", query);
}

TEST_F(ItemScripts, ARepairIsQuotedThenChargedAtThePriceQuoted) {
    Stable other = join("aa:bb:cc:10:00:09");
    Stable me = join("aa:bb:cc:10:00:0a");
    execSql(server, "UPDATE items SET condition = 40 WHERE id = " + me.fastShoe);
    execSql(server, "UPDATE players SET cash = 1000 WHERE id = " + me.pid);
    // 60 percent missing, at 4 a percent for a level-1 shoe.
    for (const char* cost : {"c=0", "c=239", "c=99999", ""}) {
        SCOPED_TRACE(cost);
        std::string before = itemState(server);
        auto r = post("repair-item.php", "i=" + me.fastShoe + "&" + cost);
        EXPECT_EQ(value(r, "quote"), "240");
        EXPECT_FALSE(r.count("success"));
        EXPECT_EQ(itemState(server), before) << "a quote charges nothing";
    }
    auto paid = post("repair-item.php", "i=" + me.fastShoe + "&c=240");
    EXPECT_EQ(value(paid, "success"), "1");
    EXPECT_EQ(value(paid, "repaireditem"), me.fastShoe);
    EXPECT_EQ(value(paid, "cash"), "760");
    EXPECT_EQ(sql("SELECT condition FROM items WHERE id = " + me.fastShoe), 100);
    expectRefused("repair-item.php", "i=" + me.fastShoe + "&c=0", "needs no repairs");

    execSql(server, "UPDATE items SET condition = 0, level = 2 WHERE id = " + me.goodShoe);
    // Level 2 costs 8 a percent, so 100 percent comes to 800. The player has 760 left after the
    // first repair, which makes the next line a refusal.
    EXPECT_EQ(value(post("repair-item.php", "i=" + me.goodShoe + "&c=0"), "quote"), "800");
    expectRefused("repair-item.php", "i=" + me.goodShoe + "&c=800", "Not Enough Cash");

    execSql(server, "UPDATE items SET condition = 10 WHERE id = " + me.saddle);
    post("equip-item.php", "i=" + me.saddle + "&h=" + me.mare);
    expectRefused("repair-item.php", "i=" + me.saddle + "&c=0", "off its horse");
    expectRefused("repair-item.php", "i=" + other.fastShoe + "&c=0", "not in your inventory");
    // A negative price is malformed, unlike a wrong one, which brings a quote.
    expectFail("repair-item.php", "i=" + me.goodShoe + "&c=-5");
    expectFail("repair-item.php", "c=0");
}

TEST_F(ItemScripts, OnlyAnInventoryCopyOfTheOwnCanBeDestroyed) {
    Stable other = join("aa:bb:cc:10:00:0b");
    Stable me = join("aa:bb:cc:10:00:0c");
    post("equip-item.php", "i=" + me.saddle + "&h=" + me.mare);
    expectRefused("trash-item.php", "i=" + me.saddle, "off its horse");
    expectRefused("trash-item.php", "i=" + other.fastShoe, "not in your inventory");
    // The four zeros turn an id such as 2 into 20000, a number no item here has.
    expectRefused("trash-item.php", "i=" + me.carrots + "0000", "not in your inventory");
    expectFail("trash-item.php", "i=");
    auto gone = post("trash-item.php", "i=" + me.fastShoe);
    EXPECT_EQ(value(gone, "success"), "1");
    EXPECT_EQ(value(gone, "itemid"), me.fastShoe);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM items WHERE id = " + me.fastShoe), 0);
}

TEST_F(ItemScripts, WornItemsWearWithEachRaceButPristineOnesNever) {
    Stable me = join("aa:bb:cc:10:00:0d");
    post("equip-item.php", "i=" + me.saddle + "&h=" + me.mare);
    post("equip-item.php", "i=" + me.fastShoe + "&h=" + me.mare);
    execSql(server, "UPDATE items SET condition = 7 WHERE id = " + me.saddle);
    // Level 6 is the pristine one here: worn on the mare through both races, it must keep its 100.
    execSql(server, "UPDATE items SET level = 6, condition = 100 WHERE id = " + me.fastShoe);
    execSql(server, "UPDATE items SET condition = 50 WHERE id = " + me.goodShoe);
    {
        server::Db db(server.dbPath().string());
        server::itemWear::afterRace(db, std::stoll(me.mare));
    }
    // Starting at 7 works for a WearPerRace from 4 to 7: 4 leaves 3 and then 0, as 3 less 4 is cut
    // off at 0. Above 7 the first race would already hit the limit, and below 4 the second would
    // not reach it.
    EXPECT_EQ(sql("SELECT condition FROM items WHERE id = " + me.saddle), 7 - server::itemWear::WearPerRace);
    {
        server::Db db(server.dbPath().string());
        server::itemWear::afterRace(db, std::stoll(me.mare));
    }
    EXPECT_EQ(sql("SELECT condition FROM items WHERE id = " + me.saddle), 0) << "never below 0";
    EXPECT_EQ(sql("SELECT condition FROM items WHERE id = " + me.fastShoe), 100);
    EXPECT_EQ(sql("SELECT condition FROM items WHERE id = " + me.goodShoe), 50) << "the inventory does not race";
}

}  // namespace
