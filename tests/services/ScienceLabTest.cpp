/*
 * Plays the lab against scripted replies: a tapped treatment asks for a list of horses, SELECT in
 * the picker asks for a quote, and Yes in the quote's dialog sends the purchase. Tests that tap
 * rows call open first, because tapRow looks for the treatments list on stage, and pickFor then
 * leaves the picker showing. Opening, quoting and buying share buy-science-item.php, so the next
 * answer has to be scripted just before the tap that asks for it.
 */
#include <gtest/gtest.h>

#include <string>

#include "ServicesTest.h"
#include "horses/HorseSelect.h"
#include "platform/kit/List.h"
#include "platform/kit/Slider.h"
#include "records/HorseData.h"
#include "records/Item.h"
#include "services/Hall.h"
#include "services/ScienceLab.h"
#include "shell/Map.h"

namespace sendrix {
namespace {

class ScienceLabTest : public ServicesTest {
protected:
    // Runs before the base destructor, so these screens are taken down while the game and the
    // stage still exist.
    ~ScienceLabTest() override {
        HorseSelect::undraw();
        ScienceLab::undraw();
        Map::undraw();
    }

    static constexpr const char* TwoHorses =
        "success=1&horses=2&h0id=31&h0name=Misty+Arrow&h0gender=1&h1id=32&h1name=Copper+Comet&h1gender=3";

