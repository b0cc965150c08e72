/*
 * Tests the leaderboard: the score texts, the menu of rankings, the podium with the list below it,
 * and the profiles that both open. The menu test taps its way through real server requests, while
 * the others hand made-up replies to the page through ranking, so names, scores and ids are known
 * exactly. A ranking is split in two: its first three entries become places and the rest go to the
 * bottom list, which is all that rows reads. The page needs open before a ranking is handed to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommunityScreen.h"
#include "community/Leaderboard.h"
#include "platform/kit/ScrollContainer.h"
#include "rows/LeaderListItem.h"
#include "shell/AssetCache.h"

namespace sendrix::testing {
namespace {

// The leaderboard on a community screen; the page object outlives each test, so it is taken down first.
struct LeaderboardScreen : CommunityScreen {
    using CommunityScreen::CommunityScreen;
    ~LeaderboardScreen() { Leaderboard::instance().close(); }
    Leaderboard& page = Leaderboard::instance();

    // The page drawn and shown, and a ranking as its reply would leave it.
    void open() {
        // The art cache is shared by every screen size of the program: it is made again for this one.
        if (!AssetCache::cacheExists("2.802", Assets::stageSize())) Assets::createCache(nullptr);
        page.init();
        ASSERT_TRUE(settle());
        ASSERT_TRUE(page.onStage);
    }
    // The ranking code is set before the reply is handed over, because the reply does not say
    // which ranking it belongs to.
    void ranking(int stat, const ReplyVars& vars) {
        page.nStatSelected = stat;
        page.gotStats(vars);
        ASSERT_TRUE(settle());
    }
    // One text per row below the podium, such as "#4 H3 $2K O3". A row without a third column ends
    // in a space, as its last label is empty.
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        if (!page.bottomList()) return out;
        for (const auto& row : page.bottomList()->dataProvider())
            out.push_back("#" + row.text("numLabel") + " " + row.text("label1") + " " + row.text("label2") + " " +
                          row.text("label3"));
        return out;
    }
};

// A horse ranking of n rows: names H0.., owners O0.. with ids 700.., prize 1000 × (n - i).
ReplyVars horses(int n, bool withIds = true) {
    ReplyVars vars{{"results", std::to_string(n)}};
    for (int i = 0; i < n; ++i) {
        std::string k = std::to_string(i);
        vars.set("hname" + k, "H" + k);
        vars.set("uname" + k, "O" + k);
        // For n = 5 the scores run from 5000 down to 1000, shown as $5K to $1K, so the order of
        // the rows can be read from them.
        vars.set("score" + k, std::to_string(1000 * (n - i)));
        if (withIds) vars.set("userid" + k, std::to_string(700 + i));
        vars.set("col1_" + k, "16711680");
        vars.set("col2_" + k, "9127187");
        vars.set("gender" + k, i % 2 ? "1" : "2");
    }
    return vars;
}

// The ranking code decides the form of the score. Money gets a dollar sign and is shortened from
// thousands up; code 7 is cut, not rounded, to two decimals, so 66.666 gives 66.66; code 8 drops
// the fraction, so 7.9 gives 7. The syndicate codes 5, 6 and 9 add a line break, and a money score
// that is no number counts as 0.
TEST(Leaderboard, ScoresAsEachRankingShowsThem) {
    struct Case {
        int stat;
        const char* score;
        const char* shown;
    } cases[] = {
        {1, "1500", "$1.5K"},   {2, "2000000", "$2M"}, {3, "999", "$999"}, {7, "33.3333", "33.33"}, {7, "50", "50"},
        {7, "66.666", "66.66"}, {8, "7.9", "7"},       {4, "17", "17"},    {10, "3", "3"},          {11, "12", "12"},
        {5, "1500", "$1.5K\n"}, {6, "250", "$250\n"},  {9, "4", "4\n"},    {1, "oops", "$0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Leaderboard::scoreText(c.stat, c.score), c.shown) << c.stat << " " << c.score;
    // The three groups together hold the eleven codes of the menu, each in exactly one kind.
    for (int stat : {1, 2, 7, 8}) EXPECT_EQ(Leaderboard::kindOf(stat), "Horses");
    for (int stat : {3, 4, 10, 11}) EXPECT_EQ(Leaderboard::kindOf(stat), "Users");
    for (int stat : {5, 6, 9}) EXPECT_EQ(Leaderboard::kindOf(stat), "Syndicates");
}

TEST(Leaderboard, TheMenuAsksForEachRankingOnce) {
    LeaderboardScreen screen;
    screen.open();
    EXPECT_TRUE(screen.shows("LEADERBOARD"));
    EXPECT_FALSE(screen.page.rightContainer()->visible()) << "hidden until the first ranking";
    ASSERT_EQ(screen.page.options()->dataProvider().size(), 11u);
    // The menu is not in the order of the codes: index 2 asks for ranking 7, so the taps below
    // look up the expected code by index.
    std::vector<int> codes;
    for (const auto& row : screen.page.options()->dataProvider()) codes.push_back(int(row.number("stat")));
    EXPECT_EQ(codes, (std::vector<int>{1, 2, 7, 8, 3, 4, 5, 6, 9, 10, 11}));
    EXPECT_TRUE(screen.shows("Weekly Prize Money"));

    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        // Scrolled into view first, because tapRow fails when the list has no row object for the
        // index.
        screen.page.options()->scrollToDisplayIndex(i);
        ASSERT_TRUE(screen.tapRow(*screen.page.options(), i));
        ASSERT_TRUE(screen.settle());
        EXPECT_EQ(screen.page.nStatSelected, codes[size_t(i)]);
        // The log is searched for this text, so the closing "&" keeps t=1 from also counting the
        // requests for t=10 and t=11.
        EXPECT_EQ(screen.requested("get-stats.php?t=" + std::to_string(codes[size_t(i)]) + "&"), 1);
        EXPECT_TRUE(screen.page.rightContainer()->visible());
    }
    // A second tap on the selected row clears it and asks nothing; the ranking stays.
    ASSERT_TRUE(screen.tapRow(*screen.page.options(), 10));
    ASSERT_TRUE(screen.settle());
    // An index of -1 means that no row is selected; the ranking code below is kept apart from the
    // selection and stays 11.
    EXPECT_EQ(screen.page.options()->selectedIndex(), -1);
    EXPECT_EQ(screen.requested("get-stats.php?t=11&"), 1);
    EXPECT_EQ(screen.page.nStatSelected, 11);

    // Back fades out to the town map.
    ASSERT_TRUE(screen.tapName("back"));
    ASSERT_TRUE(screen.settle());
    EXPECT_FALSE(screen.page.onStage);
    EXPECT_TRUE(Map::onStage);
}

TEST(Leaderboard, APodiumOfUpToThreeAndTheListFromTheFourth) {
    LeaderboardScreen screen;
    screen.open();
    // With n = 2 there are two places and no rows; with n = 5 the podium takes H0 to H2 and the
    // list H3 and H4. One page takes all the rankings in turn, so entries left over from the one
    // before would spoil the counts.
    for (int n : {0, 1, 2, 3, 5}) {
        SCOPED_TRACE(n);
        screen.ranking(1, horses(n));
        EXPECT_EQ(screen.page.places().size(), size_t(std::min(n, 3)));
        EXPECT_EQ(screen.rows().size(), size_t(std::max(0, n - 3)));
        EXPECT_EQ(screen.shows(Leaderboard::NoRankings), n == 0) << "only an empty ranking says it is empty";
    }
    EXPECT_EQ(screen.rows(), (std::vector<std::string>{"#4 H3 $2K O3", "#5 H4 $1K O4"}));
    // A place shows the name and the score as one text of two lines, with the owner in a text
    // apart.
    EXPECT_TRUE(screen.shows("H0\n$5K"));
    EXPECT_TRUE(screen.shows("O0"));
    auto* row = dynamic_cast<LeaderListItem*>(screen.page.bottomList()->rowAt(0));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->cols, 3) << "horses have an owner column";

    // Players and syndicates: two columns; a syndicate's score ends in a line break.
    ReplyVars syndicates{{"results", "4"}};
    for (int i = 0; i < 4; ++i) {
        syndicates.set("synname" + std::to_string(i), "S" + std::to_string(i));
        syndicates.set("score" + std::to_string(i), std::to_string(10 - i));
    }
    // The scores are 10, 9, 8 and 7, so the fourth syndicate, the only one in the list, has 7.
    screen.ranking(9, syndicates);
    EXPECT_EQ(screen.page.sStatType, "Syndicates");
    EXPECT_EQ(screen.page.aList[0].txtPrizeMoney, "10\n");
    EXPECT_TRUE(screen.shows("S0\n10"));
    EXPECT_EQ(screen.rows(), (std::vector<std::string>{"#4 S3 7\n "}));
    // Asked for again, since the pointer from above was taken for the horse ranking.
    row = dynamic_cast<LeaderListItem*>(screen.page.bottomList()->rowAt(0));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->cols, 2);

    // No results key: an empty ranking, shown.
    screen.ranking(3, ReplyVars{});
    EXPECT_TRUE(screen.page.rightContainer()->visible());
    EXPECT_TRUE(screen.page.places().empty());
    EXPECT_TRUE(screen.rows().empty());
    EXPECT_TRUE(screen.shows(Leaderboard::NoRankings));
    screen.screenshot("leaderboard-empty");
}

TEST(Leaderboard, PlacesAndRowsOpenTheirPlayersProfile) {
    LeaderboardScreen screen;
    Account bob = screen.player("bob@example.com", "Bob");
    screen.open();
    ReplyVars vars = horses(6);
    // Entries 0 and 3 are the first place and the first list row, and both lead to Bob. Entry 1,
    // the second place, has id 0; entries 4 and 5, the list rows 1 and 2, have an empty and a
    // malformed id.
    for (int i : {0, 3}) vars.set("userid" + std::to_string(i), bob.id);
    vars.set("userid1", "0");
    vars.set("userid4", "");
    vars.set("userid5", "7&x=1");
    screen.ranking(2, vars);

    ASSERT_TRUE(screen.tapName("place2"));
    ASSERT_TRUE(screen.settle());
    EXPECT_FALSE(User::onStage) << "a place without a user id opens nothing";
    ASSERT_TRUE(screen.tapName("place1"));
    ASSERT_TRUE(screen.settle());
    ASSERT_TRUE(User::onStage);
    EXPECT_EQ(User::sOrigin, "Leaderboard");
    EXPECT_EQ(User::nUserID, bob.number());
    User::close();
    ASSERT_TRUE(screen.settle());
    EXPECT_TRUE(screen.page.container->visible()) << "closing shows the page again";

    // A row opens the profile; the next tap on it only clears it, the one after opens again.
    auto& list = *screen.page.bottomList();
    // The row stays selected when the profile closes, so the second tap only takes the selection
    // away.
    for (bool opens : {true, false, true}) {
        ASSERT_TRUE(screen.tapRow(list, 0));
        ASSERT_TRUE(screen.settle());
        EXPECT_EQ(User::onStage, opens);
        if (User::onStage) User::close();
        ASSERT_TRUE(screen.settle());
    }
    // One request came from the first place and two from the list row; the tap that cleared the
    // row made none.
    EXPECT_EQ(screen.requested("get-user.php"), 3);
    for (int row : {1, 2}) {  // no id; an id that is not a plain number
        ASSERT_TRUE(screen.tapRow(list, row));
        ASSERT_TRUE(screen.settle());
        EXPECT_FALSE(User::onStage) << row;
    }
    // The count is unchanged: a missing or malformed id is refused before the server is asked.
    EXPECT_EQ(screen.requested("get-user.php"), 3);
}

TEST(Leaderboard, Screenshots) {
    for (Size size : {Size{1280, 720, 96}, Size{2340, 1080, 400, "android"}}) {
        // Made inside the loop, so one screen is taken down and its shared settings are put back
        // before the next size is set up.
        LeaderboardScreen screen(size);
        std::string tag = std::to_string(size.width);
        screen.open();
        // Eight horses fill the podium and leave five rows for the list.
        screen.ranking(1, horses(8));
        EXPECT_TRUE(screen.screenshot("leaderboard-horses-" + tag));
        ReplyVars players{{"results", "6"}};
        for (int i = 0; i < 6; ++i) {
            std::string k = std::to_string(i);
            players.set("uname" + k, "Player " + k);
            players.set("score" + k, std::to_string(90 - 7 * i));
            players.set("userid" + k, std::to_string(40 + i));
            players.set("fbid" + k, "0");
        }
        screen.ranking(4, players);
        EXPECT_TRUE(screen.screenshot("leaderboard-players-" + tag));
        ReplyVars syndicates{{"results", "5"}};
        for (int i = 0; i < 5; ++i) {
            syndicates.set("synname" + std::to_string(i), "Syndicate " + std::to_string(i));
            // Whole-number division gives 125000, 62500, 41666, 31250 and 25000, so the picture
            // shows both even and uneven amounts in the money format.
            syndicates.set("score" + std::to_string(i), std::to_string(125000 / (i + 1)));
        }
        screen.ranking(6, syndicates);
        EXPECT_TRUE(screen.screenshot("leaderboard-syndicates-" + tag));
    }
}

}  // namespace
}  // namespace sendrix::testing
