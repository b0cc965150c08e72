#include "platform/store/KeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/store/Files.h"

namespace platform {
namespace {
enum Kind { TextKind = 0, NumberKind = 1, FlagKind = 2 };

bool plainName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

bool damage(int code) {
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_FORMAT;
}

// Once the file is open, a plain error reading it means what it holds is no store of ours (a format no SQLite
// reads, another program's tables): the device itself answers with its own codes (read-only, full, locked).
bool unusable(int code) { return damage(code) || (code & 0xff) == SQLITE_ERROR; }

// A write the file itself refuses, whatever is set: a table of another shape (a column that must not be empty, a
// key of another type), or a header whose write version makes SQLite open the file read-only. The device's own
// refusals (full, locked, failing) are no fault of the file and leave it where it is.
bool refused(sqlite3* db, int code) {
    switch (code & 0xff) {
        case SQLITE_CONSTRAINT:
        case SQLITE_MISMATCH: return true;
        case SQLITE_READONLY: return sqlite3_db_readonly(db, "main") == 1;
        default: return unusable(code);
    }
}

// Makes the file owner-only before SQLite sees it; SQLite gives its journal the same permissions. 0, or the
// errno of the failure.
int claimOwnerOnly(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    ::fchmod(fd, 0600);
    ::close(fd);
    return 0;
}

// SQLite's quick check of the whole file: SQLITE_OK with intact set, or the code that stopped it.
int quickCheck(sqlite3* db, bool& intact) {
    intact = false;
    return sqlite3_exec(
        db, "PRAGMA quick_check",
        [](void* out, int, char** values, char**) {
            *static_cast<bool*>(out) = values[0] && std::string(values[0]) == "ok";
            return 0;
        },
        &intact, nullptr);
}

// Every entry, in its kind, into values: SQLITE_DONE, or the code that stopped the reading.
int readEntries(sqlite3* db, std::map<std::string, KeyValueStore::Value, std::less<>>& values) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM entries", -1, &select, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(select)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        auto key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        if (!key) continue;
        switch (sqlite3_column_int(select, 1)) {
            case NumberKind: values[key] = sqlite3_column_double(select, 2); break;
            case FlagKind: values[key] = sqlite3_column_int(select, 2) != 0; break;
            default: {
                auto text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
                values[key] = std::string(text ? text : "", std::size_t(sqlite3_column_bytes(select, 2)));
            }
        }
    }
    sqlite3_finalize(select);
    return rc;
}
}  // namespace

std::shared_ptr<KeyValueStore> KeyValueStore::named(const std::string& name) {
    static std::map<std::filesystem::path, std::shared_ptr<KeyValueStore>> open;
    // Store names are ours, but a name must never reach outside the storage folder.
    std::filesystem::path file = plainName(name) ? Files::storageFolder() / (name + ".db") : std::filesystem::path();
    if (file.empty()) return std::make_shared<KeyValueStore>(file);
    auto& slot = open[file];
    if (!slot) slot = std::make_shared<KeyValueStore>(file);
    return slot;
}

KeyValueStore::KeyValueStore(std::filesystem::path file) : file_(std::move(file)) {
    if (file_.empty()) return;
    Opened result = open();
    if (result == Opened::Damaged) {
        close();
        values_.clear();
        moveAside();
        result = open();
    }
    if (result != Opened::Fine) {
        close();
        values_.clear();
    }
}

void KeyValueStore::moveAside() {
    std::error_code ec;
    std::filesystem::path aside = file_;
    aside += ".corrupt";
    std::filesystem::remove_all(aside, ec);
    std::filesystem::rename(file_, aside, ec);
    if (ec) std::filesystem::remove(file_, ec);
    std::filesystem::path journal = file_;
    journal += "-journal";
    std::filesystem::remove(journal, ec);
    std::fprintf(stderr, "local store %s was damaged; moved aside, starting empty\n", file_.filename().c_str());
}

KeyValueStore::~KeyValueStore() { close(); }

