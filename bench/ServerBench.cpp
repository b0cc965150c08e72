// Requests per second and latency percentiles of the stand-in server on loopback: a read script (a logged-in
// call that finds nothing to change) and a write script (a temporary login that creates a player), each from one
// client and from four at once. Counts are fixed, so it stops by itself.
#include "support/ServerFixture.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Failed calls are counted in failures but also stay in the rate and the percentiles, so a run
// with failures has to be read with care.
struct Figures {
    double perSecond;
    double p50Ms;
    double p99Ms;
    int failures;
};

// Each client is a thread that sends its next call as soon as the last one returns, so the rate
// follows from the latency and the number of clients. The call gets the client and round numbers
// and returns whether the reply was good; it runs on several threads at once.
template <typename Call>
Figures measure(int clients, int perClient, Call call) {
    // Every thread writes to its own slot alone, and the slots are read after the join, so no lock
    // is needed.
    std::vector<std::vector<double>> latencies(static_cast<size_t>(clients));
    std::vector<int> failures(static_cast<size_t>(clients), 0);
    auto start = Clock::now();
    std::vector<std::thread> threads;
    threads.reserve(static_cast<size_t>(clients));
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            for (int i = 0; i < perClient; ++i) {
                auto t0 = Clock::now();
                bool ok = call(c, i);
                latencies[static_cast<size_t>(c)].push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                if (!ok) ++failures[static_cast<size_t>(c)];
            }
        });
    }
    for (auto& t : threads) t.join();
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    int failed = 0;
    for (size_t c = 0; c < latencies.size(); ++c) {
        all.insert(all.end(), latencies[c].begin(), latencies[c].end());
        failed += failures[c];
    }
    std::sort(all.begin(), all.end());
    // Picks the sorted value at q times the count: of 2000 calls, p50 is index 1000 and p99 index
    // 1980. The clamp keeps a q of 1 inside the array; there must be at least one call.
    auto at = [&](double q) {
        return all[std::min(all.size() - 1, static_cast<size_t>(q * static_cast<double>(all.size())))];
    };
    return {static_cast<double>(all.size()) / seconds, at(0.50), at(0.99), failed};
}

void print(const char* what, int clients, const Figures& f) {
    std::printf("%-34s clients %d  %8.0f req/s  p50 %7.2f ms  p99 %7.2f ms  failures %d\n", what, clients, f.perSecond,
                f.p50Ms, f.p99Ms, f.failures);
}

}  // namespace

int main() {
    sendrix::testing::TestServer server;
    const int Requests = 2000;
    auto login = server.post("login-temporary.php", "", {{"macs", "be:00:00:00:00:01"}});
    const std::string readTarget = "/app/res-horse.php?tok=" + login["token"] + "&ver=2.802&pfrm=1&chc=1";

    // The total is shared out, 2000 calls for one client or 500 for each of four, so both runs do
    // equal work.
    for (int clients : {1, 4}) {
        auto read = measure(clients, Requests / clients, [&](int, int) {
            auto r = server.request("POST", readTarget, "", "application/x-www-form-urlencoded");
            return r.status == 200 && r.body.find("token=0") == std::string::npos;
        });
        print("read  (res-horse.php, nothing to do)", clients, read);
        auto write = measure(clients, Requests / clients, [&](int c, int i) {
            char body[64];
            // Each call needs an address not used before, or it would not create a player. The
            // second byte tells run and client apart (0x10 for the single client, 0x40 to 0x43 for
            // the four) and two later bytes hold i: round 300 of the single client sends
            // be:10:00:01:2c:01.
            std::snprintf(body, sizeof body, "macs=be%%3A%02x%%3A00%%3A%02x%%3A%02x%%3A01", clients * 16 + c,
                          (i >> 8) & 0xFF, i & 0xFF);
            auto r = server.request("POST", "/app/login-temporary.php?tok=&ver=2.802&pfrm=1&chc=1", body,
                                    "application/x-www-form-urlencoded");
            // Searching backwards from position 0 can match just at the start, so this tests that
            // the body begins with success=1.
            return r.status == 200 && r.body.rfind("success=1", 0) == 0;
        });
        print("write (login-temporary.php, new player)", clients, write);
    }
    return 0;
}
