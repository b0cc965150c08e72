#include <gtest/gtest.h>

#include "GameFixture.h"
#include "journey/Journey.h"
#include "platform/kit/DefaultListRow.h"
#include "platform/kit/Label.h"
#include "platform/kit/List.h"
#include "platform/text/TextBlock.h"
#include "platform/kit/Control.h"
#include "platform/scene/Stage.h"
#include "shell/Game.h"
#include "platform/scene/FrameClip.h"
#include "racing/BarrierGate.h"
#include "racing/RaceHorse.h"
#include "racing/RaceResults.h"
#include "racing/Races.h"
#include "records/RaceData.h"

namespace sendrix::testing {
namespace {

class RaceDayJourney : public ::testing::TestWithParam<Screen> {};

// PLAY NOW, the map's RACES, two races from countdown to the next race, a runner's detail, back to the map.
TEST_P(RaceDayJourney, WatchesTwoRacesAndARunnersDetail) {
    GameFixture game(GetParam());
    // Game time runs 120 times faster: a race every 15 s, closing 30 client seconds before its start.
    game.server().restart({"--time-scale", "120"});
    Config::setSiteURL(game.server().siteUrl());
    std::string size = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);

    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.tap("PLAY")) << game.error();
    game.settle();
    ASSERT_TRUE(game.tap("PLAY NOW")) << game.error();
    ASSERT_TRUE(game.settle());
    ASSERT_TRUE(game.back()) << game.error();
    game.advance(1);
    ASSERT_TRUE(game.settle());
    ASSERT_TRUE(Map::onStage);
    ASSERT_TRUE(game.tap("RACES")) << game.error();
    ASSERT_TRUE(pacedUntil([] { return Races::bSceneDrawn; }, 20));
    ASSERT_TRUE(Races::onStage);

    // The first race may already be under way; two are watched from their stalls to the next race.
    int watched = 0;
    for (int round = 0; round < 4 && watched < 2; ++round) {
        int id = Races::oRace->nRaceID;
        ASSERT_EQ(Races::aHorses.size(), 6u);
        bool fromStalls = !gatesOpen();
        if (fromStalls) {
            for (auto& gate : Races::aGates) EXPECT_EQ(gate->gateClip->currentFrame(), 0) << "closed stalls";
            game.advance(0.1);
            EXPECT_TRUE(game.showsText("to jump"));
            if (watched == 0) game.screenshot("e2e-race-countdown-" + size);
        }
        ASSERT_TRUE(pacedUntil(gatesOpen, 60)) << "the gates open as the server starts the race";
        int results = requestsOf(game, "get-race.php");
        clientClock(20);
        if (fromStalls && watched == 0) game.screenshot("e2e-race-mid-" + size);
        for (int i = 0; i < 60 * 60 && requestsOf(game, "get-race.php") == results; ++i) clientClock(1.0 / 60);
        EXPECT_EQ(requestsOf(game, "get-race.php"), results + 1) << "the results are asked for";
        if (fromStalls && watched == 0) game.screenshot("e2e-race-finish-" + size);
        clientClock(17.5);
        ASSERT_TRUE(pacedUntil([&] { return Races::oRace && Races::oRace->nRaceID != id; }, 30))
            << "the next race, under a new id";
        EXPECT_TRUE(Races::lgUI->visible());
        if (fromStalls) ++watched;
    }
    EXPECT_EQ(watched, 2);
    // Each race's results board came up over the track; the back key takes it down.
    EXPECT_TRUE(RaceResults::onStage);
    while (RaceResults::onStage) ASSERT_TRUE(game.back()) << game.error();

    // A runner's detail, then back to the runner list and back to the map.
    Races::raceRunnersList->setSelectedIndex(0);
    ASSERT_TRUE(pacedUntil([] { return Races::horseUI != nullptr; }, 10));
    EXPECT_TRUE(game.requested("get-horse.php"));
    game.advance(0.1);
    EXPECT_TRUE(game.showsText("Back to Race Info"));
    game.screenshot("e2e-race-detail-" + size);
    ASSERT_TRUE(game.back()) << game.error();
    EXPECT_FALSE(Races::horseUI);
    EXPECT_TRUE(Races::onStage);
    ASSERT_TRUE(game.back()) << game.error();
    EXPECT_FALSE(Races::onStage);
    EXPECT_TRUE(Map::onStage);
}

// A new player from PLAY NOW through the map's RACES to the race-day screen with its race drawn.
void newPlayerAtTheRaces(GameFixture& game) {
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.tap("PLAY")) << game.error();
    game.settle();
    ASSERT_TRUE(game.tap("PLAY NOW")) << game.error();
    ASSERT_TRUE(game.settle());
    game.closeDialogs();
    ASSERT_TRUE(game.back()) << game.error();
    ASSERT_TRUE(game.settle());
    ASSERT_TRUE(Map::onStage);
    ASSERT_TRUE(game.tap("RACES")) << game.error();
    ASSERT_TRUE(pacedUntil([] { return Races::bSceneDrawn && Races::oRace; }, 20));
}