    void open() {
        server.answer("buy-science-item.php", "");
        ScienceLab::init();
        ASSERT_TRUE(settle());
        ASSERT_TRUE(ScienceLab::onStage);
    }
    // A row tapped, its list answered, and the first horse chosen in the picker.
    void pickFor(const std::string& row, const std::string& list) {
        // The same two horses answer whichever list the treatment asks for; horse 31 comes first
        // and is the one SELECT takes.
        server.answer(list, TwoHorses);
        ASSERT_TRUE(tapRow(row));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(HorseSelect::onStage) << row;
    }
    // Taps the treatment row of that label, at its centre.
    bool tapRow(const std::string& label) {
        // Pending layout is done first, so that the row's bounds below are the ones on screen.
        platform::Control::validateAll();
        auto* list = dynamic_cast<platform::List*>(findNamed(stage(), "treatments"));
        if (!list) return false;
        // List rows count from 0 but treatments from 1: row 6 is treatment 7, Leg Rotation
        // Surgery. An unknown label, or a row the list does not give, ends in false.
        for (int i = 0; i < 10; ++i)
            if (ScienceLab::rowLabel(i + 1) == label)
                if (auto* row = list->rowAt(i)) {
                    auto b = row->boundsIn(nullptr);
                    return driver().tapAt(b.x + b.width / 2, b.y + b.height / 2);
                }
        return false;
    }
    // The request that opens the lab has no query of its own and is left out, so after a quote and
    // a purchase index 0 is the quote and index 1 the purchase.
    std::vector<std::string> labQueries() {
        std::vector<std::string> out;
        for (const auto& seen : requests("buy-science-item.php"))
            if (!ownQuery(seen).empty()) out.push_back(ownQuery(seen));
        return out;
    }
};

TEST_F(ScienceLabTest, WithoutAPassTheCityHallOpens) {
    // The fail key keeps the lab off the stage even with 0 as its value, and no horse list is
    // asked for.
    server.answer("buy-science-item.php", "fail=0");
    ScienceLab::init();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(ScienceLab::onStage);
    EXPECT_TRUE(requests("get-raceable-horses.php").empty());
}

TEST_F(ScienceLabTest, EachTreatmentAsksItsListAndOpensThePickerInItsMode) {
    open();
    EXPECT_TRUE(shows("Click for quote"));
    struct Case {
        const char* row;
        const char* list;
        const char* mode;
        const char* subtitle;
    };
    // Expected under the three steroid rows; the other treatments must leave the subtitle empty.
    const char* note = "NOTE: Steroided horses cannot be sold in the market";
    const Case cases[] = {
        {"Boosters", "get-raceable-horses.php", "Science", ""},
        {"Balanced Steroids", "get-raceable-horses.php", "Science", note},
        {"Strength Steroids", "get-raceable-horses.php", "Science", note},
        {"Endurance Steroid", "get-raceable-horses.php", "Science", note},
        {"Mare Pill", "get-breedable-mares.php", "BirthPills", ""},
        {"Stallion Pill", "get-breedable-mares.php", "BirthPills", ""},
        {"Leg Rotation Surgery", "get-raceable-horses.php", "Science", ""},
        {"Leg Balance Surgery", "get-raceable-horses.php", "Science", ""},
        {"Cryogenic Freeze", "get-raceable-horses.php", "Science", ""},
        {"Cryogenic Unfreeze", "get-frozen-horses.php", "Science", ""},
    };
    for (const Case& c : cases) {
        pickFor(c.row, c.list);
        EXPECT_EQ(HorseSelect::sMode, c.mode) << c.row;
        EXPECT_EQ(HorseSelect::sTitle, "Quote on which horse?") << c.row;
        EXPECT_EQ(HorseSelect::sSubTitle, c.subtitle) << c.row;
        // The picker has to be gone before the next row, or pickFor would find the old one on
        // stage and pass without a new one opening.
        HorseSelect::close();
        ASSERT_TRUE(settle());
    }
    // An empty list brings a dialog instead of the picker, so pickFor, which insists on the
    // picker, cannot be used here.
    server.answer("get-frozen-horses.php", "success=1&horses=0");
    ASSERT_TRUE(tapRow("Cryogenic Unfreeze"));
    ASSERT_TRUE(settle());
    ASSERT_FALSE(dialogTexts().empty());
    EXPECT_EQ(dialogTexts().front(), "You have no horses that are frozen.");
}

TEST_F(ScienceLabTest, QuotesNameTheTreatmentWithItsWarning) {
    open();
    // Item 503 on horse 31 is what brings the cup invite warning. Horse 32 has no such item, so
    // treatment 9 appears twice in the table, with the warning and without. quoteText is given
    // just the horse's id and finds the items through the game's record.
    HorseData& invited = game->getHorse(31);
    Item invite;
    invite.nItemID = 503;
    invited.oItems.aItems.push_back(invite);
    struct Case {
        int i;
        std::string chance;
        double horse;
        std::string text;
        const char* icon;
    };
    // The icon numbers do not follow the treatment numbers: 7 has mcIcon50 and 8 has mcIcon49. The
    // chance of dying is filled in for the steroids alone.
    const Case cases[] = {
        {2, "15", 32,
         "Balanced Steroids for this horse will cost $2.5K?\n\nWARNING: There is a 15% chance your horse "
         "will die from the steroids",
         "mcIcon46"},
        {7, "", 32,
         "Leg Rotation Surgery for this horse will cost $2.5K?\n\nThis proceedure will switch your horse's "
         "Strength and Endurance",
         "mcIcon50"},
        {8, "", 32,
         "Leg Balance Surgery for this horse will cost $2.5K?\n\nThis proceedure will balance your horse's "
         "Strength and Endurance",
         "mcIcon49"},
        {9, "", 32, "Cryogenic Freezing for this horse will cost $2.5K?", "mcIcon51"},
        {9, "", 31,
         "Cryogenic Freezing for this horse will cost $2.5K?\n\nWARNING! Your horse will lose it's cup "
         "invite if frozen.",
         "mcIcon51"},
        {10, "", 32, "Unfreezing for this horse will cost $2.5K?", "mcIcon52"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScienceLab::quoteText(c.i, 2500, c.chance, c.horse), c.text) << c.i;
        EXPECT_EQ(ScienceLab::quoteIcon(c.i), c.icon) << c.i;
    }
}

TEST_F(ScienceLabTest, AQuoteIsBoughtAtItsFullPrice) {
    open();
    pickFor("Leg Rotation Surgery", "get-raceable-horses.php");
    server.answer("buy-science-item.php", "quote=2500&itemid=7&horseid=31");
    ASSERT_TRUE(tap("SELECT"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(labQueries().size(), 1u);
    // A cost of 0 in c asks for the quote; the purchase repeats the query with the price in it.
    EXPECT_EQ(labQueries()[0], "a=1&h=31&i=7&c=0");
    ASSERT_FALSE(dialogTexts().empty());
    EXPECT_NE(dialogTexts().front().find("$2.5K?"), std::string::npos);
    screenshot("lab-quote");
    server.answer("buy-science-item.php", "success=1");
    ASSERT_TRUE(tap("Yes"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(labQueries().size(), 2u);
    // The dialog shortens the price to $2.5K, but the purchase must carry the exact 2500.
    EXPECT_EQ(labQueries()[1], "a=1&h=31&i=7&c=2500");
}

TEST_F(ScienceLabTest, BoostersAreCountedOnTheSlider) {
    open();
    pickFor("Boosters", "get-raceable-horses.php");
    // The quote names horse 32 although SELECT takes 31, the first in the list. The purchase below
    // goes out with h=32, which shows that it is built from the quote's reply and not from the
    // picker.
    server.answer("buy-science-item.php", "quote=150&itemid=1&horseid=32");
    ASSERT_TRUE(tap("SELECT"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(Messages::slider);
    Messages::slider->setValue(3);
    // The quote is the price of one booster: 3 x 150 = 450. The purchase sends the count in a and
    // the total, not the single price, in c.
    EXPECT_TRUE(shows("3 for $450"));
    server.answer("buy-science-item.php", "success=1");
    ASSERT_TRUE(tap("Yes"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(labQueries().size(), 2u);
    EXPECT_EQ(labQueries()[1], "a=3&h=32&i=1&c=450");
}

TEST_F(ScienceLabTest, AFreezeTakesTheSlotItemsOff) {
    open();
    HorseData& horse = game->getHorse(31);
    Item saddle, shoe;
    saddle.nItemID = 401, saddle.nSlot = 1;
    shoe.nItemID = 101, shoe.nSlot = 2;
    // Two items in different slots, 1 and 2, so the empty list at the end means that both came
    // off.
    horse.oItems.aItems = {saddle, shoe};
    pickFor("Cryogenic Freeze", "get-raceable-horses.php");
    server.answer("buy-science-item.php", "quote=500&itemid=9&horseid=31");
    ASSERT_TRUE(tap("SELECT"));
    ASSERT_TRUE(settle());
    server.answer("buy-science-item.php", "success=1");
    ASSERT_TRUE(tap("Yes"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(game->getHorse(31).oItems.aItems.empty());
}

}  // namespace
}  // namespace sendrix
