#pragma once

// One new player's first hours, played through the real client against the real stand-in server. The journey
// is told in steps grouped by where the player is: the stable, the horses and the races first, then the town's
// services and the other players. Each group is a function taking the journey so far; every step checks what
// the player sees and what the server holds, and stops the test at the first step that fails.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../GameFixture.h"
#include "horses/Horse.h"
#include "horses/HorsePortraitClip.h"
#include "horses/Stables.h"
#include "platform/anim/FrameClock.h"
#include "platform/kit/List.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/net/HttpClient.h"
#include "platform/net/MainQueue.h"
#include "platform/scene/FrameClip.h"
#include "racing/BarrierGate.h"
#include "racing/Betting.h"
#include "racing/BettingAmount.h"
#include "racing/RaceList.h"
#include "racing/RaceResults.h"
#include "racing/Races.h"
#include "shell/Game.h"
#include "shell/Loading.h"
#include "shell/LoadingAlt.h"
#include "shell/Map.h"
#include "shell/Messages.h"
#include "shell/PageFX.h"
#include "support/ServerDatabase.h"

namespace sendrix::testing {

struct Journey {
    // Game time runs fast on the server, so cool-downs, races and passes come round within the test.
    explicit Journey(Screen screen = {}) : game(std::move(screen)) {}