// The first visible object of that name under `from`.
platform::DisplayObject* visibleNamed(platform::DisplayObject& from, const std::string& name) {
    if (!from.visible()) return nullptr;
    if (from.name() == name) return &from;
    if (auto* box = dynamic_cast<platform::Container*>(&from))
        for (const auto& child : box->children())
            if (auto* hit = visibleNamed(*child, name)) return hit;
    return nullptr;
}

bool inside(const platform::Rect& inner, const platform::Rect& outer) {
    const float slack = 0.5f;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
        inner.x + inner.width <= outer.x + outer.width + slack &&
        inner.y + inner.height <= outer.y + outer.height + slack;
}

// The race-day runner list and the results board show all six runners whole, and every page button of the
// board with its label uncut, at a desktop's and at a phone's size.
TEST_P(RaceDayJourney, TheRunnerListAndTheBoardShowEveryRunner) {
    GameFixture game(GetParam());
    ASSERT_NO_FATAL_FAILURE(newPlayerAtTheRaces(game));
    game.advance(1);
    platform::Control::validateAll();

    platform::List& runners = *Races::raceRunnersList;
    ASSERT_EQ(runners.dataProvider().size(), 6u);
    EXPECT_EQ(runners.maxVerticalScrollPosition(), 0) << "six rows fit without scrolling";
    const platform::Rect view = runners.boundsIn(nullptr);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        platform::ListRow* row = runners.rowAt(i);
        ASSERT_TRUE(row && row->visible());
        EXPECT_TRUE(inside(row->boundsIn(nullptr), view)) << "the row shows whole";
    }

    RaceResults::init(*Races::oRace);
    game.advance(1);
    platform::Control::validateAll();
    ASSERT_TRUE(RaceResults::onStage);
    auto* stage = Game::current->stage();
    const platform::Rect screen{0, 0, float(stage->stageWidth()), float(stage->stageHeight())};
    auto* menu = dynamic_cast<platform::List*>(visibleNamed(*stage, "results-menu"));
    ASSERT_NE(menu, nullptr);
    for (const char* page : {"RESULTS", "WINS", "LOSSES"}) {
        SCOPED_TRACE(page);
        platform::ListRow* shown = nullptr;
        for (auto* row : menu->rows())
            if (row->visible() && row->data() && row->data()->text("label") == page) shown = row;
        ASSERT_NE(shown, nullptr);
        const platform::Rect box = shown->boundsIn(nullptr);
        EXPECT_TRUE(inside(box, screen)) << "the page button is on the screen";
        auto* label = dynamic_cast<platform::DefaultListRow*>(shown);
        ASSERT_TRUE(label && label->label());
        const platform::Label& text = *label->label();
        EXPECT_TRUE(inside(text.boundsIn(nullptr), box)) << "its label stays in the button";
        ASSERT_NE(text.textRenderer(), nullptr);
        EXPECT_LE(text.textRenderer()->textWidth(), text.actualWidth() + 0.5f) << "its label is not cut";
    }
    auto* content = visibleNamed(*stage, "results-content");
    ASSERT_NE(content, nullptr);
    const platform::Rect area = content->boundsIn(nullptr);
    for (int place = 1; place <= 6; ++place) {
        SCOPED_TRACE(place);
        auto* row = visibleNamed(*stage, "result" + std::to_string(place));
        ASSERT_NE(row, nullptr);
        const platform::Rect box = row->boundsIn(nullptr);
        EXPECT_TRUE(inside(box, area) && inside(box, screen)) << "the runner's row shows whole";
    }
    game.screenshot("e2e-results-board-" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height));
}

// The client stopped with a race counting down (the program ends, or starts again on the device): the screen
// stops with the game whose race records it reads, and the next run starts without it.
TEST(RaceDayEnd, TheRaceDayScreenStopsWithTheGame) {
    GameFixture game;
    ASSERT_NO_FATAL_FAILURE(newPlayerAtTheRaces(game));
    ASSERT_TRUE(game.restart());
    EXPECT_FALSE(Races::onStage);
    EXPECT_EQ(Races::oRace, nullptr);
    game.advance(2);
    EXPECT_FALSE(Races::onStage) << "nothing of the stopped screen runs on";
}

INSTANTIATE_TEST_SUITE_P(Screens, RaceDayJourney,
                         ::testing::Values(Screen{1280, 720, 96, "desktop"}, Screen{2340, 1080, 400, "android"}),
                         [](const auto& param) {
                             return std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
                         });

}  // namespace
}  // namespace sendrix::testing
