/*
 * Brings the shared state up at start: opens the database, resumes the game clock from it, then
 * seeds and catches up the world before the constructor returns. saveClock() stores the time that
 * the next start reads.
 */
#include "ServerState.h"

#include "Params.h"
#include "RaceSimulation.h"
#include "World.h"

#include <algorithm>

namespace server {
namespace {

int64_t savedClock(Db& db) {
    auto saved = db.meta("game_clock");
    auto at = saved ? parseWholeNumber(*saved) : std::nullopt;
    // The later time wins; with nothing readable saved, the game starts at real time.
    return std::max(at.value_or(0), GameClock::realNow());
}

}  // namespace

ServerState::ServerState(ServerConfig cfg)
    : config(std::move(cfg)),
      db(config.dbPath),
      clock(config.timeScale, savedClock(db)),
      outbox(Outbox::besideDatabase(config.dbPath)),
      readers(config.dbPath) {
    std::lock_guard guard(lock);
    world::seedIfEmpty(db, clock.now());
    Transaction tx(db);
    // Races whose moments passed while the server was stopped open, close and run now.
    raceSimulation::bringToPresent(db, clock.now(), config.timeScale);
    world::restockIfEmpty(db, clock.now());
    tx.commit();
}

void ServerState::saveClock() {
    std::lock_guard guard(lock);
    db.setMeta("game_clock", std::to_string(clock.now()));
}

}  // namespace server
