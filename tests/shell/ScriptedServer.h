#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A loopback stand-in for the game server: answers each script under /app/ with a fixed body, serves one
// profile picture, and notes every request it saw. A held script never answers until the server stops.
class ScriptedServer {
public:
    struct Seen {
        std::string method;
        std::string target;  // path and query as sent
        std::string body;
    };

    ScriptedServer() {
        server_.Post(R"(/app/([^?]*))", [this](const httplib::Request& req, httplib::Response& res) {
            std::string script = req.matches[1];
            std::unique_lock lock(mutex_);
            seen_.push_back({req.method, req.target, req.body});
            if (held_.count(script)) {
                released_.wait(lock, [this] { return stopping_; });
                return;
            }
            auto it = answers_.find(script);
            if (it == answers_.end()) return res.set_content("", "text/plain");
            res.status = it->second.status;
            res.set_content(it->second.body, "text/plain");
        });
        server_.Get(R"(/(\d+)/picture)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            seen_.push_back({req.method, req.target, req.body});
            res.set_content(picture_, "image/png");
        });
        // One request a connection: a kept-alive one would hold the server's stop for seconds.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ScriptedServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    // script: the name under /app/ without its query, e.g. "get-stables.php".
    void answer(const std::string& script, std::string body, int status = 200) {
        std::lock_guard lock(mutex_);
        answers_[script] = {std::move(body), status};
    }
    void hold(const std::string& script) {
        std::lock_guard lock(mutex_);
        held_[script] = true;
    }
    void setPicture(std::string bytes) {
        std::lock_guard lock(mutex_);
        picture_ = std::move(bytes);
    }
    std::vector<Seen> seen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    // "http://127.0.0.1:PORT/"
    std::string root() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    struct Answer {
        std::string body;
        int status = 200;
    };
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
    std::map<std::string, Answer> answers_;
    std::map<std::string, bool> held_;
    std::string picture_;
    std::vector<Seen> seen_;
};
