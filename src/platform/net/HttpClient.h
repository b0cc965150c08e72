#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

using RequestId = std::uint64_t;

struct HttpRequest {
    enum class Method { Post, Get };
    // Where a request may go. Game-server requests carry the login token, so they travel over TLS, or in
    // the clear only to this machine (the local server); pictures may come from any web host, also plain HTTP.
    enum class Reach { GameServer, AnyHost };

    Method method = Method::Post;
    std::string url;
    std::string body;  // a URL-encoded form for a POST; empty for none
    Reach reach = Reach::GameServer;
    double timeoutSeconds = 30;
    std::size_t maxBytes = 16 << 20;  // a longer body fails the transfer; 0 for no cap
};

struct HttpReply {
    long status = 0;  // told, but not what decides success: any body that arrived is a reply
    std::string body;
};

// HTTP on a network thread of its own, so no DNS, TLS or transfer work ever blocks a frame. Handlers run on
// the main thread when the frame loop drains the MainQueue, also while the frame clock is stopped.
// A refused connection, a time-out, a cap exceeded, a broken transfer or a refused address ends in onFail.
// A request whose owner has expired, or that was cancelled, calls neither handler.
// Call everything from the main thread.
class HttpClient {
public:
    using ReplyHandler = std::function<void(const HttpReply&)>;
    using FailHandler = std::function<void(const std::string& why)>;

    static HttpClient& main();
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    RequestId send(HttpRequest request, std::weak_ptr<void> owner, ReplyHandler onReply, FailHandler onFail = {});
    void cancel(RequestId id);

    // Requests sent whose handlers have not run yet (those of expired owners are dropped first).
    std::size_t inFlight();

    // Stops the network thread and drops every pending request. The next send starts it again.
    void shutdown();

    // Whether the request's address passes its reach rule.
    static bool isAllowed(const HttpRequest& request);

private:
    struct Shared;
    struct Network;
    std::shared_ptr<Shared> shared_;
    std::unique_ptr<Network> network_;
};

}  // namespace platform
