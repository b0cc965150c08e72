#include <gtest/gtest.h>

#include <string>

#include "CommunityScreen.h"
#include "community/Chat.h"
#include "community/Leaderboard.h"
#include "community/SyndicateCreate.h"
#include "platform/kit/TextInput.h"

namespace sendrix::testing {
namespace {

// Ann plays on this client; Bob acts on the same server from his own device.
struct Journey : CommunityScreen {
    ~Journey() {
        Leaderboard::instance().close();
        Chat::instance().close();
        SyndicateCreate::instance().close();
    }
    Account bob = player("bob@example.com", "Bob Rider");

    void toMap() {
        Map::init();
        ASSERT_TRUE(settle());
        ASSERT_TRUE(Map::onStage);
    }
    // The menu row of a ranking, found by its code, scrolled into view and tapped (rows are reused as the list
    // scrolls, so the row is found by what it shows).
    void openRanking(int stat) {
        auto& options = *Leaderboard::instance().options();
        const auto& items = options.dataProvider();
        for (int i = 0; i < int(items.size()); ++i)
            if (items[size_t(i)].number("stat") == stat) options.scrollToDisplayIndex(i);
        platform::Control::validateAll();
        for (auto* row : options.rows()) {
            if (!row->data() || row->data()->number("stat") != stat) continue;
            auto b = row->boundsIn(nullptr);
            ASSERT_TRUE(driver().tapAt(b.x + b.width / 2, b.y + b.height / 2));
            ASSERT_TRUE(settle());
            ASSERT_EQ(Leaderboard::instance().nStatSelected, stat);
            return;
        }
        FAIL() << stat;
    }
};

TEST(PlacesJourney, ASyndicateItsRankingsAndTheShoutbox) {
    Journey j;
    j.sql("UPDATE players SET prize_money = 5000, zbucks = 10 WHERE id = " + j.me.id +
          "; UPDATE players SET prize_money = 9000, zbucks = 10 WHERE id = " + j.bob.id);

    // Ann creates a syndicate on the social screen; Bob joins with her code, and both earn tokens.
    ASSERT_NO_FATAL_FAILURE(j.toMap());
    ASSERT_TRUE(j.tap("SOCIAL"));
    ASSERT_TRUE(j.settle());
    ASSERT_TRUE(j.tap("CREATE OWN"));
    ASSERT_TRUE(j.settle());
    ASSERT_TRUE(j.driver().input(1, "Night Riders"));
    ASSERT_TRUE(j.tap("CREATE"));
    ASSERT_TRUE(j.settle());
    ASSERT_TRUE(j.answer("OK"));
    const std::string code = Social::sSyndicateCode;
    EXPECT_EQ(j.game().nTokens, 5);
    auto joined = j.as(j.bob, "join-syndicate.php", "", {{"syn1", code.substr(0, 7)}, {"syn2", code.substr(8)}});
    EXPECT_EQ(joined["success"], "1");
    EXPECT_EQ(joined["zbucks"], "13");
    EXPECT_EQ(j.count("SELECT zbucks FROM players WHERE id = " + j.me.id), 8);

    // The rankings: the syndicate with its two members; the players by prize money, Bob first; his profile.
    ASSERT_TRUE(j.tapName("back"));
    ASSERT_TRUE(j.settle());
    ASSERT_TRUE(Map::onStage);
    Map::menuList->scrollToDisplayIndex(int(Map::menuList->dataProvider().size()) - 1);
    ASSERT_TRUE(j.tap("LEADERBOARD")) << j.driver().error();
    ASSERT_TRUE(j.settle());
    ASSERT_TRUE(Leaderboard::instance().onStage);
    ASSERT_NO_FATAL_FAILURE(j.openRanking(9));
    EXPECT_NE(j.dialogText().find("you earned 3 tokens"), std::string::npos) << "Ann hears of her bonus";
    ASSERT_TRUE(j.answer("OK"));
    EXPECT_TRUE(j.shows("Night Riders\n2"));
    ASSERT_NO_FATAL_FAILURE(j.openRanking(3));
    EXPECT_EQ(Leaderboard::instance().nStatSelected, 3);
    ASSERT_FALSE(Leaderboard::instance().aList.empty());
    EXPECT_EQ(Leaderboard::instance().aList[0].name, "Bob Rider");
    ASSERT_TRUE(j.tapName("place1"));
    ASSERT_TRUE(j.settle());
    ASSERT_TRUE(User::onStage);
    EXPECT_TRUE(j.shows("Bob Rider"));
    EXPECT_TRUE(j.shows("ADD FRIEND"));
    User::close();
    ASSERT_TRUE(j.settle());
    EXPECT_TRUE(Leaderboard::instance().container->visible());
    ASSERT_TRUE(j.tapName("back"));
    ASSERT_TRUE(j.settle());
    EXPECT_FALSE(Leaderboard::instance().onStage);
    ASSERT_TRUE(Map::onStage);

    // Bob posts; his text with a line feed is refused. Ann reads his line, posts, and must wait to post again.
    EXPECT_EQ(j.as(j.bob, "chat-send.php", "", {{"chat", "Welcome to Night Riders!"}})["success"], "1");
    auto forged = j.as(j.bob, "chat-send.php", "", {{"chat", "x\n1\t1\tAnn Rider\t\tI quit"}});
    EXPECT_FALSE(forged.count("success"));
    EXPECT_FALSE(forged.count("chat"));
    ASSERT_TRUE(j.tap("SHOUTBOX"));
    ASSERT_TRUE(j.settle());
    ASSERT_TRUE(Chat::instance().onStage);
    EXPECT_TRUE(j.shows("Welcome to Night Riders!"));
    EXPECT_FALSE(j.shows("I quit"));
    ASSERT_TRUE(j.driver().input(1, "Thanks Bob"));
    ASSERT_TRUE(j.tap("POST"));
    ASSERT_TRUE(j.settle());
    EXPECT_TRUE(j.shows("Thanks Bob"));
    ASSERT_TRUE(j.driver().input(1, "One more"));
    ASSERT_TRUE(j.tap("POST"));
    ASSERT_TRUE(j.settle());
    EXPECT_EQ(Messages::oCurrentMessage ? Messages::oCurrentMessage->header : "", "Please wait");
    ASSERT_TRUE(j.answer("OK"));
    EXPECT_EQ(Chat::instance().input()->text(), "One more");
    ASSERT_TRUE(j.tapName("back"));
    ASSERT_TRUE(j.settle());
    EXPECT_FALSE(Chat::instance().onStage);
    EXPECT_TRUE(Map::onStage) << "the map stayed beneath";
}

}  // namespace
}  // namespace sendrix::testing
