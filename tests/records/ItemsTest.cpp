/*
 * Pins down the item records: the texts worked out from an item's id, level and remaining treat
 * time, the searches and removals on an item list, and the reading of item rows out of a server
 * reply. Two small builders make the items for the text and list tests, while the loading tests
 * start from reply keys. A loaded list is split between the inventory it is called on and the
 * horses in a TestRegistry, so those tests check both sides after a load.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TestRegistry.h"
#include "records/Item.h"
#include "records/Items.h"

using sendrix::HorseData;
using sendrix::Item;
using sendrix::Items;
using sendrix::ReplyVars;

namespace {

// Sets no name or type, so a text or a removal that works on such an item must go by the id, level
// or treat time. The defaults stand for a plain level 1 item with no treat time.
Item makeItem(int id, int level = 1, double treatLeft = -1) {
    Item item;
    item.nItemID = id;
    item.nItemLevel = level;
    item.nTreatLeft = treatLeft;
    return item;
}

// Gives an item both keys that RemoveItem can search by: the slot and the equip id.
Item slotted(int id, int slot, double equipID) {
    Item item = makeItem(id);
    item.nSlot = slot;
    item.nEquipItemID = equipID;
    return item;
}

}  // namespace

TEST(Item, CatalogueTexts) {
    struct Case {
        int id, level;
        double treatLeft;
        const char* name;
        const char* effect;
        const char* description;
    };
    // Training boosts grow with the level: 7 a level for item 406, so level 3 gives 21, and 5 a
    // level for item 405, so level 4 gives 20. Treat time is in seconds and shown in one unit: 45
    // reads 45s, 90 reads 1m, 18000 reads 5h and 200000 reads 3d. Ids 150, 999 and 0 have no
    // catalogue entry and get the fallback name with empty texts.
    const Case cases[] = {
        {101, 1, -1, "Gold Plated Shoe", "Horseshoe (+Endurance)", "Bonus Endurance"},
        {103, 2, -1, "Training Shoe", "Horseshoe (+Training)", "Trainability Boost 12"},
        {108, 1, -1, "Heavy Shoe", "Horseshoe (+Heavy Conditions)", "Perform better on Heavy tracks"},
        {151, 1, 18000, "Carrot", "Carrot (5h)", "Lasts 24 hours\nHappiness Boost 10\nTrainability Boost 5"},
        {154, 1, 90, "Sugar Cube", "Sugarcubes (1m)", "Lasts 24 hours\nHappiness Boost 5\nTrainability Boost 3"},
        {155, -1, 3600, "Birthday Cake Slice", "Birthday Cake (1h)",
         "Lasts 24 hours\nHappiness Boost 100\nTrainability Boost 20"},
        {156, 1, 50, "Zombie Jack O'Lantern", "Zombie", "Zombie"},
        {160, 1, 200000, "Birthday Cake Slice", "Birthday Cake (3d)",
         "Lasts 8 hours\nHappiness Boost 100\nTrainability Boost 20"},
        {162, 1, 45, "Cookie", "Cookie (45s)",
         "Lasts 24 hours\nReduce Fatigue 80\nHappiness Boost 20\nTrainability Boost 20"},
        {164, 1, 0, "Salt Lick", "Salt Lick (0s)",
         "Lasts 24 hours\nReduce Fatigue 20\nHappiness Boost 20\nTrainability Boost 10"},
        {200, 1, -1, "Star Brush", "", "Extra Brushing Happiness"},
        {301, 1, -1, "Horse Selling License", "", ""},
        {302, 1, -1, "Mystery Treat Bag", "",
         "Contains a selection of treats.\n\nSome rare treats can reduce your horses fatigue levels"},
        {401, 2, -1, "Vertical Stripe Saddle", "Saddle (+Training)", "Trainability Boost 6"},
        {405, 4, -1, "Polkadot Saddle", "Saddle (+Training)", "Trainability Boost 20"},
        {406, 3, -1, "Star Saddle", "Saddle (+Training)", "Trainability Boost 21"},
        {408, 1, -1, "Flame Saddle", "Saddle (+3 Str -1 End)", "Bonus Strength\nDecrease Endurance"},
        {411, 1, -1, "Hardcore Saddle", "Saddle (+10% Prize Money)", "Bonus Prize Money"},
        {507, 1, -1, "Snippy Cup Invite", "Snippy Cup Invite", ""},
        {999, 1, -1, "Unknown Item", "", ""},
        {0, 1, -1, "Unknown Item", "", ""},
        {150, 1, 60, "Unknown Item", "", ""},
    };
    for (const auto& c : cases) {
        Item item = makeItem(c.id, c.level, c.treatLeft);
        EXPECT_EQ(item.GetItemName(), c.name) << c.id;
        EXPECT_EQ(item.GetEffect(), c.effect) << c.id;
        EXPECT_EQ(item.GetDescription(), c.description) << c.id;
        EXPECT_EQ(item.GetInfo(), c.description) << c.id;
    }
    // A silly level from the server multiplies without overflowing.
    EXPECT_EQ(makeItem(406, 2147483647).GetDescription(), "Trainability Boost 15032385529");
}

TEST(Item, LevelWordsAndNameWithLevel) {
    const std::pair<int, const char*> words[] = {{1, "Regular"}, {2, "Great"}, {3, "Superior"},
                                                 {4, "Classic"}, {5, "Grand"}, {6, "Pristine"},
                                                 {0, ""},        {7, ""},      {-1, ""}};
    // Levels outside 1 to 6 give empty text instead of failing.
    for (const auto& [level, word] : words) EXPECT_EQ(makeItem(101, level).LevelText(), word) << level;
    // The level suffix is left off at level 1 and at -1, the level a horse's treat item carries;
    // level 3 adds L3.
    EXPECT_EQ(makeItem(104, 1).GetNameAndLevel(), "Fast Shoe");
    EXPECT_EQ(makeItem(406, 3).GetNameAndLevel(), "Star Saddle L3");
    EXPECT_EQ(makeItem(155, -1).GetNameAndLevel(), "Birthday Cake Slice");
}

TEST(Items, RemoveItemBySlotOrEquipId) {
    Items items;
    items.AddItem(slotted(101, 2, 10));
    items.AddItem(slotted(401, 1, 11));
    items.AddItem(slotted(402, 1, 12));
    Item odd = slotted(102, -1, -1);  // a row may carry -1; the defaults still match nothing
    items.AddItem(odd);

    // With both arguments left at their defaults nothing may go, not even the item whose own slot
    // and equip id are -1.
    EXPECT_FALSE(items.RemoveItem().has_value());
    EXPECT_EQ(items.nItems, 4);
    // Items 401 and 402 both sit in slot 1, so list order decides which one is taken.
    auto saddle = items.RemoveItem(1);
    ASSERT_TRUE(saddle.has_value());
    EXPECT_EQ(saddle->nItemID, 401);  // only the first saddle found
    EXPECT_EQ(items.nItems, 3);
    // A slot of -1 turns the slot search off, leaving equip id 10, which belongs to the shoe in
    // slot 2.
    auto byEquip = items.RemoveItem(-1, 10);
    ASSERT_TRUE(byEquip.has_value());
    EXPECT_EQ(byEquip->nItemID, 101);
    EXPECT_FALSE(items.RemoveItem(5, 999).has_value());
    EXPECT_EQ(items.nItems, 2);
    // The items left close up in their old order: 402 comes first, then the odd one.
    EXPECT_EQ(items.aItems[0].nItemID, 402);
}

TEST(Items, RemoveTreatsAndEmptyStacksFindByIds) {
    Items items;
    Item typed = makeItem(999);
    typed.nItemType = 3;
    Item emptyStack = makeItem(200);
    emptyStack.nQty = 0;
    emptyStack.nStackItemID = 5;
    Item shoe = makeItem(104);
    shoe.nEquipItemID = 5;
    // Three of these are treats by id (151, 199 and 150, the last two at the ends of the range)
    // and one by its type 3. Id 200 lies just past the range and must stay.
    for (const Item& item : {makeItem(151), typed, makeItem(199), makeItem(150), emptyStack, shoe, makeItem(200)})
        items.AddItem(item);

    // Two items carry the number 5, one as equip id and one as stack id. The second argument picks
    // which id is compared, with equip id as the default.
    EXPECT_EQ(items.FindItem(5)->nItemID, 104);
    EXPECT_EQ(items.FindItem(5, false)->nItemID, 200);
    EXPECT_EQ(items.FindItem(6), nullptr);

    items.RemoveTreats();
    // Seven items less four treats leaves the empty stack, the shoe and the full brush.
    ASSERT_EQ(items.nItems, 3);
    items.RemoveZeroQuantity();
    ASSERT_EQ(items.nItems, 2);
    EXPECT_EQ(items.aItems[0].nItemID, 104);
    EXPECT_EQ(items.aItems[1].nItemID, 200);
    // An item without an effect still yields an empty entry, so the effects line up with the items
    // by index.
    EXPECT_EQ(items.GetItemEffects(), (std::vector<std::string>{"Horseshoe (+Fast Conditions)", ""}));
    items.ClearItems();
    EXPECT_EQ(items.nItems, 0);
}

TEST(Items, ItemRowFields) {
    const ReplyVars reply = {{"itm0id", "406"},  {"itm0name", "My Star"}, {"itm0cond", "0"},   {"itm0type", "1"},
                             {"itm0level", "3"}, {"itm0spec1", "255"},    {"itm0spec3", "12"}, {"itm0qty", "4"},
                             {"itm0eid", "901"}, {"itm0sid", "77"},       {"itm0slt", "1"},    {"itm1name", "Bare"}};
    // The prefix selects the row, so one reply can hold many. The key for the second special value
    // is absent here, which leaves that field NaN, not 0.
    Item full = Items::LoadItemFromString(reply, "itm0");
    EXPECT_EQ(full.nItemID, 406);
    EXPECT_EQ(full.sItemName, "My Star");  // as received; screens show the catalogue's name
    EXPECT_EQ(full.nCondition, 0);  // broken
    EXPECT_EQ(full.nItemType, 1);
    EXPECT_EQ(full.nItemLevel, 3);
    EXPECT_EQ(full.nSpecial1, 255);
    EXPECT_TRUE(std::isnan(full.nSpecial2));
    EXPECT_EQ(full.nSpecial3, 12);
    EXPECT_EQ(full.nQty, 4);
    EXPECT_EQ(full.nEquipItemID, 901);
    EXPECT_EQ(full.nStackItemID, 77);
    EXPECT_EQ(full.nSlot, 1);

    // A row with just a name falls back to the defaults. An absent level means 1 here, whereas an
    // item made from a horse's slot keys gets 0.
    Item bare = Items::LoadItemFromString(reply, "itm1");
    EXPECT_EQ(bare.nItemID, 0);
    EXPECT_EQ(bare.nCondition, -1);  // does not wear
    EXPECT_EQ(bare.nItemLevel, 1);
    EXPECT_EQ(bare.nQty, 1);
    EXPECT_EQ(bare.nSlot, 0);
}

TEST(Items, ItemListHandsRunsOfRowsToTheirHorses) {
    TestRegistry game;
    HorseData& seven = game.getHorse(7);
    seven.populate({{"id", "7"}, {"itemslots", "1"}, {"itemslot1id", "401"}, {"treat", "1"}}, "");
    // The saddle and the treat item, both made by the horse fill, are there to be replaced by the
    // load below.
    ASSERT_EQ(seven.oItems.nItems, 2);
    game.getHorse(8).oItems.AddItem(makeItem(103));  // named by no row: keeps its list

    Items inventory;
    inventory.AddItem(makeItem(999));  // from an earlier visit: replaced
    // The owners run 7, 7, 9, 7, then 0 and none. A change of horse starts a new run, which
    // empties that horse's list first, and rows with owner 0 or no owner go to the inventory.
    inventory.LoadItemsFromString({{"items", "6"},
                                   {"itm0id", "101"},
                                   {"itm0hid", "7"},
                                   {"itm1id", "102"},
                                   {"itm1hid", "7"},
                                   {"itm2id", "103"},
                                   {"itm2hid", "9"},
                                   {"itm3id", "104"},
                                   {"itm3hid", "7"},
                                   {"itm4id", "200"},
                                   {"itm4hid", "0"},
                                   {"itm5id", "302"}},
                                  &game);
    ASSERT_EQ(inventory.nItems, 2);
    EXPECT_EQ(inventory.aItems[0].nItemID, 200);
    EXPECT_EQ(inventory.aItems[1].nItemID, 302);
    // The third run of rows for horse 7 replaced the first, the fill's saddle and treat included.
    ASSERT_EQ(seven.oItems.nItems, 1);
    EXPECT_EQ(seven.oItems.aItems[0].nItemID, 104);
    ASSERT_EQ(game.getHorse(9).oItems.nItems, 1);
    EXPECT_EQ(game.getHorse(8).oItems.nItems, 1);

    // An inventory row between two rows of one horse does not start a new run for it.
    inventory.LoadItemsFromString(
        {{"items", "3"}, {"itm0id", "101"}, {"itm0hid", "7"}, {"itm1id", "200"}, {"itm2id", "102"}, {"itm2hid", "7"}},
        &game);
    // Both shoes are kept. Had the brush row ended the run, the row of item 102 would have emptied
    // the list again and left one item.
    ASSERT_EQ(seven.oItems.nItems, 2);
    EXPECT_EQ(seven.oItems.aItems[1].nItemID, 102);
    EXPECT_EQ(inventory.nItems, 1);
}

TEST(Items, ItemListBadShapes) {
    struct Case {
        const char* name;
        ReplyVars reply;
        int inventory;
    };
    // The number closing each case is the inventory size expected. A count of 1.5 reads rows 0 and
    // 1, since both indexes lie below it. A gap before the last row present still adds a default
    // item, so rows 0 and 2 give three. With no game to look the horse up in, its row is dropped
    // and does not fall into the inventory.
    const Case cases[] = {
        {"no count", {{"itm0id", "101"}}, 0},
        {"count 0", {{"items", "0"}, {"itm0id", "101"}}, 0},
        {"count not a number", {{"items", "two"}, {"itm0id", "101"}}, 0},
        {"a count beyond the rows there reads only those", {{"items", "1e9"}, {"itm0id", "101"}}, 1},
        {"trailing rows left out are no rows", {{"items", "4"}, {"itm0id", "101"}, {"itm1id", "102"}}, 2},
        {"a row left out keeps its place", {{"items", "3"}, {"itm0id", "101"}, {"itm2id", "102"}}, 3},
        {"a fractional count reads the partial row", {{"items", "1.5"}, {"itm0id", "101"}, {"itm1id", "102"}}, 2},
        {"a horse row without a game", {{"items", "2"}, {"itm0id", "101"}, {"itm0hid", "3"}, {"itm1id", "102"}}, 1},
    };
    for (const auto& c : cases) {
        Items items;
        // This leftover shows that even a reply with a missing or unreadable count empties the old
        // list.
        items.AddItem(makeItem(999));
        items.LoadItemsFromString(c.reply, nullptr);
        EXPECT_EQ(items.nItems, c.inventory) << c.name;
        // The count is a field of its own beside the vector, so the two must agree after each
        // load.
        EXPECT_EQ(items.nItems, static_cast<int>(items.aItems.size())) << c.name;
    }
}
