// The stand-in server under the load players put on it: many kept-alive connections at once (as the game's HTTP
// client keeps its connection), each sending its next request as soon as the last is answered. Scripts: a player's
// own stable with 2 horses and with 60, and a purchase (a stall) that writes. Counts are fixed, so it stops by
// itself. Prints requests a second, p50, p99 and failures for every script and connection count.
//
//     bench_load [--requests N] [--connections 1,16,64,256] [SERVER...]
//
// With several server programs (an older build beside the new one) each is measured in turn, in one run.
#include "BenchWorld.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One kept-alive connection, spoken to the way curl does: a request, its whole answer, the next request.
class Connection {
public:
    explicit Connection(int port) : port_(port) {}
    ~Connection() { shut(); }

    // The reply body, or false on any fault. A kept-alive connection the server closed between two requests is
    // opened again once, as an HTTP client does; a fault on a fresh connection is a failure.
    bool post(const std::string& target, std::string& body) {
        std::string request = "POST " + target +
            " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
            "Content-Length: 0\r\n\r\n";
        for (int attempt = 0; attempt < 2; ++attempt) {
            bool reused = fd_ >= 0;
            if (!reused && !open()) return false;
            int status = exchange(request, body);
            if (status == 200) return true;
            shut();
            if (status != 0 || !reused) return false;
        }
        return false;
    }

private:
    bool open() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        if (fd_ < 0) return false;
        int one = 1;
        setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        // An answer that has not come in this long is a failure, not a wait (a connection the server never took).
        timeval wait{10, 0};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port_));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            shut();
            return false;
        }
        return true;
    }

    void shut() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
        buffer_.clear();
    }

    // The status of the answer (0: the connection ended before one came).
    int exchange(const std::string& request, std::string& body) {
        for (size_t sent = 0; sent < request.size();) {
            ssize_t n = send(fd_, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return 0;
            sent += static_cast<size_t>(n);
        }
        size_t headEnd;
        while ((headEnd = buffer_.find("\r\n\r\n")) == std::string::npos)
            if (!fill()) return 0;
        std::string head = buffer_.substr(0, headEnd);
        for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        int status = head.rfind("http/1.", 0) == 0 && head.size() > 12 ? std::atoi(head.c_str() + 9) : -1;
        size_t cl = head.find("\r\ncontent-length:");
        if (cl == std::string::npos) return -1;
        size_t length = std::strtoul(head.c_str() + cl + 17, nullptr, 10);
        while (buffer_.size() < headEnd + 4 + length)
            if (!fill()) return -1;
        body = buffer_.substr(headEnd + 4, length);
        buffer_.erase(0, headEnd + 4 + length);
        if (head.find("\r\nconnection: close") != std::string::npos) {
            shut();
        }
        return status;
    }

    bool fill() {
        char chunk[65536];
        ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        buffer_.append(chunk, static_cast<size_t>(n));
        return true;
    }

    int port_;
    int fd_ = -1;
    std::string buffer_;
};

struct Figures {
    double perSecond = 0;
    double p50Ms = 0;
    double p99Ms = 0;
    int failures = 0;
};

// `target(connection, i)` names the i-th request of a connection; `ok(body)` says whether its answer is right.
Figures measure(int port, int connections, int requests, const std::function<std::string(int, int)>& target,
                const std::function<bool(const std::string&)>& ok) {
    int perConnection = std::max(1, requests / connections);
    std::vector<std::vector<double>> latencies(static_cast<size_t>(connections));
    std::atomic<int> failures{0};
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    threads.reserve(static_cast<size_t>(connections));
    for (int c = 0; c < connections; ++c) {
        threads.emplace_back([&, c] {
            Connection conn(port);
            auto& mine = latencies[static_cast<size_t>(c)];
            mine.reserve(static_cast<size_t>(perConnection));
            ++ready;
            while (!go) std::this_thread::yield();
            std::string body;
            for (int i = 0; i < perConnection; ++i) {
                std::string t = target(c, i);
                auto t0 = Clock::now();
                bool fine = conn.post(t, body) && ok(body);
                mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                if (!fine) ++failures;
            }
        });
    }
    while (ready < connections) std::this_thread::yield();
    auto start = Clock::now();
    go = true;
    for (auto& t : threads) t.join();
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    auto at = [&](double q) {
        return all[std::min(all.size() - 1, static_cast<size_t>(q * static_cast<double>(all.size())))];
    };
    return {static_cast<double>(all.size()) / seconds, at(0.50), at(0.99), failures.load()};
}

