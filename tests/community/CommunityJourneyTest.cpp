#include <gtest/gtest.h>

#include <string>

#include "community/Social.h"
#include "community/SocialSearch.h"
#include "community/User.h"
#include "e2e/GameFixture.h"
#include "horses/Stables.h"
#include "platform/kit/List.h"
#include "platform/kit/ListRow.h"
#include "platform/layout/LayoutGroup.h"
#include "shell/Utils.h"

namespace sendrix::testing {
namespace {

struct Other {
    std::string id, token;
};

// A registered player made with the admin command; `login` logs in as a second device would.
Other makeAccount(GameFixture& game, const std::string& email, const std::string& name, bool login) {
    int code = -1;
    game.server().admin({"create-player", email, name}, "secret-1\n", &code);
    EXPECT_EQ(code, 0);
    if (!login) return {};
    std::string kept = game.server().token;
    auto r = game.server().post("login.php", "", {{"un", email}, {"pw", "secret-1"}});
    game.server().token = kept;
    return {r["pid"], r["token"]};
}

Vars asPlayer(GameFixture& game, const Other& who, const std::string& script, const std::string& query) {
    std::string kept = game.server().token;
    game.server().token = who.token;
    auto r = game.server().post(script, query);
    game.server().token = kept;
    return r;
}

// From the title menu through the login into the own stable, then back to the town map.
void logInToTheMap(GameFixture& game, const std::string& email) {
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.tap("PLAY")) << game.error();
    game.settle();
    ASSERT_TRUE(game.tap("I already have an account")) << game.error();
    game.settle();
    ASSERT_TRUE(game.input(1, email));
    ASSERT_TRUE(game.input(2, "secret-1"));
    ASSERT_TRUE(game.tap("LOGIN")) << game.error();
    ASSERT_TRUE(game.settle());
    ASSERT_TRUE(Stables::onStage);
    game.closeDialogs();
    ASSERT_TRUE(game.back()) << game.error();
    game.advance(1);
    ASSERT_TRUE(game.settle());
    ASSERT_TRUE(Map::onStage);
}

// The community screens are not the shell's: they go before the fixture ends the client.
struct TakeDown {
    ~TakeDown() {
        User::undraw();
        Social::undraw();
        SocialSearch::undraw();
        Stables::undraw();
    }
};

// Taps the social screen's row of a player, found by name.
bool tapPlayer(GameFixture& game, const std::string& name) {
    if (!Social::list()) return false;
    const auto& rows = Social::list()->dataProvider();
    for (int i = 0; i < int(rows.size()); ++i) {
        if (rows[std::size_t(i)].text("label1") != name || !Social::list()->rowAt(i)) continue;
        auto b = Social::list()->rowAt(i)->boundsIn(nullptr);
        return game.tapAt(b.x + b.width / 2, b.y + b.height / 2) && game.settle();
    }
    return false;
}

void openSocial(GameFixture& game) {
    ASSERT_TRUE(game.tap("SOCIAL")) << game.error();
    ASSERT_TRUE(game.settle());
    ASSERT_TRUE(Social::onStage);
}

TEST(CommunityJourney, TwoPlayersBecomeFriendsVisitAndFindEachOther) {
    GameFixture game;
    TakeDown takeDown;
    makeAccount(game, "ann@example.com", "Ann", false);
    Other bob = makeAccount(game, "bob@example.com", "Bob Rider", true);
    ASSERT_NO_FATAL_FAILURE(logInToTheMap(game, "ann@example.com"));
    const std::string ann = Utils::numberToText(game.game().nUserID);

    // Bob asks; Ann sees one request and accepts it from Bob's profile.
    ASSERT_EQ(asPlayer(game, bob, "friend-user.php", "u=" + ann)["success"], "1");
    ASSERT_NO_FATAL_FAILURE(openSocial(game));
    EXPECT_TRUE(game.showsText("REQUESTS (1)"));
    ASSERT_TRUE(game.tap("REQUESTS (1)"));
    ASSERT_TRUE(game.settle());
    ASSERT_TRUE(tapPlayer(game, "Bob Rider")) << game.error();
    ASSERT_TRUE(User::onStage);
    EXPECT_EQ(User::sOrigin, "SocialFriendRequest");
    ASSERT_TRUE(game.tap("ACCEPT"));
    ASSERT_TRUE(game.settle());
    game.closeDialogs();
    EXPECT_FALSE(User::onStage);
    EXPECT_TRUE(game.showsText("REQUESTS (1)")) << "the count stays until the screen is opened again";

    // Opened again: Bob on the friend leaderboard; his profile, his stable, and back.
    ASSERT_TRUE(game.back());  // to the friends
    ASSERT_TRUE(game.settle());
    ASSERT_TRUE(game.back());  // to the town map
    game.advance(1);
    ASSERT_TRUE(game.settle());
    ASSERT_TRUE(Map::onStage);
    ASSERT_NO_FATAL_FAILURE(openSocial(game));
    EXPECT_TRUE(game.showsText("REQUESTS (0)"));
    ASSERT_TRUE(tapPlayer(game, "Bob Rider")) << game.error();
    ASSERT_TRUE(User::onStage);
    EXPECT_EQ(User::sOrigin, "Social");
    ASSERT_TRUE(game.tap("VISIT STABLES"));
    ASSERT_TRUE(game.settle());
    ASSERT_TRUE(Stables::onStage);
    EXPECT_TRUE(game.showsText("Bob Rider's Stables"));
    game.screenshot("community-friends-stable");
    ASSERT_TRUE(game.back());
    ASSERT_TRUE(game.settle());
    EXPECT_FALSE(Stables::onStage);
    EXPECT_TRUE(Social::onStage && Social::container->visible());
    EXPECT_TRUE(game.showsText("Friend Leaderboard") || game.showsText("Friends"));

    // The search by e-mail address opens Bob's profile full screen, which closes to the town map.
    ASSERT_TRUE(game.tap("ADD FRIENDS"));
    ASSERT_TRUE(game.tap("FIND BY EMAIL"));
    ASSERT_TRUE(game.settle());
    ASSERT_TRUE(game.input(1, "Bob@Example.com"));
    ASSERT_TRUE(game.tap("FIND PLAYER"));
    ASSERT_TRUE(game.settle());
    ASSERT_TRUE(User::onStage);
    EXPECT_FALSE(User::bPopup);
    EXPECT_TRUE(game.showsText("Bob Rider"));
    EXPECT_TRUE(User::buttonLabels().empty()) << "already a friend";
    game.advance(1);
    game.screenshot("community-search-profile");
    ASSERT_TRUE(game.back());
    game.advance(1);
    ASSERT_TRUE(game.settle());
    EXPECT_FALSE(User::onStage);
    EXPECT_FALSE(Social::onStage);
    EXPECT_TRUE(Map::onStage);
    EXPECT_EQ(game.game().backStack.size(), 1u) << "the map's own entry only";
}

}  // namespace
}  // namespace sendrix::testing
