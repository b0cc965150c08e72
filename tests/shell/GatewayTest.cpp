/*
 * Checks how the game sends a request to the server and what it does with the answer, the lack of
 * one, or one it cannot read. Each test scripts the loopback server or points the site address at
 * a closed port, calls requestAPI() and runs settle() before looking at the results. These are the
 * requests the server noted, the dialogs, the two busy screens Loading and LoadingAlt, and the
 * game's cash. Tests that loop over cases clear old messages where they count dialogs, because
 * those would otherwise add up.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <regex>

#include "ShellTest.h"
#include "shell/GameRoot.h"

using sendrix::Game;
using sendrix::Loading;
using sendrix::LoadingAlt;
using sendrix::Messages;
using sendrix::ReplyVars;

namespace {

// A loopback address where nothing listens, so a connection is refused at once.
std::string closedSite() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroing the address leaves the port at 0, which asks the system for any free one.
    // getsockname() then reads back the port it chose, and since listen() is never called, nothing
    // accepts connections there.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/";
}

constexpr const char* ConnectionText = "This application requires a working data connection.";

class GatewayTest : public ShellTest {};

// Each pattern must match the whole target, so it fixes the order of the keys and rules out extra
// ones. An empty token is still sent as "tok=". The value of chc changes between requests, so just
// its form is checked, one to seven digits.
TEST_F(GatewayTest, AddressCarriesTheCommonKeysAfterTheScriptsOwnQuery) {
    struct Case {
        const char* token;
        const char* url;
        const char* expected;  // the path and query as the server sees it
    };
    const Case cases[] = {
        {"", "login.php", R"(/app/login\.php\?tok=&ver=2\.802&pfrm=1&chc=\d{1,7})"},
        {"abc123", "get-stables.php?uid=0", R"(/app/get-stables\.php\?uid=0&tok=abc123&ver=2\.802&pfrm=1&chc=\d{1,7})"},
        // An empty first pair: the script does not end in ".php", so "&" follows as written.
        {"abc123", "horse-brush.php?&h=41", R"(/app/horse-brush\.php\?&h=41&tok=abc123&ver=2\.802&pfrm=1&chc=\d{1,7})"},
        // A token that is not plain text cannot add keys of its own.
        {"a&pid=1", "login.php", R"(/app/login\.php\?tok=a%26pid%3D1&ver=2\.802&pfrm=1&chc=\d{1,7})"},
    };
    for (const auto& c : cases) {
        game->sToken = c.token;
        game->requestAPI(c.url);
    }
    ASSERT_TRUE(settle());
    auto seen = server.seen();
    // The total is compared as well as the matches below, so a request sent twice or an unexpected
    // one fails the test.
    ASSERT_EQ(seen.size(), std::size(cases));
    // Requests run side by side, so they may arrive in any order.
    for (const auto& c : cases) {
        std::regex expected(c.expected);
        auto matching = std::count_if(seen.begin(), seen.end(), [&](const ScriptedServer::Seen& s) {
            return s.method == "POST" && std::regex_match(s.target, expected);
        });
        EXPECT_EQ(matching, 1) << c.expected;
    }
}

TEST_F(GatewayTest, FormOrDocumentIsTheBody) {
    platform::UrlVars form;
    form.set("email", "a b@example.org");
    form.set("pw", "p&w=1");
    game->requestAPI("login.php", {}, {.postData = form});
    // With both a form and a document given, the document alone is the body. A request with
    // neither has an empty body.
    game->requestAPI("signup.php", {}, {.postData = form, .xmlDocument = std::string("<doc>x</doc>")});
    game->requestAPI("get-user.php?u=0");
    ASSERT_TRUE(settle());
    auto seen = server.seen();
    ASSERT_EQ(seen.size(), 3u);
    std::map<std::string, std::string> bodies;
    // The query is cut off so that the changing chc value does not become part of the map key.
    for (auto& s : seen) bodies[s.target.substr(0, s.target.find('?'))] = s.body;
    EXPECT_EQ(bodies["/app/login.php"], "email=a%20b%40example.org&pw=p%26w%3D1");
    EXPECT_EQ(bodies["/app/signup.php"], "<doc>x</doc>");
    EXPECT_EQ(bodies["/app/get-user.php"], "");
}

TEST_F(GatewayTest, BusyScreenOfEachKindIsUpUntilTheAnswer) {
    struct Case {
        const char* name;
        bool modal, silent;
        bool page, veil;
    };
    // The modal flag picks the screen, Loading when true and LoadingAlt when false; silent
    // suppresses either one.
    for (auto c : {Case{"modal", true, false, true, false}, Case{"veil", false, false, false, true},
                   Case{"silent", true, true, false, false}, Case{"silent veil", false, true, false, false}}) {
        SCOPED_TRACE(c.name);
        server.answer("buy-shop-item.php", "cash=5");
        bool answered = false;
        game->requestAPI("buy-shop-item.php", [&](const ReplyVars&) { answered = true; },
                         {.modal = c.modal, .silent = c.silent});
        // The screens are checked before settle(), while the answer has not been handled yet, so
        // they have to go up within requestAPI() itself.
        EXPECT_EQ(Loading::onStage, c.page);
        EXPECT_EQ(LoadingAlt::onStage, c.veil);
        ASSERT_TRUE(settle());
        EXPECT_TRUE(answered);
        EXPECT_FALSE(Loading::onStage);
        EXPECT_FALSE(LoadingAlt::onStage);
        EXPECT_EQ(Loading::loadCount, 0);
    }
}

TEST_F(GatewayTest, AnyAnswerTakesBothBusyScreensDownButLeavesTheCount) {
    Loading::show();
    LoadingAlt::show();
    // A silent request raises no screen of its own, so the two that its answer takes down are
    // those shown by hand above.
    game->requestAPI("get-next-race.php", {}, {.silent = true});
    ASSERT_TRUE(settle());
    EXPECT_FALSE(Loading::onStage);
    EXPECT_FALSE(LoadingAlt::onStage);
    // The counted show still takes its matching hide, and that hide brings nothing back.
    EXPECT_EQ(Loading::loadCount, 1);
    Loading::hide();
    EXPECT_FALSE(Loading::onStage);
    EXPECT_EQ(Loading::loadCount, 0);
}

// The reply comes with status 500, yet its body is read as usual: the handler runs and the cash is
// applied.
TEST_F(GatewayTest, HttpStatusIsNotWhatDecides) {
    server.answer("get-stables.php", "begin=1&cash=250", 500);
    std::string begin;
    game->requestAPI("get-stables.php?uid=0", [&](const ReplyVars& v) { begin = v.get("begin"); });
    ASSERT_TRUE(settle());
    EXPECT_EQ(begin, "1");
    EXPECT_EQ(game->nCash, 250);
}

TEST_F(GatewayTest, AReplyThatCannotBeReadShowsItsErrorAndNothingElseRuns) {
    sendrix::GameRoot root(stage());  // the handler of uncaught errors, as the program has it
    const char* unreadable[] = {
        "%E0%A4%A&success=1%ZZ&%",  // broken escapes
        "cash=77&success=1&tok%G0=1",  // one bad escape after good pairs
        "cash=77&success=1&message=Hi%2",  // an escape cut short at the end
        "cash=77&success=1&<html>Bad Gateway</html>",  // not name=value pairs at all
    };
    for (const char* body : unreadable) {
        SCOPED_TRACE(body);
        Messages::clearMessages();
        // The bodies with cash=77 have good pairs ahead of the broken part. Cash staying at 10
        // shows that the whole reply is judged before any key is applied.
        game->nCash = 10;
        server.answer("login-temporary.php", body);
        bool handled = false;
        game->requestAPI("login-temporary.php", [&](const ReplyVars&) { handled = true; }, {.modal = false});
        ASSERT_TRUE(LoadingAlt::onStage);
        ASSERT_TRUE(settle());
        EXPECT_FALSE(handled);
        EXPECT_EQ(game->nCash, 10) << "no generic key is applied";
        EXPECT_FALSE(LoadingAlt::onStage);
        EXPECT_FALSE(Loading::onStage);
        auto shown = dialogs();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].text.find("The server's reply to login-temporary.php could not be read"), std::string::npos)
            << shown[0].text;
        EXPECT_EQ(shown[0].header, "");
        ASSERT_EQ(shown[0].options.size(), 1u);
        EXPECT_EQ(shown[0].options[0].label, "OK");
    }

    // The form read leniently where it is still the form: empty pairs, an empty body, a value with "=".
    for (const char* body : {"cash=5&&success=1&", "", "a==b&cash=5"}) {
        SCOPED_TRACE(body);
        Messages::clearMessages();
        server.answer("login-temporary.php", body);
        bool handled = false;
        game->requestAPI("login-temporary.php", [&](const ReplyVars&) { handled = true; }, {.modal = false});
        ASSERT_TRUE(settle());
        EXPECT_TRUE(handled);
        EXPECT_TRUE(dialogs().empty());
    }
}

TEST_F(GatewayTest, ServerMessagesAreOnlyQueuedWhenTheCallerAsks) {
    // Texts and types are both split at commas and paired by position, so "Race won" gets type 64
    // and the icon "mcIcon64".
    server.answer("get-stables.php", "message=Welcome%20back,Race%20won&msgtype=1,64");
    game->requestAPI("get-stables.php?uid=0", {}, {.delayMessages = true});
    ASSERT_TRUE(settle());
    game->requestAPI("get-stables.php?uid=0");
    ASSERT_TRUE(settle());
    auto m = dialogs();
    // Two requests with two texts each give four dialogs. The first pair came with delayMessages
    // and is queued, the second is not.
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].text, "Welcome back");
    EXPECT_EQ(m[0].icon, "mcIcon1");
    EXPECT_EQ(m[1].text, "Race won");
    EXPECT_EQ(m[1].icon, "mcIcon64");
    EXPECT_TRUE(m[0].queued && m[1].queued);
    EXPECT_FALSE(m[2].queued || m[3].queued);
}

// The maintenance notice is the gateway's own and not a text from the server's message key, so
// delayMessages does not hold it back.
TEST_F(GatewayTest, GatewaysOwnDialogsShowAtOnceEvenWhenServerTextsWait) {
    server.answer("horse-train.php", "maint=1");
    game->requestAPI("horse-train.php?&h=3", {}, {.delayMessages = true});
    ASSERT_TRUE(settle());
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0].header, "Maintenance");
    EXPECT_FALSE(dialogs()[0].queued);
}

TEST_F(GatewayTest, ConnectionFailureEndsInTheCallersHandlerOrTheDialog) {
    sendrix::Config::sSiteURL = closedSite();
    struct Case {
        const char* name;
        bool modal, silent, withHandler;
        bool dialog;
    };
    // The dialog stands in for a missing handler: a caller that passes one gets exactly one call
    // and no dialog, whichever busy screen was up. Silent without a handler behaves differently
    // and has its own test below.
    for (auto c : {Case{"handler", true, false, true, false}, Case{"handler, veil", false, false, true, false},
                   Case{"handler, silent", true, true, true, false}, Case{"no handler", true, false, false, true},
                   Case{"no handler, veil", false, false, false, true}}) {
        SCOPED_TRACE(c.name);
        Messages::clearMessages();
        game->nCash = 40;
        int failed = 0;
        bool answered = false;
        // Left empty when the case has no handler, which requestAPI() must treat as none given.
        Game::FailHandler onFail;
        if (c.withHandler) onFail = [&] { ++failed; };
        game->requestAPI("get-stables.php?uid=0", [&](const ReplyVars&) { answered = true; },
                         {.failCallback = onFail, .modal = c.modal, .silent = c.silent});
        ASSERT_TRUE(settle());
        EXPECT_FALSE(answered);
        EXPECT_EQ(failed, c.withHandler ? 1 : 0);
        EXPECT_FALSE(Loading::onStage);
        EXPECT_FALSE(LoadingAlt::onStage);
        EXPECT_EQ(game->nCash, 40);
        if (c.dialog) {
            ASSERT_EQ(dialogs().size(), 1u);
            EXPECT_EQ(dialogs()[0].text, ConnectionText);
            EXPECT_EQ(dialogs()[0].header, "Error");
            EXPECT_FALSE(dialogs()[0].queued);
        } else {
            EXPECT_TRUE(dialogs().empty());
        }
    }
}

// Unlike an answer, which takes down even screens it did not raise, a silent failure leaves the
// veil that was shown before it.
TEST_F(GatewayTest, SilentFailureWithoutHandlerShowsNothingAndLeavesBusyScreens) {
    sendrix::Config::sSiteURL = closedSite();
    LoadingAlt::show();
    game->requestAPI("get-next-race.php", {}, {.modal = false, .silent = true});
    ASSERT_TRUE(settle());
    EXPECT_TRUE(dialogs().empty());
    EXPECT_TRUE(LoadingAlt::onStage);
}

TEST_F(GatewayTest, RequestThatNeverAnswersEndsInTheFailurePath) {
    // Shortened so that the test does not wait out the usual limit. The held script gives no
    // answer while the server runs, so the timeout alone can end the request.
    Game::requestTimeoutSeconds = 0.3;
    server.hold("get-user.php");
    bool failed = false;
    game->requestAPI("get-user.php?u=0", {}, {.failCallback = [&] { failed = true; }});
    EXPECT_TRUE(Loading::onStage);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(failed);
    EXPECT_FALSE(Loading::onStage);
}

TEST_F(GatewayTest, AnswerAfterTheGameWentAwayTouchesNothing) {
    server.answer("get-stables.php", "cash=9&token=fresh");
    bool answered = false;
    game->requestAPI("get-stables.php?uid=0", [&](const ReplyVars&) { answered = true; });
    // The game leaves the stage while the request is still under way. The late reply must neither
    // reach the handler nor store its token.
    game->removeFromParent(true);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(answered);
    // The second argument is what text() returns for a missing key, so "absent" shows that no
    // token was written, not even an empty one.
    EXPECT_EQ(onDevice()->text("token", "absent"), "absent");
}

}  // namespace
