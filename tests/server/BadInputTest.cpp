/*
 * Sends broken, oversized and random input to the server's scripts and checks that it keeps
 * answering and lets nobody in. Requests go out through postRaw, which takes the body as it is, so
 * that malformed forms arrive malformed. One test walks a table of named cases and compares the
 * number of players before and after, another asks for paths that must not be served, and the last
 * posts random bytes from a fixed seed.
 */
#include "ServerTestHelpers.h"

#include <gtest/gtest.h>

namespace {

using sendrix::testing::ServerFixture;

// One row of the table below. Token and content type have defaults, so a row names them only when
// they are what is being tested.
struct BadRequest {
    const char* what;
    std::string script;
    std::string query;
    std::string body;
    std::string token = "";
    std::string contentType = "application/x-www-form-urlencoded";
};

TEST_F(ServerFixture, BadInputIsRefusedWithoutACrashOrAWrite) {
    const std::string huge(100000, 'a');
    const std::string long5k(5000, 'x');
    std::string manyMacs;
    // The changing part runs from 10 to 89, so it has two digits each time and every address is
    // well formed. That leaves the number of them, 500, as the reason to refuse.
    for (int i = 0; i < 500; ++i) manyMacs += "aa:bb:cc:dd:" + std::to_string(10 + i % 80) + ":ff,";
    // The token with a NUL is put together from pieces because a plain literal would end at the
    // NUL. It comes to 31 + 1 + 32 = 64 characters, the right length, so length alone cannot give
    // it away.
    const BadRequest cases[] = {
        {"login without fields", "login.php", "", ""},
        {"login without password", "login.php", "", "un=rider%40example.com"},
        {"login name not UTF-8", "login.php", "", "un=%FF%FE%40example.com&pw=secret-1"},
        {"login name with NUL", "login.php", "", "un=a%00b%40example.com&pw=secret-1"},
        {"login very long name", "login.php", "", "un=" + long5k + "&pw=x"},
        {"login body over the limit", "login.php", "", "un=a&pw=" + huge},
        {"signup without email", "signup.php", "", "macs="},
        {"signup very long email", "signup.php", "", "email=" + long5k + "%40example.com&macs="},
        {"signup email not UTF-8", "signup.php", "", "email=%C0%AF%40example.com&macs="},
        {"signup broken escapes", "signup.php", "", "email=%&macs=%%%&=&=="},
        {"temporary login too many addresses", "login-temporary.php", "", "macs=" + manyMacs},
        {"temporary login address not UTF-8", "login-temporary.php", "", "macs=%FF%FF"},
        {"temporary login form in JSON", "login-temporary.php", "", "{\"macs\":\"aa:bb\"}", "", "application/json"},
        {"unfreeze with a huge token", "res-horse.php", "", "", long5k},
        {"unfreeze with a NUL in the token", "res-horse.php", "", "",
         std::string(31, 'a') + '\0' + std::string(32, 'a')},
        {"unfreeze with numbers that are not", "res-horse.php", "h=abc&c=1e9999&uid=-99999999999999999999", ""},
        {"a script that does not exist", "no-such-script.php", "", "x=1"},
    };
    const std::string people = "SELECT COUNT(*) FROM players";
    const int64_t before = countRows(server, people);
    for (const auto& c : cases) {
        server.token = c.token;
        auto r = server.postRaw(c.script, c.query, c.body, c.contentType);
        // Status 0 stands for no answer at all, and every later case would fail as well, so the
        // test ends here.
        ASSERT_NE(r.status, 0) << c.what << ": the server went away";
        auto vars = sendrix::testing::decodeReply(r.body);
        EXPECT_FALSE(vars.count("success")) << c.what << ": " << r.body;
        EXPECT_TRUE(vars.count("token") == 0 || vars["token"] == "0") << c.what;
        // A reply with another status, such as the one for a missing script, need not hold game
        // variables. A reply with 200 has to say that it refused.
        if (r.status == 200) {
            EXPECT_TRUE(vars.count("fail") || vars.count("token")) << c.what << ": " << r.body;
        }
    }
    EXPECT_EQ(countRows(server, people), before) << "nothing was written";
    server.token.clear();
    EXPECT_EQ(server.post("login-temporary.php", "", {{"macs", "aa:bb:cc:dd:ee:ff"}})["success"], "1")
        << "and the server still serves";
}

TEST_F(ServerFixture, OnlyGameScriptsAreServed) {
    EXPECT_EQ(server.get("/app/login.php").status, 404) << "scripts are posted";
    // The database must not be reachable by climbing out of the script folder either.
    EXPECT_EQ(server.request("POST", "/app/../server.db", "", "").status, 404);
    EXPECT_EQ(server.get("/server.db").status, 404);
    EXPECT_EQ(server.get("/outbox/").status, 404);
}

}  // namespace

namespace {

// Random bytes in every field of every account script: a cheap stand-in for a fuzzer, run under the sanitizers.
using sendrix::testing::ServerFixture;

TEST_F(ServerFixture, RandomBytesInEveryFieldAreSurvived) {
    // The seed is fixed so that a failing round gives the same bytes on the next run.
    uint32_t seed = 12345;
    auto next = [&] {
        // The multiplication is meant to wrap at 32 bits. The byte is taken from bits 16 to 23,
        // because the lowest bits of such a generator repeat after a few steps.
        seed = seed * 1103515245u + 12345u;
        return static_cast<unsigned char>(seed >> 16);
    };
    auto junk = [&] {
        // Lengths run from 0 to 39, so empty fields turn up as well.
        std::string s(next() % 40, '\0');
        for (auto& c : s) c = static_cast<char>(next());
        return s;
    };
    const char* scripts[] = {"login-temporary.php", "signup.php", "login.php", "res-horse.php"};
    const char* fields[] = {"macs", "email", "un", "pw"};
    for (int round = 0; round < 60; ++round) {
        sendrix::testing::Form form;
        // Every form carries all four fields whichever script it goes to. The 60 rounds give each
        // of the four scripts 15 tries.
        for (const char* f : fields) form.emplace_back(f, junk());
        server.token = junk();
        auto r = server.postRaw(scripts[round % 4], "", sendrix::testing::encodeForm(form));
        ASSERT_EQ(r.status, 200) << "round " << round;
        // Only a temporary login can succeed on junk (an empty address list is a device that lists none).
        if (round % 4 != 0) {
            EXPECT_FALSE(sendrix::testing::decodeReply(r.body).count("success")) << r.body;
        }
    }
}

}  // namespace
