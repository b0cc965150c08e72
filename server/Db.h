#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace server {

// Raised for every SQLite failure; the router turns it into a refused request, never a crash.
struct DbError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Raised by a statement that would write while the action runs as a reader (see ReadOnlyScope): the router rolls
// the reader's transaction back and runs the action again as the writer. Not an std::exception, so that no
// handler's own catch swallows it.
struct WriteNeeded {};

class Db;

// One prepared statement. Values are only ever bound, never spliced into the SQL text. The compiled form is kept by
// its connection and handed out again to the next statement of the same text.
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

    bool step();  // true while a row is ready
    void run();  // steps to the end
    void reset();
    // Steps to the end and gives the first column of every row, in order (the ids a list query selects).
    std::vector<int64_t> integers();

    int64_t integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;

private:
    Db& db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// A connection to the game's SQLite file: WAL mode, foreign keys on. The writer brings the schema up to date on
// open; a reader only reads (its actions run beside the writer's, each on a snapshot of the last commit).
// One thread uses a connection at a time.
class Db {
public:
    enum class Role { Writer, Reader };
    explicit Db(const std::string& path, Role role = Role::Writer);
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    void exec(const char* sql);
    int64_t lastInsertId() const;
    int changes() const;
    int schemaVersion();
    sqlite3* handle() { return db_; }
    [[noreturn]] void fail(const char* what) const;

    // The statements kept for reuse: a compiled one of that text, or a new one; given back once its Statement ends.
    sqlite3_stmt* take(const char* sql);
    void giveBack(sqlite3_stmt* stmt);
    // Called with the text of every statement compiled on any connection (the query-plan test lists them); set
    // before the server's threads start, if at all.
    static void setCompileObserver(std::function<void(const char* sql)> observer);

    // Single-value conveniences for the many "look one thing up" queries.
    std::optional<int64_t> queryInt(const char* sql, int64_t arg);
    std::optional<std::string> meta(const char* key);
    void setMeta(const char* key, std::string_view value);

private:
    void closeAll();
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, std::vector<sqlite3_stmt*>, TextHash, std::equal_to<>> idle_;
};

// While one lives, this thread may run only statements that read, and only on `reader`: any other statement throws
// WriteNeeded before it runs.
class ReadOnlyScope {
public:
    explicit ReadOnlyScope(const Db& reader);
    ~ReadOnlyScope();
    ReadOnlyScope(const ReadOnlyScope&) = delete;
    ReadOnlyScope& operator=(const ReadOnlyScope&) = delete;
    // Throws WriteNeeded unless `stmt` on `db` may run in the current scope (a null `stmt`: SQL not known to read).
    static void check(const Db& db, sqlite3_stmt* stmt);

private:
    const Db* outer_;
};

// One action, one transaction; rolls back unless committed. A writer's begins IMMEDIATE, so two writers never
// deadlock half-way; a reader's is deferred and reads one snapshot throughout.
class Transaction {
public:
    enum class Kind { Write, Read };
    explicit Transaction(Db& db, Kind kind = Kind::Write);
    ~Transaction();
    void commit();

private:
    Db& db_;
    bool done_ = false;
};

}  // namespace server
