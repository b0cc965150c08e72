#include "Journey.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "community/Chat.h"
#include "community/Leaderboard.h"
#include "community/Social.h"
#include "community/SocialSearch.h"
#include "community/SyndicateJoin.h"
#include "community/User.h"
#include "horses/Horse.h"
#include "horses/HorsePortraitClip.h"
#include "horses/HorseSelect.h"
#include "horses/Stables.h"
#include "platform/kit/List.h"
#include "platform/kit/ListRow.h"
#include "platform/kit/TextInput.h"
#include "platform/scene/FrameClip.h"
#include "records/HorseData.h"
#include "records/UserData.h"
#include "services/Hall.h"
#include "services/ScienceLab.h"
#include "shell/Game.h"
#include "shell/Main.h"
#include "shell/Map.h"
#include "shell/Utils.h"

namespace sendrix::testing {
namespace {

// The second player, who plays on a device of their own: everything they do goes to the server with their token.
struct Friend {
    std::string email = "bob.rider@example.com", name = "Bob Rider", id, token;
};

Vars asFriend(Journey& journey, const Friend& who, const std::string& script, const std::string& query = "",
              const Form& form = {}) {
    auto& server = journey.game.server();
    std::string kept = server.token;
    server.token = who.token;
    auto reply = server.post(script, query, form);
    server.token = kept;
    return reply;
}

int64_t playerColumn(Journey& journey, const std::string& column, const std::string& id = "") {
    return queryNumber(journey.game,
                       "SELECT " + column + " FROM players WHERE id = " + (id.empty() ? journey.playerID : id));
}

// A row of a list tapped at its centre, found by what it shows (rows are reused as a list scrolls, and several
// rows may read the same, as the rankings' "Prize Money" do).
template <typename Match>
bool tapRowWhere(GameFixture& game, platform::List& list, Match matches) {
    const auto& items = list.dataProvider();
    for (int i = 0; i < int(items.size()); ++i)
        if (matches(items[std::size_t(i)])) list.scrollToDisplayIndex(i);
    game.advance(0.2);
    platform::Control::validateAll();
    for (auto* row : list.rows()) {
        if (!row->data() || !matches(*row->data())) continue;
        auto b = row->boundsIn(nullptr);
        return game.tapAt(b.x + b.width / 2, b.y + b.height / 2) && game.settle();
    }
    return false;
}

// A place of the town map, scrolled into view as a player swipes to it, then tapped.
void openPlace(Journey& journey, const std::string& place) {
    auto& game = journey.game;
    ASSERT_NO_FATAL_FAILURE(backToMap(journey));
    const auto& places = Map::menuList->dataProvider();
    for (std::size_t i = 0; i < places.size(); ++i)
        if (places[i].text("text") == place) Map::menuList->scrollToDisplayIndex(int(i));
    game.advance(0.1);
    ASSERT_TRUE(game.tap(place)) << game.error();
    ASSERT_TRUE(game.settle()) << game.error();
}

bool rowEnabled(const std::vector<platform::RowObject>& rows, const std::string& text) {
    for (const auto& row : rows)
        if (row.text("text") == text) return !row.has("isEnabled") || row.truthy("isEnabled");
    return false;
}

// A picture of the step for looking at, when a folder for them is given (SENDRIX_SHOTS): the journey runs in
// every build, and the pictures cost time it need not spend there.
void shot(GameFixture& game, const std::string& name) {
    const char* folder = std::getenv("SENDRIX_SHOTS");
    if (!folder || !*folder) return;
    game.advance(0.5);
    EXPECT_TRUE(game.screenshot("journey-b-" + name)) << game.error();
}

// The science lab needs a pass of ten tokens. The first part of the journey may have spent the starter tokens;
// then they are bought on the purchase page the city hall opens in the browser, as a player would.
void topUpTokens(Journey& journey, int64_t needed) {
    auto& game = journey.game;
    if (playerColumn(journey, "zbucks") >= needed) return;
    ASSERT_TRUE(tapRowWhere(game, *Hall::menuList(), [](const auto& r) { return r.text("tlLabel") == "Buy Tokens"; }))
        << game.error();
    game.pagesOpened();
    ASSERT_TRUE(tapRowWhere(game, *Hall::priceList(), [](const auto& r) { return r.text("altLabel") == "100"; }));
    auto opened = game.pagesOpened();
    ASSERT_EQ(opened.size(), 1u);
    auto code = opened[0].substr(opened[0].find("code=") + 5);
    auto bought = game.server().request("POST", "/buy-tokens.php", "code=" + code, "application/x-www-form-urlencoded");
    ASSERT_NE(bought.body.find("100 Galdrun Sendrix tokens"), std::string::npos) << bought.body;
    ASSERT_TRUE(game.back() && game.settle()) << game.error();
    ASSERT_TRUE(game.back() && game.settle()) << game.error();
    ASSERT_NO_FATAL_FAILURE(openPlace(journey, "CITYHALL"));
}

// 1. The city hall: a week of the science lab pass for ten tokens.
void cityHallPass(Journey& journey) {
    auto& game = journey.game;
    ASSERT_NO_FATAL_FAILURE(openPlace(journey, "CITYHALL"));
    ASSERT_TRUE(Hall::onStage);
    ASSERT_NO_FATAL_FAILURE(topUpTokens(journey, 10));
    const int64_t tokens = playerColumn(journey, "zbucks");
    ASSERT_EQ(playerColumn(journey, "science_pass_until"), 0) << "a new player has no pass";
    EXPECT_TRUE(game.showsText("Science Lab Pass"));
    EXPECT_EQ(game.game().nTokens, tokens) << "the corner shows the server's tokens";
    shot(game, "1-city-hall");

    ASSERT_TRUE(tapRowWhere(game, *Hall::menuList(), [](const auto& r) {
        return r.text("tlLabel") == "Science Lab Pass";
    })) << game.error();
    EXPECT_EQ(Hall::currentPage, "ScienceLab");
    ASSERT_TRUE(game.showsText("for 7 days"));
    ASSERT_TRUE(tapRowWhere(game, *Hall::priceList(), [](const auto& r) { return r.text("label") == "for 7 days"; }))
        << game.error();
    EXPECT_TRUE(game.dialogTexts().empty()) << ::testing::PrintToString(game.dialogTexts());
    EXPECT_EQ(Hall::currentPage, "ShopItems");
    EXPECT_TRUE(game.showsText("7 days left")) << ::testing::PrintToString(game.texts());
    shot(game, "1-city-hall-pass");

    EXPECT_EQ(playerColumn(journey, "zbucks"), tokens - 10) << "the pass costs ten tokens";
    EXPECT_EQ(game.game().nTokens, tokens - 10);
    const int64_t until = playerColumn(journey, "science_pass_until");
    EXPECT_GT(until, 6 * 86400) << "the pass runs a week of game time";
    EXPECT_GT(Hall::nSLP, 6 * 86400.0);
    EXPECT_LE(Hall::nSLP, 7 * 86400.0);
}

// 2. The science lab: one booster for the first horse the lab offers.
void scienceLabTreatment(Journey& journey) {
    auto& game = journey.game;
    ASSERT_NO_FATAL_FAILURE(openPlace(journey, "SCIENCE LAB"));
    ASSERT_TRUE(ScienceLab::onStage) << "the pass opens the lab";
    EXPECT_TRUE(game.showsText("Click for quote"));
    const int64_t cash = playerColumn(journey, "cash");
    shot(game, "2-science-lab");

    ASSERT_TRUE(tapRowWhere(game, *ScienceLab::options, [](const auto& r) { return r.text("tlLabel") == "Boosters"; }))
        << game.error();
    ASSERT_TRUE(HorseSelect::onStage);
    EXPECT_EQ(HorseSelect::sTitle, "Quote on which horse?");
    ASSERT_FALSE(HorseSelect::aHorses.empty());
    const std::string horse = Utils::numberToText(HorseSelect::aHorses.front()->nHorseID);
    const std::string horseName = HorseSelect::aHorses.front()->sHorseName;
    EXPECT_EQ(queryText(game, "SELECT owner_id FROM horses WHERE id = " + horse), journey.playerID);
    const int64_t boosters = queryNumber(game, "SELECT boosters FROM horses WHERE id = " + horse);
    ASSERT_TRUE(game.tap("SELECT")) << game.error();
    ASSERT_TRUE(game.settle());
    ASSERT_TRUE(game.dialogAsked("How many boosters?")) << ::testing::PrintToString(game.dialogTexts());
    EXPECT_TRUE(game.showsText("1 for $150"));
    shot(game, "2-science-lab-quote");
    ASSERT_TRUE(game.tap("Yes")) << game.error();
    ASSERT_TRUE(game.settle());
    EXPECT_TRUE(game.dialogAsked(horseName + " is boosted for 3 more races."))
        << ::testing::PrintToString(game.dialogTexts());
    ASSERT_TRUE(game.closeDialogs()) << game.error();

    EXPECT_EQ(queryNumber(game, "SELECT boosters FROM horses WHERE id = " + horse), boosters + 3);
    EXPECT_EQ(playerColumn(journey, "cash"), cash - 150);
    EXPECT_EQ(int64_t(game.game().nCash), cash - 150) << "the corner shows the cash left";
}

// 3. The own profile; the second player found by address and asked; they accept on their device; their stable
// visited from the social screen and one of their horses brushed.
void profileAndFriend(Journey& journey, Friend& bob) {
    auto& game = journey.game;
    int code = -1;
    game.server().admin({"create-player", bob.email, bob.name}, "bob-secret-1\n", &code);
    ASSERT_EQ(code, 0);
    std::string kept = game.server().token;
    game.server().token.clear();
    auto login = game.server().post("login.php", "", {{"un", bob.email}, {"pw", "bob-secret-1"}});
    game.server().token = kept;
    bob.id = login["pid"], bob.token = login["token"];
    ASSERT_FALSE(bob.token.empty());

    // The own profile from the map's VIEW.
    ASSERT_NO_FATAL_FAILURE(backToMap(journey));
    ASSERT_TRUE(game.tap("VIEW")) << game.error();
    game.advance(0.1);
    ASSERT_TRUE(game.settle());
    ASSERT_TRUE(User::onStage);
    EXPECT_TRUE(User::bMine);
    EXPECT_TRUE(game.showsText(queryText(game, "SELECT name FROM players WHERE id = " + journey.playerID)));
    EXPECT_TRUE(User::buttonLabels().empty()) << "nothing to befriend on the own profile";
    shot(game, "3-own-profile");

    // The search by address, then the request.
    ASSERT_NO_FATAL_FAILURE(openPlace(journey, "SOCIAL"));
    ASSERT_TRUE(Social::onStage);
    ASSERT_TRUE(game.tap("ADD FRIENDS")) << game.error();
    ASSERT_TRUE(game.tap("FIND BY EMAIL")) << game.error();
    ASSERT_TRUE(game.settle());
    ASSERT_TRUE(SocialSearch::onStage);
    ASSERT_TRUE(game.input(1, "Bob.Rider@Example.com")) << game.error();
    ASSERT_TRUE(game.tap("FIND PLAYER")) << game.error();
    ASSERT_TRUE(game.settle());
    game.advance(0.1);
    ASSERT_TRUE(User::onStage) << ::testing::PrintToString(game.dialogTexts());
    ASSERT_NE(User::oUser, nullptr);
    EXPECT_EQ(User::oUser->nUserID, std::stod(bob.id));
    EXPECT_TRUE(game.showsText(bob.name));
    shot(game, "3-search-profile");
    ASSERT_TRUE(game.tap("ADD FRIEND")) << game.error();
    ASSERT_TRUE(game.settle());
    EXPECT_TRUE(game.dialogAsked("Your friend request has been sent to Bob Rider."))
        << ::testing::PrintToString(game.dialogTexts());
    game.closeDialogs();
    EXPECT_EQ(queryNumber(game,
                          "SELECT COUNT(*) FROM friend_requests WHERE from_id = " + journey.playerID +
                              " AND to_id = " + bob.id),
              1);

    // Bob accepts on his device.
    auto accepted = asFriend(journey, bob, "accept-friend-request.php", "u=" + journey.playerID);
    ASSERT_EQ(accepted["success"], "1");
    EXPECT_EQ(queryNumber(game,
                          "SELECT COUNT(*) FROM friendships WHERE (player_id = " + journey.playerID +
                              " AND friend_id = " + bob.id + ") OR (player_id = " + bob.id +
                              " AND friend_id = " + journey.playerID + ")"),
              2);
    EXPECT_EQ(queryNumber(game, "SELECT COUNT(*) FROM friend_requests WHERE to_id = " + bob.id), 0);

    // The social screen opened again lists him; his profile, his stable.
    ASSERT_NO_FATAL_FAILURE(openPlace(journey, "SOCIAL"));
    ASSERT_TRUE(Social::onStage);
    ASSERT_TRUE(game.showsText(bob.name)) << ::testing::PrintToString(game.texts());
    shot(game, "3-social");
    ASSERT_TRUE(tapRowWhere(game, *Social::list(), [&](const auto& r) { return r.text("label1") == bob.name; }))
        << game.error();
    ASSERT_TRUE(User::onStage);
    EXPECT_EQ(User::sOrigin, "Social");
    ASSERT_TRUE(game.tap("VISIT STABLES")) << game.error();
    ASSERT_TRUE(game.settle());
    game.advance(0.1);
    ASSERT_TRUE(Stables::onStage);
    EXPECT_TRUE(Stables::bFriendsStables);
    EXPECT_TRUE(game.showsText("Bob Rider's Stables"));
    EXPECT_EQ(int64_t(Stables::aHorses.size()),
              queryNumber(game, "SELECT COUNT(*) FROM horses WHERE owner_id = " + bob.id));
    shot(game, "3-friends-stable");

    // A friend may brush: the request says so, and the server brushes Bob's horse.
    ASSERT_NO_FATAL_FAILURE(openLeftStall(game));
    ASSERT_NE(Horse::oHorse, nullptr);
    const std::string horse = Utils::numberToText(Horse::oHorse->nHorseID);
    EXPECT_EQ(queryText(game, "SELECT owner_id FROM horses WHERE id = " + horse), bob.id);
    const int64_t happy = queryNumber(game, "SELECT happy FROM horses WHERE id = " + horse);
    const int64_t brushReady = queryNumber(game, "SELECT brush_ready_at FROM horses WHERE id = " + horse);
    EXPECT_FALSE(rowEnabled(Horse::aButtons, "TRAIN")) << "a friend only feeds and brushes";
    ASSERT_TRUE(rowEnabled(Horse::aButtons, "BRUSH"));
    ASSERT_TRUE(game.tap("BRUSH")) << game.error();
    ASSERT_TRUE(game.settle());
    game.advance(0.1);
    EXPECT_TRUE(game.requested("horse-brush.php?&f=1&h=" + horse));
    EXPECT_GT(queryNumber(game, "SELECT brush_ready_at FROM horses WHERE id = " + horse), brushReady);
    EXPECT_GE(queryNumber(game, "SELECT happy FROM horses WHERE id = " + horse), happy);
    EXPECT_EQ(queryNumber(game, "SELECT happy FROM horses WHERE id = " + horse), int64_t(Horse::oHorse->nHappy));
    EXPECT_FALSE(rowEnabled(Horse::aButtons, "BRUSH")) << "brushed: the row waits";
    EXPECT_TRUE(game.dialogTexts().empty()) << ::testing::PrintToString(game.dialogTexts());
    shot(game, "3-friends-horse-brushed");
}

// 4. Bob starts a syndicate on his device; the player joins it with his invite code on the social screen.
void syndicateJoined(Journey& journey, const Friend& bob) {
    auto& game = journey.game;
    const int64_t tokens = playerColumn(journey, "zbucks"), bobTokens = playerColumn(journey, "zbucks", bob.id);
    auto made = asFriend(journey, bob, "create-syndicate.php", "", {{"name", "Night Riders"}});
    ASSERT_EQ(made["success"], "1") << "five of Bob's starter tokens";
    const std::string invite = made["syncode"], syndicate = made["synid"];
    ASSERT_EQ(invite.size(), 15u);

    ASSERT_NO_FATAL_FAILURE(openPlace(journey, "SOCIAL"));
    ASSERT_TRUE(Social::onStage);
    ASSERT_TRUE(game.tap("JOIN")) << game.error();
    ASSERT_TRUE(game.settle());
    game.advance(0.1);
    ASSERT_TRUE(game.showsText("Enter an invite code below to join a syndicate"));
    ASSERT_TRUE(game.input(1, invite.substr(0, 7))) << game.error();
    ASSERT_TRUE(game.input(2, invite.substr(8))) << game.error();
    shot(game, "4-syndicate-join");
    ASSERT_TRUE(game.tap("JOIN")) << game.error();
    ASSERT_TRUE(game.settle());
    EXPECT_TRUE(game.dialogAsked("You have joined the syndicate and have received 3 bonus tokens."))
        << ::testing::PrintToString(game.dialogTexts());
    ASSERT_TRUE(game.closeDialogs()) << game.error();
    game.advance(0.1);
    ASSERT_TRUE(game.settle());
    ASSERT_TRUE(Social::onStage);
    EXPECT_TRUE(game.showsText("Night Riders"));
    EXPECT_TRUE(game.showsText("LEAVE"));
    EXPECT_EQ(Social::sSyndicateName, "Night Riders");
    // The player's own invite code: the syndicate's half, then a half of the player's own.
    EXPECT_EQ(Social::sSyndicateCode.substr(0, 8), invite.substr(0, 8));
    EXPECT_NE(Social::sSyndicateCode, invite);
    EXPECT_TRUE(game.showsText(Social::sSyndicateCode));
    shot(game, "4-syndicate-member");

    EXPECT_EQ(queryText(game, "SELECT syndicate_id FROM players WHERE id = " + journey.playerID), syndicate);
    EXPECT_EQ(queryNumber(game, "SELECT COUNT(*) FROM players WHERE syndicate_id = " + syndicate), 2);
    EXPECT_EQ(queryText(game, "SELECT admin_id FROM syndicates WHERE id = " + syndicate), bob.id);
    EXPECT_EQ(playerColumn(journey, "zbucks"), tokens + 3);
    EXPECT_EQ(game.game().nTokens, tokens + 3);
    EXPECT_EQ(playerColumn(journey, "zbucks", bob.id), bobTokens - 5 + 3) << "the price, then the inviter's bonus";
}

// A ranking as rows of name and score text: the client's, or the server's answer read as the client reads it.
using Ranking = std::vector<std::pair<std::string, std::string>>;

Ranking shownRanking() {
    Ranking rows;
    for (const auto& entry : Leaderboard::instance().aList) rows.emplace_back(entry.name, entry.txtPrizeMoney);
    return rows;
}

Ranking serverRanking(Journey& journey, const Friend& asker, int stat) {
    auto reply = asFriend(journey, asker, "get-stats.php", "t=" + std::to_string(stat));
    const std::string kind = Leaderboard::kindOf(stat);
    const std::string nameKey = kind == "Syndicates" ? "synname" : kind == "Horses" ? "hname" : "uname";
    Ranking rows;
    const int count = reply.count("results") ? std::stoi(reply["results"]) : -1;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        rows.emplace_back(reply[nameKey + n], Leaderboard::scoreText(stat, reply["score" + n]));
    }
    return rows;
}

// 5. Every ranking in turn, each with the rows the server ranks. The computer stables race on meanwhile (a race
// every 15 s at this time scale), so the server's ranking is read just before and just after the client's: the
// client's must be one of the two (the same one when no race ended in between).
void everyLeaderboard(Journey& journey, const Friend& bob) {
    auto& game = journey.game;
    ASSERT_NO_FATAL_FAILURE(openPlace(journey, "LEADERBOARD"));
    auto& board = Leaderboard::instance();
    ASSERT_TRUE(board.onStage);
    for (const auto& stat : Leaderboard::stats()) {
        SCOPED_TRACE(std::string(stat.title) + " / " + stat.subtitle);
        const Ranking before = serverRanking(journey, bob, stat.code);
        ASSERT_TRUE(tapRowWhere(game, *board.options(), [&](const auto& r) {
            return r.number("stat") == double(stat.code);
        })) << game.error();
        ASSERT_EQ(board.nStatSelected, stat.code);
        game.closeDialogs();
        const Ranking after = serverRanking(journey, bob, stat.code);
        const Ranking shown = shownRanking();
        EXPECT_TRUE(shown == before || shown == after)
            << ::testing::PrintToString(shown) << "\nbefore: " << ::testing::PrintToString(before)
            << "\nafter: " << ::testing::PrintToString(after);
        // The podium shows the first three, each name over its score (a syndicate's score ends its text).
        for (std::size_t i = 0; i < std::min<std::size_t>(3, shown.size()); ++i) {
            std::string score = shown[i].second;
            if (!score.empty() && score.back() == '\n') score.pop_back();
            EXPECT_TRUE(game.showsText(shown[i].first + "\n" + score)) << shown[i].first;
        }
        if (stat.code == 9) {
            // The members ranking counts the syndicate the player joined, with its rows on the server.
            ASSERT_FALSE(shown.empty());
            EXPECT_EQ(shown[0].first, "Night Riders");
            EXPECT_EQ(shown[0].second.substr(0, shown[0].second.find('\n')),
                      std::to_string(queryNumber(game,
                                                 "SELECT COUNT(*) FROM players p JOIN syndicates y ON "
                                                 "y.id = p.syndicate_id WHERE y.name = 'Night Riders'")));
        }
        shot(game, "5-leaderboard-" + std::to_string(stat.code));
    }
}

// 6. A line on the shoutbox.
void shoutboxPost(Journey& journey) {
    auto& game = journey.game;
    ASSERT_NO_FATAL_FAILURE(backToMap(journey));
    ASSERT_TRUE(game.tap("SHOUTBOX")) << game.error();
    ASSERT_TRUE(game.settle());
    ASSERT_TRUE(Chat::instance().onStage);
    const std::string line = "Night Riders are looking for members!";
    ASSERT_TRUE(game.input(1, line)) << game.error();
    ASSERT_TRUE(game.tap("POST")) << game.error();
    ASSERT_TRUE(game.settle());
    EXPECT_TRUE(game.dialogTexts().empty()) << ::testing::PrintToString(game.dialogTexts());
    EXPECT_TRUE(game.showsText(line));
    EXPECT_EQ(Chat::instance().input()->text(), "") << "the sent line leaves the box";
    EXPECT_EQ(
        queryText(game,
                  "SELECT text FROM shoutbox WHERE player_id = " + journey.playerID + " ORDER BY id DESC LIMIT 1"),
        line);
    shot(game, "6-shoutbox");
}

// What the own stable shows: its title, then each horse's id and name.
std::vector<std::string> ownStable(Journey& journey) {
    auto& game = journey.game;
    openPlace(journey, "MY STABLES");
    EXPECT_TRUE(Stables::onStage);
    EXPECT_FALSE(Stables::bFriendsStables);
    game.closeDialogs();
    std::vector<std::string> shown;
    for (const auto* horse : Stables::aHorses)
        shown.push_back(Utils::numberToText(horse->nHorseID) + " " + horse->sHorseName);
    return shown;
}

std::vector<std::string> serverHorses(Journey& journey) {
    std::vector<std::string> horses;
    const int64_t count = queryNumber(journey.game, "SELECT COUNT(*) FROM horses WHERE owner_id = " + journey.playerID);
    for (int64_t i = 0; i < count; ++i)
        horses.push_back(queryText(journey.game,
                                   "SELECT id || ' ' || name FROM horses WHERE owner_id = " + journey.playerID +
                                       " ORDER BY id LIMIT 1 OFFSET " + std::to_string(i)));
    return horses;
}

// PLAY on the title menu, then the login: a temporary player picks it on the account choice; a registered
// player who logged out gets it at once, with the address filled in.
void logIn(Journey& journey, const std::string& email, const std::string& password) {
    auto& game = journey.game;
    ASSERT_TRUE(Main::onStage);
    const bool registered = game.game().nAccountMode == 2;
    ASSERT_TRUE(game.tap("PLAY")) << game.error();
    game.settle();
    if (!registered) {
        ASSERT_TRUE(game.tap("I already have an account")) << game.error();
        game.settle();
    }
    ASSERT_TRUE(game.showsText("LOGIN TO PLAY"));
    EXPECT_EQ(game.showsText(email), registered) << "the address is remembered from the last login";
    ASSERT_TRUE(game.typeInto("email", email)) << game.error();
    ASSERT_TRUE(game.typeInto("password", password)) << game.error();
    ASSERT_TRUE(game.tap("LOGIN")) << game.error();
    ASSERT_TRUE(game.settle());
    game.closeDialogs();
    ASSERT_TRUE(Stables::onStage) << "logging in opens the own stable";
    EXPECT_EQ(game.game().nAccountMode, 2);
    EXPECT_EQ(Utils::numberToText(game.game().nUserID), journey.playerID) << "the same player";
}

// 7. The account registered through the mailed link, logged out, logged in again: the same stable back.
void registeredAndBack(Journey& journey, const Friend& bob) {
    auto& game = journey.game;
    const std::string email = "first.hours@example.com", password = "home-stretch-7";
    const auto before = ownStable(journey);
    ASSERT_EQ(before, serverHorses(journey)) << "the stable shows what the server holds";
    const int64_t cash = playerColumn(journey, "cash"), tokens = playerColumn(journey, "zbucks");
    EXPECT_EQ(int64_t(game.game().nCash), cash);
    shot(game, "7-stable-before");

    // From the town map back to the title menu, then the account.
    ASSERT_NO_FATAL_FAILURE(backToMap(journey));
    ASSERT_TRUE(game.back()) << game.error();
    game.advance(0.1);
    ASSERT_TRUE(game.settle());
    ASSERT_TRUE(Main::onStage);
    EXPECT_FALSE(game.showsText("LOGOUT")) << "a temporary player has nothing to log out of";
    ASSERT_TRUE(game.tap("PLAY")) << game.error();
    game.settle();
    ASSERT_TRUE(game.tap("ACTIVATE ACCOUNT")) << game.error();
    game.settle();
    ASSERT_TRUE(game.showsText("REGISTER NEW ACCOUNT"));
    ASSERT_TRUE(game.typeInto("email", email)) << game.error();
    ASSERT_TRUE(game.tap("REGISTER")) << game.error();
    ASSERT_TRUE(game.settle());
    ASSERT_TRUE(game.dialogAsked("Email Sent")) << ::testing::PrintToString(game.dialogTexts());
    ASSERT_TRUE(game.closeDialogs()) << game.error();
    ASSERT_TRUE(Main::onStage);
    EXPECT_EQ(queryText(game, "SELECT email FROM players WHERE id = " + journey.playerID), email)
        << "the temporary player becomes the account";
    ASSERT_NE(game.server().newestMailLink().find("k="), std::string::npos);
    ASSERT_TRUE(game.activateNewestMail(password));
    EXPECT_EQ(queryNumber(game, "SELECT activated_at IS NOT NULL FROM players WHERE id = " + journey.playerID), 1);

    // The first login on the account, then LOGOUT on the title menu and a login again.
    ASSERT_NO_FATAL_FAILURE(logIn(journey, email, password));
    ASSERT_NO_FATAL_FAILURE(backToMap(journey));
    ASSERT_TRUE(game.back()) << game.error();
    game.advance(0.1);
    ASSERT_TRUE(game.settle());
    ASSERT_TRUE(Main::onStage);
    ASSERT_TRUE(game.showsText("LOGOUT"));
    ASSERT_TRUE(game.tap("LOGOUT")) << game.error();
    game.settle();
    EXPECT_FALSE(game.showsText("LOGOUT"));
    EXPECT_TRUE(game.game().sToken.empty());
    ASSERT_NO_FATAL_FAILURE(logIn(journey, email, password));

    ASSERT_TRUE(Stables::onStage);
    shot(game, "7-stable-after");
    std::vector<std::string> after;
    for (const auto* horse : Stables::aHorses)
        after.push_back(Utils::numberToText(horse->nHorseID) + " " + horse->sHorseName);
    EXPECT_EQ(after, before) << "the same horses";
    EXPECT_EQ(serverHorses(journey), before);
    EXPECT_EQ(playerColumn(journey, "cash"), cash);
    EXPECT_EQ(playerColumn(journey, "zbucks"), tokens);
    EXPECT_EQ(int64_t(game.game().nCash), cash) << "the corner money";
    EXPECT_EQ(game.game().nTokens, tokens);

    // The account keeps its friend and its syndicate too.
    ASSERT_NO_FATAL_FAILURE(openPlace(journey, "SOCIAL"));
    ASSERT_TRUE(Social::onStage);
    EXPECT_TRUE(game.showsText(bob.name));
    EXPECT_TRUE(game.showsText("Night Riders"));
    shot(game, "7-social-after");
}

}  // namespace

