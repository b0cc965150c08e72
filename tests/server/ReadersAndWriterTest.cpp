// An action runs first as a reader beside the others; its first write sends it back to run whole as the writer.
#include "Db.h"
#include "Params.h"
#include "Router.h"
#include "Secrets.h"
#include "ServerState.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class ReadersAndWriter : public ::testing::Test {
protected:
    std::filesystem::path folder;
    std::unique_ptr<server::ServerState> state;
    server::Router router;

    void SetUp() override {
        ASSERT_TRUE(server::secrets::init());
        std::string pattern = (std::filesystem::temp_directory_path() / "sendrix-router-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        folder = pattern;
        server::ServerConfig config;
        config.dbPath = (folder / "server.db").string();
        state = std::make_unique<server::ServerState>(config);
    }
    void TearDown() override {
        state.reset();
        std::filesystem::remove_all(folder);
    }
    server::Reply call(const std::string& script) { return router.handle(*state, script, {}, {}); }
    int64_t count(const char* sql) { return state->db.queryInt(sql, 0).value_or(-1); }
};

TEST_F(ReadersAndWriter, AReadRunsOnAReaderAndAWriteRunsWholeOnTheWriterOnce) {
    int readsOnWriter = 0, afterTheWrite = 0;
    router.add("look.php", server::Router::Access::Anyone, [&](server::Action& a) {
        if (&a.db == &state->db) ++readsOnWriter;
        a.reply.set("seen", a.db.queryInt("SELECT COUNT(*) FROM meta WHERE key = 'note' AND ? = 0", 0).value_or(-1));
    });
    router.add("note.php", server::Router::Access::Anyone, [&](server::Action& a) {
        a.db.setMeta("note", "written");
        // Past the first write, nothing runs twice: a mail sent here is sent once.
        ++afterTheWrite;
        EXPECT_EQ(&a.db, &state->db);
        a.reply.set("success", 1);
    });
    EXPECT_EQ(call("look.php").get("seen"), "0");
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(call("note.php").get("success"), "1");
        // A reader's snapshot is taken at its start: it sees every commit made before.
        EXPECT_EQ(call("look.php").get("seen"), "1");
    }
    EXPECT_EQ(readsOnWriter, 0);
    EXPECT_EQ(afterTheWrite, 3);
    EXPECT_EQ(state->db.meta("note"), "written");
}

TEST_F(ReadersAndWriter, AReaderCannotWriteThroughTheWritersConnection) {
    // A handler that reaches for the shared connection (a mail helper does) is sent to the writer as well.
    int onWriter = 0;
    router.add("mail.php", server::Router::Access::Anyone, [&](server::Action& a) {
        server::Statement s(a.state.db, "UPDATE meta SET value = value WHERE key = 'none'");
        s.run();
        onWriter += &a.db == &a.state.db;
    });
    call("mail.php");
    EXPECT_EQ(onWriter, 1);
}

TEST_F(ReadersAndWriter, ARefusalAsAReaderChangesNothingAndAnswersFail) {
    router.add("refuse.php", server::Router::Access::Anyone, [](server::Action& a) { a.refuse(4); });
    EXPECT_EQ(call("refuse.php").get("fail"), "4");
}

}  // namespace
