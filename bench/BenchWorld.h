#pragma once

// A world for the benchmarks, made on a running stand-in server: players through its scripts, and what no script
// makes in bulk (a 60-horse stable, items across the world) written straight into its database.
#include "support/ServerFixture.h"

#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace bench {

// Runs SQL on the server's database beside the running server (WAL lets both in; a busy writer is waited for).
inline void sql(const sendrix::testing::TestServer& server, const std::string& statements) {
    sqlite3* db = nullptr;
    if (sqlite3_open(server.dbPath().c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open the database");
    sqlite3_busy_timeout(db, 10000);
    char* err = nullptr;
    int rc = sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &err);
    std::string why = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error("sql: " + why + " in " + statements);
}

struct Login {
    std::string token;
    std::string pid;
};

// A new temporary player on a device of its own.
inline Login newPlayer(sendrix::testing::TestServer& server, int device) {
    char macs[32];
    std::snprintf(macs, sizeof macs, "be:%02x:%02x:%02x:00:01", (device >> 16) & 0xFF, (device >> 8) & 0xFF,
                  device & 0xFF);
    auto r = server.post("login-temporary.php", "", {{"macs", macs}});
    if (r["success"] != "1") throw std::runtime_error("login-temporary failed");
    return {r["token"], r["pid"]};
}

// Grows the player's stable to `horses` horses, copies of its first, each wearing a saddle and shoes.
inline void fillStable(sendrix::testing::TestServer& server, const std::string& pid, int horses) {
    std::string s = "BEGIN; CREATE TEMP TABLE copy AS SELECT * FROM horses WHERE owner_id = " + pid +
        " ORDER BY id LIMIT 1; UPDATE copy SET id = NULL;";
    for (int i = 2; i < horses; ++i) s += "INSERT INTO horses SELECT * FROM copy;";
    s += "UPDATE players SET stable_size = " + std::to_string(horses) + " WHERE id = " + pid + ";";
    for (int slot : {1, 2})
        s += "INSERT INTO items(owner_id, kind_id, level, condition, horse_id, slot) SELECT owner_id, (SELECT id FROM "
             "item_kinds WHERE slot = " +
            std::to_string(slot) + " ORDER BY id LIMIT 1), 2, 40, id, " + std::to_string(slot) +
            " FROM horses WHERE owner_id = " + pid + ";";
    s += "COMMIT;";
    sql(server, s);
}

// Every player carries a few items in the bag, so a lookup that scans the items table pays for the whole world.
inline void scatterItems(sendrix::testing::TestServer& server, int perPlayer) {
    std::string s = "BEGIN;";
    for (int i = 0; i < perPlayer; ++i)
        s += "INSERT INTO items(owner_id, kind_id, level, condition) SELECT p.id, (SELECT id FROM item_kinds WHERE "
             "slot > 0 ORDER BY id LIMIT 1), 1, 50 FROM players p;";
    sql(server, s + "COMMIT;");
}

}  // namespace bench
