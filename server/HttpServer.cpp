#include "HttpServer.h"

#include "FrontDoor.h"
#include "Params.h"
#include "Router.h"
#include "ServerState.h"
#include "UrlEncoding.h"
#include "WebPages.h"
#include "WorkerPool.h"

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace server {
namespace {

const char* const ReplyType = "application/x-www-form-urlencoded";
// Connections that arrive together (many players at once, or one source opening many) wait here for the accept;
// the kernel caps it at its own limit (net.core.somaxconn).
const int Backlog = 4096;

}  // namespace

std::string loggableTarget(const std::string& target) {
    size_t q = target.find('?');
    if (q == std::string::npos) return target;
    std::string out = target.substr(0, q + 1);
    std::string_view rest(target);
    rest.remove_prefix(q + 1);
    bool first = true;
    while (!rest.empty()) {
        size_t amp = rest.find('&');
        std::string_view pair = rest.substr(0, amp);
        rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
        if (!first) out += '&';
        first = false;
        // The login token, a purchase code and a mail's key each let their holder in: none goes into the log.
        size_t eq = pair.find('=');
        std::string_view key = pair.substr(0, eq);
        if (eq != std::string_view::npos && (key == "tok" || key == "code" || key == "k"))
            out += std::string(key) + "=-";
        else
            out += std::string(pair);
    }
    return out;
}

HttpServer::HttpServer(ServerState& state, const Router& router, FrontDoorLimits limits)
    : state_(state), router_(router), http_(std::make_unique<FrontDoor>(limits)) {
    // The library writes the headers and the body of a reply separately: without NODELAY the body would wait for
    // the peer's delayed acknowledgement of the headers, 40 ms on every request of a kept-alive connection.
    http_->set_tcp_nodelay(true);
    // Every kept-alive connection holds one worker while it is open; when all are taken, the connection that has
    // waited longest makes way for the new one.
    http_->new_task_queue = [this] {
        return new WorkerPool(
            http_->limits().mostConnections, [this] { return http_->connections().closeSlowest(); },
            http_->limits().workerIdleLife, &workers_);
    };
    http_->set_socket_options([this](int sock) {
        httplib::default_socket_options(sock);
        listenSocket_ = sock;
    });
    http_->postWithBody(R"(/app/([A-Za-z0-9_-]{1,64}\.php))",
                        [this](const httplib::Request& req, const std::string& body, httplib::Response& res) {
                            Params query = Params::fromQueryOf(req.target);
                            // Only a URL-encoded body is a form; anything else (the client sends nothing else) counts
                            // as no form.
                            bool isForm = req.get_header_value("Content-Type").rfind(ReplyType, 0) == 0 || body.empty();
                            Params form = isForm ? Params(decodeForm(body)) : Params();
                            Reply reply = router_.handle(state_, req.matches[1], query, form, req.remote_addr);
                            // The body moved in, not copied: a big stable's reply is tens of kilobytes.
                            res.body = reply.encode();
                            res.set_header("Content-Type", ReplyType);
                        });
    addWebPages(*http_, state_);
    // The line is written as the reply is about to go out, not after it went (the library's logger): whoever has
    // read a reply finds its request in the log, which is the record of what was answered.
    http_->set_post_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        std::fprintf(stderr, "%s %s %d %zu\n", req.method.c_str(), loggableTarget(req.target).c_str(), res.status,
                     res.body.size());
    });
}

HttpServer::~HttpServer() = default;

int HttpServer::bind() {
    int port = state_.config.port == 0                                ? http_->bind_to_any_port(state_.config.host)
        : http_->bind_to_port(state_.config.host, state_.config.port) ? state_.config.port
                                                                      : -1;
    // The library listens with a backlog of 5, too few for many players connecting at once (the kernel then
    // takes them for a SYN flood); listening again on the bound socket only raises the backlog.
    if (port > 0 && listenSocket_ >= 0) ::listen(listenSocket_, Backlog);
    return port;
}

void HttpServer::run() {
    if (!stopRequested_) http_->listen_after_bind();
    runEnded_ = true;
}

size_t HttpServer::workers() { return workers_; }

size_t HttpServer::connections() { return http_->connections().count(); }

void HttpServer::stop() {
    // The library's stop does nothing until its listener runs: a stop that comes just after start-up (a
    // test, or an operator quick on the keys) would be lost and the server would listen for ever. So ask
    // until the listener has really ended.
    stopRequested_ = true;
    while (!runEnded_) {
        http_->stop();
        // Kept-alive connections waiting for their next request end now, not when they time out.
        http_->connections().closeAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace server
