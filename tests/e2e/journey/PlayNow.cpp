/*
 * Restarts the server, starts the client against it and taps through to the stable, leaving in the
 * journey the player id that later steps build their queries on.
 */
#include "Journey.h"

#include "horses/Stables.h"
#include "shell/Config.h"
#include "shell/Game.h"
#include "shell/Utils.h"

namespace sendrix::testing {

// A failed ASSERT returns from this function only, so the caller has to check for fatal failures
// before going on.
void playNow(Journey& journey) {
    auto& game = journey.game;
    // Game time runs 120 times faster: a race every 15 s, a cool-down of eight game hours in four minutes.
    game.server().restart({"--time-scale", "120"});
    // Read after the restart and set before the client starts, so its first request already goes
    // to this server.
    Config::setSiteURL(game.server().siteUrl());

    ASSERT_TRUE(game.start()) << game.error();
    ASSERT_TRUE(game.showsText("GALDRUN SENDRIX v"));
    ASSERT_TRUE(game.tap("PLAY")) << game.error();
    game.settle();
    ASSERT_TRUE(game.tap("PLAY NOW")) << game.error();
    ASSERT_TRUE(game.settle()) << game.error();
    game.closeDialogs();
    ASSERT_TRUE(game.requested("login-temporary.php"));
    ASSERT_TRUE(Stables::onStage) << "PLAY NOW opens the own stable";
    ASSERT_FALSE(Stables::aHorses.empty());

    journey.playerID = Utils::numberToText(game.game().nUserID);
    // An id the server doesn't hold yields "", which fails here.
    ASSERT_EQ(queryText(game, "SELECT id FROM players WHERE id = " + journey.playerID), journey.playerID);
    EXPECT_EQ(queryNumber(game, "SELECT COUNT(*) FROM horses WHERE owner_id = " + journey.playerID),
              int64_t(Stables::aHorses.size()));
}

}  // namespace sendrix::testing