    GameFixture game;
    std::string playerID;  // the player PLAY NOW made, as the server numbers it
};

// The first column of the first row of a query on the server's database ("" or 0 when there is no row).
inline std::string queryText(GameFixture& game, const std::string& statement) {
    return queryText(game.server(), statement);
}
inline int64_t queryNumber(GameFixture& game, const std::string& statement) {
    return queryNumber(game.server(), statement);
}

// ---- Driving helpers of the town's services and the other players ----
// The town map is up and nothing lies over it (the shoutbox and the rankings open over the map).
inline bool mapOnTop(GameFixture& game) {
    if (!Map::onStage || !Map::menuList || !Map::container || !Map::container->visible()) return false;
    auto& stage = game.driver().stage();
    auto b = Map::menuList->boundsIn(nullptr);
    auto* hit = stage.hitTest(stage.globalToLocal(platform::Point{b.x + b.width / 2, b.y + b.height / 2}));
    for (auto* o = hit; o; o = o->parent())
        if (o == Map::container.get()) return true;
    return false;
}
// What the back key meets, for a failure's message: the back entries, what holds the key back, the screens
// up and the dialogs.
inline std::string backKeyState(GameFixture& game) {
    std::string out = "back entries: " + std::to_string(game.game().backStack.size());
    if (Game::backKeyBlocked()) {
        out += "; back key held by:";
        for (auto [held, by] : {std::pair{Messages::bAlertVisible, " dialog"},
                                {Loading::onStage, " busy screen"},
                                {LoadingAlt::onStage, " small busy screen"},
                                {PageFX::isTransitioning, " fade"}})
            if (held) out += by;
    }
    out += "; up:";
    for (auto [up, name] : {std::pair{Map::onStage, " map"},
                            {Races::onStage, " race-day"},
                            {RaceList::onStage, " race-list"},
                            {Betting::onStage, " betting"},
                            {BettingAmount::onStage, " stake"},
                            {RaceResults::onStage, " results"},
                            {Horse::onStage, " horse"},
                            {Stables::onStage, " stables"}})
        if (up) out += name;
    return out + "; dialogs: " + ::testing::PrintToString(game.dialogTexts()) +
        "; texts: " + ::testing::PrintToString(game.texts());
}

// From whatever screen is up to the town map, as a player gets there: dialogs answered, then the back key (the
// stable's back leads to the map, and every place's back to the map or the screen it was opened from).
inline void backToMap(Journey& journey) {
    auto& game = journey.game;
    for (int presses = 0; presses < 8 && !mapOnTop(game); ++presses) {
        game.closeDialogs();
        ASSERT_TRUE(game.back()) << game.error();
        ASSERT_TRUE(game.settle()) << game.error();
    }
    game.closeDialogs();
    ASSERT_TRUE(mapOnTop(game)) << "the back key never reached the town map; " << backKeyState(game);
}

// ---- Driving the stable, the places and race day --------------------------------------------------------------

// The first object of that name under from, or nullptr.
inline platform::DisplayObject* findNamed(platform::DisplayObject& from, const std::string& name) {
    if (from.name() == name) return &from;
    if (auto* box = dynamic_cast<platform::Container*>(&from))
        for (const auto& child : box->children())
            if (auto* hit = findNamed(*child, name)) return hit;
    return nullptr;
}
inline platform::List* namedList(GameFixture& game, const std::string& name) {
    return dynamic_cast<platform::List*>(findNamed(game.driver().stage(), name));
}

// Brings the first row whose key holds text into view, as a finger swipes the list to it; false when no row does.
inline bool scrollToRow(GameFixture& game, const std::string& list, const std::string& key, const std::string& text) {
    auto* rows = namedList(game, list);
    if (!rows) return false;
    const auto& data = rows->dataProvider();
    for (std::size_t i = 0; i < data.size(); ++i)
        if (data[i].text(key) == text) {
            rows->scrollToDisplayIndex(int(i));
            game.advance(0.2);
            return true;
        }
    return false;
}

// The client's clock moved by hand without drawing; a request under way is answered before the next frame.
inline void clientClock(double seconds) {
    int frames = int(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i) {
        platform::FrameClock::main().advance(1.0 / 60);
        platform::MainQueue::instance().drain();
        while (platform::HttpClient::main().inFlight() > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            platform::MainQueue::instance().drain();
        }
    }
}

// The client's clock paced to the wall clock until the condition holds, as the server's races run in real
// time; false when it did not within maxSeconds.
inline bool pacedUntil(const std::function<bool()>& done, double maxSeconds) {
    using Clock = std::chrono::steady_clock;
    auto started = Clock::now(), last = started;
    while (!done()) {
        auto now = Clock::now();
        if (std::chrono::duration<double>(now - started).count() > maxSeconds) return false;
        double step = std::chrono::duration<double>(now - last).count();
        if (step >= 1.0 / 60) {
            clientClock(std::floor(step * 60) / 60);
            last = now;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Taps the horse standing in the left stall and waits for its screen.
inline void openLeftStall(GameFixture& game) {
    ASSERT_NE(Stables::horse1, nullptr) << "no horse at home in the left stall";
    auto b = Stables::horse1->frameClip->boundsIn(nullptr);
    ASSERT_TRUE(game.tapAt(b.x + b.width / 2, b.y + b.height / 2)) << game.error();
    ASSERT_TRUE(game.settle());
    game.advance(0.1);
    ASSERT_TRUE(Horse::onStage);
}

// The horse screen's menu as it reads: a row waiting out its cool-down says how long ("FEED (8 hrs)").
inline std::vector<std::string> horseMenu() {
    std::vector<std::string> rows;
    for (const auto& row : Horse::aButtons) {
        std::string text = row.text("text");
        if (row.has("isEnabled") && !row.truthy("isEnabled")) text += " (" + row.text("altText") + ")";
        rows.push_back(text);
    }
    return rows;
}

// The race-day screen's stalls are open: its race has started.
inline bool gatesOpen() { return !Races::aGates.empty() && Races::aGates[0]->gateClip->currentFrame() == 1; }
// How many requests of the script the server has seen.
inline int requestsOf(GameFixture& game, const std::string& script) {
    int n = 0;
    for (const auto& line : game.requests())
        if (line.find("/app/" + script) != std::string::npos) ++n;
    return n;
}

// A fresh install: the title menu, PLAY, PLAY NOW, the own stable. Sets journey.playerID.
void playNow(Journey& journey);
// The own stable and horses, the shop and the equipment page, the market, the stud farm, the race list, race
// day with a bet, the airport.
void stableAndRacingSteps(Journey& journey);
// The city hall, the science lab, the profile and a friend, a syndicate, the leaderboards, the shoutbox, and
// the account registered, logged out and logged in again.
void communitySteps(Journey& journey);

}  // namespace sendrix::testing
