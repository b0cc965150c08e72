#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;

namespace platform {

// A named store of keys with text, number or flag values, kept in an SQLite file in the storage folder and
// read back with the type they were written with. Every set() is on the device when it returns, in one
// transaction. A damaged file, or one that refuses every write of ours (a table of another shape, a format SQLite
// only reads), is moved aside (".corrupt") and the store starts afresh; a store whose device cannot be written at
// all still answers from memory for the run. Nothing here throws. Main thread only.
class KeyValueStore {
public:
    using Value = std::variant<std::string, double, bool>;

    // The one store of that name ("qezstable", "objectCache"): <storage folder>/<name>.db.
    static std::shared_ptr<KeyValueStore> named(const std::string& name);
    explicit KeyValueStore(std::filesystem::path file);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool isEmpty() const { return values_.empty(); }
    std::size_t size() const { return values_.size(); }
    bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
    std::optional<Value> get(std::string_view key) const;

    // The value when it was stored with that type, else the fallback.
    std::string text(std::string_view key, std::string fallback = {}) const;
    double number(std::string_view key, double fallback = 0) const;
    bool flag(std::string_view key, bool fallback = false) const;

    // False when the device refused the write; the value is kept in memory for the run all the same.
    bool set(std::string key, Value value);
    bool set(std::string key, const char* text) { return set(std::move(key), Value(std::string(text))); }
    bool set(std::vector<std::pair<std::string, Value>> values);

    const std::filesystem::path& file() const { return file_; }

private:
    enum class Opened { Fine, Damaged, Unavailable };
    Opened open();
    void close();
    void moveAside();  // the damaged file to "<file>.corrupt", so a new one can start
    // Writes the pairs in one transaction: SQLITE_OK, or the code that stopped it (all rolled back).
    int write(const std::vector<std::pair<std::string, Value>>& values);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace platform
