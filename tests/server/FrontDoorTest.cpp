// The HTTP front under requests no client of ours sends: bodies and heads past their limits, lengths that leave a
// body's end in doubt, requests sent a line at a time, and more connections than workers.
#include "ServerTestHelpers.h"

#include "HttpServer.h"
#include "Router.h"
#include "Routes.h"
#include "Secrets.h"
#include "ServerState.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

using sendrix::testing::ServerFixture;

// One raw connection to a loopback server, from a chosen loopback address.
class Raw {
public:
    explicit Raw(int port, const char* source = "127.0.0.1") {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in from{};
        from.sin_family = AF_INET;
        inet_pton(AF_INET, source, &from.sin_addr);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(port));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // However the server behaves, no read in these tests waits for ever.
        timeval wait{30, 0};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        connected_ = bind(fd_, reinterpret_cast<sockaddr*>(&from), sizeof from) == 0 &&
            connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
    }
    ~Raw() { close(fd_); }
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;

    bool connected() const { return connected_; }
    // False once the server has stopped taking what is sent.
    bool send(const std::string& bytes) { return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) > 0; }
    // Whether the server has answered or closed, without waiting.
    bool answered() {
        pollfd p{fd_, POLLIN, 0};
        return poll(&p, 1, 0) > 0;
    }
    // The status of the next answer (0 when the connection ends without one); reads exactly that answer.
    int status() {
        std::string head;
        char c = 0;
        while (head.find("\r\n\r\n") == std::string::npos && recv(fd_, &c, 1, 0) == 1) head += c;
        if (head.rfind("HTTP/1.", 0) != 0) return 0;
        std::string lower = head;
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        size_t cl = lower.find("content-length:");
        size_t length = cl == std::string::npos ? 0 : std::strtoul(head.c_str() + cl + 15, nullptr, 10);
        std::string body(length, '\0');
        for (size_t got = 0; got < length;) {
            ssize_t n = recv(fd_, body.data() + got, length - got, 0);
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        return std::atoi(head.c_str() + 9);
    }
    // Whether the server has closed the connection (a read sees its end).
    bool closedByServer() {
        char c = 0;
        return recv(fd_, &c, 1, 0) <= 0;
    }

private:
    int fd_ = -1;
    bool connected_ = false;
};

const std::string Target = "/app/res-horse.php?tok=&ver=2.802&pfrm=1&chc=1";

std::string post(const std::string& headers, const std::string& body = "") {
    return "POST " + Target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n" +
        headers + "\r\n" + body;
}

// A request of `size` body bytes in chunks; it stops sending once the server answers.
int chunkedStatus(int port, size_t size) {
    Raw c(port);
    c.send(post("Transfer-Encoding: chunked\r\n"));
    const std::string chunk = "1000\r\n" + std::string(0x1000, 'a') + "\r\n";
    for (size_t sent = 0; sent < size && !c.answered(); sent += 0x1000)
        if (!c.send(chunk)) break;
    if (!c.answered()) c.send("0\r\n\r\n");
    return c.status();
}

TEST_F(ServerFixture, BodiesPastTheStatedLimitAreRefusedHoweverFramedAndFormsUpToItAreRead) {
    EXPECT_EQ(chunkedStatus(server.port(), 512 * 1024), 413) << "a chunked body is held to the limit too";
    EXPECT_EQ(chunkedStatus(server.port(), 16 * 1024), 200);

    struct Case {
        size_t bytes;
        int status;
    } cases[] = {{8193, 200}, {64 * 1024, 200}, {64 * 1024 + 1, 413}};
    for (const auto& c : cases) {
        std::string body = "macs=" + std::string(c.bytes - 5, 'a');
        auto r = server.request("POST", "/app/login-temporary.php?tok=&ver=2.802&pfrm=1&chc=1", body,
                                "application/x-www-form-urlencoded");
        EXPECT_EQ(r.status, c.status) << c.bytes;
        if (c.status == 200) {
            EXPECT_EQ(sendrix::testing::decodeReply(r.body)["fail"], "1") << "read, and judged";
        }
    }
}

TEST_F(ServerFixture, AHeadOfTooManyLinesIsRefusedWithoutReadingItAll) {
    std::string many;
    for (int i = 0; i < 300; ++i) many += "X-Line-" + std::to_string(i) + ": a\r\n";
    Raw c(server.port());
    c.send(post(many + "Content-Length: 0\r\n"));
    EXPECT_EQ(c.status(), 400);
    EXPECT_TRUE(c.closedByServer());

    Raw fine(server.port());
    fine.send(post("X-One: a\r\nX-Two: b\r\nContent-Length: 0\r\n"));
    EXPECT_EQ(fine.status(), 200);
}

