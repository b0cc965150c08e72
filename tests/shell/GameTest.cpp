/*
 * Tests the game object's own state: its records of horses, races and users, the back stack, the
 * account mode, logout, the avatar and leaving the program. Replies come from a scripted server: a
 * test sets the answer, sends the request and calls settle, and only then looks at the result.
 * What should be kept is read from the device's store, so a value that changed in memory alone
 * does not pass.
 */
#include <gtest/gtest.h>

#include "ShellTest.h"
#include "platform/scene/Image.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Texture.h"

using sendrix::DataStore;
using sendrix::Game;
using sendrix::ReplyVars;

namespace {

class GameTest : public ShellTest {};

TEST_F(GameTest, OneRecordPerIdAndKind) {
    auto& horse = game->getHorse(12);
    horse.sHorseName = "Copper";
    // Comparing addresses shows that the same record is handed out each time. Callers may hold the
    // reference, and a number and its plain text lead to one record.
    EXPECT_EQ(&game->getHorse(12), &horse);
    EXPECT_EQ(&game->getHorse("12"), &horse);
    EXPECT_NE(&game->getHorse("012"), &horse);  // a text id is taken as it is
    EXPECT_EQ(game->getHorse(7).sHorseName, "");

    auto& race = game->getRace(12);
    auto& user = game->getUser(12);
    EXPECT_EQ(&game->getRace("12"), &race);
    EXPECT_EQ(&game->getUser("12"), &user);
    // Each kind has its own map, and the key is the kind followed by the id, so horse 12 and race
    // 12 cannot collide.
    EXPECT_EQ(game->aHorses.count("horse12"), 1u);
    EXPECT_EQ(game->aRaces.count("race12"), 1u);
    EXPECT_EQ(game->aUsers.count("user12"), 1u);

    // Records outlive a logout and the next login; only replies refresh them.
    game->clearLogin();
    game->nUserID = 99;
    EXPECT_EQ(&game->getHorse(12), &horse);
    EXPECT_EQ(horse.sHorseName, "Copper");
}

TEST_F(GameTest, BackStackPopsFromTheTop) {
    std::vector<int> called;
    // Copies i but refers to the shared list, so each entry records its own number: removing 3
    // leaves 1 and 2, and the newest of those is 2.
    for (int i = 1; i <= 3; ++i) game->addBack([&called, i] { called.push_back(i); });
    game->removeBack();
    ASSERT_EQ(game->backStack.size(), 2u);
    game->backStack.back()();
    game->backStack.front()();
    EXPECT_EQ(called, (std::vector<int>{2, 1}));
    game->removeAllBack();
    EXPECT_TRUE(game->backStack.empty());
    // Both calls must be harmless when the stack is already empty.
    game->removeBack();
    game->removeAllBack();
    EXPECT_TRUE(game->backStack.empty());
}

TEST_F(GameTest, AccountModeIsStoredAtOnce) {
    game->setAccountMode(1);
    EXPECT_EQ(game->nAccountMode, 1);
    EXPECT_EQ(onDevice()->number("accountmode"), 1);
    game->setAccountMode(2);
    EXPECT_EQ(onDevice()->number("accountmode"), 2);
}

TEST_F(GameTest, LogoutClearsTheLoginAndKeepsTheRest) {
    game->performance = 0.25;
    DataStore::setUserData("tok-1", "Rider");
    game->setAccountMode(2);
    game->sToken = "tok-1";
    game->sUsername = "Rider";
    game->nUserID = 5;
    game->nCash = 300;
    game->nTokens = 4;
    game->nFacebookID = "77";
    // Remembers the picture object to show that logout keeps the same one and does not build
    // another.
    auto picture = game->avatar;
    game->addBack([] {});

    // The id, the token and the back stack are cleared and the main screen comes up. On the device
    // the token becomes empty text while the other keys stay.
    game->clearLogin();
    EXPECT_EQ(game->nUserID, 0);
    EXPECT_EQ(game->sToken, "");
    EXPECT_EQ(game->nAccountMode, 2);  // the next PLAY leads to the login screen
    EXPECT_EQ(game->sUsername, "Rider");
    EXPECT_EQ(game->nCash, 300);
    EXPECT_EQ(game->nTokens, 4);
    EXPECT_EQ(game->nFacebookID, "77");
    EXPECT_EQ(game->avatar, picture);
    EXPECT_TRUE(sendrix::Main::onStage);
    EXPECT_TRUE(game->backStack.empty());

    auto device = onDevice();
    EXPECT_EQ(device->text("token", "absent"), "");
    EXPECT_EQ(device->text("username"), "Rider");
    EXPECT_EQ(device->number("performance"), 0.25);
    EXPECT_EQ(device->number("accountmode"), 2);
}

TEST_F(GameTest, ReplyTokensReachTheStore) {
    game->performance = 0.25;
    server.answer("login.php", "myname=Rider&token=tok-9&pid=3");
    game->requestAPI("login.php");
    // The reply is handled after the request returns, so the store may be read only once this has
    // finished.
    ASSERT_TRUE(settle());
    auto device = onDevice();
    EXPECT_EQ(device->text("token"), "tok-9");
    EXPECT_EQ(device->text("username"), "Rider");
    EXPECT_EQ(device->number("performance"), 0.25);

    // A token of 0 means the session is lost: the stored token is emptied and not set to "0",
    // while the name stays for the next login.
    server.answer("get-stables.php", "token=0");
    game->requestAPI("get-stables.php?uid=0");
    ASSERT_TRUE(settle());
    EXPECT_EQ(onDevice()->text("token", "absent"), "");
    EXPECT_EQ(onDevice()->text("username"), "Rider");
}

TEST_F(GameTest, LostSessionEmptiesTheQueueBeforeItsOwnDialog) {
    sendrix::Messages::displayMessage("first", "", {}, "mcIcon1", false, true);
    sendrix::Messages::displayMessage("second");
    server.answer("get-stables.php", "token=0&message=From%20server");
    game->requestAPI("get-stables.php?uid=0");
    ASSERT_TRUE(settle());
    // The server's texts of that reply are queued before the loss empties the queue.
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"Your session has been lost, please login again"});
}

