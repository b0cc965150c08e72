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
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A connection to the server on loopback; an answer or a send that takes longer than the timeout fails.
int openTo(int port, int timeoutSeconds) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    timeval wait{timeoutSeconds, 0};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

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
        // An answer that has not come in 10 s is a failure, not a wait (a connection the server never took).
        fd_ = openTo(port_, 10);
        if (fd_ < 0) return false;
        int one = 1;
        setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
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

// A line of /proc/PID/status ("VmHWM", "Threads", ...) as a number; 0 when it cannot be read.
long statusOf(pid_t pid, const std::string& key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + ":", 0) == 0) return std::atol(line.c_str() + key.size() + 1);
    return 0;
}

const int SlowConnections = 2100;
const int BigBodies = 8;
const size_t BigBody = 100u * 1024 * 1024;
const int Probes = 40;
const int EndlessHeads = 8;
const int LoginLanes = 80;

// The abusers, each on a thread of its own until `stop`.
struct Abuse {
    int port;
    std::string head = "POST /app/get-stables.php?uid=0&tok=&ver=2.802&pfrm=1&chc=1 HTTP/1.1\r\nHost: x\r\n";
    std::atomic<bool> stop{false};
    std::atomic<long> reopened{0}, bodiesCut{0}, bodiesWhole{0}, loginsAnswered{0};

    // Whether the server is done with the connection: it answered, closed it, or takes no more.
    static bool ended(int fd) {
        pollfd p{fd, POLLIN, 0};
        return poll(&p, 1, 0) > 0 || send(fd, "X-Slow: a\r\n", 11, MSG_NOSIGNAL) <= 0;
    }

    // The slow ones: each sends a header line every 3 s; one the server closed is opened again at the next round.
    void slowOnes() {
        std::vector<int> fds(SlowConnections, -1);
        while (!stop) {
            auto roundStart = Clock::now();
            for (size_t i = 0; i < fds.size() && !stop; ++i) {
                int& fd = fds[i];
                if (fd >= 0 && ended(fd)) {
                    close(fd);
                    fd = -1;
                    ++reopened;
                }
                if (fd < 0 && (fd = openTo(port, 1)) >= 0) send(fd, head.data(), head.size(), MSG_NOSIGNAL);
            }
            while (!stop && Clock::now() - roundStart < std::chrono::seconds(3))
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        for (int fd : fds)
            if (fd >= 0) close(fd);
    }

    // A new connection, or -1 after a pause when the server takes none now.
    int openOrPause() const {
        int fd = openTo(port, 5);
        if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return fd;
    }

    // One big one: a 100 MB chunked body, sent as fast as the server takes it, and again once it ends.
    void bigOne() {
        const std::string chunk = "10000\r\n" + std::string(0x10000, 'a') + "\r\n";
        const std::string start = head +
            "Content-Type: application/x-www-form-urlencoded\r\n"
            "Transfer-Encoding: chunked\r\n\r\n";
        while (!stop) {
            int fd = openOrPause();
            if (fd < 0) continue;
            bool taking = send(fd, start.data(), start.size(), MSG_NOSIGNAL) > 0;
            size_t sent = 0;
            for (; taking && sent < BigBody && !stop; sent += 0x10000)
                taking = send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL) > 0;
            if (stop && taking) {
                close(fd);
                break;
            }
            bool whole = taking && send(fd, "0\r\n\r\n", 5, MSG_NOSIGNAL) > 0;
            (whole ? bodiesWhole : bodiesCut)++;
            close(fd);
        }
    }

    // A head that never ends: short header lines as fast as the server takes them, again once it stops.
    void endlessHead() {
        std::string lines;
        for (int i = 0; i < 1000; ++i) lines += "X-Line: a\r\n";
        while (!stop) {
            int fd = openOrPause();
            if (fd < 0) continue;
            bool taking = send(fd, head.data(), head.size(), MSG_NOSIGNAL) > 0;
            while (taking && !stop) taking = send(fd, lines.data(), lines.size(), MSG_NOSIGNAL) > 0;
            close(fd);
        }
    }

