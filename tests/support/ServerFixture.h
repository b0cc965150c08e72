#pragma once

// Starts the real sendrix-server on a free loopback port with a fresh database in a temporary folder, and talks
// to it the way the client does. Header-only and self-contained (POSIX sockets, no HTTP library), so any test
// program can use it:
//
//     sendrix::testing::TestServer server;               // or derive a test fixture from ServerFixture
//     auto r = server.post("login-temporary.php", "", {{"macs", "aa:bb:cc:dd:ee:ff"}});
//     server.token = r["token"];                          // sent as tok= by the next posts
//     auto s = server.post("get-stables.php", "uid=0");
//
// The server's log goes to log.txt in the temporary folder (logPath()), which is removed with the server.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#ifndef SENDRIX_TEST_SERVER_BIN
#error "SENDRIX_TEST_SERVER_BIN must name the sendrix-server binary"
#endif

namespace sendrix::testing {

using Vars = std::map<std::string, std::string>;
using Form = std::vector<std::pair<std::string, std::string>>;

struct HttpResult {
    int status = 0;  // 0: no answer (connection refused or cut)
    std::string contentType;
    std::string body;
};

inline std::string urlEncode(const std::string& text) {
    static const char Hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += Hex[c >> 4];
            out += Hex[c & 15];
        }
    }
    return out;
}

inline std::string encodeForm(const Form& form) {
    std::string out;
    for (const auto& [k, v] : form) out += (out.empty() ? "" : "&") + urlEncode(k) + "=" + urlEncode(v);
    return out;
}

// Reads a reply as the client does: '+' is a space, %XX a byte, the last of a repeated key wins.
inline Vars decodeReply(const std::string& body) {
    auto hex = [](char c) {
        return c >= '0' && c <= '9' ? c - '0'
            : c >= 'A' && c <= 'F'  ? c - 'A' + 10
            : c >= 'a' && c <= 'f'  ? c - 'a' + 10
                                    : -1;
    };
    auto decode = [&](const std::string& s) {
        std::string out;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '+') {
                out += ' ';
            } else if (s[i] == '%' && i + 2 < s.size() && hex(s[i + 1]) >= 0 && hex(s[i + 2]) >= 0) {
                out += static_cast<char>(hex(s[i + 1]) * 16 + hex(s[i + 2]));
                i += 2;
            } else {
                out += s[i];
            }
        }
        return out;
    };
    Vars vars;
    std::stringstream in(body);
    std::string pair;
    while (std::getline(in, pair, '&')) {
        if (pair.empty()) continue;
        size_t eq = pair.find('=');
        vars[decode(pair.substr(0, eq))] = eq == std::string::npos ? "" : decode(pair.substr(eq + 1));
    }
    return vars;
}

class TestServer {
public:
    std::string token;  // sent as tok= by post()
    std::string version = "2.802";  // sent as ver=

