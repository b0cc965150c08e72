#include "HttpServer.h"

#include "Params.h"
#include "Router.h"
#include "ServerState.h"
#include "UrlEncoding.h"
#include "WebPages.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace server {
namespace {

// The largest form the game sends is a chat line or a description; anything near this is not ours.
const size_t MaxBody = 64 * 1024;
const char* const ReplyType = "application/x-www-form-urlencoded";

}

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
        if (pair.substr(0, 4) == "tok=")
            out += "tok=-";
        else
            out += std::string(pair);
    }
    return out;
}

HttpServer::HttpServer(ServerState& state, const Router& router)
    : state_(state), router_(router), http_(std::make_unique<httplib::Server>()) {
    http_->set_payload_max_length(MaxBody);
    http_->Post(R"(/app/([A-Za-z0-9_-]{1,64}\.php))", [this](const httplib::Request& req, httplib::Response& res) {
        Params query = Params::fromQueryOf(req.target);
        // Only a URL-encoded body is a form; anything else (the client sends nothing else) counts as no form.
        bool isForm = req.get_header_value("Content-Type").rfind(ReplyType, 0) == 0 || req.body.empty();
        Params form = isForm ? Params(decodeForm(req.body)) : Params();
        Reply reply = router_.handle(state_, req.matches[1], query, form);
        res.set_content(reply.encode(), ReplyType);
    });
    addWebPages(*http_, state_);
    http_->set_logger([](const httplib::Request& req, const httplib::Response& res) {
        std::fprintf(stderr, "%s %s %d %zu\n", req.method.c_str(), loggableTarget(req.target).c_str(), res.status,
                     res.body.size());
    });
}

HttpServer::~HttpServer() = default;

int HttpServer::bind() {
    if (state_.config.port == 0) return http_->bind_to_any_port(state_.config.host);
    return http_->bind_to_port(state_.config.host, state_.config.port) ? state_.config.port : -1;
}

void HttpServer::run() {
    if (!stopRequested_) http_->listen_after_bind();
    runEnded_ = true;
}

void HttpServer::stop() {
    // The library's stop does nothing until its listener runs: a stop that comes just after start-up (a
    // test, or an operator quick on the keys) would be lost and the server would listen for ever. So ask
    // until the listener has really ended.
    stopRequested_ = true;
    while (!runEnded_) {
        http_->stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}
