#pragma once

#include "Db.h"
#include "GameClock.h"
#include "Outbox.h"
#include "ServerConfig.h"

#include <mutex>

namespace server {

// Everything a running server shares between its request threads. Actions take `lock` for their whole
// transaction: the game is small, and one writer at a time keeps every rule simple and every action whole.
struct ServerState {
    ServerConfig config;
    Db db;
    GameClock clock;
    Outbox outbox;
    std::mutex lock;

    explicit ServerState(ServerConfig cfg);
    void saveClock();   // remembers game time so a restart continues from it
};

}
