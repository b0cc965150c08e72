/*
 * Checks what happens between launch and the title menu, and how the running shell takes app
 * events and errors. Two tests only feed sizes to GameRoot's static functions and compare tables;
 * the others build a GameFixture of their own, drive the game through it and read the result from
 * the stage, the visible texts or the store. The named store, the main AppEvents and the static
 * Races flag are reached from outside the fixture, so a test that changes the flag has to put it
 * back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "GameFixture.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Texture.h"
#include "platform/scene/Image.h"
#include "platform/app/AppEvents.h"
#include "platform/base/Errors.h"
#include "platform/store/KeyValueStore.h"
#include "racing/Races.h"

namespace sendrix::testing {
namespace {

TEST(StartUp, AStoredTokenWithoutAccountModeMakesARegisteredPlayer) {
    GameFixture game;
    ASSERT_TRUE(game.start());
    // The callback seeds the store for the second start. It gives a token but no account mode, so
    // mode 2 has to be worked out while starting.
    ASSERT_TRUE(game.restart([] {
        auto store = platform::KeyValueStore::named("qezstable");
        store->set({{"token", "abc123"}, {"username", "Rider"}, {"sLoggedInVersion", "2.802"}});
    }));
    EXPECT_EQ(game.game().nAccountMode, 2);
    // The store is opened again by name to show that the mode was also written back, not just held
    // in memory.
    EXPECT_EQ(platform::KeyValueStore::named("qezstable")->number("accountmode"), 2);
    EXPECT_TRUE(game.showsText("LOGOUT"));
    EXPECT_TRUE(game.showsText("Rider"));
}

TEST(StartUp, LaunchImageIsScaledToTheHeightAndCentred) {
    // The expected numbers fit a picture of 624 by 982. At height 491 the scale is 491 / 982 =
    // 0.5, so x = (1280 - 312) / 2 = 484. The scale stops at 1: at 2000 by 1200 the spare space is
    // split instead, x = (2000 - 624) / 2 = 688 and y = (1200 - 982) / 2 = 109.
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

TEST(StartUp, OnIOSTheLaunchImageFollowsTheScreensSides) {
    struct Case {
        int width, height;
        bool iOS;
        const char* file;
        bool turned;
    } cases[] = {
        {2048, 1536, true, "ios/Default-LandscapeLeft@2x~ipad.png", false},
        {1536, 2048, true, "ios/Default-LandscapeLeft@2x~ipad.png", false},
        {1024, 768, true, "ios/Default-Landscape~ipad.png", false},
        {2208, 1242, true, "ios/Default-414w-736h@3x-iphone.png", false},
        {1334, 750, true, "ios/Default-375w-667h@2x~iphone.png", true},
        {1136, 640, true, "ios/Default-568h@2x~iphone.png", true},
        {960, 640, true, "ios/Default@2x~iphone.png", true},
        {480, 320, true, "ios/Default~iphone.png", true},
        {2732, 2048, true, "ios/Default~iphone.png", false},
        {1280, 720, false, "launch-image.png", false},
    };
    // 2048 by 1536 and its swap must give the same file, so the order of the sides doesn't matter.
    // 2732 by 2048 has no file of its own and gets the one 480 by 320 uses, but unturned.
    for (const auto& c : cases) {
        auto image = GameRoot::launchImageFor(c.iOS, c.width, c.height);
        EXPECT_EQ(image.file, c.file) << c.width << "x" << c.height;
        EXPECT_EQ(image.turned, c.turned) << c.width << "x" << c.height;
    }
}

TEST(StartUp, OnIOSThePackagedLaunchImageIsShown) {
    // A portrait file (the 1136 by 640 iPhone's) and two landscape ones.
    const Screen cases[] = {{1136, 640, 326, "ios"}, {1024, 768, 132, "ios"}, {2208, 1242, 401, "ios"}};
    for (const Screen& c : cases) {
        SCOPED_TRACE(c.width);
        GameFixture game(c);
        GameRoot root(game.driver().stage());
        bool seen = false;
        const std::string shot = "launch-ios-" + std::to_string(c.width);
        // The root is started directly, as the picture can only be examined inside this callback,
        // before it is removed.
        root.start([&] {
            ASSERT_TRUE(game.screenshot(shot)) << game.error();
            auto* image = dynamic_cast<platform::Image*>(game.driver().stage().childByName("launch-image"));
            ASSERT_NE(image, nullptr);
            seen = true;
            // For the portrait file these sizes match only if the texture itself holds the turned
            // pixels.
            ASSERT_TRUE(image->texture());
            // Pixel for pixel, it fills the landscape screen.
            EXPECT_EQ(image->texture()->pixelWidth(), c.width);
            EXPECT_EQ(image->texture()->pixelHeight(), c.height);
            auto at = image->boundsIn(nullptr);
            EXPECT_NEAR(at.x, 0, 0.5);
            EXPECT_NEAR(at.y, 0, 0.5);
            EXPECT_NEAR(at.width, c.width, 0.5);
            EXPECT_NEAR(at.height, c.height, 0.5);
        });
        // A failed ASSERT in the lambda leaves only the lambda, and a callback that never ran
        // would fail nothing without this flag.
        EXPECT_TRUE(seen);
        // The picture stands upright: night sky along the top, the meadow along the bottom.
        const char* shots = std::getenv("SENDRIX_SHOTS");
        auto file = std::filesystem::path(shots && *shots ? shots : ::testing::TempDir()) / (shot + ".png");
        platform::Bitmap screen = platform::loadImageFile(file.string());
        ASSERT_EQ(screen.width, c.width);
        // Green minus red, from bits 8-15 and 16-23: 0x204020 gives 64 - 32 = 32, which passes as
        // meadow.
        auto green = [](std::uint32_t p) { return int(p >> 8 & 255) - int(p >> 16 & 255); };
        EXPECT_GT(green(screen.at(screen.width / 2, screen.height - 8)), 20) << "meadow at the bottom";
        EXPECT_LT(green(screen.at(screen.width / 2, 8)), 10) << "sky at the top";
        ASSERT_TRUE(game.settle());
        EXPECT_FALSE(game.driver().stage().childByName("launch-image"));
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
    // The flag is static and would outlast this fixture. The EXPECTs above don't return on
    // failure, so this reset is still reached.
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
    // Reacting to a tap after the dialog is answered shows that the error didn't end the game.
    EXPECT_TRUE(game.tap("PLAY"));
}

}  // namespace
}  // namespace sendrix::testing
