/*
 * Tests the shoutbox from the splitting of single chat lines up to posting, blocking and opening
 * an author's profile. Some tests hand a reply straight to gotChat, so its content is exact;
 * others post and fetch through the test server by tapping the page. The page is one shared
 * instance, so ChatScreen closes it at the end of its test. Expected rows are read from the data
 * behind the list, not from the drawn texts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CommunityScreen.h"
#include "community/Chat.h"
#include "platform/kit/TextInput.h"
#include "shell/Utils.h"

namespace sendrix::testing {
namespace {

struct ChatScreen : CommunityScreen {
    using CommunityScreen::CommunityScreen;
    // Runs before the base destructor, so the page closes while the game and the stage still
    // exist.
    ~ChatScreen() { Chat::instance().close(); }
    Chat& page = Chat::instance();

    // Returns once the first fetch has been answered and the fades are done, so posts made before
    // this call are already on the board.
    void open() {
        page.init();
        ASSERT_TRUE(settle());
        ASSERT_TRUE(page.onStage);
    }
    // "name|time|text" for each row shown; without the time for lines the server stamped.
    std::vector<std::string> rows(bool withTime = true) {
        std::vector<std::string> out;
        if (!page.list()) return out;
        for (const auto& row : page.list()->dataProvider())
            out.push_back(row.text("name") + "|" + (withTime ? row.text("time") + "|" : "") + row.text("text"));
        return out;
    }
};

// The clock in whole seconds, rounded up: 5200 milliseconds give 6.
double now() { return std::ceil(Utils::getTime(false) / 1000); }

// The tab-separated fields are time, user id, name, an empty one and the text. The text comes
// last, so tabs inside it can be kept.
std::string line(double posted, const std::string& id, const std::string& name, const std::string& text) {
    return Utils::numberToText(posted) + "\t" + id + "\t" + name + "\t\t" + text;
}

// The fixed clock makes the ages exact: 90 seconds show as 1 min and 7200 as 2 hours, while a line
// posted at this moment or in the future counts as 1 second old. An id that is zero, negative or
// not a plain number gives no row, and neither does an empty line or one that ends after the name.
// An empty text still gives a row.
TEST(Shoutbox, LinesSplitIntoRowsWithTheirAges) {
    const double t = 1800000000;
    struct Case {
        std::string line;
        const char* shown;  // "" for no row
    } cases[] = {
        {line(t - 90, "7", "Ann", "hello"), "Ann|1 min ago|hello"},
        {line(t - 7200, "7", "Ann", "a\ttab\tor two"), "Ann|2 hours ago|a\ttab\tor two"},
        {line(t + 500, "7", "Ann", "from the future"), "Ann|1 second ago|from the future"},
        {line(t, "7", "Ann", ""), "Ann|1 second ago|"},
        {"", ""},
        {line(t, "0", "Nobody", "x"), ""},
        {line(t, "abc", "Nobody", "x"), ""},
        {line(t, "7&x=1", "Nobody", "x"), ""},
        {line(t, "-3", "Nobody", "x"), ""},
        {"1800000000\t7\tAnn", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto row = Chat::rowFor(c.line, t);
        if (!*c.shown) {
            EXPECT_FALSE(row);
            continue;
        }
        ASSERT_TRUE(row);
        EXPECT_EQ(row->text("name") + "|" + row->text("time") + "|" + row->text("text"), c.shown);
        // Each case that gives a row was built with id 7.
        EXPECT_EQ(row->number("userID"), 7);
    }
}

TEST(Shoutbox, BlockedPlayersLinesAreHiddenAndFollowTheList) {
    ChatScreen screen;
    screen.open();
    // Bob's line is 30 seconds old and Cat's 60, which already counts as a minute. The line break
    // at the end of the reply makes no row of its own.
    screen.page.gotChat(ReplyVars{
        {"success", "1"},
        {"chat", line(now() - 30, "41", "Bob", "hi all") + "\n" + line(now() - 60, "42", "Cat", "morning") + "\n"}});
    EXPECT_EQ(screen.rows(), (std::vector<std::string>{"Bob|30 seconds ago|hi all", "Cat|1 min ago|morning"}));
    DataStore::addBlockList(41);
    screen.page.displayChat();
    EXPECT_EQ(screen.rows(), (std::vector<std::string>{"Cat|1 min ago|morning"}));
    // A second call with the same id takes it off the block list, and Bob's line comes back from
    // the lines the page has kept.
    DataStore::addBlockList(41);
    screen.page.displayChat();
    EXPECT_EQ(screen.rows().size(), 2u);

    // A reply that is not a success keeps the rows.
    screen.page.gotChat(ReplyVars{{"success", "0"}, {"chat", ""}});
    EXPECT_EQ(screen.rows().size(), 2u);
}

// Only a reply with seconds left to wait keeps the typed text. A wait of 0, an empty reply and a
// success each empty the input.
TEST(Shoutbox, PostingKeepsTheTextOnlyWhenToldToWait) {
    ChatScreen screen;
    screen.open();
    EXPECT_EQ(screen.requested("chat-get.php"), 1);
    ASSERT_TRUE(screen.tap("POST"));
    ASSERT_TRUE(screen.settle());
    EXPECT_EQ(screen.requested("chat-send.php"), 0) << "an empty input sends nothing";

    // The reply is handed over directly, which fixes the wait at 12 seconds whatever the server
    // would say.
    screen.page.input()->setText("typed");
    screen.page.gotChat(ReplyVars{{"throttled", "12"}});
    ASSERT_TRUE(screen.settle());
    EXPECT_EQ(screen.dialogText(), "You must wait 12 seconds before you can post again");
    EXPECT_EQ(Messages::oCurrentMessage->header, "Please wait");
    EXPECT_EQ(screen.page.input()->text(), "typed");
    ASSERT_TRUE(screen.answer("OK"));
    // Each turn types the text again, because the reply before has emptied the input.
    for (const ReplyVars& reply : {ReplyVars{{"throttled", "0"}}, ReplyVars{}, ReplyVars{{"success", "1"}}}) {
        screen.page.input()->setText("typed");
        screen.page.gotChat(reply);
        EXPECT_EQ(screen.page.input()->text(), "");
    }
}

TEST(Shoutbox, PostsReachTheBoardAndAuthorsOpenTheirProfile) {
    ChatScreen screen;
    Account bob = screen.player("bob@example.com", "Bob Rider");
    // Bob posts before the page opens, so its first fetch already brings his line.
    screen.as(bob, "chat-send.php", "", {{"chat", "Anyone racing tonight?"}});
    screen.open();
    EXPECT_EQ(screen.rows(false), (std::vector<std::string>{"Bob Rider|Anyone racing tonight?"}));

    ASSERT_TRUE(screen.driver().input(1, "Me too!"));
    ASSERT_TRUE(screen.tap("POST"));
    ASSERT_TRUE(screen.settle());
    ASSERT_EQ(screen.rows().size(), 2u);
    // The newest line comes first: Ann's is row 0 and Bob's moves to row 1, the one tapped below.
    EXPECT_EQ(screen.rows(false)[0], "Ann Rider|Me too!");
    EXPECT_EQ(screen.page.input()->text(), "");

    // Sent straight after Ann's first post, this one is told to wait: the text stays in the input
    // and the board keeps its two rows.
    ASSERT_TRUE(screen.driver().input(1, "And again"));
    ASSERT_TRUE(screen.tap("POST"));
    ASSERT_TRUE(screen.settle());
    // When no message came, the empty text fails the comparison instead of a null pointer being
    // followed.
    EXPECT_EQ(Messages::oCurrentMessage ? Messages::oCurrentMessage->header : "", "Please wait");
    EXPECT_EQ(screen.page.input()->text(), "And again");
    ASSERT_TRUE(screen.answer("OK"));
    EXPECT_EQ(screen.rows().size(), 2u);

    // The author's line opens the profile over the board; the next tap on it opens it again.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(screen.tapRow(*screen.page.list(), 1));
        ASSERT_TRUE(screen.settle());
        ASSERT_TRUE(User::onStage);
        EXPECT_EQ(User::sOrigin, "Chat");
        EXPECT_EQ(User::nUserID, bob.number());
        User::close();
        ASSERT_TRUE(screen.settle());
        EXPECT_TRUE(screen.page.container->visible());
    }
    ASSERT_TRUE(screen.tapName("back"));
    ASSERT_TRUE(screen.settle());
    EXPECT_FALSE(screen.page.onStage);
}

// Blocking from the profile reaches the board beneath it: the profile closes and the author's only
// line is filtered out of what was already fetched.
TEST(Shoutbox, OnAPhoneBlockingTheAuthorTakesTheLineAway) {
    ChatScreen screen({2340, 1080, 400, "android"});
    Account bob = screen.player("bob@example.com", "Bob Rider");
    screen.as(bob, "chat-send.php", "", {{"chat", "Buy my horses!"}});
    screen.open();
    ASSERT_EQ(screen.rows().size(), 1u);
    screen.screenshot("shoutbox-2340");
    ASSERT_TRUE(screen.tapRow(*screen.page.list(), 0));
    ASSERT_TRUE(screen.settle());
    ASSERT_TRUE(User::onStage);
    ASSERT_TRUE(screen.tap("BLOCK"));
    ASSERT_TRUE(screen.settle());
    ASSERT_TRUE(screen.answer("Yes"));
    EXPECT_FALSE(User::onStage);
    EXPECT_TRUE(screen.rows().empty()) << "the line goes at once, without a new fetch";
    EXPECT_EQ(screen.requested("chat-get.php"), 1);
}

TEST(Shoutbox, Screenshot) {
    ChatScreen screen;
    Account bob = screen.player("bob@example.com", "Bob Rider"), cat = screen.player("cat@example.com", "Cat");
    // Each author posts once, since a second post by the same player straight after would be told
    // to wait.
    screen.as(bob, "chat-send.php", "", {{"chat", "Anyone racing in the Grand Ascendant tonight?"}});
    screen.as(cat, "chat-send.php", "",
              {{"chat",
                "My filly Silver Comet just won her third race in a row, and the "
                "prize money paid for a new saddle. Good luck everyone!"}});
    screen.open();
    EXPECT_TRUE(screen.screenshot("shoutbox-1280"));
}

}  // namespace
}  // namespace sendrix::testing
