/*
 * Runs the built client as a separate process with a script of taps and expectations, then judges
 * it by its exit code, its printed output and the server's log. Each test starts its own server
 * and hands its address to runClient(), and reads the log once the client has ended.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>
#include <string>

#include "support/ServerFixture.h"

namespace {

// The client binary driven by a script, as a developer or a test harness outside GoogleTest would run it:
// settle must carry it through page fades and replies alike.
std::string runClient(const std::string& site, const std::string& script, int& exitCode) {
    // The process id keeps test processes running side by side apart. Tests within one process
    // share the folder, so it is emptied first and each client starts without saved data.
    auto dir = std::filesystem::path(::testing::TempDir()) / ("script-run-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the script is fully written
    // before the client opens it.
    std::ofstream(dir / "run.txt") << script;
    // popen() captures standard output only, so error output is merged into it to appear in
    // failure messages.
    std::string cmd = std::string(SENDRIX_TEST_CLIENT_BIN) + " --headless --size 1280x720 --data-dir " +
        (dir / "data").string() + " --site " + site + " --shots " + dir.string() + " --script " +
        (dir / "run.txt").string() + " 2>&1";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        int status = pclose(p);
        // A client ended by a signal has no exit code and counts as -1. If popen() fails, exitCode
        // keeps the caller's value.
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return out;
}

std::string serverLog(const sendrix::testing::TestServer& server) {
    std::ifstream log(server.logPath());
    return {std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
}

TEST(HeadlessScript, PlayNowLeadsIntoTheOwnStable) {
    sendrix::testing::TestServer server;
    int code = -1;
    std::string out = runClient(server.siteUrl(),
                                "settle\n"
                                "tap PLAY\n"
                                "settle\n"
                                "tap PLAY NOW\n"
                                "settle 20\n"
                                "expect EXPAND STABLES\n"
                                "texts\n",
                                code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("text: $10000"), std::string::npos) << out;
    std::string logText = serverLog(server);
    EXPECT_NE(logText.find("/app/get-stables.php?uid=0&"), std::string::npos) << logText;
}

TEST(HeadlessScript, ControlsByNameLogInPageTheStableAndLeaveIt) {
    sendrix::testing::TestServer server;
    int created = -1;
    server.admin({"create-player", "stablehand@example.com"}, "secret-1\n", &created);
    ASSERT_EQ(created, 0);
    int code = -1;
    // The login screen's inputs and the stable's icon buttons by their names, as a tester's script reaches them.
    const char* script = R"(settle
tap PLAY
settle
tap I already have an account
settle
input email stablehand@example.com
input password secret-1
tap LOGIN
settle 20
expect EXPAND STABLES
tapname right-arrow
settle
tapname back
settle
expect MY STABLES
)";
    std::string out = runClient(server.siteUrl(), script, code);
    EXPECT_EQ(code, 0) << out;
    std::string logText = serverLog(server);
    EXPECT_NE(logText.find("/app/login.php"), std::string::npos) << logText;
}

}  // namespace
