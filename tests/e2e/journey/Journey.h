#pragma once

// One new player's first hours, played through the real client against the real stand-in server. The journey
// is told in steps grouped by where the player is: the stable, the horses and the races first, then the town's
// services and the other players. Each group is a function taking the journey so far; every step checks what
// the player sees and what the server holds, and stops the test at the first step that fails.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "../GameFixture.h"
#include "platform/kit/List.h"
#include "platform/layout/LayoutGroup.h"
#include "support/ServerDatabase.h"

namespace sendrix::testing {

struct Journey {
    // Game time runs fast on the server, so cool-downs, races and passes come round within the test.
    explicit Journey(Screen screen = {}) : game(std::move(screen)) {}

    GameFixture game;
    std::string playerID;  // the player PLAY NOW made, as the server numbers it
};

// The first column of the first row of a query on the server's database ("" or 0 when there is no row).
inline std::string queryText(GameFixture& game, const std::string& statement) {
    return queryText(game.server(), statement);
}
inline int64_t queryNumber(GameFixture& game, const std::string& statement) {
    return queryNumber(game.server(), statement);
}

// ---- Driving helpers of the town's services and the other players ----
// The town map is up and nothing lies over it (the shoutbox and the rankings open over the map).
inline bool mapOnTop(GameFixture& game) {
    if (!Map::onStage || !Map::menuList || !Map::container || !Map::container->visible()) return false;
    auto& stage = game.driver().stage();
    auto b = Map::menuList->boundsIn(nullptr);
    auto* hit = stage.hitTest(stage.globalToLocal(platform::Point{b.x + b.width / 2, b.y + b.height / 2}));
    for (auto* o = hit; o; o = o->parent())
        if (o == Map::container.get()) return true;
    return false;
}
// From whatever screen is up to the town map, as a player gets there: dialogs answered, then the back key (the
// stable's back leads to the map, and every place's back to the map or the screen it was opened from).
inline void backToMap(Journey& journey) {
    auto& game = journey.game;
    for (int presses = 0; presses < 8 && !mapOnTop(game); ++presses) {
        game.closeDialogs();
        ASSERT_TRUE(game.back()) << game.error();
        ASSERT_TRUE(game.settle()) << game.error();
    }
    game.closeDialogs();
    ASSERT_TRUE(mapOnTop(game)) << "the back key never reached the town map";
}

// A fresh install: the title menu, PLAY, PLAY NOW, the own stable. Sets journey.playerID.
void playNow(Journey& journey);
// The own stable and horses, the shop and the equipment page, the market, the stud farm, the race list, race
// day with a bet, the airport.
void stableAndRacingSteps(Journey& journey);
// The city hall, the science lab, the profile and a friend, a syndicate, the leaderboards, the shoutbox, and
// the account registered, logged out and logged in again.
void communitySteps(Journey& journey);

}  // namespace sendrix::testing
