#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

// What one connection and one request may take. Whatever arrives, a connection holds at most one worker, its
// request's head and body at most these many bytes, and nobody keeps a worker by sending slowly.
struct FrontDoorLimits {
    size_t mostConnections = 1024;  // one worker each
    size_t mostPerSource = 512;  // of them, from one network address
    std::chrono::milliseconds idleDeadline{30'000};  // a kept-alive connection waits this long for its next request
    std::chrono::milliseconds requestDeadline{10'000};  // from its first byte, a whole request arrives within this
    std::chrono::milliseconds writeDeadline{10'000};  // a reply's bytes must leave within this
    size_t mostHeadBytes = 16 * 1024;  // the request line and the headers
    size_t mostHeaderLines = 100;
    size_t mostBodyBytes = 64 * 1024;  // the body's content, whether sent with a length or in chunks
    size_t requestsPerConnection = 100000;
    std::chrono::milliseconds workerIdleLife{30'000};  // a worker with nothing to do ends after this
};

// The open connections, so that a new one can take the place of the one that has waited longest when the server
// or the connection's source holds its share. A connection waiting for its request (idle, or sending it slowly)
// may be closed for another; one whose request is being answered is not. Connections that have yet to finish a
// first request go first: a player's kept-alive connection has finished one, a slow or endless sender has not.
class Connections {
public:
    explicit Connections(const FrontDoorLimits& limits) : limits_(limits) {}

    // Takes the connection in, closing its source's longest waiting one if the source holds its share; false
    // when it must be closed at once (every connection of the source is busy, or the door is closing).
    bool admit(int fd, const std::string& source);
    void leave(int fd);
    void waiting(int fd, bool answeredBefore);  // from now on waiting for (the rest of) a request
    void busy(int fd);  // its request is in; being answered
    // Closes the connection that has waited longest, of all sources; false when none is waiting.
    bool closeSlowest();
    void closeAll();  // and admits none from now on
    size_t count();

private:
    struct Entry {
        std::string source;
        std::chrono::steady_clock::time_point since;
        bool busy = false;
        bool closed = false;
        bool answered = false;  // a request of it has been answered
    };
    bool closeOldest(const std::string* source);
    const FrontDoorLimits& limits_;
    std::mutex lock_;
    std::unordered_map<int, Entry> entries_;
    std::unordered_map<std::string, size_t> perSource_;
    bool closing_ = false;
};

// The HTTP server with the front door's limits: it serves each connection itself (the library's keep-alive loop
// knows only a timeout per read, so a request sent a byte at a time would hold its worker for ever).
class FrontDoor : public httplib::Server {
public:
    explicit FrontDoor(FrontDoorLimits limits = {});

    Connections& connections() { return connections_; }
    const FrontDoorLimits& limits() const { return limits_; }

    // A POST whose body is read here, up to mostBodyBytes however it is framed: past that 413 and the
    // connection closes. The handler gets the whole body.
    using BodyHandler = std::function<void(const httplib::Request&, const std::string& body, httplib::Response&)>;
    void postWithBody(const std::string& pattern, BodyHandler handler);

private:
    bool process_and_close_socket(socket_t sock) override;

    FrontDoorLimits limits_;
    Connections connections_;
};

// The request's Content-Length headers are one number, or absent; anything else (two that differ, "abc", a
// length beside chunks) leaves the body's end in doubt and is answered 400.
bool bodyLengthClear(const httplib::Request& req);

// The reply being written ends its connection: the request left the stream at a place that is no request's start.
void closeAfterReply();

}  // namespace server
