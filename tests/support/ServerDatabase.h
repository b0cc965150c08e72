#pragma once

// Looks into and writes the test server's database directly, as an administrator would: for what no script
// makes (achievements, a worn shoe) or shows (a cool-down's end). Any SQL error fails the test.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <string>

#include "support/ServerFixture.h"

namespace sendrix::testing {

namespace serverDatabase {
// Opens the database beside the running server; it waits while the server writes.
inline sqlite3* open(const TestServer& server) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(server.dbPath().string().c_str(), &db), SQLITE_OK) << server.dbPath();
    sqlite3_busy_timeout(db, 5000);
    return db;
}

// Steps one statement once and hands the first row, if there is one, to read.
inline void firstRow(const TestServer& server, const std::string& statement,
                     const std::function<void(sqlite3_stmt*)>& read) {
    sqlite3* db = open(server);
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, statement.c_str(), -1, &s, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db) << " in " << statement;
    int step = sqlite3_step(s);
    EXPECT_TRUE(step == SQLITE_ROW || step == SQLITE_DONE) << sqlite3_errmsg(db) << " in " << statement;
    if (step == SQLITE_ROW) read(s);
    sqlite3_finalize(s);
    sqlite3_close(db);
}
}  // namespace serverDatabase

// Runs one or more statements, separated by ';'.
inline void runSql(const TestServer& server, const std::string& statements) {
    sqlite3* db = serverDatabase::open(server);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "") << " in " << statements;
    sqlite3_free(error);
    sqlite3_close(db);
}

// The first column of the first row of a query: as a number (0 when there is no row) or as text ("" when there is
// no row or it is NULL).
inline int64_t queryNumber(const TestServer& server, const std::string& statement) {
    int64_t answer = 0;
    serverDatabase::firstRow(server, statement, [&](sqlite3_stmt* s) { answer = sqlite3_column_int64(s, 0); });
    return answer;
}
inline std::string queryText(const TestServer& server, const std::string& statement) {
    std::string answer;
    serverDatabase::firstRow(server, statement, [&](sqlite3_stmt* s) {
        if (auto* text = sqlite3_column_text(s, 0)) answer = reinterpret_cast<const char*>(text);
    });
    return answer;
}

}  // namespace sendrix::testing