TEST_F(ServerFixture, LengthsThatLeaveTheBodysEndInDoubtAreAnswered400) {
    const char* heads[] = {
        "Content-Length: 5\r\nContent-Length: 6\r\n",
        "Content-Length: abc\r\n",
        "Content-Length: -1\r\n",
        "Content-Length: 5 5\r\n",
        "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n",
    };
    for (const char* head : heads) {
        Raw c(server.port());
        c.send(post(head, "a=b&c"));
        EXPECT_EQ(c.status(), 400) << head;
        EXPECT_TRUE(c.closedByServer()) << head;
    }
    Raw c(server.port());
    c.send(post("Content-Length: 5\r\n", "a=b&c"));
    EXPECT_EQ(c.status(), 200);
}

// A request sent one header line a second never ends on its own; the server cuts it off at its deadline
// rather than hold a worker for it.
TEST_F(ServerFixture, ARequestSentALineAtATimeIsCutOffAtItsDeadline) {
    Raw slow(server.port());
    slow.send("POST " + Target + " HTTP/1.1\r\n");
    bool cut = false;
    for (int i = 0; i < 20 && !cut; ++i) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        cut = slow.answered() || !slow.send("X-Slow-" + std::to_string(i) + ": a\r\n");
    }
    EXPECT_TRUE(cut) << "still reading after 20 s";
}

// A server of this process with small limits, to show how connections make way for each other.
class SmallFrontDoor : public ::testing::Test {
protected:
    std::filesystem::path folder;
    std::unique_ptr<server::ServerState> state;
    server::Router router;
    std::unique_ptr<server::HttpServer> http;
    std::thread serving;
    int port = 0;

    void start(server::FrontDoorLimits limits) {
        ASSERT_TRUE(server::secrets::init());
        std::string pattern = (std::filesystem::temp_directory_path() / "sendrix-door-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        folder = pattern;
        server::ServerConfig config;
        config.dbPath = (folder / "server.db").string();
        config.port = 0;
        state = std::make_unique<server::ServerState>(config);
        server::addAllRoutes(router);
        http = std::make_unique<server::HttpServer>(*state, router, limits);
        port = http->bind();
        ASSERT_GT(port, 0);
        serving = std::thread([this] { http->run(); });
    }
    void TearDown() override {
        if (http) http->stop();
        if (serving.joinable()) serving.join();
        http.reset();
        state.reset();
        std::filesystem::remove_all(folder);
    }
    // A kept-alive connection that has had one request answered: it holds a worker and waits for the next.
    std::unique_ptr<Raw> keptAlive(const char* source = "127.0.0.1") {
        auto c = std::make_unique<Raw>(port, source);
        c->send(post("Content-Length: 0\r\n"));
        EXPECT_EQ(c->status(), 200);
        return c;
    }
};

TEST_F(SmallFrontDoor, ASourceAtItsShareGivesUpItsLongestWaitingConnection) {
    server::FrontDoorLimits limits;
    limits.mostPerSource = 3;
    start(limits);
    auto a = keptAlive(), b = keptAlive(), c = keptAlive();
    auto d = keptAlive();
    EXPECT_TRUE(a->closedByServer()) << "the one that waited longest made way";
    for (auto* open : {b.get(), c.get(), d.get()}) {
        open->send(post("Content-Length: 0\r\n"));
        EXPECT_EQ(open->status(), 200);
    }
    // Another source has a share of its own.
    auto elsewhere = keptAlive("127.0.0.2");
    EXPECT_EQ(http->connections(), 4u);
}

TEST_F(SmallFrontDoor, WhenEveryWorkerIsTakenTheLongestWaitingMakesWayAndIdleWorkersEnd) {
    server::FrontDoorLimits limits;
    limits.mostConnections = 3;
    limits.workerIdleLife = std::chrono::milliseconds(100);
    start(limits);
    auto a = keptAlive("127.0.0.2"), b = keptAlive("127.0.0.3"), c = keptAlive("127.0.0.4");
    EXPECT_EQ(http->workers(), 3u);
    auto d = keptAlive("127.0.0.5");
    EXPECT_TRUE(a->closedByServer());
    EXPECT_EQ(http->workers(), 3u) << "no worker past the most";

    a.reset(), b.reset(), c.reset(), d.reset();
    // The pool shrinks back once the load has gone: wait for it, however long the machine takes.
    while (http->workers() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(keptAlive()->send(post("Content-Length: 0\r\n")), true) << "and grows again";
}

}  // namespace
