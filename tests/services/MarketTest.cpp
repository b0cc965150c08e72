/*
 * Walks the horse market page by page against scripted replies and checks the queries sent, the
 * dialogs shown and the screen left on stage. Choices collect in Market's static fields, then a
 * first request asks for a quote, and "Yes" sends a second one with c=1. Answers are set before
 * the tap that needs them, and set again between quote and confirmation because both go to the
 * same address. Where a horse comes from the picker, the tests take the picker down and call
 * Market's handler with an id.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TradePlaces.h"
#include "platform/input/Key.h"

using namespace sendrix;

namespace {

class MarketTest : public TradePlaces {
protected:
    void open() {
        Market::init();
        ASSERT_TRUE(settle());
        ASSERT_TRUE(Market::onStage);
        played();
    }
    // Moves the slider by value instead of dragging it. It returns void because ASSERT_NE can be
    // used only in a void function.
    void setRating(int value) {
        auto* slider = dynamic_cast<platform::Slider*>(findNamed(stage(), "rating slider"));
        ASSERT_NE(slider, nullptr);
        slider->setValue(float(value));
    }
    // "<hidden>" separates a page without a rating field from a field that is empty.
    std::string ratingShown() {
        auto* field = dynamic_cast<platform::TextInput*>(findNamed(stage(), "rating"));
        return field ? field->text() : "<hidden>";
    }
};

TEST_F(MarketTest, PagesGoForwardByRowsAndBackOneAtATime) {
    open();
    EXPECT_TRUE(shows("BUY OR SELL A HORSE"));
    EXPECT_TRUE(shows("SELL HORSE"));
    tapAndSettle("BUY HORSE");
    EXPECT_EQ(Market::currentPage, "HorseAge");
    for (const char* row : {"NEWBORN", "ALL PLAYER", "1-3 DAYS", "4-6 DAYS", "7+ DAYS"}) EXPECT_TRUE(shows(row)) << row;
    tapAndSettle("NEWBORN");
    EXPECT_EQ(Market::currentPage, "Rating");
    EXPECT_EQ(ratingShown(), "1");
    setRating(4);
    EXPECT_EQ(ratingShown(), "4");
    tapAndSettle("NEXT");
    // Read after NEXT, when the slider's value has been taken over as the rating to ask for.
    EXPECT_EQ(Market::nRating, 4);
    EXPECT_EQ(Market::currentPage, "Gender");
    tapAndSettle("STALLION");
    EXPECT_EQ(Market::nGender, 3);
    EXPECT_EQ(Market::currentPage, "Breeder");
    EXPECT_TRUE(shows(Market::Breeders[0]));

    // The back key and the back button alike go one page back; the slider keeps its place.
    ASSERT_TRUE(driver().key(platform::Key::Back));
    settle();
    EXPECT_EQ(Market::currentPage, "Gender");
    ASSERT_TRUE(tapName("back"));
    settle();
    EXPECT_EQ(Market::currentPage, "Rating");
    EXPECT_EQ(ratingShown(), "4");
    for (const char* page : {"HorseAge", "BuyOrSell"}) {
        ASSERT_TRUE(driver().key(platform::Key::Back));
        settle();
        EXPECT_EQ(Market::currentPage, page);
    }
    // The fifth step back. Four have led from Breeder through Gender, Rating and HorseAge to
    // BuyOrSell, so this one has no page left and closes the market.
    ASSERT_TRUE(driver().key(platform::Key::Back));
    settle();
    EXPECT_FALSE(Market::onStage);
    EXPECT_TRUE(Map::onStage) << "the market closes to the town map";
    EXPECT_TRUE(requests("get-market-horses.php").empty());
}

TEST_F(MarketTest, EveryPlayerHorseAgeRowAsksForItsBand) {
    // A successful but empty list brings a message instead of the picker, so the age page stays up
    // and the loop can tap the next row.
    server.answer("get-market-horses.php", "success=1&horses=0");
    open();
    tapAndSettle("BUY HORSE");
    for (const char* row : {"ALL PLAYER", "1-3 DAYS", "4-6 DAYS", "7+ DAYS"}) {
        tapAndSettle(row);
        EXPECT_EQ(dialog(), "There are no player horses currently being sold.");
        Messages::clearMessages();
    }
    EXPECT_EQ(queries("get-market-horses.php"), (std::vector<std::string>{"a=0", "a=1", "a=2", "a=3"}));
}

TEST_F(MarketTest, ANewbornIsQuotedAndConfirmedWithTheValuesTheQuoteEchoed) {
    open();
    tapAndSettle("BUY HORSE");
    tapAndSettle("NEWBORN");
    setRating(3);
    tapAndSettle("NEXT");
    tapAndSettle("GELDING");
    // The echo differs from the request on purpose: rating 5 instead of 3 and breeder 9 instead of
    // 3. The dialog and the confirmation must follow the echo, giving r=5 and b=9. The b=3 sent
    // first comes from Breeders[2], as breeders are numbered from 1.
    server.answer("buy-market-horse.php", "quote=2500&rating=5&gender=2&breeder=9");
    tapAndSettle(Market::Breeders[2]);
    EXPECT_EQ(queries("buy-market-horse.php"), std::vector<std::string>{"g=2&r=3&b=3"});
    EXPECT_EQ(dialog(), "A newborn rating 5 Gelding will cost $2.5K.  Would you like to purchase this horse?");
    ASSERT_NE(Messages::oCurrentMessage, std::nullopt);
    EXPECT_EQ(Messages::oCurrentMessage->header, "Horse Market");

    // Both answers are needed before "Yes", since a successful purchase goes straight on to load
    // the stable.
    server.answer("buy-market-horse.php", "success=1&cash=7500");
    server.answer("get-stables.php", "begin=1&stablesize=4&horses=0");
    tapAndSettle("Yes");
    EXPECT_EQ(queries("buy-market-horse.php").back(), "c=1&g=2&r=5&b=9");
    EXPECT_FALSE(Market::onStage);
    EXPECT_TRUE(Stables::onStage) << "a bought newborn opens the own stable";
    EXPECT_EQ(queries("get-stables.php"), std::vector<std::string>{"uid=0"});
}

TEST_F(MarketTest, OverAnEmptyStallANewbornReloadsTheStableAndClosingLeadsToTheMap) {
    server.answer("get-stables.php", "begin=1&stablesize=4&horses=0");
    for (bool buy : {true, false}) {
        SCOPED_TRACE(buy ? "buy" : "close");
        // Clears entries left by the previous pass, so the 2 counted below is the stable's plus
        // the market's.
        game->removeAllBack();
        Stables::init();
        ASSERT_TRUE(settle());
        ASSERT_TRUE(Stables::onStage);
        open();
        EXPECT_EQ(game->backStack.size(), 2u);
        // Opening the stable has already loaded it, so the reload is measured against this count.
        size_t loads = requests("get-stables.php").size();
        if (buy) {
            // Jumps past the rating and gender pages; the confirmation takes its values from the
            // quote's echo.
            Market::showPage("Breeder");
            server.answer("buy-market-horse.php", "quote=1500&rating=1&gender=1&breeder=1");
            tapAndSettle(Market::Breeders[0]);
            server.answer("buy-market-horse.php", "success=1");
            tapAndSettle("Yes");
            EXPECT_TRUE(Stables::onStage);
            EXPECT_EQ(requests("get-stables.php").size(), loads + 1) << "loaded afresh";
            EXPECT_EQ(game->backStack.size(), 1u) << "one entry, the stable's";
        } else {
            ASSERT_TRUE(tapName("back"));
            settle();
            EXPECT_FALSE(Stables::onStage);
            EXPECT_TRUE(Map::onStage);
        }
        EXPECT_FALSE(Market::onStage);
    }
}

TEST_F(MarketTest, AFailedNewbornPurchaseReturnsToTheFirstPage) {
    open();
    Market::nGender = 1;
    Market::nRating = 1;
    Market::showPage("Breeder");
    // Gender 4 has no name, so GetGender gives an empty word and the expected text has two spaces
    // after "rating 1".
    server.answer("buy-market-horse.php", "quote=1500&rating=1&gender=4&breeder=1");
    tapAndSettle(Market::Breeders[0]);
    EXPECT_EQ(dialog(), "A newborn rating 1  will cost $1.5K.  Would you like to purchase this horse?");
    server.answer("buy-market-horse.php", "message=Not+Enough+Money&msgtype=1");
    tapAndSettle("Yes");
    EXPECT_TRUE(Market::onStage);
    EXPECT_EQ(Market::currentPage, "BuyOrSell");
}

TEST_F(MarketTest, AnEchoThatIsNoPlainNumberSendsNothing) {
    open();
    Market::showPage("Breeder");
    // The breeder decodes to "1&c=1", which would add a parameter of its own if pasted into a
    // query. The expected result is no dialog and no second request; the one counted is the quote.
    server.answer("buy-market-horse.php", "quote=1500&rating=1&gender=1&breeder=1%26c%3D1");
    tapAndSettle(Market::Breeders[0]);
    EXPECT_TRUE(dialogTexts().empty());
    EXPECT_EQ(requests("buy-market-horse.php").size(), 1u);
}

TEST_F(MarketTest, GetGenderNamesTheReplyCode) {
    // Codes 1 to 3 have names. Other numbers, an empty code and text that is not a number all give
    // an empty word.
    struct Case {
        const char* code;
        const char* word;
    } cases[] = {{"1", "Mare"}, {"2", "Gelding"}, {"3", "Stallion"}, {"4", ""}, {"0", ""}, {"", ""}, {"x", ""}};
    for (const auto& c : cases) EXPECT_EQ(Market::GetGender(c.code), c.word) << c.code;
}

TEST_F(MarketTest, SellingListsAPickedHorseAfterTheQuote) {
    server.answer("get-sellable-horses.php", "success=1&horses=0");
    open();
    tapAndSettle("SELL HORSE");
    EXPECT_EQ(dialog(), "You have no horses that are eligible to be sold.");
    EXPECT_FALSE(HorseSelect::onStage);
    Messages::clearMessages();

    server.answer("get-sellable-horses.php", horseList({11, 12}));
    tapAndSettle("SELL HORSE");
    ASSERT_TRUE(HorseSelect::onStage);
    EXPECT_EQ(HorseSelect::sMode, "Sell");
    EXPECT_EQ(HorseSelect::sTitle, "Select horse to list for sale");
    // 4050 is shown in thousands with one decimal and rounds up, from 4.05 to $4.1K.
    server.answer("horse-sell.php", "quote=4050");
    HorseSelect::undraw();
    Market::sellPicked(12);
    settle();
    EXPECT_EQ(dialog(), "List this horse for sale?  You will receive $4.1K for the sale.");
    server.answer("horse-sell.php", "success=1");
    tapAndSettle("Yes");
    // Compared as exact strings: the quote's query starts with an ampersand, while in the
    // confirmation c=1 comes first.
    EXPECT_EQ(queries("horse-sell.php"), (std::vector<std::string>{"&h=12", "c=1&h=12"}));
    EXPECT_TRUE(Market::onStage);
}

TEST_F(MarketTest, BuyingAPlayerHorseAsksAtItsPrice) {
    server.answer("get-market-horses.php", horseList({21, 22, 23}));
    open();
    tapAndSettle("BUY HORSE");
    tapAndSettle("ALL PLAYER");
    ASSERT_TRUE(HorseSelect::onStage);
    EXPECT_EQ(HorseSelect::sMode, "Buy");
    EXPECT_EQ(HorseSelect::sTitle, "Select a horse");
    auto ids = pickerIds();
    // Sorted because the test cares which horses are offered, not in what order.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<double>{21, 22, 23}));
    HorseSelect::undraw();
    server.answer("buy-player-horse.php", "quote=4500");
    Market::buyHorsePicked(22);
    settle();
    EXPECT_EQ(dialog(), "Buy this horse for $4.5K?");
    server.answer("buy-player-horse.php", "success=1");
    tapAndSettle("Yes");
    EXPECT_EQ(queries("buy-player-horse.php"), (std::vector<std::string>{"h=22", "c=1&h=22"}));
}

TEST_F(MarketTest, ATemporaryPlayerMeetsTheRegisterScreenAndFindsTheMarketFreshNextTime) {
    game->nAccountMode = 1;
    open();
    tapAndSettle("BUY HORSE");
    tapAndSettle("ALL PLAYER");
    EXPECT_TRUE(requests("get-market-horses.php").empty());
    EXPECT_FALSE(Market::onStage);
    EXPECT_TRUE(AccountNag::onStage);
    AccountNag::undraw();
    // The market was left from its age page. Its page is static, so opening again has to set it
    // back to BuyOrSell.
    Market::init();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(Market::onStage);
    EXPECT_EQ(Market::currentPage, "BuyOrSell");
    EXPECT_TRUE(shows("BUY OR SELL A HORSE"));
}

}  // namespace
