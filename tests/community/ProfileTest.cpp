/*
 * Drives the player profile through a simulated client and checks which buttons, tabs and lists it
 * draws and where closing it leads. Profiles open in two ways: showProfile hands User a reply made
 * up by profileReply, while User::init asks the server, whose rows the test prepares with sql()
 * and as(). User, Social, Map, Messages and DataStore hold static state, so a test sets origin,
 * lists and pages before drawing and clears them where a later step would see leftovers. settle()
 * lets pending replies and drawing finish, so a check placed before it tests what happens at the
 * tap itself.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "CommunityScreen.h"
#include "platform/kit/Button.h"
#include "records/UserData.h"
#include "theme/SendrixTheme.h"

namespace sendrix::testing {
namespace {

// The labels buttonsShown probes for. A profile button missing from this list would go unnoticed
// in the origin test, so a new one has to be added here.
const std::vector<std::string> AllButtons = {"ADD FRIEND", "UNFRIEND", "ACCEPT",       "REJECT",
                                             "BLOCK",      "UNBLOCK",  "VISIT STABLES"};

// A get-user reply for player `id`, with a few stats and the rows given.
ReplyVars profileReply(const std::string& id,
                       std::initializer_list<std::pair<const std::string, std::string>> extra = {}) {
    // No "activities" count and no "u0friend" among the defaults: a test that needs log lines or a
    // friendship passes them in extra. With no count given, the log tab shows "No History".
    ReplyVars vars{{"u0id", id},          {"u0name", "Player " + id}, {"u0cash", "12500"},
                   {"u0stablesize", "6"}, {"u0wagered", "300"},       {"u0races", "14"},
                   {"u0wins", "3"},       {"u0places", "2"},          {"u0shows", "1"},
                   {"u0cups", "1"},       {"u0prizemoney", "45000"},  {"u0fbid", "0"},
                   {"u0synid", "0"},      {"u0synname", ""},          {"u0synrank", "0"}};
    // Applied after the defaults, so a test names just the fields it cares about.
    for (const auto& [key, value] : extra) vars.set(key, value);
    return vars;
}

// Shows a profile from a reply as the opening would, with its origin.
void showProfile(const ReplyVars& vars, const std::string& origin, bool popup) {
    // Origin and popup flag are set before the reply is handed over, because drawing picks the
    // buttons from the origin.
    User::sOrigin = origin;
    User::bPopup = popup;
    // Stands in for the back entry an opening leaves, so the stack holds one entry per profile
    // shown this way.
    if (Game::current) Game::current->addBack([] { User::close(); });
    User::userReturned(vars);
}

// Collects by visible text over the whole screen, in the order of AllButtons and not in screen
// order; that is why the origin test sorts both sides before comparing.
std::vector<std::string> buttonsShown(CommunityScreen& screen) {
    std::vector<std::string> shown;
    for (const auto& label : AllButtons)
        if (screen.shows(label)) shown.push_back(label);
    return shown;
}

// The visible button of that label on the profile, or none.
platform::Button* profileButton(platform::DisplayObject& from, const std::string& label) {
    // A hidden parent ends the search for its whole subtree, so a button inside a hidden box is
    // not found even if its own flag says visible.
    if (!from.visible()) return nullptr;
    if (auto* button = dynamic_cast<platform::Button*>(&from); button && button->label() == label) return button;
    // Depth first, returning the first match; an object that is neither a matching button nor a
    // container ends its branch with none.
    if (auto* box = dynamic_cast<platform::Container*>(&from))
        for (int i = 0; i < box->numChildren(); ++i)
            if (auto* hit = profileButton(*box->childAt(i), label)) return hit;
    return nullptr;
}

// Runs the full grid of 2 systems, 7 origins and 3 kinds of player, 42 profiles in all. One screen
// serves the 21 profiles of a system, so each round has to undo what it drew.
TEST(Profile, OriginDecidesTheButtonsAndWhereClosingReturns) {
    enum Who { Own, Friend, Stranger };
    // The own profile needs no column, since it has none of these buttons from any origin.
    // Strangers have two, because a phone adds BLOCK when the profile is opened from the chat;
    // friends get the same buttons on both systems.
    struct Case {
        const char* origin;
        bool popup;
        std::vector<std::string> stranger, friends, strangerOnPhone;
        const char* after;  // "map", "social" or "beneath"
    };
    const std::vector<std::string> none, add = {"ADD FRIEND"}, visit = {"UNFRIEND", "VISIT STABLES"};
    // "beneath" means that closing brings up neither the map nor the hidden social screen. For
    // example, a profile from "Races" must leave both away, while one from "Social" must make the
    // social screen visible again.
    const Case cases[] = {
        {"Menu", false, none, none, none, "map"},
        {"Races", true, add, none, add, "beneath"},
        {"Leaderboard", true, add, none, add, "beneath"},
        {"SocialSearch", false, add, none, add, "map"},
        {"Chat", true, add, visit, {"ADD FRIEND", "BLOCK"}, "beneath"},
        {"Social", true, visit, visit, visit, "social"},
        {"SocialFriendRequest", true, {"ACCEPT", "REJECT"}, {"ACCEPT", "REJECT"}, {"ACCEPT", "REJECT"}, "social"},
    };
    for (const char* os : {"desktop", "android"}) {
        CommunityScreen screen({1280, 720, 96, os});
        const bool phone = std::string(os) == "android";
        for (const Case& c : cases) {
            for (Who who : {Own, Friend, Stranger}) {
                SCOPED_TRACE(std::string(os) + " " + c.origin + " " + std::to_string(int(who)));
                // A social screen drawn beneath, hidden, as a profile opened from it leaves it.
                Social::aFriends = std::vector<Social::UserEntry>{};
                Social::currentPage = "Friends";
                // aUsers points at the vector held inside aFriends, so the list must be assigned
                // before its address is taken, and displayUsers() needs both the pointer and the
                // page name.
                Social::aUsers = &*Social::aFriends;
                Social::displayUsers();
                ASSERT_TRUE(screen.settle());
                Social::hide();
                // The reply is made up, so "777" needs no account on the server. Friend and
                // stranger share that id and differ just in u0friend.
                std::string id = who == Own ? screen.me.id : "777";
                // The token count 33 is sent for all three kinds of player, so its absence on
                // another player's profile shows that the client withholds it.
                showProfile(profileReply(id, {{"u0friend", who == Friend ? "1" : "0"}, {"u0zbucks", "33"}}), c.origin,
                            c.popup);
                ASSERT_TRUE(screen.settle());
                ASSERT_TRUE(User::onStage);
                std::vector<std::string> expected = who == Own ? none
                    : who == Friend                            ? c.friends
                    : phone                                    ? c.strangerOnPhone
                                                               : c.stranger;
                std::sort(expected.begin(), expected.end());
                auto shown = buttonsShown(screen);
                std::sort(shown.begin(), shown.end());
                EXPECT_EQ(shown, expected);
                // The buttons side by side stand on one line: the same top and the same height.
                std::vector<platform::Rect> side;
                // BLOCK and UNBLOCK are left out because they do not stand in the same row as the
                // others.
                for (const auto& label : shown)
                    if (label != "BLOCK" && label != "UNBLOCK")
                        if (auto* button = profileButton(*User::container, label))
                            side.push_back(button->boundsIn(nullptr));
                // With no buttons the loop body does not run, so front() is never called on an
                // empty vector.
                for (const auto& b : side) {
                    EXPECT_FLOAT_EQ(b.y, side.front().y);
                    EXPECT_FLOAT_EQ(b.height, side.front().height);
                }
                EXPECT_EQ(screen.shows("Sell License"), who == Own) << "the passes are the owner's";
                EXPECT_EQ(screen.shows("33"), who == Own) << "and so are the tokens";

                User::close();
                ASSERT_TRUE(screen.settle());
                EXPECT_FALSE(User::onStage);
                EXPECT_EQ(Map::onStage, std::string(c.after) == "map");
                bool socialShows = Social::onStage && Social::container && Social::container->visible();
                EXPECT_EQ(socialShows, std::string(c.after) == "social");
                // Whichever screen the closing brought up is taken down again. Otherwise
                // Map::onStage or a visible social screen would carry over and decide the next
                // round's result.
                Map::undraw();
                Social::undraw();
                screen.game().removeAllBack();
            }
        }
    }
}

TEST(Profile, LogLinesSplitIntoTextAndAgeWithTheirIcons) {
    CommunityScreen screen;
    // 5400 seconds are one and a half hours, and the rows are expected to read "(2 hours ago)", so
    // the age is rounded up here and not cut to 1.
    const std::string t = std::to_string(std::time(nullptr) - 5400);
    // The pairs also fix which rule wins: "coming 1st in Race 3" gives the first-place icon, but
    // "coming 1st in Cup Race 9" gives the cup icon, so the cup is tested ahead of the place. The
    // last two messages carry no time at the end and must not be listed.
    struct Line {
        std::string message;
        const char* icon;  // null: not listed
    } lines[] = {
        {"Won $500 from bets in Race 12 " + t, "icon-betting-sml"},
        {"Won $1,000 from Star coming 1st in Race 3 " + t, "icon-first-sml"},
        {"Won $600 from Star coming 2nd in Race 3 " + t, "icon-second-sml"},
        {"Won $300 from Star coming 3rd in Race 3 " + t, "icon-third-sml"},
        {"Won $90 from Star coming 4th in Cup Race 9 " + t, "icon-cups-sml"},
        {"Won $90 from Star coming 1st in Cup Race 9 " + t, "icon-cups-sml"},
        {"Star has been bred with Moon " + t, "icon-hearts-sml"},
        {"Star was sold to Bob " + t, "icon-cash-sml"},
        {"Star was bought " + t, "icon-cash-sml"},
        {"Star was fed " + t, "icon-horse-sml"},
        {"Nothing at the end", nullptr},
        {"abc", nullptr},
    };
    // The reply gives the number of lines and then one key per line counted from zero, here
    // "a0message" to "a11message" for twelve lines.
    ReplyVars vars = profileReply(screen.me.id, {{"activities", std::to_string(std::size(lines))}});
    for (std::size_t i = 0; i < std::size(lines); ++i) vars.set("a" + std::to_string(i) + "message", lines[i].message);
    showProfile(vars, "Menu", true);
    ASSERT_TRUE(screen.settle());
    ASSERT_TRUE(User::tabList());

    std::vector<const Line*> listed;
    // Walks the messages backwards, since the profile lists the last line of the reply first; the
    // expected rows then match by index.
    for (auto it = std::rbegin(lines); it != std::rend(lines); ++it)
        if (it->icon) listed.push_back(&*it);
    const auto& rows = User::tabList()->dataProvider();
    ASSERT_EQ(rows.size(), listed.size()) << "newest first, unsplittable lines left out";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(listed[i]->message);
        // Cuts off just the digits of the time, so the blank before them stays: "Star was fed
        // 1700000000" must give "Star was fed " with its trailing space.
        std::string text = listed[i]->message.substr(0, listed[i]->message.size() - t.size());
        EXPECT_EQ(rows[i].text("tlLabel"), text);
        EXPECT_EQ(rows[i].text("brLabel"), "(2 hours ago)");
        EXPECT_EQ(rows[i].texture("icon"), SendrixTheme::texture(listed[i]->icon));
    }
    EXPECT_FALSE(screen.shows("No History"));
    screen.screenshot("profile-own-log");

    // Only lines that cannot be split: an empty list without the empty text; no lines at all: "No History".
    showProfile(profileReply("778", {{"activities", "1"}, {"a0message", "short"}}), "Races", true);
    ASSERT_TRUE(screen.settle());
    EXPECT_TRUE(User::tabList()->dataProvider().empty());
    EXPECT_FALSE(screen.shows("No History"));
    showProfile(profileReply("779"), "Races", true);
    ASSERT_TRUE(screen.settle());
    EXPECT_TRUE(screen.shows("No History"));
}

TEST(Profile, TabsShowHorsesAndAchievementsFetchedOnEveryTap) {
    CommunityScreen screen;
    // The prize has cents so that the "$1,234" below proves they are cut and not rounded, which
    // would give $1,235. The achievements are dated exactly three days back for the "(3 days ago)"
    // label.
    screen.sql("UPDATE horses SET prize = 1234.56, grp = 2 WHERE owner_id = " + screen.me.id +
               "; INSERT INTO player_achievements(player_id, achievement_id, achieved_at) SELECT " + screen.me.id +
               ", id, strftime('%s','now') - 3 * 86400 FROM achievements WHERE title IN ('First Race', 'Socialite')");
    // Id 0 opens the player's own profile, as bMine confirms below.
    User::init(nullptr, 0, false);
    ASSERT_TRUE(screen.settle());
    ASSERT_TRUE(User::onStage);
    EXPECT_TRUE(User::bMine);
    EXPECT_TRUE(screen.shows("No History"));
    screen.screenshot("profile-own-full");

    ASSERT_TRUE(screen.tapName("tab-Horses"));
    ASSERT_TRUE(screen.settle());
    EXPECT_EQ(User::currentPage, "Horses");
    const auto& horses = User::tabList()->dataProvider();
    ASSERT_EQ(horses.size(), 2u);
    ASSERT_EQ(User::oUser->aHorses.size(), 2u);
    EXPECT_EQ(horses[0].text("tlLabel"), User::oUser->aHorses[1]->sHorseName + "\n$1,234")
        << "last horse first, without cents";
    EXPECT_NE(horses[0].text("brLabel").find("Group 2"), std::string::npos) << horses[0].text("brLabel");
    EXPECT_TRUE(horses[0].texture("icon")) << "a portrait";
    EXPECT_FALSE(screen.shows("No History"));
    screen.screenshot("profile-own-horses");

    ASSERT_TRUE(screen.tapName("tab-Achievements"));
    ASSERT_TRUE(screen.settle());
    EXPECT_EQ(User::currentPage, "Achievements");
    const auto& achievements = User::tabList()->dataProvider();
    ASSERT_EQ(achievements.size(), 2u);
    EXPECT_EQ(achievements[0].text("tlLabel"), "Entered a horse in a race");
    EXPECT_EQ(achievements[0].text("brLabel"), "(3 days ago)");
    EXPECT_TRUE(achievements[0].texture("icon")) << "every medal has a picture";
    // A second tap on the tab already open, to show that the list is not kept: two taps must make
    // two requests.
    ASSERT_TRUE(screen.tapName("tab-Achievements"));
    ASSERT_TRUE(screen.settle());
    EXPECT_EQ(screen.requested("get-ach.php"), 2) << "asked on every tap";
    ASSERT_TRUE(screen.tapRow(*User::tabList(), 0));
    ASSERT_TRUE(screen.settle());
    EXPECT_EQ(User::tabList()->selectedIndex(), -1) << "a tap on an achievement does nothing";
    EXPECT_TRUE(User::onStage);
    screen.screenshot("profile-own-achievements");

    // Another player without any: the empty texts.
    Account bob = screen.player("bob@example.com", "Bob");
    // Takes away the horses Bob's account came with; without this the horses tab would have rows
    // and no empty text.
    screen.sql("UPDATE horses SET owner_id = NULL WHERE owner_id = " + bob.id);
    User::init(nullptr, bob.number(), true, "Leaderboard");
    ASSERT_TRUE(screen.settle());
    ASSERT_TRUE(screen.tapName("tab-Horses"));
    ASSERT_TRUE(screen.settle());
    EXPECT_TRUE(screen.shows("No Horses"));
    ASSERT_TRUE(screen.tapName("tab-Achievements"));
    ASSERT_TRUE(screen.settle());
    EXPECT_TRUE(screen.shows("No Achievements"));
    // No settle() before the checks: the log is drawn from what the profile already holds, so the
    // switch must show at once.
    ASSERT_TRUE(screen.tapName("tab-Log"));
    EXPECT_FALSE(screen.shows("No Achievements"));
    EXPECT_TRUE(screen.shows("No History"));
}

TEST(Profile, APlayerReplyWithoutAnIdDrawsNothing) {
    CommunityScreen screen;
    // Empty, zero, negative, fractional, mixed and non-numeric ids: an id must be a whole positive
    // number. "12&x=1" must not pass as 12 by its leading digits.
    for (const char* id : {"", "0", "-3", "1.5", "12&x=1", "abc"}) {
        SCOPED_TRACE(id);
        std::size_t records = screen.game().aUsers.size();
        showProfile(profileReply(id), "Races", true);
        EXPECT_FALSE(User::onStage);
        EXPECT_EQ(screen.game().aUsers.size(), records) << "no record filled";
        EXPECT_EQ(screen.game().backStack.size(), 1u) << "the back entry stays";
        screen.game().removeAllBack();
    }
}

TEST(Profile, AReplyAfterTheProfileClosedChangesNothing) {
    CommunityScreen screen;
    Account bob = screen.player("bob@example.com", "Bob");
    // Closed before settle(), so the reply arrives when there is no profile left to draw.
    User::init(nullptr, bob.number(), true, "Races");
    User::close();
    ASSERT_TRUE(screen.settle());
    EXPECT_FALSE(User::onStage);
    // Opened twice: only the second reply draws.
    User::init(nullptr, bob.number(), true, "Races");
    User::init(nullptr, 0, true, "Menu");
    ASSERT_TRUE(screen.settle());
    ASSERT_TRUE(User::onStage);
    // The second opening asked for the player's own profile and the first for Bob's, so bMine
    // tells whose reply was drawn.
    EXPECT_TRUE(User::bMine);
    // Both openings added a back entry, although one reply was dropped.
    EXPECT_EQ(screen.game().backStack.size(), 2u);
}

TEST(Profile, FriendActionsAgainstTheServer) {
    CommunityScreen screen;
    Account bob = screen.player("bob@example.com", "Bob");
    auto friendships = [&] { return screen.count("SELECT COUNT(*) FROM friendships"); };

    // ADD FRIEND hides itself on success; the record's friendship waits for the other player.
    User::init(nullptr, bob.number(), true, "Leaderboard");
    ASSERT_TRUE(screen.settle());
    ASSERT_TRUE(screen.tap("ADD FRIEND"));
    ASSERT_TRUE(screen.settle());
    EXPECT_FALSE(screen.shows("ADD FRIEND"));
    // A sent request is not yet a friendship, so the record stays at 0 and the server has one row
    // in friend_requests.
    EXPECT_EQ(User::oUser->nFriend, 0);
    EXPECT_EQ(screen.count("SELECT COUNT(*) FROM friend_requests"), 1);
    Messages::clearMessages();
    User::close();

    // ACCEPT closes at once, before the reply; the row leaves the requests list.
    screen.as(bob, "reject-friend-request.php", "u=" + screen.me.id);
    screen.as(bob, "friend-user.php", "u=" + screen.me.id);
    Social::aFriendRequests = std::vector<Social::UserEntry>{{"Bob", bob.number(), "0", 0, 0}};
    Social::aFriends = std::vector<Social::UserEntry>{};
    Social::currentPage = "FriendRequests";
    // Points into aFriendRequests, so it comes after that list is assigned. The profile's ACCEPT
    // must then remove Bob's row from this same list.
    Social::aUsers = &*Social::aFriendRequests;
    Social::displayUsers();
    User::init(nullptr, bob.number(), true, "SocialFriendRequest");
    ASSERT_TRUE(screen.settle());
    ASSERT_TRUE(screen.tap("ACCEPT"));
    EXPECT_FALSE(User::onStage) << "closed before the reply";
    EXPECT_TRUE(Social::aFriendRequests->empty());
    ASSERT_TRUE(screen.settle());
    // One friendship is stored as two rows, so a single accepted request counts 2 and unfriending
    // must bring it back to 0.
    EXPECT_EQ(friendships(), 2);
    Messages::clearMessages();

    // UNFRIEND asks first; "Yes" clears the friendship at once, and the reply closes the profile.
    User::init(nullptr, bob.number(), true, "Social");
    ASSERT_TRUE(screen.settle());
    EXPECT_EQ(User::oUser->nFriend, 1);
    ASSERT_TRUE(screen.tap("UNFRIEND"));
    ASSERT_TRUE(screen.settle());
    EXPECT_EQ(screen.dialogText(), "Do you wish to unfriend this player?");
    EXPECT_EQ(Messages::oCurrentMessage->icon, "mcIcon17");
    ASSERT_TRUE(screen.tap("Yes"));
    EXPECT_EQ(User::oUser->nFriend, 0) << "before the reply";
    ASSERT_TRUE(screen.settle());
    EXPECT_FALSE(User::onStage);
    EXPECT_EQ(friendships(), 0);

    // REJECT: the request goes, no friendship.
    screen.as(bob, "friend-user.php", "u=" + screen.me.id);
    User::init(nullptr, bob.number(), true, "SocialFriendRequest");
    ASSERT_TRUE(screen.settle());
    ASSERT_TRUE(screen.tap("REJECT"));
    EXPECT_FALSE(User::onStage);
    ASSERT_TRUE(screen.settle());
    EXPECT_EQ(screen.count("SELECT COUNT(*) FROM friend_requests"), 0);
    EXPECT_EQ(friendships(), 0);
}

TEST(Profile, BlockAndUnblockKeepTheStoredList) {
    // Needs a phone: on the desktop a stranger's profile from the chat offers no BLOCK.
    CommunityScreen screen({1280, 720, 96, "android"});
    Account bob = screen.player("bob@example.com", "Bob");
    User::init(nullptr, bob.number(), true, "Chat");
    ASSERT_TRUE(screen.settle());
    ASSERT_TRUE(screen.tap("BLOCK"));
    ASSERT_TRUE(screen.settle());
    EXPECT_EQ(Messages::oCurrentMessage->header, "Are you sure?");
    EXPECT_EQ(screen.dialogText(),
              "Do you wish to block this player?  You won't be able to see anything the player "
              "writes in the shoutbox.");
    // "No" must leave the profile open and the list unchanged, so that BLOCK can be tapped again
    // below.
    ASSERT_TRUE(screen.answer("No"));
    EXPECT_TRUE(User::onStage);
    EXPECT_FALSE(DataStore::inBlockList(bob.number()));
    ASSERT_TRUE(screen.tap("BLOCK"));
    ASSERT_TRUE(screen.settle());
    ASSERT_TRUE(screen.answer("Yes"));
    EXPECT_FALSE(User::onStage);
    EXPECT_TRUE(DataStore::inBlockList(bob.number()));
    EXPECT_TRUE(screen.game().backStack.empty());

    // The list is on the device: a new load reads it back, and the profile offers UNBLOCK, which asks nothing.
    DataStore::blockList.clear();
    DataStore::getUserData(screen.game());
    screen.game().sToken = screen.me.token;  // the test never stored its login
    EXPECT_TRUE(DataStore::inBlockList(bob.number()));
    User::init(nullptr, bob.number(), true, "Chat");
    ASSERT_TRUE(screen.settle());
    EXPECT_TRUE(screen.shows("UNBLOCK"));
    ASSERT_TRUE(screen.tap("UNBLOCK"));
    EXPECT_FALSE(Messages::bAlertVisible);
    EXPECT_FALSE(User::onStage);
    EXPECT_FALSE(DataStore::inBlockList(bob.number()));
}

TEST(Profile, VisitStablesCoversTheSocialScreenUntilTheStableCloses) {
    CommunityScreen screen;
    Account bob = screen.player("bob@example.com", "Bob");
    // The friendship is made on the server before the social screen opens, so that its list has
    // Bob in row 0 to tap.
    screen.as(bob, "friend-user.php", "u=" + screen.me.id);
    screen.as(screen.me, "accept-friend-request.php", "u=" + bob.id);
    Social::init();
    ASSERT_TRUE(screen.settle());
    ASSERT_TRUE(Social::onStage);
    ASSERT_TRUE(screen.tapRow(*Social::list(), 0));
    ASSERT_TRUE(screen.settle());
    ASSERT_TRUE(User::onStage);
    EXPECT_EQ(User::sOrigin, "Social");
    ASSERT_TRUE(screen.tap("VISIT STABLES"));
    ASSERT_TRUE(screen.settle());
    EXPECT_FALSE(User::onStage);
    EXPECT_FALSE(Social::container->visible());
    ASSERT_TRUE(Stables::onStage);
    EXPECT_TRUE(screen.shows("Bob's Stables"));
    // The profile's own entry must be gone by now; a leftover would make it 3, and going back
    // would run the close of a profile no longer there.
    EXPECT_EQ(screen.game().backStack.size(), 2u) << "the social screen's and the stable's";
    screen.screenshot("profile-visit-stables");

    // The stable's own back arrow, at the top right.
    float u = screen.height() * 0.02f;
    ASSERT_TRUE(screen.driver().tapAt(screen.width() - u - 8, u + 8));
    ASSERT_TRUE(screen.settle());
    EXPECT_FALSE(Stables::onStage);
    EXPECT_TRUE(Social::container->visible()) << "the social screen again";
    EXPECT_TRUE(screen.shows("Bob"));
    EXPECT_EQ(screen.game().backStack.size(), 1u);
}

TEST(Profile, Screenshots) {
    for (Size size : {Size{1280, 720, 96}, Size{2340, 1080, 400, "android"}}) {
        CommunityScreen screen(size);
        // The width goes into each picture's name, 1280 or 2340, so the second size does not
        // overwrite the pictures of the first.
        std::string tag = std::to_string(size.width);
        Account bob = screen.player("bob@example.com", "Bob Rider");
        // Both players get the same figures, but only Bob gets the syndicate and the log lines.
        // The passes end in the future, two hours and three days from now, so the own profile
        // shows them running.
        screen.sql(
            "UPDATE players SET cash = 48250, prize_money = 182000, wagered = 9400, races = 58, wins = 11, "
            "places = 9, shows = 7, cups = 2, brush_level = 1, analyser_until = strftime('%s','now') + 7200, "
            "science_pass_until = strftime('%s','now') + 86400 * 3 WHERE id IN (" +
            screen.me.id + ", " + bob.id +
            ");"
            "INSERT INTO syndicates(id, name, code, admin_id, created_at) VALUES(5, 'Night Riders', 'NR55', " +
            bob.id + ", 0); UPDATE players SET syndicate_id = 5, syndicate_rank = 1 WHERE id = " + bob.id +
            ";"
            "INSERT INTO activity(player_id, text, created_at) VALUES"
            "(" +
            bob.id +
            ", 'Won $12,000 from Silver Comet coming 1st in Race 431', strftime('%s','now') - 7200),"
            "(" +
            bob.id +
            ", 'Won $800 from bets in Race 432', strftime('%s','now') - 3000),"
            "(" +
            bob.id + ", 'Silver Comet has been bred with Midnight Rain', strftime('%s','now') - 600)");
        User::init(nullptr, 0, false);
        ASSERT_TRUE(screen.settle());
        EXPECT_TRUE(screen.screenshot("profile-own-" + tag));
        for (const char* origin : {"Leaderboard", "Chat", "Social", "SocialFriendRequest", "SocialSearch"}) {
            // Only "SocialSearch" opens as a full screen and not as a popup, matching its row in
            // the origin test.
            User::init(nullptr, bob.number(), std::string(origin) != "SocialSearch", origin);
            ASSERT_TRUE(screen.settle());
            EXPECT_TRUE(screen.screenshot("profile-" + std::string(origin) + "-" + tag));
        }
        // The profile opened last, Bob's from "SocialSearch", is still up, so this pictures his
        // horses.
        ASSERT_TRUE(screen.tapName("tab-Horses"));
        ASSERT_TRUE(screen.settle());
        EXPECT_TRUE(screen.screenshot("profile-horses-" + tag));
    }
}

}  // namespace
}  // namespace sendrix::testing