void communitySteps(Journey& journey) {
    // The places are not the shell's: they go before the journey's client ends, whichever step stops it.
    struct TakeDown {
        ~TakeDown() {
            Leaderboard::instance().close();
            Chat::instance().close();
            SyndicateJoin::instance().close();
            for (auto undraw : {&User::undraw, &Social::undraw, &SocialSearch::undraw, &HorseSelect::undraw,
                                &ScienceLab::undraw, &Hall::undraw, &Horse::undraw, &Stables::undraw})
                undraw();
        }
    } takeDown;
    // The money these steps compare moves only by what they do: no race of the player's is still to run, whose
    // prize or bet payout would arrive in the middle of a step.
    const std::string pending = " JOIN races x ON x.id = r.race_id WHERE x.status < 4 AND ";
    ASSERT_EQ(queryNumber(journey.game,
                          "SELECT COUNT(*) FROM runners r JOIN horses h ON h.id = r.horse_id" + pending +
                              "h.owner_id = " + journey.playerID),
              0)
        << "a horse of the player's is still entered in a race";
    ASSERT_EQ(queryNumber(journey.game, "SELECT COUNT(*) FROM bets r" + pending + "r.player_id = " + journey.playerID),
              0)
        << "a bet of the player's is still open";
    Friend bob;
    ASSERT_NO_FATAL_FAILURE(cityHallPass(journey));
    ASSERT_NO_FATAL_FAILURE(scienceLabTreatment(journey));
    ASSERT_NO_FATAL_FAILURE(profileAndFriend(journey, bob));
    ASSERT_NO_FATAL_FAILURE(syndicateJoined(journey, bob));
    ASSERT_NO_FATAL_FAILURE(everyLeaderboard(journey, bob));
    ASSERT_NO_FATAL_FAILURE(shoutboxPost(journey));
    ASSERT_NO_FATAL_FAILURE(registeredAndBack(journey, bob));
}

}  // namespace sendrix::testing