void print(const std::string& what, int connections, const Figures& f) {
    std::printf("  %-28s connections %3d  %8.0f req/s  p50 %7.2f ms  p99 %7.2f ms  failures %d\n", what.c_str(),
                connections, f.perSecond, f.p50Ms, f.p99Ms, f.failures);
    std::fflush(stdout);
}

std::vector<int> parseList(const char* text) {
    std::vector<int> out;
    for (const char* p = text; *p;) {
        out.push_back(std::atoi(p));
        p = std::strchr(p, ',');
        if (!p) break;
        ++p;
    }
    return out;
}

const int StallsToBuy = 16;  // a starter stable of 4 grows to the largest, 20
const int Players = 320;

void benchServer(const std::string& binary, int requests, const std::vector<int>& connectionCounts) {
    std::printf("%s\n", binary.c_str());
    sendrix::testing::TestServer server({}, binary);
    std::vector<bench::Login> players;
    players.reserve(Players);
    for (int i = 0; i < Players; ++i) players.push_back(bench::newPlayer(server, i));
    bench::Login big = players.back();
    bench::fillStable(server, big.pid, 60);
    bench::scatterItems(server, 8);
    const std::string common = "&ver=2.802&pfrm=1&chc=1";
    auto stableOf = [&](const bench::Login& p) { return "/app/get-stables.php?uid=0&tok=" + p.token + common; };
    auto isStable = [](const std::string& body) { return body.rfind("begin=1&", 0) == 0; };

    std::string buyers = "0";
    for (int i = 0; i + 1 < Players; ++i) buyers += "," + players[static_cast<size_t>(i)].pid;
    // Registered players rich enough for every stall, each with a starter stable again before every run.
    const std::string resetBuyers =
        "UPDATE players SET is_temporary = 0, cash = 1e12, zbucks = 1000000, "
        "stable_size = 4 WHERE id IN (" +
        buyers + ")";

    for (int connections : connectionCounts) {
        print("get-stables.php, 2 horses", connections,
              measure(
                  server.port(), connections, requests,
                  [&](int c, int) { return stableOf(players[static_cast<size_t>(c) % (Players - 1)]); }, isStable));
        print("get-stables.php, 60 horses", connections,
              measure(
                  server.port(), connections, requests / 4, [&](int, int) { return stableOf(big); }, isStable));
        bench::sql(server, resetBuyers);
        int perConnection = std::max(1, requests / connections);
        int buyersPerConnection = (perConnection + StallsToBuy - 1) / StallsToBuy;
        if (buyersPerConnection * connections > Players - 1) {
            std::printf("  (expand-stables.php: not enough players for %d connections)\n", connections);
            continue;
        }
        print("expand-stables.php?c=1, buy", connections,
              measure(
                  server.port(), connections, requests,
                  [&](int c, int i) {
                      auto& p = players[static_cast<size_t>(c) * static_cast<size_t>(buyersPerConnection) +
                                        static_cast<size_t>(i / StallsToBuy)];
                      return "/app/expand-stables.php?c=1&tok=" + p.token + common;
                  },
                  [](const std::string& body) { return body.rfind("success=1&", 0) == 0; }));
    }
}

}  // namespace

int main(int argc, char** argv) {
    int requests = 4096;
    std::vector<int> connectionCounts = {1, 16, 64, 256};
    std::vector<std::string> binaries;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--requests" && i + 1 < argc)
            requests = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--connections" && i + 1 < argc)
            connectionCounts = parseList(argv[++i]);
        else
            binaries.push_back(arg);
    }
    if (binaries.empty()) binaries.push_back(SENDRIX_TEST_SERVER_BIN);
    for (const auto& binary : binaries) benchServer(binary, requests, connectionCounts);
    return 0;
}
