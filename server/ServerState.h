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
    void saveClock();  // remembers game time so a restart continues from it
};

}  // namespace server