    explicit TestServer(std::vector<std::string> flags = {}, std::string binary = SENDRIX_TEST_SERVER_BIN)
        : flags_(std::move(flags)), binary_(std::move(binary)) {
        std::string pattern = (std::filesystem::temp_directory_path() / "sendrix-server-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        folder_ = pattern;
        start();
    }

    ~TestServer() {
        stop();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    int port() const { return port_; }
    std::string siteUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    std::filesystem::path dbPath() const { return folder_ / "server.db"; }
    std::filesystem::path outboxDir() const { return folder_ / "outbox"; }
    std::filesystem::path logPath() const { return folder_ / "log.txt"; }
    bool running() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }  // the server process, for a bench that watches its memory

    // A script call as the client makes it: own query first, then tok, ver, pfrm and a cache-buster.
    Vars post(const std::string& script, const std::string& query = "", const Form& form = {}) {
        return decodeReply(postRaw(script, query, encodeForm(form)).body);
    }

    HttpResult postRaw(const std::string& script, const std::string& query, const std::string& body,
                       const std::string& contentType = "application/x-www-form-urlencoded") {
        std::string target = "/app/" + script + "?" + (query.empty() ? "" : query + "&") + "tok=" + urlEncode(token) +
            "&ver=" + urlEncode(version) + "&pfrm=1&chc=" + std::to_string(++cacheBuster_);
        return request("POST", target, body, contentType);
    }

    HttpResult get(const std::string& target) { return request("GET", target, "", ""); }

    HttpResult request(const std::string& method, const std::string& target, const std::string& body,
                       const std::string& contentType) {
        HttpResult result;
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) return result;
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port_));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            close(fd);
            return result;
        }
        std::string req = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
        if (!contentType.empty()) req += "Content-Type: " + contentType + "\r\n";
        req += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
        for (size_t sent = 0; sent < req.size();) {
            ssize_t n = send(fd, req.data() + sent, req.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                close(fd);
                return result;
            }
            sent += static_cast<size_t>(n);
        }
        std::string raw;
        char buf[16384];
        for (ssize_t n; (n = recv(fd, buf, sizeof buf, 0)) > 0;) raw.append(buf, static_cast<size_t>(n));
        close(fd);
        size_t headEnd = raw.find("\r\n\r\n");
        if (raw.rfind("HTTP/1.", 0) != 0 || headEnd == std::string::npos) return result;
        std::string head = raw.substr(0, headEnd);
        result.body = raw.substr(headEnd + 4);
        result.status = std::atoi(head.c_str() + 9);
        std::string lower = head;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        size_t ct = lower.find("\r\ncontent-type:");
        if (ct != std::string::npos) {
            size_t from = head.find_first_not_of(' ', ct + 15), to = head.find("\r\n", ct + 2);
            result.contentType = head.substr(from, to - from);
        }
        // Content-Length tells where a kept-alive body ends; with Connection: close it is the rest.
        size_t cl = lower.find("\r\ncontent-length:");
        if (cl != std::string::npos) {
            size_t length = std::strtoul(head.c_str() + cl + 17, nullptr, 10);
            if (length < result.body.size()) result.body.resize(length);
        }
        return result;
    }

    // Runs an admin command of the binary on this server's database; stdin feeds create-player's password.
    std::string admin(const std::vector<std::string>& args, const std::string& input = "", int* exitCode = nullptr) {
        std::string cmd = "'" + quoteForShell(binary_) + "' --db '" + dbPath().string() + "'";
        for (const auto& a : args) cmd += " '" + quoteForShell(a) + "'";
        std::filesystem::path in = folder_ / "admin-input.txt";
        std::ofstream(in) << input;
        cmd += " < '" + in.string() + "' 2>&1";
        std::string out;
        if (FILE* p = popen(cmd.c_str(), "r")) {
            char buf[4096];
            for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
            int status = pclose(p);
            if (exitCode) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return out;
    }

    std::vector<std::string> mails() const {
        std::vector<std::filesystem::path> files;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(outboxDir(), ec))
            if (e.path().extension() == ".txt") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        std::vector<std::string> texts;
        for (const auto& f : files) {
            std::ifstream in(f);
            std::stringstream s;
            s << in.rdbuf();
            texts.push_back(s.str());
        }
        return texts;
    }

    // The first "http://..." address in the newest mail: the activation or reset link.
    std::string newestMailLink() const {
        auto all = mails();
        if (all.empty()) return "";
        const std::string& m = all.back();
        size_t at = m.find("http://");
        return at == std::string::npos ? "" : m.substr(at, m.find('\n', at) - at);
    }

    // Holds the server still (it takes connections but answers nothing) until resume(): a test can then act before
    // a reply lands, however fast the machine answers.
    void pause() {
        if (pid_ > 0) ::kill(pid_, SIGSTOP);
    }
    void resume() {
        if (pid_ > 0) ::kill(pid_, SIGCONT);
    }

    void kill9() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    // A clean stop must end in exit code 0: under the sanitizers a report of the server's (a leak, undefined
    // behaviour) ends it otherwise, and fails the test that ran it, with the server's log.
    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::ifstream in(logPath());
            std::stringstream log;
            log << in.rdbuf();
            ADD_FAILURE() << "sendrix-server did not stop cleanly (status " << status << "):\n" << log.str();
        }
    }

    // Starts again on the same database (and a new free port), with other flags when given.
    void restart(std::vector<std::string> flags) {
        stop();
        flags_ = std::move(flags);
        start();
    }
    void restart() { restart(flags_); }

private:
    static std::string quoteForShell(const std::string& s) {
        std::string out;
        for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return out;
    }

    void start() {
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("pipe");
        std::vector<std::string> args = {binary_, "--db", dbPath().string(), "--port", "0"};
        args.insert(args.end(), flags_.begin(), flags_.end());
        std::string log = logPath().string();
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            int logFd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            if (logFd >= 0) dup2(logFd, STDERR_FILENO);
            close(out[0]);
            std::vector<char*> argv;
            argv.reserve(args.size() + 1);
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        std::string line;
        pollfd p{out[0], POLLIN, 0};
        // A fresh database seeds the world first; under the sanitizers that takes a while.
        while (line.find('\n') == std::string::npos && poll(&p, 1, 60000) > 0) {
            char c[256];
            ssize_t n = read(out[0], c, sizeof c);
            if (n <= 0) break;
            line.append(c, static_cast<size_t>(n));
        }
        close(out[0]);
        size_t colon = line.rfind(':');
        port_ =
            line.rfind("listening on ", 0) == 0 && colon != std::string::npos ? std::atoi(line.c_str() + colon + 1) : 0;
        if (port_ <= 0) {
            kill9();
            throw std::runtime_error("sendrix-server did not start; see " + log + ": " + line);
        }
    }

    std::vector<std::string> flags_;
    std::string binary_;  // the server program: the one built with the tests unless a bench names another
    std::filesystem::path folder_;
    pid_t pid_ = -1;
    int port_ = 0;
    int cacheBuster_ = 0;
};

// A test fixture with a fresh server per test.
class ServerFixture : public ::testing::Test {
protected:
    TestServer server;
};

}  // namespace sendrix::testing
