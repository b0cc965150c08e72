#include "ServerState.h"

#include "Params.h"
#include "RaceSimulation.h"
#include "World.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace server {
namespace {

// The saver runs every few seconds; the bound it grants reaches this many wall-clock seconds past the moment it
// saves, so the clock never waits for a saver that is on time.
const double LeadSeconds = 15;

// Where the game clock stood at a moment of the wall clock, and how fast it ran from there.
struct Anchor {
    double gameAt = 0, wallAt = 0, scale = 1;
    // Game time at a moment of the wall clock, had the clock run on from here.
    double at(double wall) const { return gameAt + std::max(0.0, wall - wallAt) * scale; }
};

std::optional<Anchor> savedAnchor(Db& db) {
    auto text = db.meta("game_clock_anchor");
    Anchor a;
    if (!text || std::sscanf(text->c_str(), "%lf %lf %lf", &a.gameAt, &a.wallAt, &a.scale) != 3 ||
        !std::isfinite(a.gameAt) || !std::isfinite(a.wallAt) || !std::isfinite(a.scale) || a.scale <= 0)
        return std::nullopt;
    return a;
}

int64_t savedBound(Db& db) {
    auto saved = db.meta("game_clock");
    auto at = saved ? parseWholeNumber(*saved) : std::nullopt;
    return at.value_or(0);
}

// No reply has shown a time beyond the saved bound, nor beyond where the clock would stand had it run on from its
// saved anchor: the clock starts at the earlier of the two (a short stop costs only its own length of game time),
// and never before the wall clock.
int64_t startingTime(Db& db) {
    int64_t start = savedBound(db);
    if (auto anchor = savedAnchor(db))
        start = std::min(start,
                         static_cast<int64_t>(std::floor(std::max(anchor->gameAt, anchor->at(GameClock::wallNow())))));
    return std::max(start, GameClock::realNow());
}

}  // namespace

ServerState::ServerState(ServerConfig cfg)
    : config(std::move(cfg)),
      db(config.dbPath),
      clock(config.timeScale, startingTime(db)),
      outbox(Outbox::besideDatabase(config.dbPath)),
      readers(config.dbPath) {
    saveClock();
    std::lock_guard guard(lock);
    world::seedIfEmpty(db, clock.now());
    Transaction tx(db);
    // Races whose moments passed while the server was stopped open, close and run now.
    raceSimulation::bringToPresent(db, clock.now(), config.timeScale);
    world::restockIfEmpty(db, clock.now());
    tx.commit();
}

void ServerState::saveClock(bool stopping) {
    std::lock_guard guard(lock);
    const double wall = GameClock::wallNow(), game = clock.running();
    // A server that stops answers nothing more: its bound is the time it stopped at, so that a restart carries on
    // from there rather than from ahead of it.
    const double lead = stopping ? 0 : LeadSeconds * std::max(1.0, clock.scale());
    const int64_t bound = static_cast<int64_t>(std::ceil(game + lead));
    Transaction tx(db);
    // Another process on the database (an operator command) may have saved a later bound or anchor while this one
    // runs: both only move forward.
    db.setMeta("game_clock", std::to_string(stopping ? bound : std::max(bound, savedBound(db))));
    auto anchor = savedAnchor(db);
    if (!anchor || anchor->at(wall) <= game) {
        char text[96];
        std::snprintf(text, sizeof text, "%.6f %.6f %.9g", game, wall, clock.scale());
        db.setMeta("game_clock_anchor", text);
    }
    tx.commit();
    clock.grant(bound);
}

}  // namespace server
