#include "ServerTestHelpers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace {

using sendrix::testing::TestServer;

struct Acknowledged {
    std::string macs;
    std::string pid;
    std::string token;
};

// Kill -9 during a burst of new players: every player whose reply arrived must be there, whole, afterwards.
TEST(CrashSafety, EveryAcknowledgedActionSurvivesAKill) {
    TestServer server;
    std::mutex lock;
    std::vector<Acknowledged> acked;
    auto writer = [&](int lane) {
        TestServer* s = &server;
        for (int i = 0;; ++i) {
            char macs[32];
            std::snprintf(macs, sizeof macs, "cc:%02x:00:00:%02x:%02x", lane, (i >> 8) & 0xFF, i & 0xFF);
            std::string body = "macs=" + sendrix::testing::urlEncode(macs);
            // The fixture's token member is shared; a temporary login needs none, so post through the raw call.
            auto r = s->request("POST", "/app/login-temporary.php?tok=&ver=2.802&pfrm=1&chc=1", body,
                                "application/x-www-form-urlencoded");
            if (r.status == 0) return;
            auto vars = sendrix::testing::decodeReply(r.body);
            if (vars["success"] != "1") return;
            std::lock_guard guard(lock);
            acked.push_back({macs, vars["pid"], vars["token"]});
        }
    };
    std::thread a(writer, 1), b(writer, 2);
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::lock_guard guard(lock);
        if (acked.size() >= 40) break;
    }
    server.kill9();
    a.join();
    b.join();

    server.restart();
    ASSERT_GE(acked.size(), 40u);
    for (const auto& ack : acked) {
        server.token = ack.token;
        EXPECT_NE(server.post("res-horse.php")["token"], "0") << "token of player " << ack.pid;
        server.token.clear();
        EXPECT_EQ(server.post("login-temporary.php", "", {{"macs", ack.macs}})["pid"], ack.pid);
    }
    // Nothing half-done: every player that exists has its stall horse and its device.
    EXPECT_EQ(countRows(server, "SELECT COUNT(*) FROM players p WHERE is_computer = 0 AND "
                                "(SELECT COUNT(*) FROM horses WHERE owner_id = p.id) <> 1"),
              0);
    EXPECT_EQ(countRows(server, "SELECT COUNT(*) FROM players p WHERE is_computer = 0 AND "
                                "(SELECT COUNT(*) FROM device_addresses WHERE player_id = p.id) <> 1"),
              0);
}

}
