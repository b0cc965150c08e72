#include <gtest/gtest.h>

#include "ShellTest.h"
#include "community/Chat.h"
#include "community/Leaderboard.h"
#include "horses/Horse.h"
#include "horses/Stables.h"
#include "racing/Airport.h"
#include "racing/Betting.h"
#include "racing/RaceList.h"
#include "services/Hall.h"
#include "services/Market.h"
#include "services/ScienceLab.h"
#include "services/Shop.h"
#include "services/Studfarm.h"

namespace {

class EntryPointsTest : public ShellTest {};

// The places are not built yet: opening one must not pretend to be a screen, send anything or move the
// back stack, so the shell's own flows stay honest until the real screens arrive.
TEST_F(EntryPointsTest, PlacesNotYetBuiltShowNothing) {
    using namespace sendrix;
    int before = stage().numChildren();
    Hall::init(true, "PerformanceAnalyzer");
    Shop::init();
    ScienceLab::init();
    Market::init();
    Studfarm::init();
    Leaderboard::instance().init();
    Chat::instance().init();
    EXPECT_EQ(stage().numChildren(), before);
    EXPECT_TRUE(game->backStack.empty());
    EXPECT_EQ(platform::HttpClient::main().inFlight(), 0u);
}

TEST_F(EntryPointsTest, TemporaryPlayerGate) {
    using sendrix::AccountSelection;
    game->addBack([] {});
    for (int mode : {0, 2}) {
        game->nAccountMode = mode;
        EXPECT_FALSE(AccountSelection::tempPlayerCheck("stables"));
        EXPECT_EQ(game->backStack.size(), 1u);
    }
    game->nAccountMode = 1;
    EXPECT_TRUE(AccountSelection::tempPlayerCheck("stables"));
    EXPECT_TRUE(game->backStack.empty());
}

}  // namespace
