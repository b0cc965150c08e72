/*
 * Runs HttpClient against real loopback sockets: an httplib server on its own thread gives
 * well-formed answers, and a one-shot raw socket gives malformed ones. send() returns before
 * anything is handled; the outcome reaches the test when pumpUntil drains MainQueue on the test
 * thread, where a handler writes it into a Result. Handlers hold that Result by reference, so it
 * must outlive the request unless the request is dropped first. A transfer that breaks off, runs
 * over a limit or is not allowed ends as a failure, while an error status still arrives as a
 * reply.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "TempFolder.h"
#include "platform/anim/FrameClock.h"
#include "platform/net/HttpClient.h"
#include "platform/base/Lifetime.h"
#include "platform/net/MainQueue.h"
#include "platform/net/UrlVars.h"

using platform::HttpClient;
using platform::HttpReply;
using platform::HttpRequest;
using platform::MainQueue;

namespace {

// A loopback server with a few routes; "/slow" holds its answer until release() (or a few seconds pass).
class LoopbackServer {
public:
    // Takes the server object as a parameter so that the TLS test can hand in an SSLServer and
    // keep the same routes.
    explicit LoopbackServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : server_(std::move(server)) {
        server_->Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            platform::UrlVars reply;
            reply.set("body", req.body);
            reply.set("type", req.get_header_value("Content-Type"));
            res.set_content(reply.encode(), "text/plain");
        });
        server_->Get("/picture", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(1000, '\x89'), "image/png");
        });
        server_->Post("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("fail=1", "text/plain");
        });
        server_->Post("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // The wait gives up the mutex, so several slow requests can be held at once. The
            // predicate lets a request that comes after release() through without waiting.
            released_.wait_for(lock, std::chrono::seconds(5), [this] { return open_; });
            res.set_content("late=1", "text/plain");
        });
        port_ = server_->bind_to_any_port("127.0.0.1");
        // Binding first makes port_ known before the thread serves. The thread starts in the
        // constructor body, when the mutex and flag its handlers use already exist, and the loop
        // below keeps a test from sending before the server runs.
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        // Held "/slow" handlers must be let go first, or the join could wait out their five
        // seconds.
        release();
        server_->stop();
        thread_.join();
    }
    void release() {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that a handler about to sleep cannot miss the notification. It is
        // never reset: from here on "/slow" answers at once.
        open_ = true;
        released_.notify_all();
    }
    std::string url(const std::string& path, const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool open_ = false;
};

// What one request ended in.
struct Result {
    // Both stay empty until a handler runs, which is how the cancel and shutdown tests see that
    // none did.
    std::optional<HttpReply> reply;
    std::optional<std::string> failure;
    std::thread::id thread;
    bool done() const { return reply || failure; }
};

// Drains the main queue as the frame loop would, until done() or a generous guard runs out.
template <class Done>
bool pumpUntil(Done done) {
    // 2000 rounds of 5 ms give about ten seconds, longer than "/slow" can hold an answer.
    for (int i = 0; i < 2000 && !done(); ++i) {
        MainQueue::instance().drain();
        if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

// Members are destroyed in reverse order: life ends first, then the client, and the server goes
// last, after the client that talks to it.
class HttpTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The test's Result locals are already gone here while life is still alive, so pending
        // requests must be dropped before the drain; a handler run by it would write through a
        // dangling reference.
        client.shutdown();
        MainQueue::instance().drain();
    }
    platform::RequestId send(HttpRequest request, Result& result) {
        return client.send(
            std::move(request), life.watch(),
            [&result](const HttpReply& r) {
                result.reply = r;
                result.thread = std::this_thread::get_id();
            },
            [&result](const std::string& why) {
                result.failure = why;
                result.thread = std::this_thread::get_id();
            });
    }
    // Leaves method and reach at their defaults, which the tests rely on to mean a POST held to
    // the game server rule.
    static HttpRequest post(std::string url, std::string body = {}) {
        HttpRequest r;
        r.url = std::move(url);
        r.body = std::move(body);
        return r;
    }

    LoopbackServer server;
    HttpClient client;
    platform::Lifetime life;
};

int refusedPort() {
    // A port that was just bound and closed without listening refuses connections.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port makes bind pick a free one, and getsockname then reads back which it was.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

// Answers one connection with the given bytes, whatever was asked, then hangs up.
class RawServer {
public:
    // Listening starts before the thread does, so a client can connect as soon as the constructor
    // returns and waits in the backlog until accept. The thread copies the answer because the
    // parameter is gone by the time it may run.
    explicit RawServer(std::string answer) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        listen(listener_, 1);
        socklen_t len = sizeof addr;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this, answer] {
            int fd = accept(listener_, nullptr, nullptr);
            // Reached when the destructor shuts the listener down before anyone has connected.
            if (fd < 0) return;
            // One read is enough, as the request is ignored. MSG_NOSIGNAL keeps a client that has
            // already hung up from ending the test process with SIGPIPE.
            char request[4096];
            (void)recv(fd, request, sizeof request, 0);
            (void)send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
            close(fd);
        });
    }
    ~RawServer() {
        // The shutdown wakes a thread still blocked in accept; closing the descriptor alone need
        // not, and the join would then hang.
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/app/login.php"; }

private:
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace

TEST_F(HttpTest, MalformedTransfersAreFailures) {
    // In order: 100 bytes promised but 6 sent, a chunk size that is not hexadecimal, no status
    // line, and a hang-up without a single byte.
    const char* answers[] = {
        "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\ncash=5",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\ncash=5",
        "cash=5&this=is-not-http\r\n",
        "",
    };
    for (const char* answer : answers) {
        // A new server for each answer, since one serves a single connection.
        RawServer raw(answer);
        Result result;
        send(post(raw.url()), result);
        ASSERT_TRUE(pumpUntil([&] { return result.done(); })) << answer;
        EXPECT_TRUE(result.failure) << answer;
    }
}

TEST_F(HttpTest, PostDeliversTheReplyOnTheMainThreadBetweenFrames) {
    Result result;
    send(post(server.url("/echo"), "a=1&b=x%20y"), result);
    EXPECT_FALSE(result.done()) << "nothing may be handled inside send";
    ASSERT_TRUE(pumpUntil([&] { return result.done(); }));
    // The message is evaluated only if the assertion fails, and done() then guarantees that
    // failure is set.
    ASSERT_TRUE(result.reply) << *result.failure;
    EXPECT_EQ(result.thread, std::this_thread::get_id());
    EXPECT_EQ(result.reply->status, 200);
    auto vars = platform::UrlVars::parse(result.reply->body);
    // The server encodes the body once more as a value and parse undoes only that layer, so the
    // "%20" must come back exactly as sent.
    EXPECT_EQ(vars.get("body"), "a=1&b=x%20y");
    EXPECT_EQ(vars.get("type"), "application/x-www-form-urlencoded");
}

TEST_F(HttpTest, EmptyPostAndErrorStatusStillAreReplies) {
    Result echo, broken;
    send(post(server.url("/echo")), echo);
    send(post(server.url("/broken")), broken);
    ASSERT_TRUE(pumpUntil([&] { return echo.done() && broken.done(); }));
    ASSERT_TRUE(echo.reply);
    EXPECT_EQ(platform::UrlVars::parse(echo.reply->body).get("body"), "");
    ASSERT_TRUE(broken.reply) << "the status does not decide success";
    EXPECT_EQ(broken.reply->status, 500);
    EXPECT_EQ(broken.reply->body, "fail=1");
}

TEST_F(HttpTest, GetFetchesBytesWithinTheCapAndFailsBeyondIt) {
    HttpRequest within;
    within.method = HttpRequest::Method::Get;
    within.reach = HttpRequest::Reach::AnyHost;
    within.url = server.url("/picture");
    // The cap is inclusive: the picture's 1000 bytes just fit. With 999 the request fails as a
    // whole instead of delivering a shortened body.
    within.maxBytes = 1000;
    HttpRequest beyond = within;
    beyond.maxBytes = 999;
    Result ok, tooBig;
    send(within, ok);
    send(beyond, tooBig);
    ASSERT_TRUE(pumpUntil([&] { return ok.done() && tooBig.done(); }));
    ASSERT_TRUE(ok.reply);
    EXPECT_EQ(ok.reply->body, std::string(1000, '\x89'));
    EXPECT_TRUE(tooBig.failure);
}

TEST_F(HttpTest, RefusedConnectionAndTimeOutAreFailures) {
    Result refused, late;
    send(post("http://127.0.0.1:" + std::to_string(refusedPort()) + "/app/login.php"), refused);
    HttpRequest slow = post(server.url("/slow"));
    // Far below the five seconds the server may hold the answer, so the client's own limit ends
    // this request.
    slow.timeoutSeconds = 0.2;
    send(slow, late);
    ASSERT_TRUE(pumpUntil([&] { return refused.done() && late.done(); }));
    EXPECT_TRUE(refused.failure);
    EXPECT_TRUE(late.failure);
    EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(HttpTest, RepliesArriveWhileTheFrameClockIsStopped) {
    auto& clock = platform::FrameClock::main();
    clock.stop();
    Result result;
    send(post(server.url("/echo"), "x=1"), result);
    bool arrived = pumpUntil([&] { return result.done(); });
    // The main clock is shared by the whole process, so it is restarted before the ASSERT, which
    // would leave the test early and keep it stopped for later tests.
    clock.start();
    ASSERT_TRUE(arrived);
    EXPECT_TRUE(result.reply);
}

TEST_F(HttpTest, SeveralInFlightAllComplete) {
    Result results[3];
    for (auto& r : results) send(post(server.url("/slow")), r);
    Result quick;
    send(post(server.url("/echo")), quick);
    ASSERT_TRUE(pumpUntil([&] { return quick.done(); })) << "a slow request must not hold back another";
    // Nothing has called release() yet, so the three slow requests must still be open after the
    // quick one has finished.
    EXPECT_EQ(client.inFlight(), 3u);
    server.release();
    ASSERT_TRUE(pumpUntil([&] { return results[0].done() && results[1].done() && results[2].done(); }));
    for (auto& r : results) EXPECT_TRUE(r.reply);
    EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(HttpTest, GoneOwnerAndCancelledRequestCallNoHandler) {
    bool called = false;
    // A Lifetime apart from the fixture's, so that it can end while the request is under way.
    auto owner = std::make_unique<platform::Lifetime>();
    client.send(
        post(server.url("/slow")), owner->watch(), [&](const HttpReply&) { called = true; },
        [&](const std::string&) { called = true; });
    Result cancelled;
    auto id = send(post(server.url("/slow")), cancelled);
    EXPECT_EQ(client.inFlight(), 2u);
    owner.reset();
    client.cancel(id);
    // Checked without a drain in between: the count must drop as soon as the owner is gone or the
    // request is cancelled.
    EXPECT_EQ(client.inFlight(), 0u) << "settling must not wait for requests nobody will handle";
    server.release();
    // The marker shows that replies still get through after the release. The pause and the extra
    // drain then give the two slow answers time to arrive, so a handler called wrongly would show
    // up below.
    Result marker;
    send(post(server.url("/echo")), marker);
    ASSERT_TRUE(pumpUntil([&] { return marker.done(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    MainQueue::instance().drain();
    EXPECT_FALSE(called);
    EXPECT_FALSE(cancelled.done());
}

TEST_F(HttpTest, ShutdownDropsPendingRequestsAndTheClientStartsAgain) {
    Result dropped;
    send(post(server.url("/slow")), dropped);
    client.shutdown();
    EXPECT_EQ(client.inFlight(), 0u);
    // Lets the server answer the dropped request too, so a reply to it could still turn up while
    // the next one is pumped.
    server.release();
    Result again;
    send(post(server.url("/echo")), again);
    ASSERT_TRUE(pumpUntil([&] { return again.done(); }));
    EXPECT_TRUE(again.reply);
    EXPECT_FALSE(dropped.done());
}

TEST_F(HttpTest, GameServerRequestsNeedTlsOrLoopback) {
    using Reach = HttpRequest::Reach;
    struct Case {
        const char* url;
        Reach reach;
        bool allowed;
    } cases[] = {
        {"https://game.example/app/login.php", Reach::GameServer, true},
        {"http://127.0.0.1:8480/app/login.php", Reach::GameServer, true},
        {"http://127.10.0.3/app/", Reach::GameServer, true},
        {"http://localhost:8480/app/", Reach::GameServer, true},
        {"HTTP://LOCALHOST/app/", Reach::GameServer, true},
        {"http://[::1]:8480/app/", Reach::GameServer, true},
        {"http://game.example/app/login.php", Reach::GameServer, false},
        {"http://127.0.0.1.example/app/", Reach::GameServer, false},
        {"http://127.0.0.1@game.example/app/", Reach::GameServer, false},
        {"http://128.0.0.1/app/", Reach::GameServer, false},
        {"ftp://127.0.0.1/app/", Reach::GameServer, false},
        {"file:///etc/passwd", Reach::AnyHost, false},
        {"not a url", Reach::GameServer, false},
        {"http://pictures.example/77/picture", Reach::AnyHost, true},
        {"https://pictures.example/77/picture", Reach::AnyHost, true},
    };
    for (const auto& c : cases) {
        HttpRequest r;
        r.url = c.url;
        r.reach = c.reach;
        EXPECT_EQ(HttpClient::isAllowed(r), c.allowed) << c.url;
    }
    // A refused request reports through the failure handler like any other, and its message must
    // not carry the query string, which may hold a token.
    Result refused;
    send(post("http://game.example/app/login.php?tok=secret"), refused);
    ASSERT_TRUE(pumpUntil([&] { return refused.done(); }));
    ASSERT_TRUE(refused.failure);
    EXPECT_EQ(refused.failure->find("secret"), std::string::npos);
}

TEST_F(HttpTest, CertificateThatNobodyVouchesForIsRefused) {
    TempFolder folder;
    auto key = folder / "key.pem", cert = folder / "cert.pem";
    std::string make =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
        "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
        key.string() + "' -out '" + cert.string() + "' 2>/dev/null";
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "no openssl tool to make a certificate";
    LoopbackServer tls(std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str()));
    Result result;
    send(post(tls.url("/echo", "https"), "tok=secret"), result);
    ASSERT_TRUE(pumpUntil([&] { return result.done(); }));
    EXPECT_TRUE(result.failure) << "a self-signed certificate must not be trusted";
}
