#include <gtest/gtest.h>

#include "GameFixture.h"
#include "platform/app/AppEvents.h"
#include "platform/base/Errors.h"
#include "platform/store/KeyValueStore.h"
#include "racing/Races.h"

namespace sendrix::testing {
namespace {

TEST(StartUp, AStoredTokenWithoutAccountModeMakesARegisteredPlayer) {
    GameFixture game;
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.restart([] {
        auto store = platform::KeyValueStore::named("qezstable");
        store->set({{"token", "abc123"}, {"username", "Rider"}, {"sLoggedInVersion", "2.802"}});
    }));
    EXPECT_EQ(game.game().nAccountMode, 2);
    EXPECT_EQ(platform::KeyValueStore::named("qezstable")->number("accountmode"), 2);
    EXPECT_TRUE(game.showsText("LOGOUT"));
    EXPECT_TRUE(game.showsText("Rider"));
}

TEST(StartUp, LaunchImageIsScaledToTheHeightAndCentred) {
    struct Case {
        float width, height, scale, x, y;
    } cases[] = {{1280, 491, 0.5f, 484, 0}, {1280, 982, 1, 328, 0}, {2000, 1200, 1, 688, 109}};
    for (const auto& c : cases) {
        auto at = GameRoot::launchPlacement(c.width, c.height);
        EXPECT_FLOAT_EQ(at.scale, c.scale) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(at.x, c.x);
        EXPECT_FLOAT_EQ(at.y, c.y);
    }
}

TEST(StartUp, TheLaunchImageIsGoneOnceTheTitleMenuIsUp) {
    GameFixture game;
    ASSERT_TRUE(game.start());
    EXPECT_TRUE(game.launchImageShown());
    EXPECT_FALSE(game.driver().stage().childByName("launch-image"));
}

TEST(AppEvents, TheBackgroundStopsTheStageUnlessARaceIsOn) {
    GameFixture game;
    ASSERT_TRUE(game.start());
    auto& events = platform::AppEvents::main();
    events.deactivate();
    EXPECT_FALSE(game.game().applicationActive);
    EXPECT_TRUE(game.driver().stage().isStopped());
    events.activate();
    EXPECT_TRUE(game.game().applicationActive);
    EXPECT_FALSE(game.driver().stage().isStopped());

    Races::onStage = true;
    events.deactivate();
    EXPECT_FALSE(game.game().applicationActive);
    EXPECT_FALSE(game.driver().stage().isStopped()) << "the race goes on in the background";
    events.activate();
    Races::onStage = false;
}

TEST(AppEvents, AnUncaughtErrorShowsInADialogAndTheGameGoesOn) {
    GameFixture game;
    ASSERT_TRUE(game.start());
    platform::runGuarded([] { throw std::runtime_error("the saddle slipped"); });
    game.settle();
    EXPECT_TRUE(game.dialogAsked("the saddle slipped"));
    EXPECT_TRUE(game.showsText("the saddle slipped"));
    ASSERT_TRUE(game.answerDialog());
    EXPECT_TRUE(game.tap("PLAY"));
}

}  // namespace
}  // namespace sendrix::testing
