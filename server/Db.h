#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace server {

// Raised for every SQLite failure; the router turns it into a refused request, never a crash.
struct DbError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Db;

// One prepared statement. Values are only ever bound, never spliced into the SQL text.
class Statement {
public:
    Statement(Db& db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, int64_t value);
    Statement& bind(int index, int value) { return bind(index, static_cast<int64_t>(value)); }
    Statement& bind(int index, double value);
    Statement& bind(int index, std::string_view text);
    Statement& bind(int index, const char* text) { return bind(index, std::string_view(text)); }
    Statement& bindBlob(int index, const void* data, size_t size);
    Statement& bindNull(int index);

    bool step();   // true while a row is ready
    void run();    // steps to the end
    void reset();

    int64_t integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;

private:
    Db& db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// The game's one SQLite file: WAL mode, foreign keys on, schema brought up to date on open.
class Db {
public:
    explicit Db(const std::string& path);
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    void exec(const char* sql);
    int64_t lastInsertId() const;
    int changes() const;
    int schemaVersion();
    sqlite3* handle() { return db_; }
    [[noreturn]] void fail(const char* what) const;

    // Single-value conveniences for the many "look one thing up" queries.
    std::optional<int64_t> queryInt(const char* sql, int64_t arg);
    std::optional<std::string> meta(const char* key);
    void setMeta(const char* key, std::string_view value);

private:
    sqlite3* db_ = nullptr;
};

// One action, one transaction: BEGIN IMMEDIATE so two writers never deadlock half-way; rolls back unless committed.
class Transaction {
public:
    explicit Transaction(Db& db);
    ~Transaction();
    void commit();

private:
    Db& db_;
    bool done_ = false;
};

}
