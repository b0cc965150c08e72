/*
 * Plays whole journeys through the client against a running server: entering the game, opening the
 * market or the stud farm from the town map, answering the questions and looking at the stable
 * afterwards. login and playNow both end in the stable, which is where openFromMap starts. The
 * helpers use fatal assertions, which end only the helper they fail in, so tests wrap the calls
 * they depend on in ASSERT_NO_FATAL_FAILURE to stop as well.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "e2e/GameFixture.h"
#include "horses/HorseSelect.h"
#include "horses/Stables.h"
#include "platform/kit/TextInput.h"
#include "records/HorseData.h"
#include "services/HorseNamer.h"
#include "services/Market.h"
#include "services/Studfarm.h"
#include "platform/kit/List.h"
#include "shell/Map.h"

namespace sendrix::testing {
namespace {

// The whole client against the real server, from the town map into the market and the stud farm.
class TradeJourney : public ::testing::Test {
protected:
    // Runs before game is destroyed, so the screens go while the client still exists. The horse
    // list is static and holds pointers, which must not reach the next test.
    void TearDown() override {
        HorseSelect::undraw();
        HorseNamer::undraw();
        Market::undraw();
        Studfarm::undraw();
        Stables::undraw();
        Stables::aHorses.clear();
    }
    // A registered player logged in, at the own stable.
    void login(const std::string& email) {
        // Starts at -1 so that a command that reports no exit code fails the check too.
        int code = -1;
        game.server().admin({"create-player", email}, "secret-1\n", &code);
        ASSERT_EQ(code, 0);
        ASSERT_TRUE(game.start());
        ASSERT_TRUE(game.tap("PLAY"));
        game.settle();
        ASSERT_TRUE(game.tap("I already have an account"));
        game.settle();
        ASSERT_TRUE(game.input(1, email));
        ASSERT_TRUE(game.input(2, "secret-1"));
        ASSERT_TRUE(game.tap("LOGIN"));
        ASSERT_TRUE(game.settle());
        ASSERT_TRUE(Stables::onStage);
        game.closeDialogs();
    }
    void playNow() {
        ASSERT_TRUE(game.start());
        ASSERT_TRUE(game.tap("PLAY")) << game.error();
        game.settle();
        ASSERT_TRUE(game.tap("PLAY NOW")) << game.error();
        ASSERT_TRUE(game.settle());
        ASSERT_TRUE(Stables::onStage);
        game.closeDialogs();
    }
    // From the stable back to the town map, then the map's row.
    void openFromMap(const std::string& row) {
        ASSERT_TRUE(game.back()) << game.error();
        game.advance(1);
        ASSERT_TRUE(game.settle());
        ASSERT_TRUE(Map::onStage);
        // The places scroll; the row is brought into view first, as a player swipes to it.
        const auto& places = Map::menuList->dataProvider();
        // When no place has this text nothing scrolls, and the tap below is left to fail.
        for (size_t i = 0; i < places.size(); ++i)
            if (places[i].text("text") == row) Map::menuList->scrollToDisplayIndex(int(i));
        game.advance(0.5);
        ASSERT_TRUE(game.tap(row)) << game.error();
        game.advance(1);
        ASSERT_TRUE(game.settle());
        game.advance(1);
    }
    void tapRow(const std::string& text) {
        ASSERT_TRUE(game.tap(text)) << game.error();
        ASSERT_TRUE(game.settle());
    }
    // The picker's action, as its button does it.
    void pickFirst(const std::string& mode) {
        ASSERT_TRUE(HorseSelect::onStage) << mode;
        EXPECT_EQ(HorseSelect::sMode, mode);
        // No horse is chosen first, so the action takes the one the picker opened with.
        HorseSelect::clickAction();
        ASSERT_TRUE(game.settle());
    }
    // The question may be a part of the text, before or after the amount, so a test need not know
    // the price the server sets.
    void yes(const std::string& question) {
        ASSERT_TRUE(game.dialogAsked(question)) << question;
        ASSERT_TRUE(game.tap("Yes")) << game.error();
        ASSERT_TRUE(game.settle());
    }
    // Opens the stable afresh and counts its horses. The check is an EXPECT because the ASSERT
    // macros return no value and would not compile in a function that has to give one.
    size_t stableHorses() {
        Stables::init();
        EXPECT_TRUE(game.settle());
        return Stables::aHorses.size();
    }

    GameFixture game;
};

TEST_F(TradeJourney, ARegisteredPlayerBuysANewbornAndNamesItInTheStable) {
    ASSERT_NO_FATAL_FAILURE(login("newborn@example.com"));
    ASSERT_NO_FATAL_FAILURE(openFromMap("MARKET"));
    ASSERT_TRUE(Market::onStage);
    EXPECT_TRUE(game.showsText("BUY OR SELL A HORSE"));
    game.screenshot("e2e-market");
    tapRow("BUY HORSE");
    tapRow("NEWBORN");
    tapRow("NEXT");
    tapRow("MARE");
    tapRow(Market::Breeders[0]);
    game.screenshot("e2e-market-newborn-question");
    ASSERT_NO_FATAL_FAILURE(yes("A newborn rating 1 Mare will cost $"));
    game.advance(1);
    game.settle();
    EXPECT_FALSE(Market::onStage);
    ASSERT_TRUE(Stables::onStage) << "the bought newborn waits in the own stable";
    // A player starts with a mare and a stallion, so the newborn is the third horse and stands
    // last.
    ASSERT_EQ(Stables::aHorses.size(), 3u);
    HorseData& foal = *Stables::aHorses.back();
    EXPECT_EQ(foal.nAge, 0);
    EXPECT_EQ(foal.nColored, 0);
    game.closeDialogs();

    HorseNamer::init(foal);
    ASSERT_TRUE(game.settle());
    // A missing field gives an empty name, which fails the next check instead of following a null
    // pointer.
    std::string name = HorseNamer::nameField ? HorseNamer::nameField->text() : "";
    ASSERT_FALSE(name.empty());
    ASSERT_TRUE(game.tap("DONE")) << game.error();
    ASSERT_TRUE(game.settle());
    EXPECT_EQ(foal.sHorseName, name);
    EXPECT_EQ(foal.nColored, 1);
}

TEST_F(TradeJourney, ARegisteredPlayerBuysAComputerStablesHorse) {
    ASSERT_NO_FATAL_FAILURE(login("buyer@example.com"));
    ASSERT_NO_FATAL_FAILURE(openFromMap("MARKET"));
    tapRow("BUY HORSE");
    tapRow("ALL PLAYER");
    game.advance(1);
    game.screenshot("e2e-market-player-horses");
    ASSERT_NO_FATAL_FAILURE(pickFirst("Buy"));
    ASSERT_NO_FATAL_FAILURE(yes("Buy this horse for $"));
    game.closeDialogs();
    EXPECT_EQ(stableHorses(), 3u);
}

TEST_F(TradeJourney, ATemporaryPlayerMeetsTheRegisterScreenAndFindsTheMarketFresh) {
    ASSERT_NO_FATAL_FAILURE(playNow());
    ASSERT_NO_FATAL_FAILURE(openFromMap("MARKET"));
    tapRow("BUY HORSE");
    ASSERT_TRUE(game.tap("ALL PLAYER"));
    game.advance(1);
    ASSERT_TRUE(game.settle());
    EXPECT_TRUE(AccountNag::onStage);
    EXPECT_FALSE(Market::onStage);
    // The register screen must come before the request for horses, not after a refusal by the
    // server.
    EXPECT_FALSE(game.requested("get-market-horses.php"));
    ASSERT_TRUE(game.back()) << game.error();
    game.advance(1);
    ASSERT_TRUE(game.settle());
    Market::init();
    ASSERT_TRUE(game.settle());
    EXPECT_TRUE(Market::onStage);
    // The market was left one page further in, after BUY HORSE, and must open at its first page
    // again.
    EXPECT_EQ(Market::currentPage, "BuyOrSell");
}

TEST_F(TradeJourney, AStarterStallionIsListedAsAPublicStud) {
    ASSERT_NO_FATAL_FAILURE(login("stud@example.com"));
    ASSERT_NO_FATAL_FAILURE(openFromMap("STUD FARM"));
    ASSERT_TRUE(Studfarm::onStage);
    game.screenshot("e2e-stud-farm");
    tapRow("STUD YOUR HORSE");
    ASSERT_NO_FATAL_FAILURE(pickFirst("StudOut"));
    ASSERT_TRUE(game.dialogAsked("If you make this a private stud"));
    ASSERT_TRUE(game.tap("Public"));
    ASSERT_TRUE(game.settle());
    ASSERT_NO_FATAL_FAILURE(yes("A player breeding with this horse will earn you $"));
    EXPECT_TRUE(game.dialogAsked("Your stallion is now listed as available for breeding."));
    game.closeDialogs();
    stableHorses();
    EXPECT_TRUE(game.showsText("Horse is at stud"));
}

// The game clock runs two hours a second, so the day-long wait for the foal is twelve seconds.
TEST_F(TradeJourney, TheStarterMareAndStallionBreedForTheVetFeesAndTheFoalArrives) {
    game.server().restart({"--time-scale", "7200"});
    // login starts the game, so the client needs the restarted server's address before that.
    Config::setSiteURL(game.server().siteUrl());
    ASSERT_NO_FATAL_FAILURE(login("breeder@example.com"));
    ASSERT_NO_FATAL_FAILURE(openFromMap("STUD FARM"));
    tapRow("BREED HORSES");
    tapRow("OWN HORSE");
    ASSERT_NO_FATAL_FAILURE(pickFirst("Stud"));
    // Choosing the stallion opens the picker again for the mares, without another tap.
    ASSERT_NO_FATAL_FAILURE(pickFirst("BreedableMares"));
    ASSERT_NO_FATAL_FAILURE(yes("in vet fees.  Go ahead?"));
    game.closeDialogs();
    // The foal is listed from the breeding on, with nStudFarm above 0 until it is born.
    ASSERT_EQ(stableHorses(), 3u);
    HorseData& foal = *Stables::aHorses.back();
    EXPECT_GT(foal.nStudFarm, 0);
    // Forty rounds of half a second allow 20 seconds for a wait of 12. The server's clock follows
    // real time, so the thread sleeps. The last horse is looked up anew in each round because
    // stableHorses loads the list again, and foal may then refer to an old record.
    for (int i = 0; i < 40 && Stables::aHorses.back()->nStudFarm > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        stableHorses();
    }
    EXPECT_EQ(Stables::aHorses.back()->nStudFarm, 0) << "born";
    EXPECT_EQ(Stables::aHorses.back()->nAge, 0);
}

}  // namespace
}  // namespace sendrix::testing
