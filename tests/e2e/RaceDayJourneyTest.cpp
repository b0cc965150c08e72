#include <gtest/gtest.h>

#include "GameFixture.h"
#include "journey/Journey.h"
#include "platform/kit/List.h"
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

// The client stopped with a race counting down (the program ends, or starts again on the device): the screen
// stops with the game whose race records it reads, and the next run starts without it.
TEST(RaceDayEnd, TheRaceDayScreenStopsWithTheGame) {
    GameFixture game;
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
