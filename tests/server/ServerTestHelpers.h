#pragma once

#include "support/ServerFixture.h"

#include "Db.h"

#include <string>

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

// The query part of a mailed link, such as "k=..." of ".../set-password.php?k=...".
inline std::string linkTarget(const std::string& link) {
    size_t slash = link.find('/', link.find("//") + 2);
    return slash == std::string::npos ? "" : link.substr(slash);
}
