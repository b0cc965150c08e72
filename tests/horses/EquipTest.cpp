/*
 * Drives the equipment page of the horse screen: a horse is opened, rows and tiles are tapped,
 * dialog buttons are pressed, and the server's replies are played by calling Equip's handlers
 * directly. Taps and buttons lead to requests, which the tests read from the server's log; the
 * handlers then change the horse's record, the page's inventory and the lists drawn from them.
 * Equip and Horse keep their state in statics, so equipPage has to come first in a test that needs
 * the page, and the fixture clears Equip's part afterwards. Replies within one test build on each
 * other, so their order matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HorseFixture.h"
#include "horses/Equip.h"
#include "platform/kit/RowObject.h"
#include "shell/Messages.h"
#include "shell/Utils.h"

using namespace sendrix;

namespace {

using Row = std::map<std::string, std::string>;

// An item list reply: each row's keys under "itm" and its number, and any further keys.
ReplyVars itemList(const std::vector<Row>& rows, const Row& more = {{"success", "1"}, {"equips", "5"}}) {
    ReplyVars vars;
    vars.set("items", std::to_string(rows.size()));
    // Row 0's id goes out as itm0id and row 1's name as itm1name; the number has to run from 0 up
    // to one below the count sent in items.
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (const auto& [key, value] : rows[i]) vars.set("itm" + std::to_string(i) + key, value);
    for (const auto& [key, value] : more) vars.set(key, value);
    return vars;
}

ReplyVars reply(const Row& keys) {
    ReplyVars vars;
    for (const auto& [key, value] : keys) vars.set(key, value);
    return vars;
}

// The inventory the tests start from: three apples, a level-2 Fast Shoe as new, a broken Gold Plated Shoe, a
// selling licence and a cup invite.
const std::vector<Row> Inventory = {
    {{"id", "152"}, {"name", "Apple"}, {"type", "3"}, {"qty", "3"}, {"sid", "9"}, {"cond", "-1"}},
    {{"id", "104"}, {"name", "Fast Shoe"}, {"type", "2"}, {"level", "2"}, {"cond", "100"}, {"eid", "11"}},
    {{"id", "101"}, {"name", "Gold Plated Shoe"}, {"type", "2"}, {"cond", "0"}, {"eid", "12"}},
    {{"id", "300"}, {"name", "Horse Selling License"}, {"type", "5"}, {"eid", "13"}},
    {{"id", "503"}, {"name", "Steady Cup Invite"}, {"type", "7"}, {"eid", "14"}},
};

}  // namespace

// Shared setup and readers for the equipment page tests. Some readers look at the drawn lists and
// others at the records behind them, so a test can check that both changed together.
class EquipTest : public HorseTest {
protected:
    // Equip's inventory, horse pointer and quoted cost are static and outlive the test object.
    // Left alone, the next test in the same process would start with this one's items and a
    // pointer to its horse.
    ~EquipTest() override {
        Equip::oItems.ClearItems();
        Equip::oHorse = nullptr;
        Equip::nQuoteCost = 0;
    }

    // The own horse with a saddle and a carrot, its screen open on the equipment page and the inventory given.
    // The player is a real one on the test server, so the requests the page sends can be read from its log;
    // the server knows nothing of horse 321, so it refuses them and the tests answer with replies of their own.
    HorseData& equipPage(const Row& keys = {}, const std::vector<Row>& inventory = Inventory) {
        // The player has to exist first: the horse's uid is filled from the player's number, and
        // that is what makes it the player's own horse.
        playAsTemporary();
        Row all = {{"uid", Utils::numberToText(game->nUserID)},
                   {"itemslots", "1"},
                   {"itemslot1id", "406"},
                   {"itemslot1level", "3"},
                   {"itemslot1cond", "70"},
                   {"col3", "255"},
                   {"col4", "65280"},
                   {"col5", "16711680"},
                   {"sad", "406"},
                   {"treat", "1"},
                   {"treatleft", "3600"}};
        // Assignment lets a test replace a default as well as add a key: passing itemslot1cond 100
        // overwrites the 70 above, where an insert would have kept the 70.
        for (const auto& [key, value] : keys) all[key] = value;
        HorseData& h = horse(all);
        open(h);
        EXPECT_TRUE(tapMenu("EQUIP"));
        // Requests sent by opening the page are waited for before the test's inventory goes in, so
        // that a late answer does not land on top of it.
        EXPECT_TRUE(settle());
        show(0.5);
        Equip::gotItems(itemList(inventory));
        show(0.5);
        // Dialogs left over from opening the page would be counted by the tests that expect one
        // dialog or none.
        clearDialogs();
        return h;
    }

    // Gives null when the name is not found and also when the thing found is no list. The
    // container is dereferenced, so the horse screen must be open.
    platform::List* list(const std::string& name) {
        return dynamic_cast<platform::List*>(findNamed(*Horse::container, name));
    }
    // A missing list gives no rows instead of a crash. The vector belongs to the caller and does
    // not grow or shrink with the page, so the tests call this again after a reply.
    std::vector<platform::RowObject> rows(const std::string& name) {
        auto* l = list(name);
        return l ? l->dataProvider() : std::vector<platform::RowObject>{};
    }
    // A tap on a row or tile: the list's selection, as the row's touch sets it.
    void tap(const std::string& name, int index) {
        // A failed ASSERT leaves this helper but not the test that called it. It stands before the
        // list is used, so a missing list is reported and not dereferenced.
        ASSERT_NE(list(name), nullptr) << name;
        list(name)->setSelectedIndex(index);
        show(0.5);
    }
    // Presses a button of the dialog showing.
    void press(const std::string& label) {
        // The wait before the tap gives a dialog opened just now time to be drawn, since the
        // driver finds the button by its label; the wait after it lets the button's effect show.
        show(0.5);
        ASSERT_TRUE(screen.driver().tap(label)) << screen.driver().error() << " " << ::testing::PrintToString(texts());
        show(0.5);
    }
    // Read from the drawn rows and not from Equip::oItems, so a handler that changed the record
    // without refreshing the list would be caught.
    std::vector<std::string> inventoryLabels() {
        std::vector<std::string> labels;
        for (const auto& row : rows("equip-inventory")) labels.push_back(row.text("label"));
        return labels;
    }
    // The ids in the record's own order. The treat is among them as an item: treat 1 is listed as
    // 151 and treat 2 as 152.
    std::vector<int> horseItems(const HorseData& h) {
        std::vector<int> ids;
        for (const auto& item : h.oItems.aItems) ids.push_back(item.nItemID);
        return ids;
    }
};

TEST_F(EquipTest, InventoryRowsAndTheDialogsTheyOpen) {
    equipPage();
    EXPECT_TRUE(shows("5 equips left this hour"));
    // What one inventory row must show and what its dialog must offer. The two shoes differ in
    // wear: at condition 100 there is no Repair button, at 0 there is one.
    struct Case {
        std::string label, altLabel;
        double cond;
        std::string header, text;
        std::vector<std::string> buttons;  // empty: no dialog opens
    } cases[] = {
        {"Apple", "x3", -1, "Apple", "Lasts 24 hours\nHappiness Boost 15\nTrainability Boost 10", {"Feed to Horse"}},
        {"Fast Shoe lv2", "x1", 100, "Fast Shoe L2", "Perform better on Fast tracks", {"Equip", "Destroy"}},
        {"Gold Plated Shoe", "x1", 0, "Gold Plated Shoe", "Bonus Endurance", {"Equip", "Repair", "Destroy"}},
        {"Horse Selling License", "x1", -1, "", "", {}},
        {"Steady Cup Invite", "x1", -1, "", "", {}},
    };
    auto shown = rows("equip-inventory");
    // Fatal, because the loop below indexes cases by the row's number and would run past its end
    // if the page showed more rows.
    ASSERT_EQ(shown.size(), std::size(cases));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.label);
        EXPECT_EQ(shown[i].text("label"), c.label);
        EXPECT_EQ(shown[i].text("altLabel"), c.altLabel);
        // The fallback -7 is a value no case expects, so a row lacking the key fails here and
        // cannot pass for -1. The licence is sent without a condition and still has to carry -1.
        EXPECT_EQ(shown[i].number("cond", -7), c.cond);
        EXPECT_NE(shown[i].texture("icon"), nullptr);
        tap("equip-inventory", int(i));
        // With the selection back at -1, the same row can be tapped again; the repair test taps
        // row 2 twice and needs its dialog both times.
        EXPECT_EQ(list("equip-inventory")->selectedIndex(), -1) << "the tap's selection is cleared";
        if (c.buttons.empty()) {
            EXPECT_TRUE(dialogs().empty());
        } else {
            expectAsked(c.header, c.text, c.buttons);
            EXPECT_EQ(dialogs()[0].icon, "");
            EXPECT_TRUE(dialogs()[0].close);
        }
        // Each pass starts without dialogs; otherwise the shoe's dialog would still be there when
        // the licence row is checked for opening none.
        clearDialogs();
    }
}

TEST_F(EquipTest, SlotTilesShowTheHorsesItemsThenEmptySlots) {
    HorseData& h = equipPage();
    auto tiles = rows("equip-slots");
    // The horse carries two things, the saddle at 0 and the treat at 1, and empty tiles at 2 to 5
    // fill the row up to six.
    ASSERT_EQ(tiles.size(), 6u);
    EXPECT_NE(tiles[0].texture("icon"), nullptr);
    EXPECT_EQ(tiles[0].number("cond", -7), 70);
    EXPECT_EQ(tiles[1].texture("icon"), SendrixTheme::texture("item-151"));
    EXPECT_EQ(tiles[1].number("cond", -7), -1) << "a treat shows no wear";
    for (std::size_t i = 2; i < 6; ++i) {
        EXPECT_EQ(tiles[i].text("icon"), "");
        EXPECT_EQ(tiles[i].number("cond", -7), -1);
    }

    // The saddle offers to come off; the treat and an empty slot do not.
    tap("equip-slots", 0);
    expectAsked("Unequip?", "Do you wish to unequip the Star Saddle?", {"Yes", "No"});
    clearDialogs();
    tap("equip-slots", 1);
    expectAsked("", "Carrot", {"Ok"});
    EXPECT_EQ(dialogs()[0].icon, "mcIcon1");
    clearDialogs();
    tap("equip-slots", 4);
    EXPECT_TRUE(dialogs().empty()) << "an empty tile only clicks";
    // The dialogs were cleared without an answer, so asking about the saddle must not have taken
    // it off.
    EXPECT_EQ(horseItems(h), (std::vector<int>{406, 151}));
}

TEST_F(EquipTest, APristineItemNeverWearsAndSixItemsLeaveNoEmptySlot) {
    // Level 6 with condition 100 ends up as -1 in the record itself, not just on the tile, while
    // the default saddle at level 3 keeps its 70. The dialog below then names the saddle and
    // offers no unequipping.
    HorseData& h = equipPage({{"itemslot1level", "6"}, {"itemslot1cond", "100"}});
    auto tiles = rows("equip-slots");
    EXPECT_EQ(tiles[0].number("cond", -7), -1);
    EXPECT_EQ(h.oItems.aItems[0].nCondition, -1);
    tap("equip-slots", 0);
    expectAsked("", "Star Saddle", {"Ok"});
    clearDialogs();

    // Rows naming the horse replace its items: a cup invite among them is named with the cup's icon.
    std::vector<Row> carried;
    // The hid matches the number of the horse on the page, and that sends these rows to the horse
    // instead of the inventory.
    for (const char* id : {"502", "101", "104", "401", "200", "301"})
        carried.push_back({{"id", id}, {"hid", "321"}, {"cond", "-1"}});
    Equip::gotItems(itemList(carried));
    show(0.5);
    EXPECT_EQ(horseItems(h), (std::vector<int>{502, 101, 104, 401, 200, 301, 151})) << "the treat comes again";
    tiles = rows("equip-slots");
    // Six items and the treat make seven tiles, already more than the six that empty tiles fill up
    // to.
    EXPECT_EQ(tiles.size(), 7u) << "no empty tile once six are filled";
    EXPECT_EQ(tiles[0].texture("icon"), SendrixTheme::texture("item-500"));
    tap("equip-slots", 0);
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0].icon, "mcIcon70");
    // The new list replaces the old inventory, and as each of its rows went to the horse, nothing
    // is left here.
    EXPECT_TRUE(rows("equip-inventory").empty());
}

TEST_F(EquipTest, ItemPictures) {
    // The ids 500, 505 and 509 share one picture while 510 has its own. The type does not decide
    // it: 509 and 510 both have type 0 and still differ.
    struct Case {
        int id, type;
        const char* atlas;  // nullptr: the saddle's own picture
    } cases[] = {{406, 1, nullptr},    {500, 7, "item-500"}, {505, 7, "item-500"}, {509, 0, "item-500"},
                 {104, 2, "item-104"}, {164, 3, "item-164"}, {510, 0, "item-510"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Item item;
        item.nItemID = c.id;
        item.nItemType = c.type;
        auto texture = Equip::getItemTexture(item);
        if (c.atlas) {
            EXPECT_EQ(texture, SendrixTheme::texture(c.atlas));
        } else {
            ASSERT_NE(texture, nullptr);
            // The saddle's picture has no atlas name to compare with, so its size is checked
            // instead: 63 to 65 wide passes.
            EXPECT_NEAR(texture->width(), 64, 1) << "as wide as the atlas's item pictures";
        }
    }
}

TEST_F(EquipTest, UnequipRepliesMoveTheSlotItemToTheInventory) {
    HorseData& h = equipPage({{"itemslot2id", "104"}, {"itemslot2level", "1"}, {"itemslot2cond", "40"}});
    // Set by hand so that the 0 expected at the end proves that the reply cleared it; equipPage's
    // keys name a saddle but no shoe.
    h.nShoe = 104;
    // Tile 1 is the Fast Shoe in slot 2, as the treat is listed after the slot items. Tiles count
    // from 0 and the request's slots from 1, hence s=2.
    tap("equip-slots", 1);
    press("Yes");
    ASSERT_TRUE(settle());
    EXPECT_EQ(lastRequest("unequip-item.php"), "unequip-item.php?s=2&h=321");
    clearDialogs();

    // One reply and what must be left after it. The cases share one horse, so each starts from the
    // last one's result: the inventory goes 5, 5, 6, 6, 7, and the fourth case finds slot 2
    // already emptied by the third.
    struct Case {
        Row reply;
        std::vector<int> horse;
        std::size_t inventory;
    } cases[] = {
        {{{"success", "0"}, {"slot", "1"}, {"itemid", "77"}}, {406, 104, 151}, 5},
        {{{"success", "1"}, {"slot", "7"}, {"itemid", "77"}}, {406, 104, 151}, 5},
        {{{"success", "1"}, {"slot", "2"}, {"itemid", "78"}}, {406, 151}, 6},
        {{{"success", "1"}, {"slot", "2"}, {"itemid", "79"}}, {406, 151}, 6},  // nothing left in that slot
        {{{"success", "1"}, {"slot", "1"}, {"itemid", "77"}}, {151}, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.reply));
        Equip::unequipReturn(reply(c.reply));
        EXPECT_EQ(horseItems(h), c.horse);
        EXPECT_EQ(Equip::oItems.aItems.size(), c.inventory);
    }
    EXPECT_EQ(h.nSaddleType, 0);
    EXPECT_EQ(h.nShoe, 0);
    EXPECT_EQ(Equip::oItems.aItems.back().nItemID, 406) << "at the inventory's end";
    // Once in the inventory the saddle is known by the itemid of the reply, 77, which is the kind
    // of id later requests send.
    EXPECT_EQ(Equip::oItems.aItems.back().nEquipItemID, 77);
    EXPECT_EQ(inventoryLabels().back(), "Star Saddle lv3");
    // With both slot items gone the treat moves from the last place to tile 0.
    EXPECT_EQ(rows("equip-slots")[0].texture("icon"), SendrixTheme::texture("item-151"));
}

TEST_F(EquipTest, EquipRepliesMoveTheItemOrOnlyTheCount) {
    HorseData& h = equipPage();
    tap("equip-inventory", 1);
    press("Equip");
    ASSERT_TRUE(settle());
    // The request names the row's eid, 11, and not its item id, 104.
    EXPECT_EQ(lastRequest("equip-item.php"), "equip-item.php?i=11&h=321");
    clearDialogs();

    // A refusal still carries the hour's count, and the page takes it over although no item moves.
    Equip::equipReturn(reply({{"success", "0"}, {"equips", "0"}}));
    EXPECT_TRUE(shows("0 equips left this hour"));
    EXPECT_EQ(horseItems(h), (std::vector<int>{406, 151}));
    Equip::equipReturn(reply({{"success", "1"}, {"itemid", "99"}, {"slot", "2"}, {"equips", "3"}}));
    EXPECT_EQ(horseItems(h), (std::vector<int>{406, 151})) << "an item the page does not hold moves nowhere";

    Equip::equipReturn(reply({{"success", "1"}, {"itemid", "11"}, {"slot", "2"}, {"equips", "4"}}));
    EXPECT_TRUE(shows("4 equips left this hour"));
    // The shoe is put at the end of the record's list, after the treat; its slot is kept in nSlot
    // and does not follow from its place.
    EXPECT_EQ(horseItems(h), (std::vector<int>{406, 151, 104}));
    EXPECT_EQ(h.oItems.aItems.back().nSlot, 2);
    EXPECT_EQ(h.nShoe, 104);
    EXPECT_EQ(inventoryLabels(),
              (std::vector<std::string>{"Apple", "Gold Plated Shoe", "Horse Selling License", "Steady Cup Invite"}));
    // The treat's hour comes from its treatleft of 3600 seconds.
    EXPECT_TRUE(shows("Saddle (+Training), Carrot (1h), Horseshoe (+Fast Conditions)"));

    // Into a filled slot: the old item leaves the horse and the page asks for the items again.
    std::size_t asked = 0;
    // rfind from position 0 matches just the start of the line, and each match adds 1. The count
    // is taken before the reply, because handling it sends the request being looked for.
    for (const auto& line : requests()) asked += line.rfind("/app/get-items.php", 0) == 0;
    Equip::equipReturn(reply({{"success", "1"}, {"itemid", "12"}, {"slot", "2"}, {"equips", "3"}}));
    // Checked before settling, while the horse shows the reply's own effect: 101 has taken the
    // place of 104 and no answer to the new request has been waited for.
    EXPECT_EQ(horseItems(h), (std::vector<int>{406, 151, 101}));
    ASSERT_TRUE(settle());
    std::size_t now = 0;
    for (const auto& line : requests()) now += line.rfind("/app/get-items.php", 0) == 0;
    EXPECT_EQ(now, asked + 1);
}

TEST_F(EquipTest, FeedingATreat) {
    // The horse starts without a treat, so the apple that appears later can come only from the
    // reply. Happiness 60 and fatigue 50 are the values the first case is compared with.
    HorseData& h = equipPage({{"happy", "60"}, {"fat", "50"}, {"treat", "0"}});
    tap("equip-inventory", 0);
    press("Feed to Horse");
    ASSERT_TRUE(settle());
    // Treats are named by their stack's sid, 9, where the shoes use an eid.
    EXPECT_EQ(lastRequest("equip-treat.php"), "equip-treat.php?i=9&h=321&confirm=0");
    clearDialogs();

    // The server asks before replacing a treat; Yes asks again with confirm 1.
    Equip::feedTreatReturn(reply({{"success", "2"}, {"itemid", "9"}}));
    expectAsked("Feed anyway?", "Your horse already has a treat, feed it anyway?\n\nNote: Happiness will not increase.",
                {"Yes", "No"});
    press("Yes");
    ASSERT_TRUE(settle());
    EXPECT_EQ(lastRequest("equip-treat.php"), "equip-treat.php?i=9&h=321&confirm=1");
    clearDialogs();

    // The cases run on from each other. Happiness goes 60 to 75 in the first, so its bar fades;
    // fatigue goes 50 to 90 in the second; the third repeats both values and neither bar fades.
    // Each reply eats one of the three apples.
    struct Case {
        std::string happy, fat;
        float happyAlpha, restedAlpha;  // right after the reply: 0.2 where the value changed
        int qty;
    } cases[] = {{"75", "50", 0.2f, 1, 2}, {"75", "90", 1, 0.2f, 1}, {"75", "90", 1, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qty);
        Equip::feedTreatReturn(
            reply({{"success", "1"}, {"itemid", "9"}, {"treatleft", "86400"}, {"happy", c.happy}, {"fat", c.fat}}));
        EXPECT_FLOAT_EQ(float(Horse::happyStatusBar->alpha()), c.happyAlpha);
        EXPECT_FLOAT_EQ(float(Horse::restedStatusBar->alpha()), c.restedAlpha);
        // Long enough for a faded bar to be back at full opacity. The percent is a fraction, so
        // happiness 75 must read 0.75.
        show(1.2);
        EXPECT_FLOAT_EQ(float(Horse::happyStatusBar->alpha()), 1);
        EXPECT_NEAR(Horse::happyStatusBar->percent(), std::stod(c.happy) / 100, 1e-6);
        EXPECT_NEAR(Horse::restedStatusBar->percent(), std::stod(c.fat) / 100, 1e-6);
        // After the third apple the stack has no row, and row 0 would be the Fast Shoe.
        if (c.qty > 0) {
            EXPECT_EQ(rows("equip-inventory")[0].text("altLabel"), "x" + std::to_string(c.qty));
        }
    }
    EXPECT_EQ(inventoryLabels().front(), "Fast Shoe lv2") << "the last apple takes its row";
    EXPECT_EQ(h.nHappy, 75);
    EXPECT_EQ(h.nFatigue, 90);
    EXPECT_EQ(h.nTreat, 2);
    EXPECT_EQ(h.nTreatLeft, 86400) << "the next visit makes the treat again from these";
    EXPECT_EQ(horseItems(h), (std::vector<int>{406, 152}));
    EXPECT_EQ(rows("equip-slots")[1].texture("icon"), SendrixTheme::texture("item-152"));

    // A reply for a stack the page does not hold changes nothing.
    Equip::feedTreatReturn(reply({{"success", "1"}, {"itemid", "44"}, {"treatleft", "60"}, {"happy", "10"}}));
    EXPECT_EQ(h.nHappy, 75);
    EXPECT_EQ(h.nTreatLeft, 86400);
}

TEST_F(EquipTest, RepairAfterAQuote) {
    equipPage();
    // The ASSERT inside ends the lambda and not the test, so the calls are wrapped in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    auto repair = [this] {
        tap("equip-inventory", 2);
        press("Repair");
        ASSERT_TRUE(settle());
        clearDialogs();
    };
    ASSERT_NO_FATAL_FAILURE(repair());
    // A cost of 0 asks for a quote. Once a quote is accepted the same request carries the quoted
    // cost, 1250, so nQuoteCost decides which of the two is sent.
    EXPECT_EQ(lastRequest("repair-item.php"), "repair-item.php?i=12&c=0");
    Equip::repairReturn(reply({{"quote", "1250"}}));
    expectAsked("Repair Item?", "Repairs to this item will cost $1,250.\n\nGo ahead with repairs?", {"Yes", "No"});
    press("No");
    // A cost kept after No would make the next Repair send 1250 straight away without asking.
    EXPECT_EQ(Equip::nQuoteCost, 0);
    ASSERT_NO_FATAL_FAILURE(repair());
    EXPECT_EQ(lastRequest("repair-item.php"), "repair-item.php?i=12&c=0") << "after No the cost is asked again";

    Equip::repairReturn(reply({{"quote", "1250"}}));
    press("Yes");
    ASSERT_TRUE(settle());
    EXPECT_EQ(lastRequest("repair-item.php"), "repair-item.php?i=12&c=1250");
    clearDialogs();

    Equip::repairReturn(reply({{"success", "1"}, {"repaireditem", "99"}}));
    EXPECT_EQ(rows("equip-inventory")[2].number("cond", -7), 0) << "an item the page does not hold is not mended";
    Equip::repairReturn(reply({{"success", "1"}, {"repaireditem", "12"}}));
    EXPECT_EQ(rows("equip-inventory")[2].number("cond", -7), 100);
    // FindItem looks the item up by its equip id, 12; the shoe's item id is 101.
    EXPECT_EQ(Equip::oItems.FindItem(12)->nCondition, 100);
    EXPECT_EQ(Equip::nQuoteCost, 0);
    Equip::repairReturn(reply({}));
    EXPECT_TRUE(dialogs().empty()) << "no quote, no question";
}

TEST_F(EquipTest, DestroyAsksAndRemovesOnlyWhatTheServerDestroyed) {
    equipPage();
    tap("equip-inventory", 1);
    press("Destroy");
    expectAsked("Really Destroy?", "Are you sure you want to destroy your Fast Shoe L2?", {"Yes", "No"});
    press("Yes");
    ASSERT_TRUE(settle());
    EXPECT_EQ(lastRequest("trash-item.php"), "trash-item.php?i=11");
    clearDialogs();

    const std::vector<std::string> all = {"Apple", "Fast Shoe lv2", "Gold Plated Shoe", "Horse Selling License",
                                          "Steady Cup Invite"};
    // Two replies that must remove nothing: the first names a held item but has no success, the
    // second succeeds for 55, an id that no row has.
    Equip::destroyReturn(reply({{"message", "No###No"}}), 11);
    Equip::destroyReturn(reply({{"success", "1"}}), 55);
    EXPECT_EQ(inventoryLabels(), all);
    Equip::destroyReturn(reply({{"success", "1"}, {"itemid", "11"}}), 11);
    EXPECT_EQ(inventoryLabels(),
              (std::vector<std::string>{"Apple", "Gold Plated Shoe", "Horse Selling License", "Steady Cup Invite"}));
}

TEST_F(EquipTest, AnItemListWithoutEquipsLeavesNoneThisHourAndBackReturnsToTheHorsePage) {
    equipPage();
    // The page stood at 5, so a count of 0 shows that the missing key is read as none and the old
    // number is not kept.
    Equip::gotItems(itemList(Inventory, {{"success", "1"}}));
    EXPECT_TRUE(shows("0 equips left this hour"));
    Horse::clickBack();
    show(0.5);
    EXPECT_TRUE(Horse::onStage);
    EXPECT_EQ(Horse::currentPage, "HORSE");
    EXPECT_FALSE(shows("equips left this hour"));
    EXPECT_TRUE(shows("Race Form:"));
}

TEST_F(EquipTest, AReplyAfterTheScreenClosedTouchesNothing) {
    HorseData& h = equipPage();
    Equip::getItems();
    // Closed before settling, so that the answer to the request just sent arrives when the page is
    // gone.
    Horse::close();
    ASSERT_TRUE(settle());
    show(0.5);
    EXPECT_FALSE(Horse::onStage);
    EXPECT_TRUE(Equip::oItems.aItems.empty()) << "the item list of the closed page is not read";
    EXPECT_EQ(horseItems(h), (std::vector<int>{406, 151}));
    // Handlers called for a page already gone only change the records.
    Equip::gotItems(itemList(Inventory));
    // The list given just before is needed: a treat reply is dropped when its stack, here 9, is
    // not in the inventory.
    Equip::feedTreatReturn(reply({{"success", "1"}, {"itemid", "9"}, {"treatleft", "60"}, {"happy", "99"}}));
    EXPECT_EQ(h.nHappy, 99);
}
