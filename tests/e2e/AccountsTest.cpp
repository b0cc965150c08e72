/*
 * Plays the account paths through the real client and a test server: the title menu, temporary
 * play, registration by mailed link, login, logout and restarts. Small helpers walk from the title
 * menu to a page, and the tests then type, tap, settle and compare the visible text, the request
 * list and the game's account state. The helpers expect the title menu to be showing, so the order
 * of calls matters. A restart runs the client again over what it stored, which is how the tests
 * see what survives a run.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "support/ServerDatabase.h"
#include "platform/store/KeyValueStore.h"

namespace sendrix::testing {
namespace {

// From the title menu through the account choice to the login screen.
void openLogin(GameFixture& game) {
    // A failed ASSERT leaves only this helper, so the test that called it goes on. The message
    // carries the game's own error text to show where the path broke.
    ASSERT_TRUE(game.tap("PLAY")) << game.error();
    game.settle();
    ASSERT_TRUE(game.tap("I already have an account")) << game.error();
    game.settle();
    ASSERT_TRUE(game.showsText("LOGIN TO PLAY"));
}

// Starts from the title menu like openLogin and differs only in the choice made on the account
// page.
void openRegister(GameFixture& game) {
    ASSERT_TRUE(game.tap("PLAY")) << game.error();
    game.settle();
    ASSERT_TRUE(game.tap("CREATE ACCOUNT")) << game.error();
    game.settle();
    ASSERT_TRUE(game.showsText("REGISTER NEW ACCOUNT"));
}

// Registers through the client and sets the password through the mailed link.
void makeAccount(GameFixture& game, const std::string& email, const std::string& password) {
    // The steps must run in this order: the mail exists only once the registration has settled,
    // and the link taken is that of the newest mail. The client ends on the title menu, from where
    // openLogin can follow.
    openRegister(game);
    ASSERT_TRUE(game.typeInto("email", email)) << game.error();
    ASSERT_TRUE(game.tap("REGISTER")) << game.error();
    ASSERT_TRUE(game.settle());
    ASSERT_TRUE(game.dialogAsked("Email Sent"));
    ASSERT_TRUE(game.closeDialogs()) << game.error();
    ASSERT_TRUE(game.activateNewestMail(password));
}

// Only sends the login and does not check its outcome; callers compare the account mode or token
// themselves.
void logIn(GameFixture& game, const std::string& email, const std::string& password) {
    openLogin(game);
    ASSERT_TRUE(game.typeInto("email", email));
    ASSERT_TRUE(game.typeInto("password", password));
    ASSERT_TRUE(game.tap("LOGIN"));
    ASSERT_TRUE(game.settle());
}

TEST(TitleMenu, FreshInstallShowsTitleVersionAndPlayOnly) {
    GameFixture game;
    ASSERT_TRUE(game.start()) << game.error();
    EXPECT_TRUE(game.showsText("GALDRUN SENDRIX v2.802"));
    EXPECT_TRUE(game.showsText("PLAY"));
    EXPECT_FALSE(game.showsText("LOGOUT"));
    EXPECT_FALSE(game.showsText("QUIT"));
    EXPECT_FALSE(game.showsText("You are logged in as:"));
    EXPECT_TRUE(game.game().backStack.empty());
    // An empty request list also shows that a fresh install does not sign anyone in at start.
    EXPECT_TRUE(game.requests().empty()) << "the title menu asks the server nothing";
}

TEST(TitleMenu, AndroidOffersQuit) {
    GameFixture game({1280, 720, 96, "android"});
    ASSERT_TRUE(game.start());
    EXPECT_TRUE(game.showsText("QUIT"));
}

TEST(TemporaryPlay, PlayNowMakesATemporaryPlayerWhomTheNextRunContinues) {
    GameFixture game;
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.tap("PLAY"));
    game.settle();
    EXPECT_TRUE(game.showsText("Don't register an account and play anonymously"));
    EXPECT_TRUE(game.showsText("CREATE ACCOUNT"));
    ASSERT_TRUE(game.tap("PLAY NOW"));
    ASSERT_TRUE(game.settle());
    EXPECT_TRUE(game.requested("login-temporary.php"));
    // Mode 1 is the temporary player; a login with an address gives 2, and a fresh client that has
    // only signed up still has 0.
    EXPECT_EQ(game.game().nAccountMode, 1);
    EXPECT_FALSE(game.game().sToken.empty());
    EXPECT_FALSE(AccountSelection::onStage);

    // The token and mode have to come back from the store here, because the second run starts
    // without the first one's memory.
    ASSERT_TRUE(game.restart());
    EXPECT_EQ(game.game().nAccountMode, 1);
    EXPECT_FALSE(game.showsText("LOGOUT")) << "a temporary player has nothing to log out of";
    ASSERT_TRUE(game.tap("PLAY"));
    game.settle();
    // The same page now offers to continue and to activate, where it offered anonymous play and a
    // new account before.
    EXPECT_TRUE(game.showsText("Continue playing anonymously"));
    EXPECT_TRUE(game.showsText("ACTIVATE ACCOUNT"));
}

TEST(Registration, EveryReplyOfTheServer) {
    GameFixture game;
    ASSERT_TRUE(game.start());
    openRegister(game);
    struct Case {
        const char* typed;
        const char* dialog;  // "" for no request at all
        bool backOnTitle;
    } cases[] = {
        {"a@bc", "", false},
        {"not-an-address", "Your email address is not valid.", false},
        {"rider@example.com", "An activation email has now been sent", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Counted before the tap, so an address the client turns down by itself shows as an
        // unchanged number of requests.
        auto before = game.requests().size();
        // Clears the dialog of the case before, which would otherwise cover the page and could be
        // mistaken for this case's answer.
        ASSERT_TRUE(game.closeDialogs()) << game.error();
        ASSERT_TRUE(game.typeInto("email", c.typed));
        ASSERT_TRUE(game.tap("REGISTER"));
        ASSERT_TRUE(game.settle());
        if (!*c.dialog) {
            EXPECT_EQ(game.requests().size(), before);
            EXPECT_TRUE(game.dialogs().empty());
            continue;
        }
        EXPECT_TRUE(game.dialogAsked(c.dialog)) << ::testing::PrintToString(game.dialogTexts());
        EXPECT_EQ(Main::onStage, c.backOnTitle);
        EXPECT_EQ(Register::onStage, !c.backOnTitle);
    }
    EXPECT_TRUE(game.game().backStack.empty());
    EXPECT_EQ(game.game().nAccountMode, 0) << "signing up changes no account mode";

    // The same address again, before and after activation, a few minutes on (an address gets one account mail in
    // a few minutes, however often it is asked for).
    sendrix::testing::runSql(game.server(), "UPDATE account_mails SET sent_at = sent_at - 3600");
    ASSERT_TRUE(game.closeDialogs()) << game.error();
    openRegister(game);
    ASSERT_TRUE(game.typeInto("email", "rider@example.com"));
    ASSERT_TRUE(game.tap("REGISTER"));
    ASSERT_TRUE(game.settle());
    EXPECT_TRUE(game.dialogAsked("We already have this email address stored."));
    // One mail from the first sign-up and one from the repeat.
    EXPECT_EQ(game.server().mails().size(), 2u);
    ASSERT_TRUE(game.closeDialogs());
    ASSERT_TRUE(game.activateNewestMail("saddle-up"));
    ASSERT_TRUE(game.closeDialogs()) << game.error();
    // Nothing is typed again: the page has stayed open with the address in it, and only the
    // activation in between changes the answer.
    ASSERT_TRUE(game.tap("REGISTER"));
    ASSERT_TRUE(game.settle());
    EXPECT_TRUE(game.dialogAsked("Your email address is already registered."));
    EXPECT_TRUE(Register::onStage);
}

TEST(Login, LengthRulesWrongPasswordThenTheRightOne) {
    GameFixture game;
    ASSERT_TRUE(game.start());
    makeAccount(game, "jockey@example.com", "gallop-7");
    openLogin(game);
    struct Case {
        const char* email;
        const char* password;
        bool sent;
    } tooShort[] = {{"a@b.", "gallop-7", false}, {"jockey@example.com", "ga", false}, {"a@b.c", "gal", true}};
    for (const auto& c : tooShort) {
        SCOPED_TRACE(std::string(c.email) + " / " + c.password);
        auto before = game.requests().size();
        ASSERT_TRUE(game.typeInto("email", c.email));
        ASSERT_TRUE(game.typeInto("password", c.password));
        ASSERT_TRUE(game.tap("LOGIN"));
        ASSERT_TRUE(game.settle());
        EXPECT_EQ(game.requests().size() > before, c.sent);
    }
    // The third case did reach the server, and its answer has to be closed before the next
    // attempt.
    ASSERT_TRUE(game.closeDialogs()) << game.error();
    ASSERT_TRUE(game.typeInto("email", "jockey@example.com"));
    ASSERT_TRUE(game.typeInto("password", "wrong-one"));
    ASSERT_TRUE(game.tap("LOGIN"));
    ASSERT_TRUE(game.settle());
    EXPECT_TRUE(game.dialogAsked("Your username/password are incorrect"));
    EXPECT_TRUE(Login::onStage);
    ASSERT_TRUE(game.closeDialogs());

    // Only the password is retyped, since the address remains in its field after the refusal.
    ASSERT_TRUE(game.typeInto("password", "gallop-7"));
    ASSERT_TRUE(game.tap("LOGIN"));
    ASSERT_TRUE(game.settle());
    EXPECT_FALSE(Login::onStage);
    EXPECT_EQ(game.game().nAccountMode, 2);
    EXPECT_FALSE(game.game().sToken.empty());
    EXPECT_EQ(DataStore::emailAddress, "jockey@example.com");
}

TEST(Login, LostPasswordPageCarriesTheTypedAddressEncoded) {
    GameFixture game;
    ASSERT_TRUE(game.start());
    openLogin(game);
    // Called only to discard pages opened so far, so that the count of one below belongs to the
    // tap.
    game.pagesOpened();
    ASSERT_TRUE(game.typeInto("email", "a&b=c d@example.com"));
    ASSERT_TRUE(game.tap("I have forgotten my password"));
    auto pages = game.pagesOpened();
    ASSERT_EQ(pages.size(), 1u);
    // The address is full of characters with a meaning in a query: & becomes %26, = becomes %3D,
    // the space %20 and @ %40. Left as it is, the & would end the parameter after "a".
    EXPECT_EQ(pages[0], Config::sSiteURL + "lostpassword.php?u=a%26b%3Dc%20d%40example.com");
}

TEST(Login, LogoutThenTheVersionRuleAfterARestart) {
    GameFixture game;
    ASSERT_TRUE(game.start());
    makeAccount(game, "owner@example.com", "stable-9");
    logIn(game, "owner@example.com", "stable-9");
    ASSERT_EQ(game.game().nAccountMode, 2);

    // The same version keeps the login: the menu offers LOGOUT and names the player.
    ASSERT_TRUE(game.restart());
    EXPECT_TRUE(game.showsText("LOGOUT"));
    EXPECT_TRUE(game.showsText("You are logged in as:"));
    ASSERT_TRUE(game.tap("LOGOUT"));
    game.settle();
    EXPECT_FALSE(game.showsText("LOGOUT"));
    EXPECT_TRUE(game.game().sToken.empty());
    // Logging out clears the token but keeps mode 2, and that is why PLAY now leads directly to
    // the login and skips the account choice.
    EXPECT_EQ(game.game().nAccountMode, 2);
    ASSERT_TRUE(game.tap("PLAY"));
    game.settle();
    EXPECT_TRUE(game.showsText("LOGIN TO PLAY"));
    EXPECT_TRUE(game.showsText("owner@example.com")) << "the stored address fills the login";

    // Logged in again, then a run of another client version: no token for this run, the store keeps it.
    ASSERT_TRUE(game.typeInto("password", "stable-9"));
    ASSERT_TRUE(game.tap("LOGIN"));
    ASSERT_TRUE(game.settle());
    // Kept in a local because the restart empties the game's own copy, and the stored one is
    // compared with it afterwards.
    std::string token = game.game().sToken;
    ASSERT_FALSE(token.empty());
    // The function runs as part of the restart and changes the store before the new run reads it.
    // "2.801" differs from the running 2.802, which is enough to withhold the token.
    ASSERT_TRUE(game.restart([] { platform::KeyValueStore::named("qezstable")->set("sLoggedInVersion", "2.801"); }));
    EXPECT_TRUE(game.game().sToken.empty());
    EXPECT_FALSE(game.showsText("LOGOUT"));
    // The store still holds the token, so the login was set aside for this run and not erased.
    EXPECT_EQ(platform::KeyValueStore::named("qezstable")->text("token"), token);
    ASSERT_TRUE(game.tap("PLAY"));
    game.settle();
    EXPECT_TRUE(game.showsText("LOGIN TO PLAY"));
}

}  // namespace
}  // namespace sendrix::testing
