#pragma once

#include "support/ServerFixture.h"

#include "Db.h"
#include "World.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>

// A reply's value for the key, or "<absent>", so that a missing key reads plainly in a failure.
inline std::string value(const sendrix::testing::Vars& reply, const std::string& key) {
    auto it = reply.find(key);
    return it == reply.end() ? "<absent>" : it->second;
}

// White-box looks into a test server's database, for what no script shows (yet).
inline int64_t countRows(sendrix::testing::TestServer& server, const std::string& sql) {
    server::Db db(server.dbPath().string());
    server::Statement s(db, sql.c_str());
    return s.step() ? s.integer(0) : -1;
}

inline void execSql(sendrix::testing::TestServer& server, const std::string& sql) {
    server::Db db(server.dbPath().string());
    db.exec(sql.c_str());
}

// Logs in as the device's temporary player (made on first use), as that device's install does before it holds a
// login token: the token of the player logged in before is not sent. A new token is kept for the next posts;
// without one the earlier token stays.
inline sendrix::testing::Vars loginTemporary(sendrix::testing::TestServer& server, const std::string& macs) {
    std::string before = std::move(server.token);
    server.token.clear();
    auto r = server.post("login-temporary.php", "", {{"macs", macs}});
    server.token = r.count("token") ? r["token"] : before;
    return r;
}

// A registered, activated account made with the admin command, as its owner would after the activation mail.
inline void createAccount(sendrix::testing::TestServer& server, const std::string& email, const std::string& pw) {
    int code = -1;
    server.admin({"create-player", email}, pw + "\n", &code);
    ASSERT_EQ(code, 0);
}

// The query part of a mailed link, such as "k=..." of ".../set-password.php?k=...".
inline std::string linkTarget(const std::string& link) {
    size_t slash = link.find('/', link.find("//") + 2);
    return slash == std::string::npos ? "" : link.substr(slash);
}

// The rows of the tables a script may touch, as text: a refusal must leave them exactly as they were.
inline std::string tableSnapshot(sendrix::testing::TestServer& server, std::initializer_list<const char*> queries) {
    server::Db db(server.dbPath().string());
    std::string out;
    for (const char* sql : queries) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db.handle(), sql, -1, &s, nullptr) != SQLITE_OK) return "cannot read";
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                auto* text = sqlite3_column_text(s, c);
                out += text ? reinterpret_cast<const char*>(text) : "NULL";
                out += '|';
            }
            out += '\n';
        }
        sqlite3_finalize(s);
    }
    return out;
}

// Everything a horse, market or stud script may touch, as text: a refusal must leave it exactly as it was.
inline std::string snapshot(sendrix::testing::TestServer& server) {
    return tableSnapshot(
        server,
        {"SELECT * FROM horses ORDER BY id", "SELECT * FROM items ORDER BY id", "SELECT * FROM item_stacks ORDER BY id",
         "SELECT * FROM runners ORDER BY race_id, horse_id", "SELECT * FROM stud_listings ORDER BY id",
         "SELECT * FROM market_listings ORDER BY id", "SELECT id, cash, zbucks FROM players ORDER BY id"});
}

// A world as the server seeds it, in a database file of its own in a temporary folder (removed at the end), for
// a test that opens it as an older server left it and again as this one would.
class SeededWorld {
public:
    explicit SeededWorld(const std::string& name) {
        std::string folder = (std::filesystem::temp_directory_path() / ("sendrix-" + name + "-XXXXXX")).string();
        if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make a temporary folder");
        folder_ = folder;
        server::Db db(path());
        server::world::seedIfEmpty(db, 1800000000);
    }
    ~SeededWorld() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    SeededWorld(const SeededWorld&) = delete;
    SeededWorld& operator=(const SeededWorld&) = delete;
    std::string path() const { return (folder_ / "server.db").string(); }

private:
    std::filesystem::path folder_;
};
