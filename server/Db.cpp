#include "Db.h"

#include "Migrations.h"

#include <mutex>

namespace server {

namespace {

// The reader connection this thread is confined to, if any (see ReadOnlyScope).
thread_local const Db* readOnlyOn = nullptr;

// Each text keeps a few compiled copies: enough for a statement nested in a loop over another of the same text.
const size_t IdlePerText = 4;

std::function<void(const char*)>& compileObserver() {
    static std::function<void(const char*)> observer;
    return observer;
}

}  // namespace

void Db::setCompileObserver(std::function<void(const char* sql)> observer) { compileObserver() = std::move(observer); }

ReadOnlyScope::ReadOnlyScope(const Db& reader) : outer_(readOnlyOn) { readOnlyOn = &reader; }
ReadOnlyScope::~ReadOnlyScope() { readOnlyOn = outer_; }

void ReadOnlyScope::check(const Db& db, sqlite3_stmt* stmt) {
    if (readOnlyOn && (readOnlyOn != &db || !stmt || !sqlite3_stmt_readonly(stmt))) throw WriteNeeded{};
}

Statement::Statement(Db& db, const char* sql) : db_(db), stmt_(db.take(sql)) {}

Statement::~Statement() { db_.giveBack(stmt_); }

Statement& Statement::bind(int index, int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) db_.fail("bind");
    return *this;
}

Statement& Statement::bind(int index, double value) {
    if (sqlite3_bind_double(stmt_, index, value) != SQLITE_OK) db_.fail("bind");
    return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
    if (sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        db_.fail("bind");
    return *this;
}

Statement& Statement::bindBlob(int index, const void* data, size_t size) {
    if (sqlite3_bind_blob(stmt_, index, data, static_cast<int>(size), SQLITE_TRANSIENT) != SQLITE_OK) db_.fail("bind");
    return *this;
}

Statement& Statement::bindNull(int index) {
    if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) db_.fail("bind");
    return *this;
}

bool Statement::step() {
    ReadOnlyScope::check(db_, stmt_);
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    db_.fail("step");
}

void Statement::run() {
    while (step()) {}
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

std::vector<int64_t> Statement::integers() {
    std::vector<int64_t> out;
    while (step()) out.push_back(integer(0));
    return out;
}

int64_t Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }
double Statement::real(int column) const { return sqlite3_column_double(stmt_, column); }
bool Statement::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

std::string Statement::text(int column) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

Db::Db(const std::string& path, Role role) {
    // SQLite counts its memory under one process-wide mutex by default, which every worker then queues for on
    // every allocation. Nothing here reads those counts. (Takes effect only before SQLite's first use.)
    static std::once_flag configured;
    std::call_once(configured, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
    // Each connection is used by one thread at a time (the writer under the server's lock, a reader by the worker
    // that took it), so SQLite's own per-call mutex would only cost time.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw DbError("cannot open " + path + ": " + why);
    }
    sqlite3_busy_timeout(db_, 5000);
    try {
        exec("PRAGMA foreign_keys=ON");
        if (role == Role::Reader) {
            exec("PRAGMA query_only=1");
        } else {
            exec("PRAGMA journal_mode=WAL");
            // NORMAL writes every commit to the WAL before the action is answered, so an acknowledged action
            // survives the server being killed at any moment; only a power cut can take the last commits, which
            // are synced at the next checkpoint. FULL would sync on every commit, at about 250 commits a second.
            exec("PRAGMA synchronous=NORMAL");
            migrate(*this);
        }
    } catch (...) {
        // No destructor runs for a half-made object: close the file here.
        closeAll();
        throw;
    }
}

Db::~Db() { closeAll(); }

void Db::closeAll() {
    // A kept statement would keep the connection open after close_v2.
    for (auto& [text, list] : idle_)
        for (sqlite3_stmt* stmt : list) sqlite3_finalize(stmt);
    idle_.clear();
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

sqlite3_stmt* Db::take(const char* sql) {
    // Another connection (the writer's) is not this thread's to touch while it reads: not even to compile on it.
    if (readOnlyOn && readOnlyOn != this) throw WriteNeeded{};
    auto it = idle_.find(std::string_view(sql));
    if (it != idle_.end() && !it->second.empty()) {
        sqlite3_stmt* stmt = it->second.back();
        it->second.pop_back();
        return stmt;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) fail("prepare");
    if (compileObserver()) compileObserver()(sql);
    return stmt;
}

void Db::giveBack(sqlite3_stmt* stmt) {
    if (!stmt) return;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    auto& list = idle_[sqlite3_sql(stmt)];
    if (list.size() < IdlePerText)
        list.push_back(stmt);
    else
        sqlite3_finalize(stmt);
}

void Db::fail(const char* what) const { throw DbError(std::string(what) + ": " + sqlite3_errmsg(db_)); }

void Db::exec(const char* sql) {
    ReadOnlyScope::check(*this, nullptr);
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string why = err ? err : "unknown";
        sqlite3_free(err);
        throw DbError("exec: " + why);
    }
}

int64_t Db::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }
int Db::changes() const { return sqlite3_changes(db_); }

int Db::schemaVersion() {
    Statement s(*this, "PRAGMA user_version");
    return s.step() ? static_cast<int>(s.integer(0)) : 0;
}

std::optional<int64_t> Db::queryInt(const char* sql, int64_t arg) {
    Statement s(*this, sql);
    s.bind(1, arg);
    if (!s.step() || s.isNull(0)) return std::nullopt;
    return s.integer(0);
}

std::optional<std::string> Db::meta(const char* key) {
    Statement s(*this, "SELECT value FROM meta WHERE key = ?");
    s.bind(1, key);
    if (!s.step()) return std::nullopt;
    return s.text(0);
}

void Db::setMeta(const char* key, std::string_view value) {
    Statement s(*this,
                "INSERT INTO meta(key, value) VALUES(?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    s.bind(1, key).bind(2, value).run();
}

Transaction::Transaction(Db& db, Kind kind) : db_(db) {
    Statement(db_, kind == Kind::Write ? "BEGIN IMMEDIATE" : "BEGIN").run();
}

Transaction::~Transaction() {
    if (done_) return;
    sqlite3_stmt* rollback = db_.take("ROLLBACK");
    sqlite3_step(rollback);
    db_.giveBack(rollback);
}

void Transaction::commit() {
    Statement(db_, "COMMIT").run();
    done_ = true;
}

}  // namespace server