void KeyValueStore::close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

KeyValueStore::Opened KeyValueStore::open() {
    if (int why = claimOwnerOnly(file_)) {
        // Something we cannot read sits where the store belongs: put it aside. A missing or read-only
        // folder is no fault of the file.
        std::error_code ec;
        bool there = std::filesystem::exists(std::filesystem::symlink_status(file_, ec));
        return there && (why == EACCES || why == EISDIR) ? Opened::Damaged : Opened::Unavailable;
    }
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return damage(sqlite3_errcode(db_)) ? Opened::Damaged : Opened::Unavailable;
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    // The file opened for reading and writing, so a read-only database is the file's own doing.
    auto failure = [this](int rc) { return refused(db_, rc) ? Opened::Damaged : Opened::Unavailable; };

    int rc = sqlite3_exec(db_,
                          "PRAGMA synchronous=FULL;"
                          "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                          "value)",
                          nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failure(rc);
    bool intact = false;
    if ((rc = quickCheck(db_, intact)) != SQLITE_OK) return failure(rc);
    if (!intact) return Opened::Damaged;
    if ((rc = readEntries(db_, values_)) != SQLITE_DONE) return failure(rc);
    // The file opened for writing, yet SQLite will not write it: its header names a format newer than any SQLite
    // writes, so every set() would be refused, run after run.
    if (sqlite3_db_readonly(db_, "main") == 1) return Opened::Damaged;
    return Opened::Fine;
}

std::optional<KeyValueStore::Value> KeyValueStore::get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string KeyValueStore::text(std::string_view key, std::string fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return fallback;
    return std::get<std::string>(it->second);
}

double KeyValueStore::number(std::string_view key, double fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<double>(it->second)) return fallback;
    return std::get<double>(it->second);
}

bool KeyValueStore::flag(std::string_view key, bool fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<bool>(it->second)) return fallback;
    return std::get<bool>(it->second);
}

bool KeyValueStore::set(std::string key, Value value) {
    std::vector<std::pair<std::string, Value>> one;
    one.emplace_back(std::move(key), std::move(value));
    return set(std::move(one));
}

bool KeyValueStore::set(std::vector<std::pair<std::string, Value>> values) {
    int rc = db_ ? write(values) : SQLITE_CANTOPEN;
    for (auto& entry : values) values_[std::move(entry.first)] = std::move(entry.second);
    if (rc != SQLITE_OK && refused(db_, rc)) {
        // Damage that the check on opening did not see, or a table that takes no entry of ours: a file that
        // cannot take a write would refuse every one from now on, run after run. It is moved aside and a fresh
        // one takes everything the store holds.
        close();
        moveAside();
        if (open() == Opened::Fine) {
            rc = write({values_.begin(), values_.end()});
        } else {
            close();
        }
    }
    return rc == SQLITE_OK;
}

int KeyValueStore::write(const std::vector<std::pair<std::string, Value>>& values) {
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    sqlite3_stmt* insert = nullptr;
    rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO entries(key, kind, value) VALUES(?, ?, ?)", -1, &insert,
                            nullptr);
    for (std::size_t i = 0; rc == SQLITE_OK && i < values.size(); ++i) {
        const auto& [key, value] = values[i];
        sqlite3_bind_text(insert, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        if (auto* t = std::get_if<std::string>(&value)) {
            sqlite3_bind_int(insert, 2, TextKind);
            sqlite3_bind_text(insert, 3, t->data(), int(t->size()), SQLITE_TRANSIENT);
        } else if (auto* n = std::get_if<double>(&value)) {
            sqlite3_bind_int(insert, 2, NumberKind);
            sqlite3_bind_double(insert, 3, *n);
        } else {
            sqlite3_bind_int(insert, 2, FlagKind);
            sqlite3_bind_int(insert, 3, std::get<bool>(value) ? 1 : 0);
        }
        rc = sqlite3_step(insert);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

}  // namespace platform
