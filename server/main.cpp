// sendrix-server: the stand-in game server. See Router.h for how scripts are added.
#include "Admin.h"
#include "HttpServer.h"
#include "Params.h"
#include "Router.h"
#include "Routes.h"
#include "Secrets.h"
#include "ServerState.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <thread>

namespace {

const char* const Usage =
    "usage: sendrix-server [--db FILE] [--port N] [--time-scale F] [--maintenance] [--min-version V] [COMMAND...]\n"
    "  --db FILE          the game's database (default: $XDG_DATA_HOME/sendrix/server.db)\n"
    "  --port N           loopback port to serve (default 8480; 0 picks a free one and prints it)\n"
    "  --time-scale F     game time runs F times faster than the wall clock\n"
    "  --maintenance      answer every script with maint=1\n"
    "  --min-version V    answer clients older than V with oldver=1\n"
    "commands (run against the database, then exit): create-player, ban, unban, message, outbox\n";

std::string defaultDbPath() {
    const char* data = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    if (data && *data)
        base = data;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
    else
        base = ".";
    return (base / "sendrix" / "server.db").string();
}

bool setDb(const char* v, server::ServerConfig& config) {
    if (!*v) return false;
    config.dbPath = v;
    return true;
}

bool setPort(const char* v, server::ServerConfig& config) {
    auto n = server::parseWholeNumber(v);
    if (!n || *n < 0 || *n > 65535) return false;
    config.port = static_cast<int>(*n);
    return true;
}

bool setTimeScale(const char* v, server::ServerConfig& config) {
    double f = 0;
    auto res = std::from_chars(v, v + std::strlen(v), f);
    if (res.ec != std::errc() || *res.ptr || !(f > 0) || f > 1e6) return false;
    config.timeScale = f;
    return true;
}

// An option, whether the next word is its value, and what it does with it (false when the value does not fit).
struct Option {
    const char* name;
    bool takesValue;
    bool (*apply)(const char* value, server::ServerConfig& config);
};

const Option Options[] = {
    {"--db", true, setDb},
    {"--port", true, setPort},
    {"--time-scale", true, setTimeScale},
    {"--maintenance", false,
     [](const char*, server::ServerConfig& config) {
         config.maintenance = true;
         return true;
     }},
    {"--min-version", true,
     [](const char* v, server::ServerConfig& config) {
         config.minVersion = v;
         return true;
     }},
};

// Options first; the first command word and every word after it are the command's.
bool parseArgs(int argc, char** argv, server::ServerConfig& config, std::vector<std::string>& command) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (!command.empty() || server::isAdminCommand(arg)) {
            command.push_back(arg);
            continue;
        }
        const Option* option = std::find_if(std::begin(Options), std::end(Options),
                                            [&](const Option& known) { return arg == known.name; });
        if (option == std::end(Options)) return false;
        const char* value = "";
        if (option->takesValue) {
            if (i + 1 >= argc) return false;
            value = argv[++i];
        }
        if (!option->apply(value, config)) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    server::ServerConfig config;
    std::vector<std::string> command;
    if (!parseArgs(argc, argv, config, command)) {
        std::fputs(Usage, stderr);
        return 2;
    }
    if (config.dbPath.empty()) config.dbPath = defaultDbPath();
    if (!server::secrets::init()) {
        std::fputs("cannot start libsodium\n", stderr);
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::absolute(config.dbPath).parent_path(), ec);

    // Signals are taken by one thread, so a stop never lands in the middle of a request thread's work.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A client that hangs up mid-reply must cost us that reply, not the process.
    signal(SIGPIPE, SIG_IGN);

    try {
        server::ServerState state(config);
        if (!command.empty()) return server::runAdmin(state, command, std::cin, std::cout, std::cerr);

        server::Router router;
        server::addAllRoutes(router);
        server::HttpServer http(state, router);
        int port = http.bind();
        if (port <= 0) {
            std::fprintf(stderr, "cannot listen on %s:%d\n", config.host.c_str(), config.port);
            return 1;
        }
        state.config.siteUrl = "http://" + config.host + ":" + std::to_string(port) + "/";
        std::printf("listening on %s:%d\n", config.host.c_str(), port);
        std::fflush(stdout);

        std::mutex stopLock;
        std::condition_variable stopped;
        bool stopping = false;
        std::thread signals([&] {
            int sig = 0;
            sigwait(&stopSignals, &sig);
            http.stop();
        });
        // Game time is saved now and then, so a restart (even after a crash) carries on from about where it was.
        std::thread clockSaver([&] {
            std::unique_lock guard(stopLock);
            while (!stopped.wait_for(guard, std::chrono::seconds(5), [&] { return stopping; })) {
                try {
                    state.saveClock();
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "cannot save the game clock: %s\n", e.what());
                }
            }
        });
        http.run();
        {
            std::lock_guard guard(stopLock);
            stopping = true;
        }
        stopped.notify_all();
        clockSaver.join();
        // run() may also end without a signal (a listening failure); wake the signal thread then. Every thread
        // blocks SIGTERM and that one waits for it in sigwait, so the signal wakes it and terminates nothing.
        pthread_kill(signals.native_handle(), SIGTERM);  // NOLINT(bugprone-bad-signal-to-kill-thread): sigwait takes it
        signals.join();
        state.saveClock(true);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sendrix-server: %s\n", e.what());
        return 1;
    }
    return 0;
}
