#include "ServerTestHelpers.h"

#include "StablePrices.h"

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
    // Nothing half-done: every player that exists has both its starter horses and its device.
    EXPECT_EQ(countRows(server,
                        "SELECT COUNT(*) FROM players p WHERE is_computer = 0 AND "
                        "(SELECT COUNT(*) FROM horses WHERE owner_id = p.id) <> 2"),
              0);
    EXPECT_EQ(countRows(server,
                        "SELECT COUNT(*) FROM players p WHERE is_computer = 0 AND "
                        "(SELECT COUNT(*) FROM device_addresses WHERE player_id = p.id) <> 1"),
              0);
}

}  // namespace

namespace {

// Kill -9 during a burst of purchases from many connections at once: afterwards every acknowledged purchase is
// there, nothing was bought that was not paid for, and no money appeared or vanished.
TEST(CrashSafety, PurchasesSurviveAKillAndMoneyIsConserved) {
    TestServer server;
    const int Lanes = 8, PlayersPerLane = 6;
    const double StartCash = 1e7;
    const int64_t StartTokens = 100000;
    struct Buyer {
        std::string pid, token;
        int acked = 0;
    };
    std::vector<Buyer> buyers;
    for (int i = 0; i < Lanes * PlayersPerLane; ++i) {
        char macs[32];
        std::snprintf(macs, sizeof macs, "dd:00:00:00:%02x:01", i);
        auto r = loginTemporary(server, macs);
        ASSERT_EQ(r["success"], "1");
        buyers.push_back({r["pid"], r["token"]});
    }
    // Registered players (a temporary one is offered the register screen instead of a stall).
    execSql(server,
            "UPDATE players SET is_temporary = 0, cash = " + std::to_string(StartCash) +
                ", zbucks = " + std::to_string(StartTokens) + ", stable_size = 4 WHERE is_computer = 0");

    std::mutex lock;
    int acknowledged = 0;
    auto lane = [&](int l) {
        for (int p = 0; p < PlayersPerLane; ++p) {
            Buyer& b = buyers[static_cast<size_t>(l) * PlayersPerLane + static_cast<size_t>(p)];
            for (;;) {
                auto r = server.request("POST", "/app/expand-stables.php?c=1&tok=" + b.token + "&ver=2.802&pfrm=1", "",
                                        "application/x-www-form-urlencoded");
                if (r.status == 0) return;
                if (sendrix::testing::decodeReply(r.body)["success"] != "1") break;  // the stable is full
                std::lock_guard guard(lock);
                ++b.acked;
                ++acknowledged;
            }
        }
    };
    std::vector<std::thread> lanes;
    for (int l = 0; l < Lanes; ++l) lanes.emplace_back(lane, l);
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::lock_guard guard(lock);
        if (acknowledged >= 120) break;
    }
    server.kill9();
    for (auto& t : lanes) t.join();
    server.restart();

    for (const Buyer& b : buyers) {
        int64_t stalls = countRows(server, "SELECT stable_size FROM players WHERE id = " + b.pid);
        int64_t bought = stalls - 4;
        // The one request in flight at the kill may have been committed without its answer arriving.
        EXPECT_GE(bought, b.acked) << "player " << b.pid;
        EXPECT_LE(bought, b.acked + 1) << "player " << b.pid;
        double paidCash = 0;
        int64_t paidTokens = 0;
        for (int64_t n = 4; n < stalls; ++n) {
            auto price = server::stables::nextStallPrice(n);
            ASSERT_TRUE(price);
            paidCash += price->cash;
            paidTokens += price->tokens;
        }
        EXPECT_EQ(countRows(server, "SELECT CAST(cash AS INTEGER) FROM players WHERE id = " + b.pid),
                  static_cast<int64_t>(StartCash - paidCash))
            << "player " << b.pid;
        EXPECT_EQ(countRows(server, "SELECT zbucks FROM players WHERE id = " + b.pid), StartTokens - paidTokens)
            << "player " << b.pid;
    }
}

}  // namespace

namespace {

// Seconds until the player's horse may be fed again, counted down against game time: it grows only if game time
// ran back.
int64_t feedWait(TestServer& server, const std::string& horse) {
    auto r = server.post("get-horse.php", "h=" + horse);
    return r.count("h0feedt") ? std::stoll(r["h0feedt"]) : -1;
}

// Game time never runs back: not after a kill, however fast it runs and however long after its last save the
// server died, nor after a clean stop.
TEST(CrashSafety, GameTimeNeverRunsBackAcrossAKill) {
    for (const char* scale : {"300", "5000"}) {
        SCOPED_TRACE(std::string("time scale ") + scale);
        TestServer server({"--time-scale", scale});
        auto me = loginTemporary(server, "cc:dd:00:00:00:01");
        const std::string horse =
            std::to_string(countRows(server, "SELECT MIN(id) FROM horses WHERE owner_id = " + me["pid"]));
        execSql(server, "UPDATE horses SET feed_ready_at = 9000000000 WHERE id = " + horse);
        int64_t last = feedWait(server, horse);
        ASSERT_GT(last, 0);
        // Real seconds pass, game hours at this speed, and then replies; the kill comes right after the last.
        std::this_thread::sleep_for(std::chrono::seconds(2));
        for (const char* stop : {"kill", "clean stop", "kill at once"}) {
            for (int i = 0; i < 3; ++i) {
                int64_t wait = feedWait(server, horse);
                EXPECT_LE(wait, last) << stop;
                last = std::min(last, wait);
            }
            if (std::string(stop) != "clean stop") server.kill9();
            server.restart();
            int64_t after = feedWait(server, horse);
            EXPECT_LE(after, last) << "after a " << stop << " game time ran back " << after - last << " s";
            last = std::min(last, after);
        }
    }
}

}  // namespace
