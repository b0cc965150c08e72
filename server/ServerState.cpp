#include "ServerState.h"

#include "Params.h"
#include "World.h"

#include <algorithm>

namespace server {
namespace {

int64_t savedClock(Db& db) {
    auto saved = db.meta("game_clock");
    auto at = saved ? parseWholeNumber(*saved) : std::nullopt;
    return std::max(at.value_or(0), GameClock::realNow());
}

}

ServerState::ServerState(ServerConfig cfg)
    : config(std::move(cfg)), db(config.dbPath), clock(config.timeScale, savedClock(db)),
      outbox(Outbox::besideDatabase(config.dbPath)) {
    std::lock_guard guard(lock);
    world::seedIfEmpty(db, clock.now());
    Transaction tx(db);
    world::scheduleRaces(db, clock.now());
    world::restockIfEmpty(db, clock.now());
    tx.commit();
}

void ServerState::saveClock() {
    std::lock_guard guard(lock);
    db.setMeta("game_clock", std::to_string(clock.now()));
}

}
