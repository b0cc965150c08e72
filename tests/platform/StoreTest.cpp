#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <limits>

#include <sqlite3.h>

#include "TempFolder.h"
#include "platform/store/Files.h"
#include "platform/store/KeyValueStore.h"

using platform::KeyValueStore;
using Value = KeyValueStore::Value;

namespace {
int modeOf(const std::filesystem::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return int(st.st_mode & 0777);
}

// Runs fn in a child process that is then killed outright, as a crash or the system would.
void inKilledChild(const std::function<void()>& fn) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        fn();
        ::raise(SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}
}  // namespace

class StoreTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::filesystem::path file = folder / "qezstable.db";
};

TEST_F(StoreTest, ValuesReadBackWithTheirTypes) {
    std::pair<std::string, Value> entries[] = {
        {"token", std::string("a1b2")},
        {"username", std::string("")},
        {"odd", std::string("it's \"quoted\"; DROP TABLE entries;--\n\xC3\xA9")},
        {"zero", std::string("a\0b", 3)},
        {"performance", 0.25},
        {"accountmode", 2.0},
        {"negative", -7.5},
        {"huge", 1e300},
        {"tenth", 0.1},
        {"muted", true},
        {"bDailyBonus", false},
        {"", std::string("empty key")},
    };
    {
        KeyValueStore store(file);
        for (const auto& [key, value] : entries) EXPECT_TRUE(store.set(key, value)) << key;
        EXPECT_TRUE(store.set("literal", "plain text"));
    }
    KeyValueStore reopened(file);
    EXPECT_EQ(reopened.size(), std::size(entries) + 1);
    for (const auto& [key, value] : entries) EXPECT_EQ(reopened.get(key), value) << key;
    EXPECT_EQ(reopened.get("literal"), Value(std::string("plain text")));
    // Read with the wrong type, a value gives the caller's fallback rather than a guess.
    EXPECT_EQ(reopened.text("performance", "none"), "none");
    EXPECT_EQ(reopened.number("token", -1), -1);
    EXPECT_TRUE(reopened.flag("accountmode", true));
    EXPECT_EQ(reopened.number("performance"), 0.25);
    EXPECT_FALSE(reopened.flag("bDailyBonus", true));
}

TEST_F(StoreTest, PresenceAndEmptiness) {
    KeyValueStore store(file);
    EXPECT_TRUE(store.isEmpty());
    EXPECT_FALSE(store.has("muted"));
    EXPECT_EQ(store.get("muted"), std::nullopt);
    store.set({{"muted", false}, {"token", std::string("")}});
    EXPECT_FALSE(store.isEmpty());
    EXPECT_TRUE(store.has("muted")) << "a stored false is present";
    EXPECT_TRUE(store.has("token")) << "a stored empty text is present";
    store.set("token", "later");
    EXPECT_EQ(store.size(), 2u);
    KeyValueStore reopened(file);
    EXPECT_EQ(reopened.text("token"), "later");
    EXPECT_FALSE(reopened.has("username"));
}

TEST_F(StoreTest, FileIsOwnerOnly) {
    KeyValueStore store(file);
    store.set("token", "secret");
    EXPECT_EQ(modeOf(file), 0600);
}

TEST_F(StoreTest, WriteSurvivesTheProcessBeingKilledRightAfter) {
    inKilledChild([&] {
        KeyValueStore store(file);
        store.set({{"token", std::string("t0k")}, {"accountmode", 2.0}});
    });
    KeyValueStore reopened(file);
    EXPECT_EQ(reopened.text("token"), "t0k");
    EXPECT_EQ(reopened.number("accountmode"), 2);
}

TEST_F(StoreTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    {
        KeyValueStore good(file);
        for (int i = 0; i < 200; ++i) good.set("key" + std::to_string(i), std::string(100, 'x'));
    }
    std::string healthy = *platform::Files::read(file);
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"garbage", "this is not a database at all, just some words"},
        {"zeros", std::string(4096, '\0')},
        {"torn pages", healthy.substr(0, 4096) + std::string(healthy.size() - 4096, '\x5a')},
        {"truncated", healthy.substr(0, 100)},
        // Found by the fuzzer: a header naming a schema format no SQLite reads; once counted as a store that
        // cannot be written, so nothing was ever saved again.
        {"unknown schema format", healthy.substr(0, 44) + std::string("\0\0\0\x30", 4) + healthy.substr(48)},
        // Found by the fuzzer as well: a header whose write version SQLite only reads.
        {"a format SQLite reads but does not write", healthy.substr(0, 18) + "\x03" + healthy.substr(19)},
    };
    for (const auto& c : cases) {
        std::filesystem::path aside = file;
        aside += ".corrupt";
        std::filesystem::remove(aside);
        ASSERT_TRUE(platform::Files::replace(file, c.bytes));
        {
            KeyValueStore store(file);
            EXPECT_TRUE(store.isEmpty()) << c.name;
            EXPECT_TRUE(store.set("token", "fresh")) << c.name;
        }
        EXPECT_EQ(platform::Files::read(aside), c.bytes) << c.name;
        EXPECT_EQ(KeyValueStore(file).text("token"), "fresh") << c.name;
    }
}

