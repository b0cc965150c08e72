/*
 * Plays the stable from a fresh install or a login and checks it against the requests sent, the
 * texts shown and the static state of Stables. Most tests begin with playNow, which ends in the
 * temporary player's own stable; the last one creates a registered player on the server and logs
 * in. Between them they cover the paging arrows, the way to the map and back, and the expansion,
 * which a temporary player is refused and a registered one gets after a quote. Fades and answers
 * take time, so checks follow a settle or an advance.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

#include "GameFixture.h"
#include "platform/kit/Label.h"
#include "horses/Stables.h"
#include "records/HorseData.h"

namespace sendrix::testing {
namespace {

void tapRightArrow(GameFixture& game) {
    ASSERT_TRUE(game.tapName("right-arrow")) << game.error();
    game.settle();
}

// A fresh install: PLAY, then PLAY NOW as a temporary player, which opens the own stable.
void playNow(GameFixture& game) {
    // The steps build on each other, so the first failure ends the helper; callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to end the test as well.
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.tap("PLAY")) << game.error();
    game.settle();
    ASSERT_TRUE(game.tap("PLAY NOW")) << game.error();
    ASSERT_TRUE(game.settle());
    ASSERT_TRUE(Stables::onStage);
}

// Where a control of the stage shows: the first visible one that passes the test, in drawing order.
std::optional<platform::Rect> shownBounds(platform::DisplayObject& from,
                                          const std::function<bool(platform::DisplayObject&)>& test) {
    // A hidden parent hides its branch. A part is tested before its children, and the first hit
    // ends the search.
    if (!from.visible()) return std::nullopt;
    if (test(from)) return from.boundsIn(nullptr);
    if (auto* box = dynamic_cast<platform::Container*>(&from))
        for (const auto& child : box->children())
            if (auto at = shownBounds(*child, test)) return at;
    return std::nullopt;
}

// The comparisons are strict, so boxes that merely touch do not overlap: with a from x 0 to 10 and
// b starting at 10, 10 < 10 is false.
bool overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// On a wide phone the stable art is scaled to the width and its stall numbers reach below the middle of the
// screen: the paging arrows must still stand clear of them.
TEST(StableJourney, ThePagingArrowsStandClearOfTheStallNumbers) {
    for (const Screen& screen : {Screen{1280, 720, 96, "desktop"}, Screen{2340, 1080, 400, "android"}}) {
        SCOPED_TRACE(screen.width);
        GameFixture game(screen);
        ASSERT_NO_FATAL_FAILURE(playNow(game));
        game.closeDialogs();
        game.advance(1);
        auto& stage = game.driver().stage();
        // Pairs an arrow with the stall number on its own side of the first page.
        for (const auto& stall : {std::pair{"left-arrow", "1"}, std::pair{"right-arrow", "2"}}) {
            const std::string arrow = stall.first, number = stall.second;
            auto arrowAt = shownBounds(stage, [&](platform::DisplayObject& o) { return o.name() == arrow; });
            auto numberAt = shownBounds(stage, [&](platform::DisplayObject& o) {
                auto* label = dynamic_cast<platform::Label*>(&o);
                return label && label->text() == number;
            });
            // Both must be found before they are dereferenced below.
            ASSERT_TRUE(arrowAt && numberAt) << arrow;
            EXPECT_FALSE(overlap(*arrowAt, *numberAt)) << arrow << " over stall " << number;
            // Moving an arrow down to clear the number must not push it past the bottom edge.
            EXPECT_LE(arrowAt->y + arrowAt->height, float(stage.stageHeight())) << arrow << " stays on the screen";
        }
    }
}

TEST(StableJourney, ATemporaryPlayerMeetsTheStarterHorsesAndIsAskedToRegisterBeforeBuilding) {
    GameFixture game;
    ASSERT_NO_FATAL_FAILURE(playNow(game));
    EXPECT_TRUE(game.requested("get-stables.php"));
    ASSERT_EQ(Stables::aHorses.size(), 2u);
    // Copies of the names, taken on the first page, to recognise that page again after turning.
    std::string first = Stables::aHorses[0]->sHorseName, second = Stables::aHorses[1]->sHorseName;
    EXPECT_TRUE(game.showsText(first)) << first;
    EXPECT_TRUE(game.showsText(second)) << second;
    EXPECT_TRUE(game.showsText("EXPAND STABLES"));
    game.advance(1.5);  // the cover lifts
    game.screenshot("e2e-stable-starters");

    tapRightArrow(game);
    EXPECT_EQ(Stables::nPosition, 2);
    EXPECT_FALSE(game.showsText(first)) << "the second page holds stalls 3 and 4";
    EXPECT_TRUE(game.showsText("4"));
    // Four stalls at two to a page make two pages, so a second turn comes round to the first.
    tapRightArrow(game);
    EXPECT_TRUE(game.showsText(first)) << "and then the first page again";

    ASSERT_TRUE(game.tap("EXPAND STABLES")) << game.error();
    game.settle();
    // Checks the request itself: the refusal happens in the client, before the server is asked for
    // a price.
    EXPECT_FALSE(game.requested("expand-stables.php")) << "a temporary player is not quoted";
    EXPECT_TRUE(AccountNag::onStage) << "the register-to-access screen instead";
    game.screenshot("e2e-stable-register-nag");
}

TEST(StableJourney, BackFromTheStableLeadsToTheTownMap) {
    GameFixture game;
    ASSERT_NO_FATAL_FAILURE(playNow(game));
    ASSERT_TRUE(game.back()) << game.error();
    game.advance(1);  // the fade to black
    ASSERT_TRUE(game.settle());
    EXPECT_FALSE(Stables::onStage);
    EXPECT_TRUE(Map::onStage);
    ASSERT_TRUE(game.tap("MY STABLES")) << game.error();
    ASSERT_TRUE(game.settle());
    EXPECT_TRUE(Stables::onStage) << "and the map leads back";
}

TEST(StableJourney, ARegisteredPlayerBuysAStallAfterTheQuote) {
    GameFixture game;
    // Starts at -1, so a call that never sets the code cannot pass for success.
    int code = -1;
    game.server().admin({"create-player", "stablehand@example.com"}, "secret-1\n", &code);
    ASSERT_EQ(code, 0);
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.tap("PLAY"));
    game.settle();
    ASSERT_TRUE(game.tap("I already have an account"));
    game.settle();
    ASSERT_TRUE(game.typeInto("email", "stablehand@example.com"));
    ASSERT_TRUE(game.typeInto("password", "secret-1"));
    ASSERT_TRUE(game.tap("LOGIN"));
    ASSERT_TRUE(game.settle());
    ASSERT_TRUE(Stables::onStage);
    EXPECT_EQ(Stables::nStableSize, 4);
    // Drops the messages gathered since the login, so that the texts checked below come from the
    // expansion.
    Messages::aMessages.clear();

    ASSERT_TRUE(game.tap("EXPAND STABLES")) << game.error();
    ASSERT_TRUE(game.settle());
    game.advance(1);
    // The price is left open, since only the wording is fixed here; on failure the texts on screen
    // are printed.
    ASSERT_TRUE(game.showsText("Expand your stables for $")) << ::testing::PrintToString(game.texts());
    EXPECT_TRUE(game.showsText("Expand Stables"));
    // Buying takes two steps. The first request brings only a question, and the size stays 4 until
    // Yes is answered.
    EXPECT_EQ(Stables::nStableSize, 4) << "the quote changes nothing";
    game.screenshot("e2e-stable-expand-question");

    ASSERT_TRUE(game.tap("Yes")) << game.error();
    ASSERT_TRUE(game.settle());
    game.advance(2);
    // Settled a second time, because the advance may set off further work after the answer.
    ASSERT_TRUE(game.settle());
    EXPECT_TRUE(game.showsText("Your stables have now been expanded")) << ::testing::PrintToString(game.texts());
    EXPECT_TRUE(Stables::onStage);
    // One purchase adds one stall: 4 becomes 5.
    EXPECT_EQ(Stables::nStableSize, 5);
    game.screenshot("e2e-stable-expanded");
}

}  // namespace
}  // namespace sendrix::testing
