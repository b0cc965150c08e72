#include <gtest/gtest.h>

#include "journey/Journey.h"

namespace sendrix::testing {
namespace {

// A new player's first hours as one journey, from a fresh install to logging in again on the registered account.
TEST(WholeGame, ANewPlayersFirstHours) {
    Journey journey;
    ASSERT_NO_FATAL_FAILURE(playNow(journey));
    ASSERT_NO_FATAL_FAILURE(stableAndRacingSteps(journey));
    ASSERT_NO_FATAL_FAILURE(communitySteps(journey));
}

}  // namespace
}  // namespace sendrix::testing
