#pragma once

// One new player's first hours, played through the real client against the real stand-in server. The journey
// is told in steps grouped by where the player is: the stable, the horses and the races first, then the town's
// services and the other players. Each group is a function taking the journey so far; every step checks what
// the player sees and what the server holds, and stops the test at the first step that fails.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "../GameFixture.h"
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

// A fresh install: the title menu, PLAY, PLAY NOW, the own stable. Sets journey.playerID.
void playNow(Journey& journey);
// The own stable and horses, the shop and the equipment page, the market, the stud farm, the race list, race
// day with a bet, the airport.
void stableAndRacingSteps(Journey& journey);
// The city hall, the science lab, the profile and a friend, a syndicate, the leaderboards, the shoutbox, and
// the account registered, logged out and logged in again.
void communitySteps(Journey& journey);

}  // namespace sendrix::testing
