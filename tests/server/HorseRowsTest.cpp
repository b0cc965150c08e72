/*
 * Checks how horses from the database become prefixed keys in a reply, calling the writer directly
 * without a server. Each test opens its own database in a temporary folder made by SetUp, and the
 * local Db is closed before TearDown deletes that folder.
 */
#include "Db.h"
#include "HorseRows.h"
#include "Reply.h"
#include "World.h"
#include "records/ReplyForms.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

// One unseeded database with a single horse, so each row shows only what the writer made of it.
class HorseRowsTest : public ::testing::Test {
protected:
    std::filesystem::path folder;
    // A fixed time keeps ages and waiting times independent of the clock.
    const int64_t now = 1800000000;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "sendrix-rows-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and pattern holds the
        // real folder name afterwards.
        ASSERT_TRUE(mkdtemp(pattern.data()));
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
};

TEST_F(HorseRowsTest, SingleHorseCarriesEveryKeyOfTheRecordUnderItsPrefix) {
    server::Db db((folder / "server.db").string());
    int64_t id = server::world::createHorse(db, now, 0, "Lone Star", 2, 7, 2);
    server::Reply reply;
    ASSERT_TRUE(server::horseRows::write(db, now, reply, "h0", id));

    std::set<std::string> expected;
    for (auto key : sendrix::forms::HorseKeys) expected.insert("h0" + std::string(key));
    for (auto key : sendrix::forms::HorseSlotKeys) expected.insert("h0" + std::string(key));
    std::set<std::string> sent;
    for (const auto& [key, value] : reply.vars()) sent.insert(key);
    // Comparing whole sets catches a key too many as well as one left out.
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(reply.get("h0id"), std::to_string(id));
    EXPECT_EQ(reply.get("h0age"), "7");
    EXPECT_EQ(reply.get("h0uid"), "0") << "a horse without owner";
    EXPECT_EQ(reply.get("h0uname"), "");

    server::Reply none;
    // No horse has this id, so the writer must return false and leave the reply empty.
    EXPECT_FALSE(server::horseRows::write(db, now, none, "h0", id + 1));
    EXPECT_TRUE(none.vars().empty());
}

TEST_F(HorseRowsTest, ListCountsOnlyTheHorsesThatExistAndKeepsTheirOrder) {
    server::Db db((folder / "server.db").string());
    int64_t a = server::world::createHorse(db, now, 0, "First", 1, 3, 1);
    int64_t b = server::world::createHorse(db, now, 0, "Second", 3, 3, 1);
    server::Reply reply;
    // The middle id is larger than both real ones, for instance 13 for ids 1 and 2, so it matches
    // no horse.
    server::horseRows::writeList(db, now, reply, {b, a + b + 10, a});
    EXPECT_EQ(reply.get("horses"), "2");
    EXPECT_EQ(reply.get("h0name"), "Second");
    EXPECT_EQ(reply.get("h1name"), "First") << "a missing horse leaves no gap in the rows";
    EXPECT_FALSE(reply.has("h2id"));
}

}  // namespace
