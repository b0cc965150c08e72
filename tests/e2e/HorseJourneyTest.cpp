/*
 * Plays the horse screen as its owner and as a friend, from the stable through care, lineage and
 * setting a horse free, and takes pictures of the screens at two sizes. playNow() brings a new
 * temporary player to the stable, openStall() enters a horse's screen from there, and tapRow()
 * works its menu. Results are read from the client's statics, the menu rows, the pictures drawn in
 * the stable and the requests the server logged. Situations that play wouldn't quickly reach, such
 * as a friendship or known ancestors, are written into the database by SQL before the screen that
 * needs them opens.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "journey/Journey.h"
#include "support/ServerDatabase.h"
#include "horses/Horse.h"
#include "horses/HorsePortraitClip.h"
#include "horses/HorseSelect.h"
#include "horses/Stables.h"
#include "horses/Train.h"
#include "platform/kit/List.h"
#include "platform/scene/FrameClip.h"
#include "platform/scene/Image.h"
#include "records/HorseData.h"
#include "shell/Utils.h"
#include "theme/SendrixTheme.h"

namespace sendrix::testing {
namespace {

std::string idOf(const HorseData& horse) { return Utils::numberToText(horse.nHorseID); }

// A fresh install: PLAY, then PLAY NOW as a temporary player, which opens the own stable.
void playNow(GameFixture& game) {
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.tap("PLAY")) << game.error();
    game.settle();
    ASSERT_TRUE(game.tap("PLAY NOW")) << game.error();
    ASSERT_TRUE(game.settle());
    ASSERT_TRUE(Stables::onStage);
    game.closeDialogs();
}

// Taps the horse standing in a stall (0 left, 1 right) and waits for its screen.
void openStall(GameFixture& game, int stall) {
    // The portrait pointer is null for an empty stall, which is checked before its bounds are
    // used. Any number but 0 means the right stall.
    auto& portrait = stall == 0 ? Stables::horse1 : Stables::horse2;
    ASSERT_NE(portrait, nullptr) << "no horse at home in stall " << stall;
    auto b = portrait->frameClip->boundsIn(nullptr);
    ASSERT_TRUE(game.tapAt(b.x + b.width / 2, b.y + b.height / 2)) << game.error();
    ASSERT_TRUE(game.settle());
    game.advance(1);
    ASSERT_TRUE(Horse::onStage);
}

// Scrolls the menu to a row, as a player's finger would, and taps it.
void tapRow(GameFixture& game, const std::string& text) {
    // Scrolling needs the row's exact text, so a locked row is not found by its plain name: "FEED"
    // doesn't equal "FEED (8 hrs)". The stable must have led to the horse screen first, since the
    // menu is looked up in its container.
    ASSERT_TRUE(Horse::container);
    auto* list = dynamic_cast<platform::List*>(findNamed(*Horse::container, "horse-menu"));
    ASSERT_NE(list, nullptr);
    for (std::size_t i = 0; i < Horse::aButtons.size(); ++i)
        if (Horse::aButtons[i].text("text") == text) list->scrollToDisplayIndex(int(i));
    game.advance(0.1);
    ASSERT_TRUE(game.tap(text)) << game.error() << " " << ::testing::PrintToString(game.texts());
    ASSERT_TRUE(game.settle());
    game.advance(1);
}

// Counts the images in the stable that draw the given texture, comparing texture handles rather
// than pixels. The result is 0 when the stable has no container.
int countPictures(const std::string& atlasName) {
    auto texture = SendrixTheme::texture(atlasName);
    int n = 0;
    std::function<void(const platform::DisplayObject&)> walk = [&](const platform::DisplayObject& o) {
        // A hidden object ends the walk for its whole branch, so visible children of a hidden
        // parent aren't counted.
        if (!o.visible()) return;
        // The test for a null texture matters because an image without a texture would otherwise
        // match it.
        if (auto* image = dynamic_cast<const platform::Image*>(&o); image && texture && image->texture() == texture)
            ++n;
        if (auto* box = dynamic_cast<const platform::Container*>(&o))
            for (const auto& child : box->children()) walk(*child);
    };
    if (Stables::container) walk(*Stables::container);
    return n;
}

TEST(HorseJourney, CareGeldLineageAndSettingAHorseFree) {
    GameFixture game;
    ASSERT_NO_FATAL_FAILURE(playNow(game));
    ASSERT_EQ(Stables::aHorses.size(), 2u);
    // These refer to the horse records, not to places in the list, so stallion still means the
    // same horse after he has moved to index 0. The address comparison at the end relies on that.
    HorseData& mare = *Stables::aHorses[0];
    HorseData& stallion = *Stables::aHorses[1];
    ASSERT_EQ(mare.nGender, 1);
    ASSERT_EQ(stallion.nGender, 3);
    // One bucket and one hat for each of the two stalls. Caring for the mare alone should later
    // change exactly one of each.
    EXPECT_EQ(countPictures("stable-bucket-empty"), 2);
    EXPECT_EQ(countPictures("stable-hat-on"), 2);

    // Feed, train for strength and brush the mare; each row locks.
    ASSERT_NO_FATAL_FAILURE(openStall(game, 0));
    EXPECT_TRUE(game.showsText(mare.sHorseName));
    game.screenshot("e2e-horse-own");
    ASSERT_NO_FATAL_FAILURE(tapRow(game, "FEED"));
    ASSERT_NO_FATAL_FAILURE(tapRow(game, "TRAIN"));
    ASSERT_TRUE(Train::onStage);
    game.screenshot("e2e-horse-trainer-choice");
    ASSERT_TRUE(game.tap("STRENGTH")) << game.error();
    ASSERT_TRUE(game.settle());
    game.closeDialogs();
    ASSERT_NO_FATAL_FAILURE(tapRow(game, "BRUSH"));
    game.closeDialogs();
    auto rows = horseMenu();
    // Must be fatal: the comparison below builds a range of three rows and would run past the end
    // of a shorter menu.
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 3),
              (std::vector<std::string>{"FEED (8 hrs)", "TRAIN (8 hrs)", "BRUSH (24 hrs)"}));
    // The logged requests must name the mare's id, and t=1 stands for the strength training chosen
    // above. There is no f=1 here, which the friend's requests carry.
    EXPECT_TRUE(game.requested("horse-feed.php?h=" + idOf(mare)));
    EXPECT_TRUE(game.requested("horse-train.php?t=1&h=" + idOf(mare)));
    EXPECT_TRUE(game.requested("horse-brush.php?&h=" + idOf(mare)));
    game.screenshot("e2e-horse-locked");

    // Back in the stable the mare's bucket is full and her hat off.
    ASSERT_TRUE(game.back()) << game.error();
    ASSERT_TRUE(game.settle());
    EXPECT_FALSE(Horse::onStage);
    EXPECT_TRUE(Stables::onStage);
    EXPECT_EQ(countPictures("stable-bucket-full"), 1);
    EXPECT_EQ(countPictures("stable-hat-off"), 1);

    // Geld the stallion: no GELD row afterwards.
    ASSERT_NO_FATAL_FAILURE(openStall(game, 1));
    ASSERT_NO_FATAL_FAILURE(tapRow(game, "GELD"));
    EXPECT_TRUE(game.dialogAsked("Really geld this horse?"));
    ASSERT_TRUE(game.tap("Yes")) << game.error();
    ASSERT_TRUE(game.settle());
    // Gender goes from 3 to 2 in the same record the stable holds, so no reload is needed to see
    // it.
    EXPECT_EQ(stallion.nGender, 2);
    for (const auto& row : horseMenu()) EXPECT_NE(row, "GELD");

    // Two generations up the lineage and back.
    runSql(game.server(),
           "UPDATE horses SET (sire_id, dam_id) = (SELECT c.sire_id, c.dam_id FROM horses c JOIN horses s ON "
           "s.id = c.sire_id WHERE s.sire_id IS NOT NULL ORDER BY c.id LIMIT 1) WHERE id = " +
               idOf(stallion));
    ASSERT_NO_FATAL_FAILURE(tapRow(game, "PARENTAGE"));
    ASSERT_TRUE(HorseSelect::onStage);
    EXPECT_TRUE(game.showsText("Parentage for " + stallion.sHorseName));
    ASSERT_EQ(HorseSelect::aHorses.size(), 2u);
    // Copied before the next tap, because going up a generation fills HorseSelect::aHorses with
    // other horses.
    std::string sire = HorseSelect::aHorses[0]->sHorseName;
    game.screenshot("e2e-horse-parentage");
    ASSERT_TRUE(game.tap("PARENTS")) << game.error();
    ASSERT_TRUE(game.settle());
    game.advance(1);
    ASSERT_TRUE(HorseSelect::onStage);
    EXPECT_TRUE(game.showsText("Parentage for " + sire));
    EXPECT_EQ(HorseSelect::aHorses.size(), 2u);
    // A single back leaves both lineage pages and lands on the horse screen, not on the first
    // parentage page.
    ASSERT_TRUE(game.back()) << game.error();
    ASSERT_TRUE(game.settle());
    EXPECT_FALSE(HorseSelect::onStage);
    EXPECT_TRUE(Horse::onStage) << "back on the horse screen";
    ASSERT_TRUE(game.back()) << game.error();
    ASSERT_TRUE(game.settle());

    // Set the mare free: the gelding moves up to the first stall.
    ASSERT_NO_FATAL_FAILURE(openStall(game, 0));
    ASSERT_NO_FATAL_FAILURE(tapRow(game, "SET FREE"));
    EXPECT_TRUE(game.dialogAsked("Really set this horse free?"));
    ASSERT_TRUE(game.tap("Yes")) << game.error();
    ASSERT_TRUE(game.settle());
    // Setting a horse free closes her screen by itself, with no back pressed.
    EXPECT_FALSE(Horse::onStage);
    ASSERT_EQ(Stables::aHorses.size(), 1u);
    EXPECT_EQ(Stables::aHorses[0], &stallion);
    EXPECT_TRUE(game.showsText(stallion.sHorseName));
    EXPECT_FALSE(game.showsText(mare.sHorseName));
    // With one horse left the list closes up: the first stall shows the gelding, and the second
    // has no portrait at all.
    ASSERT_NE(Stables::horse1, nullptr);
    EXPECT_EQ(Stables::horse2, nullptr);
}

TEST(HorseJourney, AFriendsHorseIsOnlyFedAndBrushed) {
    GameFixture game;
    ASSERT_NO_FATAL_FAILURE(playNow(game));
    // The second player is created by a direct request to the server, so the client stays logged
    // in as the first. Its id is needed for the friendship and for opening its stable.
    auto other = game.server().post("login-temporary.php", "", {{"macs", "aa:bb:cc:dd:ee:99"}});
    ASSERT_FALSE(other["pid"].empty());
    std::string me = Utils::numberToText(game.game().nUserID);
    // A friendship is two rows, one for each direction.
    runSql(game.server(),
           "INSERT INTO friendships(player_id, friend_id, since) VALUES(" + me + ", " + other["pid"] + ", 0), (" +
               other["pid"] + ", " + me + ", 0)");
    // Opened directly, as the friend's profile will open it.
    Stables::init(nullptr, false, std::stod(other["pid"]), "Social");
    ASSERT_TRUE(game.settle());
    game.advance(1);
    ASSERT_TRUE(Stables::onStage);
    ASSERT_NO_FATAL_FAILURE(openStall(game, 0));
    // The whole menu is compared, so a TRAIN, GELD or SET FREE row showing up for a friend's horse
    // would fail here.
    EXPECT_EQ(horseMenu(), (std::vector<std::string>{"FEED", "BRUSH", "PARENTAGE"}));
    game.screenshot("e2e-horse-friend");
    ASSERT_NO_FATAL_FAILURE(tapRow(game, "FEED"));
    ASSERT_NO_FATAL_FAILURE(tapRow(game, "BRUSH"));
    game.closeDialogs();
    EXPECT_EQ(horseMenu(), (std::vector<std::string>{"FEED (8 hrs)", "BRUSH (24 hrs)", "PARENTAGE"}));
    std::string theirs = idOf(*Stables::aHorses[0]);
    // The f=1 in the request marks care given to a friend's horse.
    EXPECT_TRUE(game.requested("horse-feed.php?f=1&h=" + theirs));
    EXPECT_TRUE(game.requested("horse-brush.php?&f=1&h=" + theirs));
    ASSERT_TRUE(game.back()) << game.error();
    ASSERT_TRUE(game.settle());
    EXPECT_FALSE(Horse::onStage);
    EXPECT_TRUE(Stables::onStage);
    // The first back returned to the friend's stable. This one must leave that stable too, rather
    // than stay on it.
    ASSERT_TRUE(game.back()) << game.error();
    ASSERT_TRUE(game.settle());
    EXPECT_FALSE(Stables::onStage);
}

// The horse screen, its locked rows, the unlock button, friend mode, the pop-up, the trainer choice and the
// picker, at a desktop and a phone size, for looking at.
class HorseScreens : public ::testing::TestWithParam<Screen> {};

TEST_P(HorseScreens, LookFinished) {
    GameFixture game(GetParam());
    ASSERT_NO_FATAL_FAILURE(playNow(game));
    // The size goes into each picture's name, as in "horse-own-1280x720", so the two runs don't
    // overwrite each other's pictures.
    std::string size = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
    HorseData& mare = *Stables::aHorses[0];
    ASSERT_NO_FATAL_FAILURE(openStall(game, 0));
    EXPECT_TRUE(game.screenshot("horse-own-" + size));
    ASSERT_NO_FATAL_FAILURE(tapRow(game, "FEED"));
    EXPECT_TRUE(game.screenshot("horse-locked-" + size));
    ASSERT_NO_FATAL_FAILURE(tapRow(game, "TRAIN"));
    EXPECT_TRUE(game.screenshot("horse-trainer-" + size));
    // One back for the trainer choice and one for the horse screen, so the next part starts from
    // the stable.
    ASSERT_TRUE(game.back());
    ASSERT_TRUE(game.settle());
    ASSERT_TRUE(game.back());
    ASSERT_TRUE(game.settle());

    // A weak horse of one's own offers the performance analyser instead of its stats.
    runSql(game.server(), "UPDATE horses SET strength = 5 WHERE id = " + idOf(mare));
    // The SQL above changed only the server's row, while this copy still has the strength loaded
    // earlier. The pop-up gets the copy and not the stable's own record.
    HorseData copy = mare;
    Horse::init(copy, true, false, true);
    ASSERT_TRUE(game.settle());
    game.advance(1);
    EXPECT_TRUE(game.showsText("UNLOCK HORSE PERFORMANCE STATS"));
    EXPECT_TRUE(game.screenshot("horse-popup-unlock-" + size));
    ASSERT_TRUE(game.back());
    ASSERT_TRUE(game.settle());

    // Opened directly with the stable's horses and made-up race texts, so the picture needs no
    // race on the server.
    HorseSelect::init(Stables::aHorses, {}, "RaceEntry", "Race #104 - Group 1 Race\n", "1,400m on a Good track");
    ASSERT_TRUE(game.settle());
    game.advance(1);
    EXPECT_TRUE(game.screenshot("horse-picker-" + size));
    ASSERT_TRUE(game.back());
    ASSERT_TRUE(game.settle());

    // Left to the end because it replaces the player's own stable with the friend's, and the parts
    // above use Stables::aHorses as the player's own.
    auto other = game.server().post("login-temporary.php", "", {{"macs", "aa:bb:cc:dd:ee:98"}});
    std::string me = Utils::numberToText(game.game().nUserID);
    runSql(game.server(),
           "INSERT INTO friendships(player_id, friend_id, since) VALUES(" + me + ", " + other["pid"] + ", 0), (" +
               other["pid"] + ", " + me + ", 0)");
    Stables::init(nullptr, false, std::stod(other["pid"]), "Social");
    ASSERT_TRUE(game.settle());
    game.advance(1);
    ASSERT_NO_FATAL_FAILURE(openStall(game, 0));
    EXPECT_TRUE(game.screenshot("horse-friend-" + size));
}

INSTANTIATE_TEST_SUITE_P(Sizes, HorseScreens,
                         ::testing::Values(Screen{1280, 720, 96, "desktop"}, Screen{2340, 1080, 400, "android"}));

}  // namespace
}  // namespace sendrix::testing
