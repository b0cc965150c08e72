#pragma once

#include "FrontDoor.h"

#include <atomic>
#include <memory>
#include <string>

namespace server {

struct ServerState;
class Router;

// The HTTP side: /app/<script>.php to the router, the web pages the client opens in a browser, one log line per
// request on stderr (the token never appears in it).
class HttpServer {
public:
    HttpServer(ServerState& state, const Router& router, FrontDoorLimits limits = {});
    ~HttpServer();

    int bind();  // the port actually bound (a free one when the config asks for 0), or -1
    void run();  // serves until stop()
    void stop();  // from another thread; returns once run() has ended (or at once if it never will run)
    size_t workers();  // the workers running now (0 when not serving)
    size_t connections();  // the connections open now

private:
    ServerState& state_;
    const Router& router_;
    std::unique_ptr<FrontDoor> http_;
    int listenSocket_ = -1;
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> runEnded_{false};
    std::atomic<size_t> workers_{0};  // kept by the worker pool, which the library owns
};

// The request line as logged: the path and its query with the values of the secrets (`tok`, `code`, `k`) left out.
std::string loggableTarget(const std::string& target);

}  // namespace server
