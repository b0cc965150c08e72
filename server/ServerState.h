#pragma once

#include "Db.h"
#include "GameClock.h"
#include "Outbox.h"
#include "ServerConfig.h"

#include <memory>
#include <mutex>
#include <vector>

namespace server {

// Reader connections to the game's file, lent to one action at a time and kept open for the next.
class ReaderPool {
public:
    explicit ReaderPool(std::string path) : path_(std::move(path)) {}
    std::unique_ptr<Db> take();
    void giveBack(std::unique_ptr<Db> db);

private:
    std::string path_;
    std::mutex lock_;
    std::vector<std::unique_ptr<Db>> idle_;
};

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
    void saveClock();   // remembers game time so a restart continues from it
};

}
