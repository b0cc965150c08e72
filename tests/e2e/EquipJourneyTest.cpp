/*
 * Tests a horse's equipment page from the player's side: equipping, feeding, repairing,
 * destroying, and the warning when a freeze would take a cup invite. A shared setup creates a
 * temporary player, writes items and horse values directly into the server's database and reloads
 * the stable so that the client sees them. Helpers then open the pages, pick list rows and answer
 * dialogs, and most steps are checked in the client's records, in the database or in both. The
 * items are addressed by their kind number in the client, while the database rows have ids of
 * their own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "support/ServerDatabase.h"
#include "horses/Equip.h"
#include "horses/Horse.h"
#include "horses/HorseSelect.h"
#include "horses/HorsePortraitClip.h"
#include "horses/Stables.h"
#include "platform/kit/List.h"
#include "platform/scene/FrameClip.h"
#include "records/HorseData.h"
#include "services/ScienceLab.h"
#include "shell/Map.h"
#include "shell/StatusBar.h"
#include "shell/Utils.h"

namespace sendrix::testing {
namespace {

// The own stable of a fresh temporary player, its mare carrying a saddle and a worn shoe, and in the
// inventory a broken shoe, a spare saddle, apples, a peppermint and a cup invite.
struct Outfit {
    // Points into the stable's horse list and is not owned here; null means that the setup did not
    // reach the stable.
    HorseData* mare = nullptr;
    std::string pid, mareID, brokenShoe, spareSaddle;
};

// Uses EXPECT throughout because the ASSERT macros cannot be used in a function that returns a
// value. Callers therefore have to check the mare for null before going on.
Outfit outfit(GameFixture& game) {
    Outfit o;
    EXPECT_TRUE(game.start());
    EXPECT_TRUE(game.tap("PLAY")) << game.error();
    game.settle();
    EXPECT_TRUE(game.tap("PLAY NOW")) << game.error();
    EXPECT_TRUE(game.settle());
    game.closeDialogs();
    if (!Stables::onStage || Stables::aHorses.empty()) return o;
    o.mare = Stables::aHorses[0];
    o.mareID = Utils::numberToText(o.mare->nHorseID);
    o.pid = Utils::numberToText(game.game().nUserID);
    const std::string p = o.pid, h = o.mareID;
    // queryNumber also serves for statements that return nothing useful. Worn items name the mare
    // and a slot, 1 for the saddle and 2 for the shoe; loose ones have no horse and slot 0. A
    // condition of 0 makes the training shoe the broken one.
    queryNumber(game.server(),
                "INSERT INTO items(owner_id, kind_id, level, condition, spec1, spec2, spec3, horse_id, slot) VALUES "
                "(" +
                    p + ", 406, 3, 65, 11674146, 16119285, 15381256, " + h +
                    ", 1), "
                    "(" +
                    p + ", 101, 2, 30, NULL, NULL, NULL, " + h +
                    ", 2), "
                    "(" +
                    p +
                    ", 103, 1, 0, NULL, NULL, NULL, NULL, 0), "
                    "(" +
                    p +
                    ", 402, 1, 100, 1981066, 16119285, 15381256, NULL, 0), "
                    "(" +
                    p + ", 502, 1, -1, NULL, NULL, NULL, NULL, 0)");
    // The database assigns the row ids, so they are looked up after the insert, by kind and owner.
    o.brokenShoe =
        std::to_string(queryNumber(game.server(), "SELECT id FROM items WHERE kind_id = 103 AND owner_id = " + p));
    o.spareSaddle =
        std::to_string(queryNumber(game.server(), "SELECT id FROM items WHERE kind_id = 402 AND owner_id = " + p));
    // Apples and peppermints are counted goods and live in a table of their own, one row per kind
    // with a quantity.
    queryNumber(game.server(),
                "INSERT INTO item_stacks(owner_id, kind_id, qty) VALUES (" + p + ", 152, 2), (" + p + ", 163, 1)");
    // The horse's saddle type must agree with the saddle item inserted above. Happiness 60 and
    // treat 0 are the starting values for the feeding checks: one apple takes them to 75 and 2.
    queryNumber(game.server(),
                "UPDATE horses SET saddle_type = 406, happy = 60, fatigue = 50, treat = 0 WHERE id = " + h);
    queryNumber(game.server(), "UPDATE players SET cash = 5000 WHERE id = " + p);
    // The stable shows the horse as the database now has it (its own back entry replaces the first).
    game.game().removeBack();
    Stables::init();
    EXPECT_TRUE(game.settle());
    game.advance(1);
    // Taken again after the reload, so that the test holds the horse as it now is in the list.
    o.mare = Stables::aHorses[0];
    return o;
}

void openStall(GameFixture& game) {
    ASSERT_NE(Stables::horse1, nullptr);
    // The picture of the first horse is its button; the tap goes to the middle of its bounds on
    // the stage.
    auto b = Stables::horse1->frameClip->boundsIn(nullptr);
    ASSERT_TRUE(game.tapAt(b.x + b.width / 2, b.y + b.height / 2)) << game.error();
    ASSERT_TRUE(game.settle());
    game.advance(1);
    ASSERT_TRUE(Horse::onStage);
}

platform::List* named(const std::string& name);

void openEquip(GameFixture& game) {
    // A failed ASSERT inside a helper ends only that helper. This wrapper makes the caller stop as
    // well, so the steps after it do not run on a page that never opened.
    ASSERT_NO_FATAL_FAILURE(openStall(game));
    // On a phone the menu scrolls: the row is brought into view first, as a finger would.
    auto* menu = named("horse-menu");
    ASSERT_NE(menu, nullptr);
    // Looks the row up by its label, so the helper does not depend on where EQUIP is in the menu.
    for (std::size_t i = 0; i < Horse::aButtons.size(); ++i)
        if (Horse::aButtons[i].text("text") == "EQUIP") menu->scrollToDisplayIndex(int(i));
    // Gives the list a moment to act on the scrolling before the tap looks for the row.
    game.advance(0.1);
    ASSERT_TRUE(game.tap("EQUIP")) << game.error() << " " << ::testing::PrintToString(game.texts());
    ASSERT_TRUE(game.settle());
    game.advance(1);
}

platform::List* named(const std::string& name) {
    // A std::function, because a lambda has no name by which it could call itself. It visits an
    // object before its children and returns the first one with the name, hidden or not.
    std::function<platform::DisplayObject*(platform::DisplayObject&)> find = [&](platform::DisplayObject& o) {
        if (o.name() == name) return &o;
        if (auto* box = dynamic_cast<platform::Container*>(&o))
            for (const auto& child : box->children())
                if (auto* hit = find(*child)) return hit;
        // The cast keeps the return types alike: a bare nullptr would conflict with the pointers
        // returned above, and the lambda's type could not be deduced.
        return static_cast<platform::DisplayObject*>(nullptr);
    };
    // Null if the horse page has no container, if nothing has that name or if the object is not a
    // list, so callers check once for all three.
    return Horse::container ? dynamic_cast<platform::List*>(find(*Horse::container)) : nullptr;
}

// Selects an inventory row by its item, as a tap on it does.
void tapInventory(GameFixture& game, int itemID) {
    auto* list = named("equip-inventory");
    ASSERT_NE(list, nullptr);
    // Relies on the list showing the items in the order of aItems, so that an item's index is also
    // its row. The number compared is the item's kind, and the first match is taken.
    for (std::size_t i = 0; i < Equip::oItems.aItems.size(); ++i)
        if (Equip::oItems.aItems[i].nItemID == itemID) {
            list->scrollToDisplayIndex(int(i));
            game.advance(0.1);
            list->setSelectedIndex(int(i));
            game.advance(0.5);
            return;
        }
    FAIL() << "no item " << itemID << " in the inventory";
}

void tapSlot(GameFixture& game, int index) {
    auto* list = named("equip-slots");
    ASSERT_NE(list, nullptr);
    // Selecting the row sets off the same handling as a tap. Index 0 is the saddle in the outfit
    // used here.
    list->setSelectedIndex(index);
    game.advance(0.5);
}

void answer(GameFixture& game, const std::string& header, const std::string& button) {
    // Checks that the expected dialog is up before tapping, so a button of the same name on
    // another dialog is not pressed by mistake.
    ASSERT_TRUE(game.dialogAsked(header)) << ::testing::PrintToString(game.dialogTexts());
    ASSERT_TRUE(game.tap(button)) << game.error() << " " << ::testing::PrintToString(game.dialogTexts());
    ASSERT_TRUE(game.settle());
    // Gives the answered dialog time to leave and a following one time to appear.
    game.advance(1.5);
}

bool inInventory(int itemID) {
    for (const auto& item : Equip::oItems.aItems)
        if (item.nItemID == itemID) return true;
    return false;
}

TEST(EquipJourney, EquipFeedRepairAndDestroyOnTheEquipmentPage) {
    GameFixture game;
    Outfit o = outfit(game);
    ASSERT_NE(o.mare, nullptr);
    ASSERT_NO_FATAL_FAILURE(openEquip(game));
    EXPECT_TRUE(game.showsText("5 equips left this hour")) << ::testing::PrintToString(game.texts());
    ASSERT_EQ(o.mare->oItems.nItems, 2);
    EXPECT_EQ(o.mare->oItems.aItems[0].nItemID, 406);

    // The saddle comes off and goes on again.
    ASSERT_NO_FATAL_FAILURE(tapSlot(game, 0));
    ASSERT_NO_FATAL_FAILURE(answer(game, "Unequip?", "Yes"));
    // Client and server are compared separately, since either could change without the other.
    EXPECT_EQ(o.mare->nSaddleType, 0);
    EXPECT_TRUE(inInventory(406));
    EXPECT_EQ(queryNumber(game.server(), "SELECT saddle_type FROM horses WHERE id = " + o.mareID), 0);
    ASSERT_NO_FATAL_FAILURE(tapInventory(game, 406));
    ASSERT_NO_FATAL_FAILURE(answer(game, "Star Saddle L3", "Equip"));
    EXPECT_FALSE(inInventory(406));
    EXPECT_EQ(o.mare->nSaddleType, 406);
    // Five became four although the saddle was taken off and put on: only equipping uses up the
    // hourly allowance.
    EXPECT_TRUE(game.showsText("4 equips left this hour"));

    // The spare saddle takes its place: the replaced one comes back to the inventory.
    ASSERT_NO_FATAL_FAILURE(tapInventory(game, 402));
    ASSERT_NO_FATAL_FAILURE(answer(game, "Horizontal Stripe Saddle", "Equip"));
    EXPECT_TRUE(inInventory(406));
    EXPECT_FALSE(inInventory(402));
    int saddles = 0;
    // Counts items in slot 1. Two would mean that the new saddle was added beside the old one and
    // did not replace it.
    for (const auto& item : o.mare->oItems.aItems) saddles += item.nSlot == 1;
    EXPECT_EQ(saddles, 1);
    EXPECT_TRUE(game.showsText("3 equips left this hour"));

    // A brush works from the inventory: "Feed to Horse" on it is told so, and the count of equips stands.
    queryNumber(game.server(), "INSERT INTO item_stacks(owner_id, kind_id, qty) VALUES (" + o.pid + ", 200, 1)");
    // The brush was written directly into the database, so the page has to fetch its items again
    // before the row exists.
    Equip::getItems();
    ASSERT_TRUE(game.settle());
    ASSERT_NO_FATAL_FAILURE(tapInventory(game, 200));
    ASSERT_NO_FATAL_FAILURE(answer(game, "Star Brush", "Feed to Horse"));
    EXPECT_TRUE(game.dialogAsked("works from your inventory")) << ::testing::PrintToString(game.dialogTexts());
    EXPECT_TRUE(game.showsText("3 equips left this hour")) << ::testing::PrintToString(game.texts());
    game.closeDialogs();
    ASSERT_TRUE(game.settle());

    // Apples: the first is eaten at once, the second asks first.
    ASSERT_NO_FATAL_FAILURE(tapInventory(game, 152));
    ASSERT_NO_FATAL_FAILURE(answer(game, "Apple", "Feed to Horse"));
    // One apple raises happiness from 60 to 75 and treat from 0 to 2. The bar shows the same value
    // as a share of 100.
    EXPECT_EQ(o.mare->nTreat, 2);
    EXPECT_EQ(o.mare->nHappy, 75);
    EXPECT_NEAR(Horse::happyStatusBar->percent(), 0.75, 1e-6);
    EXPECT_EQ(queryNumber(game.server(), "SELECT qty FROM item_stacks WHERE kind_id = 152 AND owner_id = " + o.pid), 1);
    ASSERT_NO_FATAL_FAILURE(tapInventory(game, 152));
    ASSERT_NO_FATAL_FAILURE(answer(game, "Apple", "Feed to Horse"));
    ASSERT_NO_FATAL_FAILURE(answer(game, "Feed anyway?", "Yes"));
    EXPECT_FALSE(inInventory(152)) << "the last apple takes its row";
    // The second apple is used up but adds nothing: happiness stays at 75 for a horse already
    // treated.
    EXPECT_EQ(o.mare->nHappy, 75);

    // The broken training shoe: a quote, then the repair at the price quoted.
    ASSERT_NO_FATAL_FAILURE(tapInventory(game, 103));
    ASSERT_NO_FATAL_FAILURE(answer(game, "Training Shoe", "Repair"));
    EXPECT_TRUE(game.dialogAsked("Repairs to this item will cost $400."));
    // Read after the quote and before the consent, so that only the repair itself lies between the
    // two readings.
    int64_t cash = queryNumber(game.server(), "SELECT cash FROM players WHERE id = " + o.pid);
    ASSERT_NO_FATAL_FAILURE(answer(game, "Repair Item?", "Yes"));
    EXPECT_EQ(queryNumber(game.server(), "SELECT cash FROM players WHERE id = " + o.pid), cash - 400);
    EXPECT_EQ(game.game().nCash, double(cash - 400));
    EXPECT_EQ(queryNumber(game.server(), "SELECT condition FROM items WHERE id = " + o.brokenShoe), 100);
    // Looks the shoe up by its row id and not by its kind, to be sure that it is the very one
    // repaired.
    EXPECT_EQ(Equip::oItems.FindItem(std::stod(o.brokenShoe))->nCondition, 100);

    // And thrown away.
    ASSERT_NO_FATAL_FAILURE(tapInventory(game, 103));
    ASSERT_NO_FATAL_FAILURE(answer(game, "Training Shoe", "Destroy"));
    ASSERT_NO_FATAL_FAILURE(answer(game, "Really Destroy?", "Yes"));
    EXPECT_FALSE(inInventory(103));
    EXPECT_EQ(queryNumber(game.server(), "SELECT COUNT(*) FROM items WHERE id = " + o.brokenShoe), 0);

    // Back to the horse page, then to the stable.
    ASSERT_TRUE(game.back());
    ASSERT_TRUE(game.settle());
    game.advance(1);
    EXPECT_TRUE(Horse::onStage);
    // Going back from the equipment returns to the horse's main page without leaving the stall, so
    // a second step back is needed to reach the stable.
    EXPECT_EQ(Horse::currentPage, "HORSE");
    EXPECT_TRUE(game.showsText("Race Form:"));
    EXPECT_FALSE(game.showsText("equips left this hour"));
    ASSERT_TRUE(game.back());
    ASSERT_TRUE(game.settle());
    EXPECT_FALSE(Horse::onStage);
    EXPECT_TRUE(Stables::onStage);
}

// The page with its items, an item's dialog and a repair quote, at a desktop and a phone size.
class EquipScreens : public ::testing::TestWithParam<Screen> {};

TEST_P(EquipScreens, LookFinished) {
    GameFixture game(GetParam());
    Outfit o = outfit(game);
    ASSERT_NE(o.mare, nullptr);
    std::string size = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
    ASSERT_NO_FATAL_FAILURE(openEquip(game));
    EXPECT_TRUE(game.screenshot("equip-page-" + size));
    ASSERT_NO_FATAL_FAILURE(tapInventory(game, 402));
    EXPECT_TRUE(game.screenshot("equip-item-dialog-" + size));
    // Closes the item dialog without choosing any of its actions, so that nothing changes before
    // the next row is picked.
    Messages::closeAlert();
    ASSERT_TRUE(game.settle());
    ASSERT_NO_FATAL_FAILURE(tapInventory(game, 103));
    ASSERT_NO_FATAL_FAILURE(answer(game, "Training Shoe", "Repair"));
    EXPECT_TRUE(game.screenshot("equip-repair-quote-" + size));
}

INSTANTIATE_TEST_SUITE_P(Sizes, EquipScreens,
                         ::testing::Values(Screen{1280, 720, 96, "desktop"}, Screen{2340, 1080, 400, "android"}));

// A horse carrying a cup invite, as the stable's item list gave it: the lab's freeze quote warns that the freeze
// takes the invite, and the freeze then does.
class FreezeWarning : public ::testing::TestWithParam<Screen> {};

TEST_P(FreezeWarning, TheFreezeQuoteWarnsOfTheCupInvite) {
    GameFixture game(GetParam());
    Outfit o = outfit(game);
    ASSERT_NE(o.mare, nullptr);
    std::string size = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
    // Slot 0 together with a horse means carried but not worn. This invite is kind 503, separate
    // from the 502 that the outfit puts in the inventory.
    queryNumber(game.server(),
                "INSERT INTO items(owner_id, kind_id, level, condition, horse_id, slot) VALUES(" + o.pid +
                    ", 503, 1, -1, " + o.mareID + ", 0)");
    // The lab pass, and the mare the only horse at home.
    queryNumber(game.server(), "UPDATE players SET science_pass_until = 9000000000, cash = 50000 WHERE id = " + o.pid);
    // Sends the player's other horses away, so that the lab has a single horse to offer and SELECT
    // can only mean the mare.
    queryNumber(game.server(),
                "UPDATE horses SET studfarm_until = 9000000000 WHERE id <> " + o.mareID + " AND owner_id = " + o.pid);
    // Removes the stable's present back entry before opening it again; otherwise one step back
    // would lead to the stable and not to the map.
    game.game().removeBack();
    Stables::init();
    ASSERT_TRUE(game.settle());
    // Reads the mare's items anew at each call, so the same check serves before and after the
    // lab's list has been loaded.
    auto carriesInvite = [&o] {
        for (const auto& item : o.mare->oItems.aItems)
            if (item.nItemID == 503) return true;
        return false;
    };
    ASSERT_TRUE(carriesInvite()) << "the stable hands the invite to the mare";

    ASSERT_TRUE(game.back()) << game.error();
    ASSERT_TRUE(game.settle());
    ASSERT_TRUE(Map::menuList);
    const auto& places = Map::menuList->dataProvider();
    for (std::size_t i = 0; i < places.size(); ++i)
        if (places[i].text("text") == "SCIENCE LAB") Map::menuList->scrollToDisplayIndex(int(i));
    game.advance(0.1);
    ASSERT_TRUE(game.tap("SCIENCE LAB")) << game.error();
    ASSERT_TRUE(game.settle());
    ASSERT_TRUE(ScienceLab::onStage);
    game.advance(1);
    // The row is the ninth: on a phone the player swipes the list up to it.
    const auto& rows = ScienceLab::options->dataProvider();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].text("tlLabel") == "Cryogenic Freeze") ScienceLab::options->scrollToDisplayIndex(int(i));
    game.advance(0.2);
    // Lays out the controls now, so that the rows and their bounds match the scrolled position
    // when the tap point is worked out.
    platform::Control::validateAll();
    bool tapped = false;
    for (auto* row : ScienceLab::options->rows())
        if (row->data() && row->data()->text("tlLabel") == "Cryogenic Freeze") {
            auto b = row->boundsIn(nullptr);
            tapped = game.tapAt(b.x + b.width / 2, b.y + b.height / 2);
            break;
        }
    ASSERT_TRUE(tapped) << game.error();
    ASSERT_TRUE(game.settle());
    ASSERT_TRUE(HorseSelect::onStage);
    ASSERT_EQ(HorseSelect::aHorses.size(), 1u);
    // Compares pointers: the freeze list has to hold the same horse object as the stable, since
    // the invite is known only from the items on that object.
    ASSERT_EQ(HorseSelect::aHorses[0], o.mare);
    EXPECT_TRUE(carriesInvite()) << "the freeze list leaves the mare's items as they were";
    ASSERT_TRUE(game.tap("SELECT")) << game.error();
    ASSERT_TRUE(game.settle());
    // The warning is part of the quote, so the player sees the loss before agreeing to the price.
    ASSERT_TRUE(
        game.dialogAsked("Cryogenic Freezing for this horse will cost $2K?\n\nWARNING! Your horse will lose "
                         "it's cup invite if frozen."))
        << ::testing::PrintToString(game.dialogTexts());
    EXPECT_TRUE(game.screenshot("lab-freeze-quote-" + size));
    ASSERT_TRUE(game.tap("Yes")) << game.error();
    ASSERT_TRUE(game.settle());
    // The comparison in the query yields 1 once a freeze time is set, whatever that time is.
    EXPECT_EQ(queryNumber(game.server(), "SELECT frozen_at IS NOT NULL FROM horses WHERE id = " + o.mareID), 1);
    // Only kind 503 is counted, so the loose invite of kind 502 does not affect the result.
    EXPECT_EQ(queryNumber(game.server(), "SELECT COUNT(*) FROM items WHERE kind_id = 503 AND owner_id = " + o.pid), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FreezeWarning,
                         ::testing::Values(Screen{1280, 720, 96, "desktop"}, Screen{2340, 1080, 400, "android"}));

}  // namespace
}  // namespace sendrix::testing
