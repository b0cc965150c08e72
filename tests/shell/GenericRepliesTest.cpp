/*
 * Feeds canned server replies to the game and checks what each one changes and whether the
 * caller's handler still runs. Each table row gives a system, a reply body, an optional setup and
 * a check. One parameterized test sets the system, runs the setup, lets the test server answer
 * script.php, waits for the request to settle, then compares the handler flag and runs the row's
 * check. The checks read fields on Game, its back stack, static state such as Main::onStage, and
 * the dialogs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ShellTest.h"
#include "platform/scene/Image.h"
#include "platform/render/Texture.h"

using sendrix::Game;
using sendrix::Messages;
using sendrix::ReplyVars;

namespace {

struct GenericCase {
    const char* name;
    const char* system;
    const char* reply;
    // False for replies that end the handling early, such as maintenance, a ban, or an old version
    // on a phone. The request still settles, but the handler is not called.
    bool handlerRuns;
    std::function<void(Game&)> before;  // the session before the reply, if it matters
    std::function<void(Game&)> expect;  // what the reply changed (or left)
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const GenericCase& c, std::ostream* out) { *out << c.name; }

// Compared as a whole, so a change of wording in the game must be repeated here.
const char* const OldVersionAndroid =
    "You are using an old version of the Galdrun Sendrix please visit the Android Marketplace and upgrade";
const char* const OldVersionIOS =
    "You are using an old version of the Galdrun Sendrix please visit the App Store and upgrade";

// The static keeps one texture for the whole run. The game's avatar and the check therefore hold
// the same pointer, which is what EXPECT_EQ compares.
std::shared_ptr<platform::Texture> noAvatar() {
    static auto texture = platform::Texture::fromBitmap(platform::Bitmap(2, 2, 0xFF808080));
    return texture;
}

// Two entries tell three outcomes apart: the whole stack cleared leaves 0, only the top one taken
// leaves 1, and an untouched stack leaves 2.
void withTwoBackEntries(Game& g) {
    g.addBack([] {});
    g.addBack([] {});
}

// Fills everything a lost session might touch, so the check can tell what token=0 clears from what
// it keeps.
void loggedIn(Game& g) {
    g.sToken = "tok-1";
    g.nUserID = 5;
    g.nAccountMode = 2;
    g.sUsername = "Rider";
    sendrix::DataStore::setUserData("tok-1", "Rider");
    // The last argument queues the text without showing it. If it were still listed after the
    // reply, the comparison with the single logged-out text would fail.
    Messages::displayMessage("waiting", "", {}, "mcIcon1", false, true);
    withTwoBackEntries(g);
}

std::vector<std::string> headers() {
    std::vector<std::string> h;
    for (auto& m : dialogs()) h.push_back(m.header);
    return h;
}

class GenericRepliesTest : public ShellTest, public ::testing::WithParamInterface<GenericCase> {};

// The steps must keep this order: the system and the setup have to be in place before the request
// is made, because the handling of the reply depends on both.
TEST_P(GenericRepliesTest, ReplyChangesTheSessionAndDecidesWhetherTheCallerHears) {
    const auto& c = GetParam();
    platform::Device::main().setSystem(c.system);
    Game::atlasTexture = [](const std::string& name) { return name == "no-avatar" ? noAvatar() : nullptr; };
    // Rows that pass {} hold an empty std::function, which would throw if called.
    if (c.before) c.before(*game);
    server.answer("script.php", c.reply);
    bool ran = false;
    game->requestAPI("script.php", [&](const ReplyVars&) { ran = true; });
    // Stops here if the reply never finishes, so that the check does not judge a session the reply
    // has not reached yet.
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, c.handlerRuns);
    c.expect(*game);
}

using V = std::vector<std::string>;

const GenericCase Cases[] = {
    {"OldVersionOnDesktopGoesOn", "desktop", "oldver=1&message=Hello&msgtype=2", true, withTwoBackEntries,
     [](Game& g) {
         // On desktop an old version brings up the main screen and empties the back stack, yet the
         // reply goes on: its own message is shown and the handler runs.
         EXPECT_TRUE(sendrix::Main::onStage);
         EXPECT_TRUE(g.backStack.empty());
         EXPECT_EQ(messageTexts(), V{"Hello"});
     }},
    {"OldVersionOnAndroidStops",
     "android",
     "oldver=1&message=Hello&cash=5",
     false,
     {},
     [](Game& g) {
         EXPECT_TRUE(sendrix::Main::onStage);
         EXPECT_EQ(messageTexts(), V{OldVersionAndroid});
         EXPECT_EQ(headers(), V{"Upgrade"});
         // The reply carries cash=5, but handling stopped before it, so the counter keeps the NaN
         // it has before any reply. NaN compares unequal even to itself, hence isnan.
         EXPECT_TRUE(std::isnan(g.nCash));
     }},
    {"OldVersionOnIOSStops", "ios", "oldver=1", false, {}, [](Game&) { EXPECT_EQ(messageTexts(), V{OldVersionIOS}); }},
    {"GameActionTriggersTheTutorial",
     "desktop",
     "gameaction=NewUser",
     true,
     {},
     [](Game&) { EXPECT_EQ(sendrix::Tutorial::sCurrentTriggerName, "NewUser"); }},
    {"TempPromptLeavesTheTopBackEntry", "desktop", "tempprompt=1", true, withTwoBackEntries,
     [](Game& g) { EXPECT_EQ(g.backStack.size(), 1u); }},
    {"TempPromptOtherThanOneDoesNothing", "desktop", "tempprompt=2", true, withTwoBackEntries,
     [](Game& g) { EXPECT_EQ(g.backStack.size(), 2u); }},
    {"CashAndTokens",
     "desktop",
     "cash=1500.5&zbucks=12.9",
     true,
     {},
     [](Game& g) {
         EXPECT_EQ(g.nCash, 1500.5);
         // The fraction is cut off, not rounded: 12.9 gives 12.
         EXPECT_EQ(g.nTokens, 12);
     }},
    {"EmptyCashAndTokensReadAsZero", "desktop", "cash=&zbucks=", true, [](Game& g) { g.nCash = 9, g.nTokens = 9; },
     [](Game& g) {
         // The setup put 9 in both counters, so a zero here was written by the empty value and is
         // not a leftover.
         EXPECT_EQ(g.nCash, 0);
         EXPECT_EQ(g.nTokens, 0);
     }},
    {"AbsentMoneyLeavesTheCounters", "desktop", "pid=1", true, [](Game& g) { g.nCash = 9, g.nTokens = 9; },
     [](Game& g) {
         // A missing key differs from an empty one: the counter is not written at all.
         EXPECT_EQ(g.nCash, 9);
         EXPECT_EQ(g.nTokens, 9);
     }},
    {"NonsenseMoneyLeavesTheCounters", "desktop", "cash=lots&zbucks=%26", true,
     [](Game& g) { g.nCash = 9, g.nTokens = 9; },
     [](Game& g) {
         // The value %26 decodes to an ampersand. Neither it nor "lots" is a number, so both
         // counters keep their 9 instead of falling to zero.
         EXPECT_EQ(g.nCash, 9);
         EXPECT_EQ(g.nTokens, 9);
     }},
    {"NameAndPlayerId",
     "desktop",
     "myname=Rider&pid=42",
     true,
     {},
     [](Game& g) {
         EXPECT_EQ(g.sUsername, "Rider");
         EXPECT_EQ(g.nUserID, 42);
     }},
    {"EmptyNameAndNonsenseIdChangeNothing", "desktop", "myname=&pid=4x", true,
     [](Game& g) { g.sUsername = "Old", g.nUserID = 3; },
     [](Game& g) {
         EXPECT_EQ(g.sUsername, "Old");
         // An id must be a number as a whole: 4x is refused, not read as 4.
         EXPECT_EQ(g.nUserID, 3);
     }},
    {"MaintenanceStopsAfterTheKeysBeforeIt", "desktop",
     "maint=1&cash=500&myname=Rider&gameaction=Feed&pid=9&message=Hi&token=abc", false, withTwoBackEntries,
     [](Game& g) {
         // The order of keys in the reply does not matter. Although maint=1 comes first, cash,
         // name and game action are applied, while pid, message and token come after the stop: the
         // id stays 0 and the token empty.
         EXPECT_EQ(g.nCash, 500);
         EXPECT_EQ(g.sUsername, "Rider");
         EXPECT_EQ(sendrix::Tutorial::sCurrentTriggerName, "Feed");
         EXPECT_EQ(g.nUserID, 0);
         EXPECT_EQ(g.sToken, "");
         EXPECT_TRUE(sendrix::Main::onStage);
         EXPECT_TRUE(g.backStack.empty());
         EXPECT_EQ(messageTexts(), V{"The game is currently under maintenance please check back later"});
         EXPECT_EQ(headers(), V{"Maintenance"});
     }},
    {"BanStops",
     "desktop",
     "banned=1&pid=9",
     false,
     {},
     [](Game& g) {
         // The ban is acted on before the player id is read, so pid=9 has no effect.
         EXPECT_EQ(g.nUserID, 0);
         EXPECT_TRUE(sendrix::Main::onStage);
         EXPECT_EQ(messageTexts(), V{"You have been banned"});
         EXPECT_EQ(headers(), V{"Banned"});
     }},
    {"MaintenanceAndBanOtherThanOneGoOn",
     "desktop",
     "maint=0&banned=2&pid=9",
     true,
     {},
     [](Game& g) {
         // Only the value 1 triggers either stop; 0 and 2 let the reply go on to pid=9.
         EXPECT_EQ(g.nUserID, 9);
         EXPECT_FALSE(sendrix::Main::onStage);
         EXPECT_TRUE(dialogs().empty());
     }},
    {"SocialIdZeroGivesTheNoAvatarPicture",
     "desktop",
     "fbid=0",
     true,
     {},
     [](Game& g) {
         EXPECT_EQ(g.nFacebookID, "0");
         EXPECT_EQ(g.avatar->texture(), noAvatar());
     }},
    {"SameSocialIdLoadsNothing", "desktop", "fbid=0", true, [](Game& g) { g.nFacebookID = "0"; },
     [](Game& g) { EXPECT_EQ(g.avatar->texture(), nullptr); }},
    {"RatePromptOnAndroid",
     "android",
     "review=1",
     true,
     {},
     [](Game&) {
         ASSERT_EQ(dialogs().size(), 1u);
         auto m = dialogs()[0];
         EXPECT_EQ(m.text, "Please rate us in the Google Play store!");
         EXPECT_EQ(m.header, "Love Playing Galdrun?");
         EXPECT_EQ(m.icon, "mcIcon62");
         ASSERT_EQ(m.options.size(), 2u);
         EXPECT_EQ(m.options[0].label, "Yes");
         EXPECT_EQ(m.options[1].label, "No");
         // Runs the Yes action directly, without a tap on the dialog.
         m.options[0].triggered();
         EXPECT_EQ(platform::Browser::takeOpened(), V{sendrix::Config::sAppURL});
     }},
    {"RatePromptOnIOS",
     "ios",
     "review=1",
     true,
     {},
     [](Game&) {
         ASSERT_EQ(messageTexts(), V{"Please rate us in the App Store!"});
         dialogs()[0].options[0].triggered();
         EXPECT_EQ(platform::Browser::takeOpened(), V{sendrix::Config::sIOSAppURL});
     }},
    {"NoRatePromptOnDesktop", "desktop", "review=1", true, {}, [](Game&) { EXPECT_TRUE(dialogs().empty()); }},
    {"ServerTextsWithTheirIcons",
     "desktop",
     "message=One,Two,,Three&msgtype=3,64",
     true,
     {},
     [](Game&) {
         // The empty piece between the two commas makes no dialog. Only two icon numbers were
         // sent, so the last text gets the bare name mcIcon.
         EXPECT_EQ(messageTexts(), (V{"One", "Two", "Three"}));
         ASSERT_EQ(dialogs().size(), 3u);
         EXPECT_EQ(dialogs()[0].icon, "mcIcon3");
         EXPECT_EQ(dialogs()[1].icon, "mcIcon64");
         EXPECT_EQ(dialogs()[2].icon, "mcIcon");
     }},
    {"NewToken",
     "desktop",
     "myname=NewName&token=tok-2",
     true,
     {},
     [](Game& g) {
         EXPECT_EQ(g.sToken, "tok-2");
         EXPECT_EQ(g.sUsername, "NewName");
     }},
    {"TokenZeroLosesTheSessionButTheCallerStillHears", "desktop", "token=0", true, loggedIn,
     [](Game& g) {
         // Token and id are cleared, while account mode and name survive the loss of the session.
         EXPECT_EQ(g.sToken, "");
         EXPECT_EQ(g.nUserID, 0);
         EXPECT_EQ(g.nAccountMode, 2);
         EXPECT_EQ(g.sUsername, "Rider");
         EXPECT_TRUE(sendrix::Main::onStage);
         EXPECT_TRUE(g.backStack.empty());
         EXPECT_EQ(messageTexts(), V{"Your session has been lost, please login again"});
         EXPECT_EQ(headers(), V{"Logged Out"});
     }},
};

// The row's name becomes part of the test's name, so googletest needs it to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Keys, GenericRepliesTest, ::testing::ValuesIn(Cases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