// A small PNG of the given size, as a picture service would send it.
std::string pngOf(int width, int height) {
    platform::Bitmap pixels(width, height);
    for (auto& p : pixels.pixels) p = 0xFF336699;
    return platform::encodePng(pixels);
}

TEST_F(GameTest, AvatarComesFromThePictureServiceSizedByTheStage) {
    server.setPicture(pngOf(4, 2));
    auto before = game->avatar;
    game->loadAvatar("77");
    // The image is replaced as soon as the load starts, before any reply, so the old picture does
    // not stay up while the new one is on its way.
    EXPECT_NE(game->avatar, before);
    ASSERT_TRUE(settle());
    auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    // 1280 x 720 stage: a quarter of the width, 45 % of the height.
    EXPECT_EQ(seen[0].target, "/77/picture?width=320&height=324");
    ASSERT_NE(game->avatar->texture(), nullptr);
    // The texture takes its size from the PNG that arrived, 4 by 2, and not from the 320 by 324
    // that was asked for.
    EXPECT_EQ(game->avatar->texture()->pixelWidth(), 4);
    EXPECT_EQ(game->avatar->texture()->pixelHeight(), 2);
}

TEST_F(GameTest, AvatarThatCannotBeHadStaysEmpty) {
    server.setPicture("not a picture");
    // The first id is sent and fails because the body is no picture. The other three are refused
    // before a request is made. All of them end with an image that has no texture.
    for (const char* id : {"12", "", "12/../x", "-3"}) {
        SCOPED_TRACE(id);
        game->loadAvatar(id);
        ASSERT_TRUE(settle());
        EXPECT_EQ(game->avatar->texture(), nullptr);
    }
    // Only the plain number went out; the others never reach an address.
    EXPECT_EQ(server.seen().size(), 1u);
}

TEST_F(GameTest, RatingPageOpensOnlyOnPhones) {
    struct Case {
        const char* system;
        std::vector<std::string> opened;
    };
    for (const auto& c : {Case{"desktop", {}}, Case{"android", {sendrix::Config::sAppURL}},
                          Case{"ios", {sendrix::Config::sIOSAppURL}}}) {
        SCOPED_TRACE(c.system);
        platform::Device::main().setSystem(c.system);
        game->clickReviewApp();
        // Compares everything opened since the last take, so an address left over from one system
        // would show up under the next.
        EXPECT_EQ(platform::Browser::takeOpened(), c.opened);
    }
}

TEST_F(GameTest, QuitEndsTheFrameLoop) {
    ASSERT_FALSE(driver.app().quitting());
    game->quitApplication();
    // Quitting is checked after one step of the frame loop has run.
    driver.advance(platform::HeadlessDriver::Step);
    EXPECT_TRUE(driver.app().quitting());
}

}  // namespace
