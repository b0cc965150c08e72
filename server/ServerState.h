#pragma once

#include "Db.h"
#include "GameClock.h"
#include "Outbox.h"
#include "ReaderPool.h"
#include "ServerConfig.h"

#include <mutex>

namespace server {

// Everything a running server shares between its request threads. `db` is the one writer: an action that writes
// takes `lock` for its whole transaction, so one writer at a time keeps every rule simple and every action whole.
// An action that only reads runs on a connection of `readers`, beside the writer and without the lock.
struct ServerState {
    ServerConfig config;
    Db db;
    GameClock clock;
    Outbox outbox;
    std::mutex lock;
    ReaderPool readers;

    explicit ServerState(ServerConfig cfg);
    // Saves the game clock (a bound no reply's time goes beyond, and where the clock stands) and grants the clock
    // that bound, so a restart after a stop or a kill continues from it; `stopping` for the last save of a server
    // that answers nothing more.
    void saveClock(bool stopping = false);
};

}  // namespace server
