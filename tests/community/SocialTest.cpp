/*
 * Drives the friends screen through its static Social class and checks rows, headers, dialogs and
 * requests from outside. Two routes lead in: showFriends() hands a made-up reply straight to
 * friendsReturned(), while Social::init() followed by settle() goes through the test server.
 * Social, SocialSearch, User, Map and Messages hold static state that the tests read and sometimes
 * set, so a step often depends on the page left open by the one before. Each test builds its own
 * CommunityScreen first, and settle() has to run before a tap's outcome is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommunityScreen.h"
#include "platform/kit/TextInput.h"
#include "rows/SocialListItem.h"

namespace sendrix::testing {
namespace {

// A get-friends reply with rows of name and prize money (ids from 501).
ReplyVars friendsReply(const std::vector<std::pair<std::string, std::string>>& friends,
                       std::initializer_list<std::pair<const std::string, std::string>> extra = {}) {
    // The "friends" entry carries the row count, and the rows follow under numbered keys: row 0 is
    // friend0, fid0, fprize0 and so on.
    ReplyVars vars{{"friends", std::to_string(friends.size())}};
    for (std::size_t i = 0; i < friends.size(); ++i) {
        std::string n = std::to_string(i);
        vars.set("friend" + n, friends[i].first);
        // Ids follow the order of the argument, not the rank on screen. The second friend passed
        // in has id 502 wherever its prize puts it.
        vars.set("fid" + n, std::to_string(501 + i));
        vars.set("fbid" + n, "0");
        vars.set("fprize" + n, friends[i].second);
        // Times run 30, 60, 90, 120 by position. They show as "30 mins ago", "1 hour ago" and then
        // "2 hours ago" twice, because 90 is rounded up to two hours.
        vars.set("fonline" + n, std::to_string(30 * (i + 1)));
    }
    for (const auto& [key, value] : extra) vars.set(key, value);
    return vars;
}

// What the list shows, row by row: "#n name prize online".
std::vector<std::string> shownRows() {
    std::vector<std::string> out;
    // No list and a list without rows both give an empty vector, so a test that expects emptiness
    // has to check Social::onStage as well.
    if (!Social::list()) return out;
    for (const auto& row : Social::list()->dataProvider())
        out.push_back("#" + row.text("numLabel") + " " + row.text("label1") + " " + row.text("label2") + " " +
                      row.text("label3"));
    return out;
}

// The screen as get-friends.php would leave it, without asking the server.
void showFriends(const ReplyVars& vars) {
    // The page is set before the reply is handed over, so that friendsReturned() runs with Friends
    // as the current page, whatever page was set before.
    Social::currentPage = "Friends";
    Social::friendsReturned(vars);
}

TEST(SocialScreen, FriendsRankedByPrizeWithTheirPagesAndHeaders) {
    CommunityScreen screen;
    // The friends go in unsorted, so the order on screen has to come from the prize. Cat is passed
    // first with 900 and lands third, still with the 30 minutes of position 0, which shows that a
    // row moves as a whole. "oops" is no number and ranks last as $0.
    showFriends(
        friendsReply({{"Cat", "900"}, {"Ann", "1500"}, {"Bob", "oops"}, {"Dan", "2000000"}}, {{"freqcount", "3"}}));
    ASSERT_TRUE(screen.settle());
    ASSERT_TRUE(Social::onStage);
    EXPECT_EQ(shownRows(),
              (std::vector<std::string>{"#1 Dan $2M 2 hours ago", "#2 Ann $1.5K 1 hour ago", "#3 Cat $900 30 mins ago",
                                        "#4 Bob $0 2 hours ago"}));
    EXPECT_TRUE(screen.shows("Friends"));
    EXPECT_FALSE(screen.shows("Friend Leaderboard")) << "the first drawing says Friends";
    EXPECT_TRUE(screen.shows("REQUESTS (3)"));
    EXPECT_TRUE(screen.shows("JOIN"));
    EXPECT_TRUE(screen.shows("CREATE OWN"));
    auto* first = dynamic_cast<SocialListItem*>(Social::list()->rowAt(0));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->label1()->text() == "Dan");

    // The requests, held already, then back to the friends: now the leaderboard's header.
    Social::aFriendRequests = std::vector<Social::UserEntry>{{"Eve", 601, "0", 50, 0}};
    ASSERT_TRUE(screen.tap("REQUESTS (3)"));
    ASSERT_TRUE(screen.settle());
    EXPECT_TRUE(screen.shows("Friend Requests"));
    // The space at the end is the separator that shownRows() puts before label3, which is empty
    // for this row.
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"#1 Eve $50 "}));
    Social::back();
    ASSERT_TRUE(screen.settle());
    EXPECT_TRUE(screen.shows("Friend Leaderboard"));
    // The four friends come back from the held list, as no second reply was handed over.
    EXPECT_EQ(shownRows().size(), 4u);

    // ADD FRIENDS swaps the panel; the list stays.
    ASSERT_TRUE(screen.tap("ADD FRIENDS"));
    ASSERT_TRUE(screen.settle());
    EXPECT_TRUE(screen.shows("FIND BY EMAIL"));
    EXPECT_FALSE(screen.shows("REQUESTS ("));
    EXPECT_EQ(shownRows().size(), 4u);
}

TEST(SocialScreen, RemovingARowKeepsTheOthersNumbers) {
    CommunityScreen screen;
    // The call comes before any reply on purpose: removing from a list that does not exist yet has
    // to return quietly.
    EXPECT_NO_FATAL_FAILURE(Social::removeUserFromList(501)) << "nothing received yet";
    // With no friends held, show() must leave the screen undrawn. It is the reply that puts it on
    // stage.
    Social::show();
    EXPECT_FALSE(Social::onStage);
    // Prizes fall in the order given, so here ids and ranks agree: 501 to 504 are #1 to #4, and
    // 502 is Bob in the second row.
    showFriends(friendsReply({{"Ann", "400"}, {"Bob", "300"}, {"Cat", "200"}, {"Dan", "100"}}));
    ASSERT_TRUE(screen.settle());
    Social::removeUserFromList(502);
    // Only the row is taken out and the labels of the others are left alone, so the numbers jump
    // from #1 to #3.
    EXPECT_EQ(
        shownRows(),
        (std::vector<std::string>{"#1 Ann $400 30 mins ago", "#3 Cat $200 2 hours ago", "#4 Dan $100 2 hours ago"}));
    ASSERT_EQ(Social::aFriends->size(), 3u) << "gone from the held list too";
    // Drawing the page again builds the rows from the held list, which now has three entries, so
    // the numbers close up to #1, #2, #3. Bob would come back here if he had been removed from the
    // shown rows only.
    Social::showPage("Friends");
    EXPECT_EQ(
        shownRows(),
        (std::vector<std::string>{"#1 Ann $400 30 mins ago", "#2 Cat $200 2 hours ago", "#3 Dan $100 2 hours ago"}));
}

TEST(SocialScreen, AnEmptyReplyDrawsAnEmptyList) {
    CommunityScreen screen;
    // The reply says zero friends and has no freqcount at all. The missing count has to read as 0,
    // which the REQUESTS (0) button below confirms.
    showFriends(friendsReply({}));
    ASSERT_TRUE(screen.settle());
    // This tells an empty list from a screen that was never drawn, since shownRows() is empty for
    // both.
    EXPECT_TRUE(Social::onStage);
    EXPECT_TRUE(shownRows().empty());
    EXPECT_TRUE(screen.shows("REQUESTS (0)"));
    screen.screenshot("social-empty");
}

TEST(SocialScreen, AnswersAfterTheScreenClosedChangeNothing) {
    CommunityScreen screen;
    Social::init();
    // close() comes before settle(), so the reply to the request from init() is handled only once
    // the screen is gone.
    Social::close();
    ASSERT_TRUE(screen.settle());
    EXPECT_FALSE(Social::onStage) << "the friends arrived after the screen had gone";
    EXPECT_TRUE(Map::onStage);
    // Closing the friends screen brought up the town map. It is taken down so that the second half
    // starts with the search overlay alone.
    Map::undraw();

    SocialSearch::init();
    ASSERT_TRUE(screen.settle());
    ASSERT_TRUE(screen.driver().input(1, "me@example.com"));
    // The match is held back until the overlay has gone, as a slow network would.
    screen.server().pause();
    ASSERT_TRUE(screen.tap("FIND PLAYER"));
    SocialSearch::back();
    screen.server().resume();
    ASSERT_TRUE(screen.settle());
    EXPECT_FALSE(User::onStage) << "a match for an overlay that has gone opens nothing";
    // The count proves that the search really went out. Without it the test would also pass if the
    // tap had sent nothing.
    EXPECT_EQ(screen.requested("search-user.php"), 1);
}

TEST(SocialScreen, RowsOpenProfilesByThePageShown) {
    CommunityScreen screen;
    Account bob = screen.player("bob@example.com", "Bob");
    // Bob's call is made under his own account, so the player of this screen finds one waiting
    // request, and the button reads REQUESTS (1).
    screen.as(bob, "friend-user.php", "u=" + screen.me.id);
    Social::init();
    ASSERT_TRUE(screen.settle());
    ASSERT_TRUE(Social::onStage);
    EXPECT_TRUE(screen.shows("REQUESTS (1)"));
    ASSERT_TRUE(screen.tap("REQUESTS (1)"));
    ASSERT_TRUE(screen.settle());
    EXPECT_EQ(screen.requested("get-friend-requests.php"), 1);
    ASSERT_TRUE(Social::list()->rowAt(0));
    EXPECT_TRUE(screen.shows("Bob"));

    struct Case {
        const char* page;
        const char* origin;
    } cases[] = {{"FriendRequests", "SocialFriendRequest"}, {"Search", "Social"}};
    // The order of the cases matters. The Search page swaps the panel and keeps the list, so row 0
    // is still Bob from the requests page when the second case taps it. The origin handed to the
    // profile depends on the page, not on the row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        Social::showPage(c.page);
        ASSERT_TRUE(screen.tapRow(*Social::list(), 0));
        ASSERT_TRUE(screen.settle());
        ASSERT_TRUE(User::onStage);
        EXPECT_EQ(User::sOrigin, c.origin);
        EXPECT_EQ(User::oUser->sName, "Bob");
        // The selection is cleared once the profile opens, so the next pass can tap the same row 0
        // as a new choice.
        EXPECT_EQ(Social::list()->selectedIndex(), -1);
        User::close();
        ASSERT_TRUE(screen.settle());
    }
    // showPage() went to the requests page a second time in the loop, and the held list served it
    // without another request.
    EXPECT_EQ(screen.requested("get-friend-requests.php"), 1) << "the requests are asked for once";

    // Back on the add-friends panel closes the whole screen to the town map.
    ASSERT_TRUE(screen.tapName("back"));
    ASSERT_TRUE(screen.settle());
    EXPECT_FALSE(Social::onStage);
    EXPECT_TRUE(Map::onStage);
}

TEST(SocialScreen, LeavingAsksTheMemberOrTheAdmin) {
    CommunityScreen screen;
    struct Case {
        const char* synadmin;
        const char* question;
    } cases[] = {{"1", "Are you sure you want to disband your syndicate?"},
                 {"0", "Are you sure you want to leave your current syndicate?"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.synadmin);
        // An empty friends list with syndicate fields is enough here. Having a syndicate replaces
        // JOIN with its name, code and LEAVE, and synadmin alone decides which question is asked.
        showFriends(friendsReply(
            {}, {{"synid", "7"}, {"synname", "Night Riders"}, {"syncode", "NR77"}, {"synadmin", c.synadmin}}));
        ASSERT_TRUE(screen.settle());
        EXPECT_TRUE(screen.shows("Night Riders"));
        EXPECT_TRUE(screen.shows("NR77"));
        EXPECT_FALSE(screen.shows("JOIN"));
        ASSERT_TRUE(screen.tap("LEAVE"));
        ASSERT_TRUE(screen.settle());
        EXPECT_EQ(screen.dialogText(), c.question);
        EXPECT_EQ(Messages::oCurrentMessage->header, "Syndicates");
        ASSERT_TRUE(screen.answer("No"));
        // Answering No must end the matter on the client, so the leave script is never called in
        // either case.
        EXPECT_EQ(screen.requested("leave-syndicate.php"), 0);
    }
    screen.screenshot("social-syndicate");

    // Any reply but 1 or 2 changes nothing.
    for (const char* other : {"", "0", "3", "x"}) {
        // The reply handler is called directly with values outside the two it knows. The code NR77
        // from the last pass above must survive, and no alert may open.
        Social::leaveReturned(ReplyVars{{"success", other}});
        EXPECT_EQ(Social::sSyndicateCode, "NR77") << other;
        EXPECT_FALSE(Messages::bAlertVisible);
    }
    struct Left {
        const char* success;
        const char* text;
    } replies[] = {{"1", "You have left the syndicate."}, {"2", "You have disbanded the syndicate."}};
    // The first reply wipes the syndicate, so each pass sets all four fields again.
    // bSyndicateAdmin is true both times, yet "1" gives the member's text: the wording follows the
    // reply and not the flag.
    for (const auto& r : replies) {
        SCOPED_TRACE(r.success);
        Social::bSyndicateAdmin = true;
        Social::nSyndicateID = 7;
        Social::sSyndicateName = "Night Riders";
        Social::sSyndicateCode = "NR77";
        // The count is taken before the reply and compared as a difference, because the earlier
        // pass has already caused a fetch of its own.
        int asked = screen.requested("get-friends.php");
        Social::leaveReturned(ReplyVars{{"success", r.success}});
        ASSERT_TRUE(screen.settle());
        EXPECT_EQ(screen.dialogText(), r.text);
        EXPECT_FALSE(Social::bSyndicateAdmin);
        EXPECT_EQ(Social::nSyndicateID, 0);
        EXPECT_TRUE(Social::sSyndicateCode.empty() && Social::sSyndicateName.empty());
        EXPECT_EQ(screen.requested("get-friends.php"), asked + 1) << "fetched and drawn again";
        EXPECT_TRUE(screen.shows("CREATE OWN"));
        ASSERT_TRUE(screen.answer("OK"));
    }
}

TEST(SocialScreen, LeaveSendsTheScriptAndTheServerAnswers) {
    CommunityScreen screen;
    // The player becomes both the admin and a member of syndicate 3. The admin_id is what turns
    // leaving into disbanding, so the row itself is expected to be gone afterwards.
    screen.sql("INSERT INTO syndicates(id, name, code, admin_id, created_at) VALUES(3, 'Dawn Gallop', 'DG33', " +
               screen.me.id + ", 0); UPDATE players SET syndicate_id = 3 WHERE id = " + screen.me.id);
    Social::init();
    ASSERT_TRUE(screen.settle());
    EXPECT_TRUE(Social::bSyndicateAdmin);
    ASSERT_TRUE(screen.tap("LEAVE"));
    ASSERT_TRUE(screen.settle());
    ASSERT_TRUE(screen.answer("Yes"));
    // The dialog is read with no settle() in between, so this relies on answer() having waited for
    // the server's reply.
    EXPECT_EQ(screen.dialogText(), "You have disbanded the syndicate.");
    EXPECT_EQ(screen.count("SELECT COUNT(*) FROM syndicates"), 0);
    EXPECT_TRUE(screen.shows("JOIN"));
    EXPECT_EQ(screen.game().backStack.size(), 1u) << "one entry for the screen drawn anew";
}

TEST(SocialScreen, SearchSendsOnlyLongerTextsAndOpensTheFoundPlayer) {
    CommunityScreen screen;
    Account bob = screen.player("bob.rider@example.com", "Bob");
    Social::init();
    ASSERT_TRUE(screen.settle());
    ASSERT_TRUE(screen.tap("ADD FRIENDS"));
    ASSERT_TRUE(screen.tap("FIND BY EMAIL"));
    ASSERT_TRUE(screen.settle());
    ASSERT_TRUE(SocialSearch::onStage);
    EXPECT_TRUE(screen.shows("Enter friend's email address below"));
    EXPECT_FALSE(screen.shows("No players found with that email address"));

    // Four characters are just too few. The same limit holds whether or not the text looks like an
    // address.
    ASSERT_TRUE(screen.driver().input(1, "a@bc"));
    ASSERT_TRUE(screen.tap("FIND PLAYER"));
    ASSERT_TRUE(screen.settle());
    EXPECT_EQ(screen.requested("search-user.php"), 0) << "4 characters send nothing";
    EXPECT_FALSE(screen.shows("No players found with that email address")) << "and say nothing";

    ASSERT_TRUE(screen.driver().input(1, "nobody@example.com"));
    ASSERT_TRUE(screen.tap("FIND PLAYER"));
    ASSERT_TRUE(screen.settle());
    EXPECT_EQ(screen.requested("search-user.php"), 1);
    EXPECT_TRUE(screen.shows("No players found with that email address"));
    EXPECT_EQ(SocialSearch::input()->text(), "nobody@example.com") << "the text stays";
    screen.screenshot("social-search-miss");

    // The account was made with a lower-case address, so a match here shows that the search
    // ignores case. The overlay must then give way to the profile.
    ASSERT_TRUE(screen.driver().input(1, "BOB.RIDER@example.com"));
    ASSERT_TRUE(screen.tap("FIND PLAYER"));
    ASSERT_TRUE(screen.settle());
    EXPECT_FALSE(SocialSearch::onStage);
    ASSERT_TRUE(User::onStage);
    EXPECT_FALSE(User::bPopup);
    EXPECT_EQ(User::sOrigin, "SocialSearch");
    EXPECT_EQ(User::oUser->nUserID, bob.number());
    EXPECT_TRUE(screen.shows("ADD FRIEND"));

    // A success of "0" is a match too.
    User::close();
    ASSERT_TRUE(screen.settle());
    EXPECT_TRUE(Map::onStage);
    EXPECT_FALSE(Social::onStage) << "nothing stays drawn under the town map";
    Map::undraw();
    // The overlay has to be open again before the reply is handed over, because an answer to a
    // closed overlay opens nothing.
    SocialSearch::init();
    ASSERT_TRUE(screen.settle());
    SocialSearch::searchReturned(ReplyVars{{"success", "0"}, {"uid", bob.id}});
    ASSERT_TRUE(screen.settle());
    EXPECT_TRUE(User::onStage);
    EXPECT_FALSE(SocialSearch::onStage);
}

TEST(SocialScreen, Screenshots) {
    // Each size gets a screen of its own, and the width goes into the file names so that the two
    // sets of pictures do not overwrite each other.
    for (Size size : {Size{1280, 720, 96}, Size{2340, 1080, 400, "android"}}) {
        CommunityScreen screen(size);
        std::string tag = std::to_string(size.width);
        showFriends(
            friendsReply({{"Bob Rider", "182000"}, {"Cat Moss", "64500"}, {"Dan Holt", "1250"}, {"Eve Lark", "0"}},
                         {{"freqcount", "2"}, {"synid", "5"}, {"synname", "Night Riders"}, {"syncode", "NR55"}}));
        ASSERT_TRUE(screen.settle());
        EXPECT_TRUE(screen.screenshot("social-friends-" + tag));
        // One held request fills the requests page, which keeps the picture independent of what
        // the server has stored.
        Social::aFriendRequests = std::vector<Social::UserEntry>{{"Fay Gale", 611, "0", 3200, 0}};
        Social::showPage("FriendRequests");
        ASSERT_TRUE(screen.settle());
        EXPECT_TRUE(screen.screenshot("social-requests-" + tag));
        Social::showPage("Search");
        ASSERT_TRUE(screen.settle());
        EXPECT_TRUE(screen.screenshot("social-add-" + tag));
        SocialSearch::init();
        ASSERT_TRUE(screen.settle());
        EXPECT_TRUE(screen.screenshot("social-search-" + tag));
    }
}

}  // namespace
}  // namespace sendrix::testing
