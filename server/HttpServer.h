#pragma once

#include <atomic>
#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace server {

struct ServerState;
class Router;

// The HTTP side: /app/<script>.php to the router, the web pages the client opens in a browser, one log line per
// request on stderr (the token never appears in it).
class HttpServer {
public:
    HttpServer(ServerState& state, const Router& router);
    ~HttpServer();

    int bind();  // the port actually bound (a free one when the config asks for 0), or -1
    void run();  // serves until stop()
    void stop();  // from another thread; returns once run() has ended (or at once if it never will run)

private:
    ServerState& state_;
    const Router& router_;
    std::unique_ptr<httplib::Server> http_;
    int listenSocket_ = -1;
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> runEnded_{false};
};

// The request line as logged: the path and its query with the value of `tok` left out.
std::string loggableTarget(const std::string& target);

}  // namespace server
