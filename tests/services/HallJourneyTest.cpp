/*
 * Plays through the city hall with the full client and a running server, so a purchase is checked
 * from the tap to the changed balance. SetUp starts the game, signs a new player in and stops at
 * the stable, and each test goes on from there by tapping and settling. Settling after a tap
 * matters, because the screens change only when the server's reply has arrived. The screens are
 * static, so TearDown takes them down while the game still exists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/GameFixture.h"
#include "horses/Horse.h"
#include "horses/HorsePortraitClip.h"
#include "horses/Stables.h"
#include "platform/app/Browser.h"
#include "platform/kit/List.h"
#include "platform/scene/FrameClip.h"
#include "services/Hall.h"
#include "shell/Map.h"
#include "shell/PlayerProfilePopup.h"

namespace sendrix::testing {
namespace {

// The whole client against the real server: a new player spends the starter tokens in the city hall, buys
// more on the purchase page, and opens the city hall from a horse's unlock button.
class HallJourney : public ::testing::Test {
protected:
    explicit HallJourney(Screen screen = {}) : game(std::move(screen)) {}
    void SetUp() override {
        ASSERT_TRUE(game.start());
        ASSERT_TRUE(game.tap("PLAY")) << game.error();
        game.settle();
        ASSERT_TRUE(game.tap("PLAY NOW")) << game.error();
        ASSERT_TRUE(game.settle());
        ASSERT_TRUE(Stables::onStage);
        game.closeDialogs();
        // Empties the list of opened addresses, so a test sees only those it caused.
        platform::Browser::takeOpened();
    }
    void TearDown() override {
        // The upper screens go before the ones beneath them. They are static and would otherwise
        // still be standing when the next test starts.
        Hall::undraw();
        Horse::undraw();
        Stables::undraw();
        Map::undraw();
    }

    // From the stable to the town map, then the city hall.
    void openHall() {
        // Back from the stable leads to the town map, the only place here from which the hall is
        // opened as a place and not as a pop-up.
        ASSERT_TRUE(game.back()) << game.error();
        ASSERT_TRUE(game.settle());
        ASSERT_TRUE(Map::onStage);
        ASSERT_TRUE(game.tap("CITYHALL")) << game.error();
        ASSERT_TRUE(game.settle());
        game.advance(0.5);
        ASSERT_TRUE(Hall::onStage);
    }
    bool tapRow(const std::shared_ptr<platform::List>& list, int n) {
        // Lays out rows that a page change has just created. Without it their bounds could be out
        // of date and the tap could miss.
        platform::Control::validateAll();
        auto* row = list ? list->rowAt(n) : nullptr;
        // A missing list or row gives false, which the callers' ASSERT_TRUE turns into a failed
        // test.
        if (!row) return false;
        auto b = row->boundsIn(nullptr);
        return game.tapAt(b.x + b.width / 2, b.y + b.height / 2) && game.settle();
    }
    std::string corner() { return PlayerProfilePopup::labelFor(true); }
    bool back() { return game.back() && game.settle(); }

    GameFixture game;
};

TEST_F(HallJourney, TheStarterTokensBuyAWeekOfTheAnalyzer) {
    openHall();
    EXPECT_EQ(corner(), "10");
    EXPECT_TRUE(game.showsText("Performance Analyzer"));
    EXPECT_TRUE(game.screenshot("hall-journey-first"));
    // Rows count from 0: row 2 of the menu is the analyzer, and row 0 of its prices is the week,
    // which costs all 10 starter tokens.
    ASSERT_TRUE(tapRow(Hall::menuList(), 2));
    EXPECT_TRUE(game.showsText("for 7 days"));
    ASSERT_TRUE(tapRow(Hall::priceList(), 0));
    EXPECT_EQ(Hall::currentPage, "ShopItems");
    EXPECT_TRUE(game.showsText("7 days left"));
    EXPECT_EQ(corner(), "0");
    EXPECT_EQ(game.game().nTokens, 0);
    EXPECT_TRUE(game.dialogTexts().empty());

    // Nothing left for game cash: the server refuses and says why; the page stays.
    ASSERT_TRUE(tapRow(Hall::menuList(), 5));
    ASSERT_TRUE(tapRow(Hall::priceList(), 0));
    // Game cash asks before it buys, unlike the passes, so the request goes out only after this
    // tap.
    ASSERT_TRUE(game.tap("Yes")) << game.error();
    ASSERT_TRUE(game.settle());
    EXPECT_TRUE(game.dialogAsked("Not Enough Tokens"));
    EXPECT_EQ(Hall::currentPage, "GameCash");
    EXPECT_EQ(game.game().nCash, 10000);
    game.closeDialogs();

    // Two backs: the first page, then the town map.
    ASSERT_TRUE(back());
    EXPECT_EQ(Hall::currentPage, "ShopItems");
    ASSERT_TRUE(back());
    EXPECT_FALSE(Hall::onStage);
    EXPECT_TRUE(Map::onStage);
}

TEST_F(HallJourney, TheTestPackBoughtOnThePageReachesTheCornerWithTheNextReply) {
    openHall();
    ASSERT_TRUE(tapRow(Hall::menuList(), 0));
    EXPECT_TRUE(game.screenshot("hall-journey-tokens"));
    ASSERT_TRUE(tapRow(Hall::priceList(), 1));
    auto opened = platform::Browser::takeOpened();
    ASSERT_EQ(opened.size(), 1u);
    const std::string& address = opened[0];
    // rfind with position 0 tests whether the address begins with this text.
    EXPECT_EQ(address.rfind(game.server().siteUrl() + "buy-tokens.php?amount=1&code=", 0), 0u) << address;
    // The address leaves the game for a browser, so it must not carry the login token.
    EXPECT_EQ(address.find(game.game().sToken), std::string::npos);

    // The browser: the page, then its button.
    auto shown = game.server().get(address.substr(address.find("/buy-tokens.php")));
    EXPECT_EQ(shown.status, 200);
    ASSERT_NE(shown.body.find("Buy (test purchase)"), std::string::npos);
    // Skips the five characters of "code=". The code is the last parameter, so the rest of the
    // address is the code.
    const std::string code = address.substr(address.find("code=") + 5);
    auto bought = game.server().request("POST", "/buy-tokens.php", "code=" + code, "application/x-www-form-urlencoded");
    EXPECT_NE(bought.body.find("100 Galdrun Sendrix tokens"), std::string::npos);
    // The purchase was made outside the game, so the client's count is unchanged until a reply
    // brings the new one.
    EXPECT_EQ(corner(), "10") << "nothing reaches the game until it asks";

    // The next request: the city hall opened again.
    ASSERT_TRUE(back());
    ASSERT_TRUE(back());
    ASSERT_TRUE(game.tap("CITYHALL")) << game.error();
    ASSERT_TRUE(game.settle());
    // The 10 starter tokens plus the pack of 100.
    EXPECT_EQ(corner(), "110");
    EXPECT_TRUE(game.showsText("110"));
}

TEST_F(HallJourney, TheHorseScreensUnlockButtonOpensThePopUpAndTwoBacksReturnToTheHorse) {
    ASSERT_NE(Stables::horse1, nullptr);
    // The horse has no label to tap, so the test aims at the middle of its picture.
    auto b = Stables::horse1->frameClip->boundsIn(nullptr);
    ASSERT_TRUE(game.tapAt(b.x + b.width / 2, b.y + b.height / 2)) << game.error();
    ASSERT_TRUE(game.settle());
    game.advance(1);
    ASSERT_TRUE(Horse::onStage);
    ASSERT_TRUE(game.showsText("UNLOCK HORSE PERFORMANCE STATS")) << "no analyzer yet: the stats are hidden";
    ASSERT_TRUE(game.tap("UNLOCK HORSE PERFORMANCE STATS")) << game.error();
    ASSERT_TRUE(game.settle());
    game.advance(0.5);
    ASSERT_TRUE(Hall::onStage);
    EXPECT_TRUE(Hall::bPopup);
    // The pop-up starts on the analyzer's page, yet the first back goes to the hall's menu and
    // only the second one closes it.
    EXPECT_EQ(Hall::currentPage, "PerformanceAnalyzer");
    EXPECT_TRUE(game.screenshot("hall-journey-popup"));
    ASSERT_TRUE(back());
    EXPECT_EQ(Hall::currentPage, "ShopItems");
    ASSERT_TRUE(back());
    EXPECT_FALSE(Hall::onStage);
    EXPECT_TRUE(Horse::onStage);
    // Closing a hall opened as a place shows the map. A pop-up must leave the horse screen as it
    // was.
    EXPECT_FALSE(Map::onStage);
    ASSERT_TRUE(back());
    EXPECT_FALSE(Horse::onStage) << "the horse's own back entry is next";
}

// Runs only the tests written for this class. Those of HallJourney stay on the default screen.
class HallJourneyPhone : public HallJourney {
protected:
    HallJourneyPhone() : HallJourney(Screen{2340, 1080, 400}) {}
};

TEST_F(HallJourneyPhone, TheFirstPageAndAPricePageFitAWidePhone) {
    openHall();
    EXPECT_EQ(Hall::menuList()->dataProvider().size(), 7u);
    EXPECT_TRUE(game.screenshot("hall-journey-phone-first"));
    ASSERT_TRUE(tapRow(Hall::menuList(), 0));
    EXPECT_TRUE(game.showsText("BUY TOKENS"));
    EXPECT_TRUE(game.screenshot("hall-journey-phone-tokens"));
}

}  // namespace
}  // namespace sendrix::testing
