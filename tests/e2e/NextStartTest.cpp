#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "community/User.h"
#include "horses/Horse.h"
#include "horses/Stables.h"
#include "journey/Journey.h"
#include "shell/Utils.h"

namespace sendrix::testing {
namespace {

// A player who logs in with an address and password, and one who plays at once without an account. Each comes
// into the game from the title menu's PLAY: the first run with a login, the next run as that kind of player's
// next start does it (a kept login goes straight to the stable; a temporary player plays on through PLAY NOW).
struct Player {
    const char* who;
    std::function<void(GameFixture&)> firstRun, nextRun;
};

void logInWithPassword(GameFixture& game) {
    int code = -1;
    game.server().admin({"create-player", "keeper@example.com"}, "stable-9\n", &code);
    ASSERT_EQ(code, 0);
    ASSERT_TRUE(game.tap("PLAY")) << game.error();
    game.settle();
    ASSERT_TRUE(game.tap("I already have an account")) << game.error();
    game.settle();
    ASSERT_TRUE(game.typeInto("email", "keeper@example.com")) << game.error();
    ASSERT_TRUE(game.typeInto("password", "stable-9")) << game.error();
    ASSERT_TRUE(game.tap("LOGIN")) << game.error();
    ASSERT_TRUE(game.settle());
}

void playNow(GameFixture& game) {
    ASSERT_TRUE(game.tap("PLAY")) << game.error();
    game.settle();
    ASSERT_TRUE(game.tap("PLAY NOW")) << game.error();
    ASSERT_TRUE(game.settle());
}

void playOnWithTheKeptLogin(GameFixture& game) {
    ASSERT_TRUE(game.showsText("LOGOUT")) << "the login was kept";
    ASSERT_TRUE(game.tap("PLAY")) << game.error();
    ASSERT_TRUE(game.settle());
}

const Player Players[] = {
    {"registered", logInWithPassword, playOnWithTheKeptLogin},
    {"temporary", playNow, playNow},
};

// Whether one of the control texts on the stage reads exactly this.
bool showsExactly(GameFixture& game, const std::string& text) {
    auto texts = game.texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The server's figures as the screens write them: the stable's corner button in full, the town map shortened.
struct Money {
    std::string stableCash, mapCash, tokens;
};

// What the player sees of their own game once the next run is in the stable: the money of the server, the own
// horse's care, and the own profile from the town map.
void expectTheirOwnGame(GameFixture& game, const Money& money) {
    ASSERT_TRUE(Stables::onStage);
    game.closeDialogs();
    ASSERT_NE(findNamed(*Stables::container, "cash"), nullptr) << "the corner money button";
    EXPECT_TRUE(showsExactly(game, money.stableCash)) << ::testing::PrintToString(game.texts());
    EXPECT_EQ(Utils::numberToText(game.game().nTokens), money.tokens);

    ASSERT_NO_FATAL_FAILURE(openLeftStall(game));
    auto menu = horseMenu();
    for (const char* care : {"FEED", "TRAIN", "BRUSH", "RACE", "EQUIP"})
        EXPECT_NE(std::find(menu.begin(), menu.end(), care), menu.end())
            << care << " in " << ::testing::PrintToString(menu);
    game.screenshot("e2e-next-start-horse");

    // The horse screen's back, then the stable's, leads to the town map.
    for (int presses = 0; presses < 4 && !Map::onStage; ++presses) {
        ASSERT_TRUE(game.back()) << game.error();
        ASSERT_TRUE(game.settle());
    }
    ASSERT_TRUE(Map::onStage);
    EXPECT_TRUE(showsExactly(game, money.mapCash)) << ::testing::PrintToString(game.texts());
    EXPECT_TRUE(showsExactly(game, money.tokens)) << ::testing::PrintToString(game.texts());
    ASSERT_TRUE(game.tap("VIEW")) << game.error();
    ASSERT_TRUE(game.settle());
    game.advance(1);
    ASSERT_TRUE(User::onStage);
    EXPECT_TRUE(User::bMine) << "the own profile, not the one other players see";
    EXPECT_TRUE(showsExactly(game, money.tokens)) << ::testing::PrintToString(game.texts());
    for (const char* slot : {"Brush", "Analyser", "Lab Pass", "Sell License"})
        EXPECT_TRUE(showsExactly(game, slot)) << slot << " in " << ::testing::PrintToString(game.texts());
    game.screenshot("e2e-next-start-profile");
}

TEST(NextStart, ThePlayerComesBackToTheirOwnStableHorsesMoneyAndProfile) {
    for (const auto& player : Players) {
        SCOPED_TRACE(player.who);
        GameFixture game;
        ASSERT_TRUE(game.start()) << game.error();
        ASSERT_NO_FATAL_FAILURE(player.firstRun(game));
        ASSERT_TRUE(Stables::onStage) << "the first run plays";
        std::string pid = Utils::numberToText(game.game().nUserID);
        ASSERT_NE(pid, "0");

        // Money of the player's own between the runs, unlike any new player's, so that no default passes for it.
        ASSERT_TRUE(game.restart([&] {
            runSql(game.server(), "UPDATE players SET cash = 123456, zbucks = 37 WHERE id = " + pid);
        })) << game.error();
        ASSERT_NO_FATAL_FAILURE(player.nextRun(game));
        EXPECT_EQ(Utils::numberToText(game.game().nUserID), pid);
        ASSERT_NO_FATAL_FAILURE(expectTheirOwnGame(game, {"$123456", "$123.5K", "37"}));
    }
}

}  // namespace
}  // namespace sendrix::testing
