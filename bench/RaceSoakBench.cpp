// The race loop soaked: the real client, headless, against the real stand-in server at a high time scale, with
// the race-day screen open and watched for 100 races in a row, each from its countdown through the run and the
// results board to the next race, as the screen goes on by itself. Every 10 races one line: resident memory,
// textures, tweens, delayed calls and display objects alive; at the end each figure's growth from race 10 to
// race 100. After the first race the figures should stay flat. Prints figures; asserts nothing.
//
//     build/bench/bench_race_soak [races]      (100 unless told; a multiple of 10)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "GameFixture.h"
#include "platform/anim/DelayedCall.h"
#include "platform/anim/FrameClock.h"
#include "platform/anim/Tween.h"
#include "platform/anim/Tweens.h"
#include "platform/net/HttpClient.h"
#include "platform/net/MainQueue.h"
#include "platform/render/Texture.h"
#include "platform/scene/DisplayObject.h"
#include "racing/RaceResults.h"
#include "racing/Races.h"
#include "records/RaceData.h"

using namespace sendrix;
using sendrix::testing::GameFixture;
using Clock = std::chrono::steady_clock;

namespace {

// Game time at this many times the wall clock puts a race every second: each countdown lasts at most a second
// of wall time (the server counts down in whole seconds), the rest of a race runs as fast as the client can.
const char* TimeScale = "1800";
// One frame in this many is drawn, so the textures the renderer makes are made and dropped as on a device.
constexpr int DrawEvery = 30;

struct Figures {
    double residentMb = 0;
    std::int64_t textures = 0, tweens = 0, calls = 0, objects = 0;
    std::size_t running = 0;
    std::size_t races = 0, horses = 0;  // the records the client holds
};

double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

Figures measure(GameFixture& game) {
    return {residentMb(),
            platform::Texture::alive(),
            platform::Tween::alive(),
            platform::DelayedCall::alive(),
            platform::DisplayObject::alive(),
            platform::Tweens::main().runningCount(),
            game.game().aRaces.size(),
            game.game().aHorses.size()};
}

// Replies under way are answered before the client's clock moves on, as on a device they arrive between frames.
void awaitReplies() {
    platform::MainQueue::instance().drain();
    while (platform::HttpClient::main().inFlight() > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        platform::MainQueue::instance().drain();
    }
}

// One client frame; every DrawEvery-th goes through the whole app frame (input, clock, queue, drawing).
void frame(GameFixture& game) {
    static int n = 0;
    if (++n % DrawEvery == 0) {
        game.advance(platform::HeadlessDriver::Step);
    } else {
        platform::FrameClock::main().advance(platform::HeadlessDriver::Step);
    }
    awaitReplies();
}

bool countingDown() { return Races::oTimer && !Races::oTimer->isFinished(); }

// The client's clock: paced to the wall clock while a countdown runs (the server starts its race in real
// time), as fast as it goes otherwise. Until done holds; false after maxSeconds of wall time.
bool runUntil(GameFixture& game, const std::function<bool()>& done, double maxSeconds) {
    auto started = Clock::now(), paced = started;
    double ahead = 0;  // client seconds run since paced, while counting down
    while (!done()) {
        auto now = Clock::now();
        if (std::chrono::duration<double>(now - started).count() > maxSeconds) return false;
        if (!countingDown()) {
            frame(game);
            paced = now, ahead = 0;
            continue;
        }
        if (ahead < std::chrono::duration<double>(now - paced).count()) {
            frame(game);
            ahead += platform::HeadlessDriver::Step;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return true;
}

double raceId() { return Races::oRace ? double(Races::oRace->nRaceID) : -1; }

std::string growth(double from, double to) {
    char text[32];
    if (from == 0) {
        std::snprintf(text, sizeof text, "%+.0f", to - from);
    } else {
        std::snprintf(text, sizeof text, "%+.1f %%", 100.0 * (to - from) / from);
    }
    return text;
}

int fail(GameFixture& game, const char* what) {
    std::fprintf(stderr, "soak stopped: %s %s\n", what, game.error().c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    int races = argc > 1 ? std::max(10, std::atoi(argv[1]) / 10 * 10) : 100;

    GameFixture game;
    game.server().restart({"--time-scale", TimeScale});
    Config::setSiteURL(game.server().siteUrl());
    if (!game.start() || !game.tap("PLAY")) return fail(game, "no title menu");
    game.settle();
    if (!game.tap("PLAY NOW") || !game.settle()) return fail(game, "no stable after PLAY NOW");
    if (!game.back()) return fail(game, "no way back to the map");
    game.advance(1);
    if (!game.settle() || !game.tap("RACES")) return fail(game, "no map");
    if (!runUntil(
            game, [] { return Races::bSceneDrawn && Races::oRace; }, 30))
        return fail(game, "no race scene");

    std::printf("race-day screen watched for %d races, game time x%s, 1280x720\n", races, TimeScale);
    std::printf("%6s %9s %9s %7s %7s %8s %8s %13s %6s\n", "races", "RSS MB", "textures", "tweens", "calls", "objects",
                "running", "races/horses", "s");
    auto started = Clock::now();
    std::vector<Figures> rows;
    // The race on screen when the bench comes in may be under way: the count starts with the next one.
    double current = raceId();
    if (!runUntil(
            game, [&] { return raceId() != current; }, 120))
        return fail(game, "no next race");
    for (int watched = 1; watched <= races; ++watched) {
        current = raceId();
        bool results = false;
        // The countdown, the run, the results board, then the next race under a new id.
        bool next = runUntil(
            game,
            [&] {
                results = results || RaceResults::onStage;
                return raceId() != current && Races::bSceneDrawn;
            },
            180);
        if (!next) return fail(game, "a race never handed over to the next");
        if (!results) std::printf("race %d: no results board came up\n", watched);
        if (!Races::onStage) return fail(game, "the race-day screen closed");
        if (watched % 10 != 0) continue;
        Figures f = measure(game);
        rows.push_back(f);
        std::printf("%6d %9.1f %9lld %7lld %7lld %8lld %8zu %6zu/%-6zu %6.0f\n", watched, f.residentMb,
                    (long long)f.textures, (long long)f.tweens, (long long)f.calls, (long long)f.objects, f.running,
                    f.races, f.horses, std::chrono::duration<double>(Clock::now() - started).count());
        std::fflush(stdout);
    }
    const Figures &a = rows.front(), &b = rows.back();
    std::printf(
        "growth from race 10 to race %d: RSS %s, textures %s, tweens %s, calls %s, objects %s, running %s\n", races,
        growth(a.residentMb, b.residentMb).c_str(), growth(double(a.textures), double(b.textures)).c_str(),
        growth(double(a.tweens), double(b.tweens)).c_str(), growth(double(a.calls), double(b.calls)).c_str(),
        growth(double(a.objects), double(b.objects)).c_str(), growth(double(a.running), double(b.running)).c_str());
    return 0;
}