// Found by the fuzzer: a file that passes SQLite's quick check but breaks on the first write refused every write,
// run after run. It is moved aside and a fresh file takes what the store holds.
TEST_F(StoreTest, AFileThatBreaksOnWritingIsMovedAsideAndTheStoreKeepsSaving) {
    auto damaged = platform::Files::read(std::filesystem::path(SENDRIX_TEST_SOURCE_DIR) /
                                         "tests/fuzz/corpus/store_fuzz/regression-corrupt-on-write");
    ASSERT_TRUE(damaged);
    ASSERT_TRUE(platform::Files::replace(file, *damaged));
    {
        KeyValueStore store(file);
        EXPECT_EQ(store.text("emailAddress"), "a@b.example");
        // The key the fuzzer wrote: its place in the file is on the broken page.
        EXPECT_TRUE(store.set("fuzz", "kept"));
    }
    KeyValueStore again(file);
    EXPECT_EQ(again.text("fuzz"), "kept");
    EXPECT_EQ(again.text("emailAddress"), "a@b.example");
    std::filesystem::path aside = file;
    aside += ".corrupt";
    EXPECT_TRUE(platform::Files::read(aside) == damaged) << "the damaged file is kept aside as it was";
}

// Two files found by the fuzzer that open cleanly and pass SQLite's check, yet refuse every write: the login kept
// in them was forgotten at every start. Each is moved aside and a fresh file takes what the store holds.
TEST_F(StoreTest, AFileThatRefusesEveryWriteIsMovedAsideAndTheStoreKeepsSaving) {
    struct Case {
        const char* name;
        const char* schema;  // what another program made of the file
        int writeVersion;  // header byte 18, 1 or 2 for a file SQLite writes
        const char* kept;  // the e-mail address read from the file before the fresh start, or none
    } cases[] = {
        // CREATE TABLE IF NOT EXISTS keeps the table, and every insert fails on a column of its own.
        {"entries of another shape",
         "CREATE TABLE entries(key TEXT, kind INTEGER NOT NULL, value, extra NOT NULL);"
         "INSERT INTO entries VALUES('emailAddress', 0, 'a@b.example', 1)",
         1, "a@b.example"},
        // SQLite opens it read-only, so the store's own table cannot even be made.
        {"a write version above 2 and no entries", "CREATE TABLE other(x); INSERT INTO other VALUES(1)", 3, ""},
    };
    for (const auto& c : cases) {
        std::filesystem::path aside = file;
        aside += ".corrupt";
        std::filesystem::remove(aside);
        std::filesystem::remove(file);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.schema, nullptr, nullptr, nullptr), SQLITE_OK) << c.name;
        sqlite3_close(db);
        std::string made = *platform::Files::read(file);
        made[18] = char(c.writeVersion);
        ASSERT_TRUE(platform::Files::replace(file, made));
        {
            KeyValueStore store(file);
            EXPECT_EQ(store.text("emailAddress"), c.kept) << c.name;
            EXPECT_TRUE(store.set("fuzz", "kept")) << c.name;
        }
        KeyValueStore again(file);
        EXPECT_EQ(again.text("fuzz"), "kept") << c.name;
        EXPECT_EQ(again.text("emailAddress"), c.kept) << c.name;
        EXPECT_TRUE(platform::Files::read(aside) == made) << c.name << ": the refusing file is kept aside as it was";
    }
}

TEST_F(StoreTest, UnreadableThingInItsPlaceIsMovedAside) {
    std::filesystem::create_directories(file / "inside");
    {
        KeyValueStore store(file);
        EXPECT_TRUE(store.isEmpty());
        EXPECT_TRUE(store.set("muted", true));
    }
    std::filesystem::path aside = file;
    aside += ".corrupt";
    EXPECT_TRUE(std::filesystem::exists(aside / "inside"));
    EXPECT_TRUE(KeyValueStore(file).flag("muted"));
}

TEST_F(StoreTest, UnwritableFolderStillAnswersFromMemory) {
    KeyValueStore store(folder / "missing" / "store.db");
    EXPECT_FALSE(store.set("token", "kept"));
    EXPECT_EQ(store.text("token"), "kept");
}

TEST_F(StoreTest, NamedStoresLiveInTheStorageFolder) {
    platform::Files::setDataFolder(folder.path());
    auto store = KeyValueStore::named("objectCache");
    EXPECT_EQ(store, KeyValueStore::named("objectCache"));
    EXPECT_EQ(store->file(), folder / "objectCache.db");
    store->set("sVersion", "2.802");
    EXPECT_EQ(KeyValueStore(folder / "objectCache.db").text("sVersion"), "2.802");
    auto escaped = KeyValueStore::named("../outside");
    EXPECT_FALSE(escaped->set("x", true));
    EXPECT_FALSE(std::filesystem::exists(folder.path().parent_path() / "outside.db"));
    platform::Files::setDataFolder({});
}

// A file made by hand (or by a damaged program) may hold an entry without a key. It is passed over; it used to
// end the reading there and leave the whole store unsaved for the run.
TEST_F(StoreTest, AnEntryWithoutAKeyIsPassedOverAndTheRestReads) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE entries(key TEXT, kind INTEGER, value);"
                           "INSERT INTO entries VALUES(NULL, 0, 'lost'), ('name', 0, 'Ann'), ('volume', 1, 0.5), "
                           "('muted', 2, 1), ('odd', 7, 'text of an unknown kind')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    {
        KeyValueStore store(file);
        EXPECT_EQ(store.size(), 4u);
        EXPECT_EQ(store.text("name"), "Ann");
        EXPECT_DOUBLE_EQ(store.number("volume"), 0.5);
        EXPECT_TRUE(store.flag("muted"));
        EXPECT_EQ(store.text("odd"), "text of an unknown kind") << "an unknown kind reads as text";
        EXPECT_TRUE(store.set("name", "Bea"));
    }
    EXPECT_EQ(KeyValueStore(file).text("name"), "Bea");
}