    // Logins with a wrong password for addresses nobody has, each a password check's work, one after another.
    void logins(int lane) {
        for (long i = 0; !stop; ++i) {
            int fd = openTo(port, 30);
            if (fd < 0) continue;
            std::string body = "un=nobody" + std::to_string(lane) + "-" + std::to_string(i) + "%40example.com&pw=guess";
            std::string request =
                "POST /app/login.php?tok=&ver=2.802&pfrm=1&chc=1 HTTP/1.1\r\nHost: x\r\n"
                "Connection: close\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                "Content-Length: " +
                std::to_string(body.size()) + "\r\n\r\n" + body;
            send(fd, request.data(), request.size(), MSG_NOSIGNAL);
            char answer[512];
            if (recv(fd, answer, sizeof answer, 0) > 0) ++loginsAnswered;
            close(fd);
        }
    }
};

// The probe player's requests, one every 250 ms on its kept-alive connection: their times, sorted, and failures.
std::vector<double> probeTimes(int port, const std::string& token, int& failures) {
    std::vector<double> times;
    Connection player(port);
    std::string body;
    for (int i = 0; i < Probes; ++i) {
        auto t0 = Clock::now();
        bool fine = player.post("/app/get-stables.php?uid=0&tok=" + token + "&ver=2.802&pfrm=1&chc=1", body) &&
            body.rfind("begin=1&", 0) == 0;
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        if (!fine) ++failures;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    std::sort(times.begin(), times.end());
    return times;
}

void printProbe(const char* under, int port, const std::string& token) {
    int failures = 0;
    std::vector<double> times = probeTimes(port, token, failures);
    int within = static_cast<int>(std::count_if(times.begin(), times.end(), [](double ms) { return ms <= 100; }));
    std::printf("  probe %s: %d requests, %d answered right, %d within 100 ms; p50 %.2f ms, max %.2f ms\n", under,
                Probes, Probes - failures, within, times[times.size() / 2], times.back());
    std::fflush(stdout);
}

void benchAbuse(const std::string& binary) {
    std::printf("%s\n", binary.c_str());
    sendrix::testing::TestServer server({}, binary);
    bench::Login probe = bench::newPlayer(server, 1);
    Abuse abuse;
    abuse.port = server.port();
    std::vector<std::thread> abusers;
    abusers.reserve(BigBodies + EndlessHeads + LoginLanes + 2);
    long peakThreads = 0;
    abusers.emplace_back([&] {
        while (!abuse.stop) {
            peakThreads = std::max(peakThreads, statusOf(server.pid(), "Threads"));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    abusers.emplace_back([&] { abuse.slowOnes(); });
    for (int b = 0; b < BigBodies; ++b) abusers.emplace_back([&] { abuse.bigOne(); });
    for (int h = 0; h < EndlessHeads; ++h) abusers.emplace_back([&] { abuse.endlessHead(); });
    // The abuse settles in (every slow connection opened), then the probe asks; then again with the logins added,
    // whose password checks take the processors as well as memory.
    std::this_thread::sleep_for(std::chrono::seconds(8));
    printProbe("(2,100 slow, 8 x 100 MB bodies, 8 endless heads)", server.port(), probe.token);
    for (int l = 0; l < LoginLanes; ++l) abusers.emplace_back([&, l] { abuse.logins(l); });
    std::this_thread::sleep_for(std::chrono::seconds(2));
    printProbe("(and 80 wrong logins at once)", server.port(), probe.token);
    long peakKb = statusOf(server.pid(), "VmHWM");
    abuse.stop = true;
    for (auto& t : abusers) t.join();
    std::printf(
        "  server: peak memory %.0f MiB, peak threads %ld; slow connections closed by the server %ld; "
        "100 MB bodies cut off %ld, read whole %ld; wrong logins answered %ld\n",
        static_cast<double>(peakKb) / 1024.0, peakThreads, abuse.reopened.load(), abuse.bodiesCut.load(),
        abuse.bodiesWhole.load(), abuse.loginsAnswered.load());
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::seconds(40));
    std::printf("  server: threads 40 s after the abuse %ld\n", statusOf(server.pid(), "Threads"));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    int requests = 4096;
    std::vector<int> connectionCounts = {1, 16, 64, 256};
    std::vector<std::string> binaries;
    bool abuse = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--abuse")
            abuse = true;
        else if (arg == "--requests" && i + 1 < argc)
            requests = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--connections" && i + 1 < argc)
            connectionCounts = parseList(argv[++i]);
        else
            binaries.push_back(arg);
    }
    if (binaries.empty()) binaries.push_back(SENDRIX_TEST_SERVER_BIN);
    for (const auto& binary : binaries) {
        if (abuse)
            benchAbuse(binary);
        else
            benchServer(binary, requests, connectionCounts);
    }
    return 0;
}
