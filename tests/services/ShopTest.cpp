/*
 * Drives the shop against a scripted server and checks what its rows show, what it asks before
 * buying and what it sends. A reply is scripted first, the shop is opened or handed a parsed reply
 * directly, then a row is chosen and the dialog answered, with settle() letting requests finish.
 * The one script buy-shop-item.php serves both the listing and the purchases, so a test that cares
 * about the purchase reply has to change the scripted answer after the opening. Shop, Map and
 * SaddlePainter hold state outside the fixtures, which therefore take it down when a test ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "ServicesTest.h"
#include "platform/kit/List.h"
#include "platform/kit/Slider.h"
#include "records/Item.h"
#include "services/SaddlePainter.h"
#include "services/Shop.h"
#include "shell/Assets.h"
#include "shell/Map.h"

namespace sendrix {
namespace {

// A reply as the server writes it ("k=v&k=v", + for a space).
ReplyVars reply(const std::string& body) {
    ReplyVars vars;
    std::size_t from = 0;
    // The bound includes body.size(), so an empty body or a trailing "&" gives one more, empty
    // pair, which is skipped below. The last pair ends at body.size(), which sets from one past it
    // and stops the loop.
    while (from <= body.size()) {
        std::size_t end = body.find('&', from);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(from, end - from);
        const std::size_t eq = pair.find('=');
        // A pair without "=" becomes a key with an empty value. Only the first "=" splits, so
        // later ones stay in the value.
        std::string value = eq == std::string::npos ? "" : pair.substr(eq + 1);
        for (char& c : value)
            if (c == '+') c = ' ';
        if (!pair.empty()) vars.set(pair.substr(0, eq), value);
        from = end + 1;
    }
    return vars;
}

class ShopTest : public ServicesTest {
protected:
    // This body runs before the base fixture is destroyed, so the pages come down while the stage
    // they were drawn on still exists. The map is included because leaving the shop, or failing to
    // open it, leads there.
    ~ShopTest() override {
        SaddlePainter::instance().undraw();
        Shop::undraw();
        Map::undraw();
    }

    // A shop of four listings: 50 carrots at $500 (2 bought), a saddle, a level-3 token saddle, a shoe.
    static constexpr const char* Listing =
        "sitems=4"
        "&si0id=151&si0name=Carrot&si0cost=500&si0type=3&si0level=1&si0sid=11&si0zbcost=0&si0stock=50&pp11=2"
        "&si1id=401&si1name=Vertical+Stripe+Saddle&si1cost=800&si1type=1&si1level=1&si1sid=12&si1zbcost=0"
        "&si1stock=30"
        "&si2id=406&si2name=Star+Saddle&si2cost=0&si2type=1&si2level=3&si2sid=13&si2zbcost=25&si2stock=1"
        "&si3id=101&si3name=Gold+Plated+Shoe&si3cost=1200&si3type=2&si3level=1&si3sid=14&si3zbcost=0";

    // An ASSERT in a helper returns from the helper alone. After a failed opening the calling test
    // still runs on, with the failure recorded.
    void open() {
        server.answer("buy-shop-item.php", Listing);
        Shop::init();
        ASSERT_TRUE(settle());
        ASSERT_TRUE(Shop::onStage);
    }
    void tapRow(int index) {
        // Pending layout is worked out first, since the tap goes to the row's centre in stage
        // coordinates and needs its final bounds. rowAt() can give null, which is checked before
        // the bounds are read.
        platform::Control::validateAll();
        auto* list = dynamic_cast<platform::List*>(findNamed(stage(), "shop-list"));
        ASSERT_NE(list, nullptr);
        auto* row = list->rowAt(index);
        ASSERT_NE(row, nullptr);
        auto b = row->boundsIn(nullptr);
        ASSERT_TRUE(driver().tapAt(b.x + b.width / 2, b.y + b.height / 2));
    }
    // The listing request goes to the same script but has no query of its own, so dropping empty
    // queries leaves just the purchases, in the order seen.
    std::vector<std::string> purchases() {
        std::vector<std::string> out;
        for (const auto& seen : requests("buy-shop-item.php"))
            if (!ownQuery(seen).empty()) out.push_back(ownQuery(seen));
        return out;
    }
};

// What is left is the stock less the matching "pp" count, joined by the item's sid: si0sid=7 with
// pp7=2 and stock 5 leaves 3. A count shows from 2 upwards and takes the place of the level text.
// Exactly 0 reads "Sold Out", while 1 - 3 = -2 still shows the price. Without a stock key the item
// counts as a single one.
TEST_F(ShopTest, RowsShowStockLevelsAndPrices) {
    struct Case {
        const char* what;
        std::string keys;
        std::string stock, price;
    };
    const std::string row = "sitems=1&si0id=151&si0name=Carrot&si0type=3&si0sid=7";
    const Case cases[] = {
        {"stock and purchases", row + "&si0cost=500&si0zbcost=0&si0level=1&si0stock=5&pp7=2", "3 Left", "$500"},
        {"one left shows no count", row + "&si0cost=500&si0zbcost=0&si0level=1&si0stock=5&pp7=4", "", "$500"},
        {"no stock key, one bought", row + "&si0cost=500&si0zbcost=0&si0level=1&pp7=1", "", "Sold Out"},
        {"no stock key, none bought", row + "&si0cost=500&si0zbcost=0&si0level=1", "", "$500"},
        {"stock 0 given", row + "&si0cost=500&si0zbcost=0&si0level=1&si0stock=0", "", "Sold Out"},
        {"below 0 shows the price", row + "&si0cost=500&si0zbcost=0&si0level=1&si0stock=1&pp7=3", "", "$500"},
        {"both prices: tokens", row + "&si0cost=500&si0zbcost=25&si0level=1&si0stock=1", "", "25 Tokens"},
        {"level without count", row + "&si0cost=1500&si0zbcost=0&si0level=2&si0stock=1", "Great (L2)", "$1,500"},
        {"count before level", row + "&si0cost=1500&si0zbcost=0&si0level=2&si0stock=4", "4 Left", "$1,500"},
    };
    for (const Case& c : cases) {
        // The parsed reply goes in without opening the shop. Each call has to replace the earlier
        // items, or the size check fails from the second case on.
        Shop::getItems(reply(c.keys));
        ASSERT_EQ(Shop::aItems.size(), 1u) << c.what;
        Item level;
        level.nItemLevel = 2;
        // "Great (L2)" in the table is a marker: the word for the level is taken from Item itself,
        // so the test does not depend on its wording.
        EXPECT_EQ(Shop::stockText(Shop::aItems[0]), c.stock == "Great (L2)" ? level.LevelText() + " (L2)" : c.stock)
            << c.what;
        EXPECT_EQ(Shop::priceText(Shop::aItems[0]), c.price) << c.what;
    }
}

// Buying a consumable takes two steps whose buttons differ only in case: "BUY" on the quantity
// page opens the dialog, and "Buy" in the dialog sends the request. The slider ends at 50 - 2 =
// 48, and buying 3 leaves 45.
TEST_F(ShopTest, AConsumableIsBoughtByNumberAfterBuy) {
    open();
    EXPECT_TRUE(shows("48 Left"));
    EXPECT_TRUE(shows("25 Tokens"));
    tapRow(0);
    ASSERT_TRUE(settle());
    EXPECT_EQ(Shop::currentPage, "Quantity");
    EXPECT_TRUE(shows("HOW MANY?"));
    auto* slider = dynamic_cast<platform::Slider*>(findNamed(stage(), "quantity-slider"));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->maximum(), 48.f);
    slider->setValue(3);
    EXPECT_TRUE(shows("3"));
    screenshot("shop-quantity");
    server.answer("buy-shop-item.php", "sid=11&qty=3");
    ASSERT_TRUE(tap("BUY"));
    ASSERT_TRUE(settle());
    ASSERT_FALSE(dialogTexts().empty());
    EXPECT_NE(dialogTexts().front().find("$500 x 3 = $1,500"), std::string::npos) << dialogTexts().front();
    EXPECT_TRUE(purchases().empty()) << "nothing sent before Buy";
    ASSERT_TRUE(tap("Buy"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(purchases().size(), 1u);
    // A consumable has no colours to choose, so all three colour keys go out as -1.
    EXPECT_EQ(purchases()[0], "sid=11&q=3&col3=-1&col4=-1&col5=-1");
    EXPECT_EQ(Shop::currentPage, "ShopItems");
    EXPECT_EQ(Shop::aItems[0].nStockLevel, 45);
    EXPECT_TRUE(shows("45 Left"));
}

TEST_F(ShopTest, AGarbledPurchaseReplyChangesNoStock) {
    open();
    // The quantities are a fraction, a negative number and a word, then a reply without a quantity
    // and one without a sid. None of them may be taken off the stock.
    for (const char* answer : {"sid=11&qty=1.5", "sid=11&qty=-2", "sid=11&qty=x", "sid=11", "qty=2"}) {
        // Reading the listing again puts the stock back to 50 - 2 = 48, so every answer starts
        // from the same number. Passing the quantity to clickItem() leads straight to the dialog,
        // without the quantity page.
        Shop::getItems(reply(Listing));
        Shop::clickItem(0, 2);
        server.answer("buy-shop-item.php", answer);
        ASSERT_TRUE(tap("Buy"));
        ASSERT_TRUE(settle());
        EXPECT_EQ(Shop::aItems[0].nStockLevel, 48) << answer;
    }
}

TEST_F(ShopTest, APurchaseFarDownTheListShowsTheRowsAgain) {
    // Twenty shoes: a purchase at the bottom of the scrolled list rebuilds its rows, which must show.
    std::string listing = "sitems=20";
    for (int i = 0; i < 20; ++i) {
        // The sids run from 30 to 49, so the reply "sid=49&qty=1" below is for "Shoe 19", the last
        // row.
        const std::string n = std::to_string(i), sid = std::to_string(30 + i);
        listing += "&si" + n + "id=101&si" + n + "name=Shoe+" + n + "&si" + n + "cost=600&si" + n + "type=2&si" + n +
            "level=1&si" + n + "sid=" + sid + "&si" + n + "zbcost=0&si" + n + "stock=5";
    }
    server.answer("buy-shop-item.php", listing);
    Shop::init();
    ASSERT_TRUE(settle());
    // The same pointer is read again after the purchase, so the test relies on the shop keeping
    // its list object and renewing just the rows.
    auto* list = dynamic_cast<platform::List*>(findNamed(stage(), "shop-list"));
    ASSERT_NE(list, nullptr);
    list->setVerticalScrollPosition(list->maxVerticalScrollPosition());
    ASSERT_TRUE(settle());
    // Without this the later comparison could hold trivially, with both positions at 0 in a list
    // that never scrolled.
    ASSERT_GT(list->verticalScrollPosition(), 0);
    ASSERT_TRUE(tap("Shoe 19"));
    ASSERT_TRUE(settle());
    server.answer("buy-shop-item.php", "sid=49&qty=1");
    ASSERT_TRUE(tap("Buy"));
    ASSERT_TRUE(settle());
    EXPECT_FLOAT_EQ(list->verticalScrollPosition(), list->maxVerticalScrollPosition()) << "the list stays put";
    EXPECT_GT(list->verticalScrollPosition(), 0);
    EXPECT_TRUE(shows("Shoe 19")) << "the rows around the purchase show again";
    EXPECT_TRUE(shows("5 Left"));
}

// Here 2 - 5 = -3 are left, which taken as the slider's maximum would lie below its minimum. The
// range must stay valid and the value start at 1.
TEST_F(ShopTest, AConsumableWithNoStockLeftStillGetsAWorkingSlider) {
    open();
    Shop::getItems(
        reply("sitems=1&si0id=151&si0name=Carrot&si0cost=5&si0type=3&si0level=1"
              "&si0sid=11&si0zbcost=0&si0stock=2&pp11=5"));
    Shop::clickItem(0);
    auto* slider = dynamic_cast<platform::Slider*>(findNamed(stage(), "quantity-slider"));
    ASSERT_NE(slider, nullptr);
    EXPECT_GE(slider->maximum(), slider->minimum());
    EXPECT_EQ(slider->value(), 1.f);
}

// Row 3 is the shoe, sid 14. It skips the quantity page and goes straight to the dialog, so the
// page is still "ShopItems" after the tap.
TEST_F(ShopTest, OtherItemsAreBoughtSinglyAndCancelSendsNothing) {
    open();
    tapRow(3);
    ASSERT_TRUE(settle());
    EXPECT_EQ(Shop::currentPage, "ShopItems");
    ASSERT_TRUE(tap("Cancel"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(purchases().empty());
    tapRow(3);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(tap("Buy"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(purchases().size(), 1u);
    // The twelve characters compared cover the sid and the quantity and stop at the start of the
    // colour keys, whose values are left open here.
    EXPECT_EQ(purchases()[0].substr(0, 12), "sid=14&q=1&c");
}

// The painter comes before the dialog, and DONE returns to the shop, where "Buy" still has to be
// tapped before anything is sent.
TEST_F(ShopTest, ASaddleIsDesignedFirstAndGoesInItsColours) {
    open();
    screenshot("shop-list");
    tapRow(1);
    ASSERT_TRUE(settle());
    SaddlePainter& painter = SaddlePainter::instance();
    ASSERT_TRUE(painter.onStage);
    EXPECT_TRUE(shows("DESIGN YOUR SADDLE"));
    const double first = painter.oItem.nSpecial1;
    painter.setColour(0, 0x112233);
    painter.setColour(1, 0x445566);  // pattern
    painter.setColour(2, 0x778899);  // number
    screenshot("saddle-design");
    ASSERT_TRUE(tap("DONE"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(painter.onStage);
    EXPECT_TRUE(Shop::onStage);
    ASSERT_TRUE(tap("Buy"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(purchases().size(), 1u);
    // The keys do not follow the painter's indexes: col3 is colour 0, col4 is colour 2 (number)
    // and col5 is colour 1 (pattern). They travel in decimal, so 0x112233 goes out as 1122867.
    EXPECT_EQ(purchases()[0],
              "sid=12&q=1&col3=" + std::to_string(0x112233) + "&col4=" + std::to_string(0x778899) +
                  "&col5=" + std::to_string(0x445566));

    // Next time: new colours, and Cancel sends nothing. One back key leaves the design, the next the shop.
    tapRow(1);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(painter.onStage);
    EXPECT_NE(painter.oItem.nSpecial1, 0x112233);
    (void)first;
    game->onKeyDown(platform::Key::Back);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(painter.onStage);
    EXPECT_TRUE(Shop::onStage);
    // The one purchase is the earlier one, so leaving the design with the back key has sent
    // nothing.
    EXPECT_EQ(purchases().size(), 1u);
    game->onKeyDown(platform::Key::Back);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(Shop::onStage);
}

TEST_F(ShopTest, AFailedOpeningGoesBackToTheMap) {
    server.answer("buy-shop-item.php", "fail=1");
    Shop::init();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(Shop::onStage);
    EXPECT_TRUE(Map::onStage);
}

}  // namespace
}  // namespace sendrix

namespace sendrix {
namespace {

// The shop on a wide phone screen: the list panel and the quantity page keep their places.
class ShopPhoneTest : public ServicesTest {
protected:
    // The stage and the art settings get the same width and height. The settings belong to Assets
    // and outlive the fixture, so the destructor puts the default ones back for the tests that
    // follow.
    ShopPhoneTest() : ServicesTest({2340, 1080, 400}) {
        AssetSettings art;
        art.version = "2.802";
        art.stageWidth = 2340;
        art.stageHeight = 1080;
        Assets::configure(art);
    }
    ~ShopPhoneTest() override {
        Shop::undraw();
        Map::undraw();
        Assets::configure({});
    }
};

TEST_F(ShopPhoneTest, TheListAndTheQuantityPageFitAPhone) {
    server.answer("buy-shop-item.php",
                  "sitems=2&si0id=151&si0name=Carrot&si0cost=500&si0type=3&si0level=1&si0sid=11&si0zbcost=0"
                  "&si0stock=50&si1id=406&si1name=Star+Saddle&si1cost=0&si1type=1&si1level=3&si1sid=13"
                  "&si1zbcost=25&si1stock=1");
    Shop::init();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(shows("50 Left"));
    screenshot("shop-phone");
    // With no quantity given, clickItem() opens the quantity page for a consumable. The listing
    // has no "pp11" key, so all 50 are left.
    Shop::clickItem(0);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(shows("HOW MANY?"));
    EXPECT_TRUE(shows("BUY"));
    screenshot("shop-phone-quantity");
}

}  // namespace
}  // namespace sendrix
