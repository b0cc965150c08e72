/*
 * Checks that the account gate returns false for modes 0 and 2 and leaves the back stack alone,
 * but returns true for mode 1 and empties it.
 */
#include <gtest/gtest.h>

#include "ShellTest.h"

namespace {

class EntryPointsTest : public ShellTest {};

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
