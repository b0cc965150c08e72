#include "FrontDoor.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace server {
namespace {

using Clock = std::chrono::steady_clock;

// One connection's bytes, read and written against the deadlines and limits of the request under way.
class DoorStream : public httplib::Stream {
public:
    DoorStream(int fd, const FrontDoorLimits& limits, Connections& connections)
        : fd_(fd), limits_(limits), connections_(connections) {}

    // Waits for the next request's first byte; false when none comes within the idle time or the connection
    // was closed. The request's deadline and limits start from that byte.
    bool awaitRequest() {
        connections_.waiting(fd_, requests_++ > 0);
        if (pos_ == len_) {
            pos_ = len_ = 0;
            if (!fill(Clock::now() + limits_.idleDeadline)) return false;
        }
        deadline_ = Clock::now() + limits_.requestDeadline;
        headDone_ = false;
        headBytes_ = lines_ = bodyBytes_ = 0;
        tail_ = 0;
        closeAfter_ = false;
        return true;
    }

    bool closeAfter() const { return closeAfter_; }

    // After a refusal the peer may still be sending what we did not read; closing on unread bytes would reset the
    // connection and could throw away the answer before the peer reads it. So the sending side closes first and
    // a little more is read and dropped, for a bounded time.
    void lingerBeforeClose() {
        ::shutdown(fd_, SHUT_WR);
        auto until = Clock::now() + std::chrono::milliseconds(500);
        size_t dropped = 0;
        while (dropped < 1024 * 1024 && ready(POLLIN, until)) {
            ssize_t n = ::recv(fd_, buffer_, sizeof buffer_, 0);
            if (n <= 0) break;
            dropped += static_cast<size_t>(n);
        }
    }
    void setCloseAfter() { closeAfter_ = true; }

    bool is_readable() const override { return pos_ < len_ || ready(POLLIN, deadline_); }
    bool is_writable() const override { return ready(POLLOUT, Clock::now() + limits_.writeDeadline); }

    ssize_t read(char* ptr, size_t size) override {
        if (pos_ == len_) {
            pos_ = len_ = 0;
            // Past the deadline or cut: whatever was read of the request is no request, and the connection ends.
            if (!fill(deadline_)) {
                closeAfter_ = true;
                return -1;
            }
        }
        size_t n = std::min(size, len_ - pos_);
        for (size_t i = 0; i < n; ++i)
            if (!count(buffer_[pos_ + i])) {
                // Over a limit: the request is cut off here, and the connection ends with its answer.
                closeAfter_ = true;
                return -1;
            }
        std::memcpy(ptr, buffer_ + pos_, n);
        pos_ += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        auto deadline = Clock::now() + limits_.writeDeadline;
        size_t sent = 0;
        while (sent < size) {
            if (!ready(POLLOUT, deadline)) return -1;
            ssize_t n = ::send(fd_, ptr + sent, size - sent, MSG_NOSIGNAL);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n <= 0) return -1;
            sent += static_cast<size_t>(n);
        }
        return static_cast<ssize_t>(size);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { address(true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { address(false, ip, port); }
    socket_t socket() const override { return fd_; }

private:
    // Whether the socket is ready for `events` before the deadline.
    bool ready(short events, Clock::time_point deadline) const {
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return false;
            pollfd p{fd_, events, 0};
            int r = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 60'000)));
            if (r > 0) return (p.revents & (events | POLLHUP | POLLERR)) != 0;
            if (r < 0 && errno != EINTR) return false;
        }
    }

    bool fill(Clock::time_point deadline) {
        for (;;) {
            if (!ready(POLLIN, deadline)) return false;
            ssize_t n = ::recv(fd_, buffer_, sizeof buffer_, 0);
            if (n > 0) {
                len_ = static_cast<size_t>(n);
                return true;
            }
            if (n == 0 || (errno != EINTR && errno != EAGAIN)) return false;
        }
    }

    // One byte of the request into the counts; false when it breaks a limit. The head ends at its empty line.
    bool count(char c) {
        if (headDone_) return ++bodyBytes_ <= mostBodyFrame();
        if (++headBytes_ > limits_.mostHeadBytes) return false;
        tail_ = (tail_ << 8) | static_cast<unsigned char>(c);
        if (c == '\n' && ++lines_ > limits_.mostHeaderLines + 1) return false;
        if ((tail_ & 0xffff) == 0x0a0a || tail_ == 0x0d0a0d0a) {
            headDone_ = true;
            connections_.busy(fd_);
        }
        return true;
    }

    // The body's bytes on the wire: its content and, for a chunked one, the chunks' sizes and line ends. Twice
    // the content leaves room for any sensible chunking; a body made mostly of framing is not one we want.
    size_t mostBodyFrame() const { return limits_.mostBodyBytes * 2 + 1024; }

    void address(bool remote, std::string& ip, int& port) const {
        sockaddr_storage addr{};
        socklen_t size = sizeof addr;
        auto* any = reinterpret_cast<sockaddr*>(&addr);
        if ((remote ? ::getpeername(fd_, any, &size) : ::getsockname(fd_, any, &size)) != 0) return;
        char text[INET6_ADDRSTRLEN] = "";
        if (addr.ss_family == AF_INET) {
            auto* in = reinterpret_cast<sockaddr_in*>(&addr);
            ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
            port = ntohs(in->sin_port);
        } else if (addr.ss_family == AF_INET6) {
            auto* in = reinterpret_cast<sockaddr_in6*>(&addr);
            ::inet_ntop(AF_INET6, &in->sin6_addr, text, sizeof text);
            port = ntohs(in->sin6_port);
        }
        ip = text;
    }

    int fd_;
    const FrontDoorLimits& limits_;
    Connections& connections_;
    char buffer_[4096];
    size_t pos_ = 0, len_ = 0;
    Clock::time_point deadline_ = Clock::now();
    bool headDone_ = false;
    size_t headBytes_ = 0, lines_ = 0, bodyBytes_ = 0;
    uint32_t tail_ = 0;
    bool closeAfter_ = false;
    size_t requests_ = 0;
};

// The stream of the connection this worker serves, for the handlers that must end it after their reply.
thread_local DoorStream* serving = nullptr;

bool allDigits(const std::string& text) {
    return !text.empty() && text.size() <= 18 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool Connections::admit(int fd, const std::string& source) {
    std::lock_guard guard(lock_);
    if (closing_) return false;
    if (perSource_[source] >= limits_.mostPerSource && !closeOldest(&source)) return false;
    entries_[fd] = Entry{source, Clock::now(), false, false};
    ++perSource_[source];
    return true;
}

void Connections::leave(int fd) {
    std::lock_guard guard(lock_);
    auto it = entries_.find(fd);
    if (it == entries_.end()) return;
    if (!it->second.closed && --perSource_[it->second.source] == 0) perSource_.erase(it->second.source);
    entries_.erase(it);
}

void Connections::waiting(int fd, bool answeredBefore) {
    std::lock_guard guard(lock_);
    auto it = entries_.find(fd);
    if (it == entries_.end()) return;
    it->second.busy = false;
    it->second.answered = answeredBefore;
    it->second.since = Clock::now();
}

void Connections::busy(int fd) {
    std::lock_guard guard(lock_);
    auto it = entries_.find(fd);
    if (it != entries_.end()) it->second.busy = true;
}

bool Connections::closeSlowest() {
    std::lock_guard guard(lock_);
    return closeOldest(nullptr);
}

void Connections::closeAll() {
    std::lock_guard guard(lock_);
    closing_ = true;
    for (auto& [fd, entry] : entries_) ::shutdown(fd, SHUT_RDWR);
}

size_t Connections::count() {
    std::lock_guard guard(lock_);
    size_t open = 0;
    for (const auto& [fd, entry] : entries_) open += entry.closed ? 0 : 1;
    return open;
}

// Under the lock. The socket is only shut down: its worker sees the end, leaves and closes it, so the descriptor
// cannot be reused while it is still listed here.
bool Connections::closeOldest(const std::string* source) {
    auto oldest = entries_.end();
    auto before = [](const Entry& a, const Entry& b) {
        return a.answered != b.answered ? !a.answered : a.since < b.since;
    };
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        const Entry& e = it->second;
        if (e.busy || e.closed || (source && e.source != *source)) continue;
        if (oldest == entries_.end() || before(e, oldest->second)) oldest = it;
    }
    if (oldest == entries_.end()) return false;
    ::shutdown(oldest->first, SHUT_RDWR);
    oldest->second.closed = true;
    if (--perSource_[oldest->second.source] == 0) perSource_.erase(oldest->second.source);
    return true;
}

FrontDoor::FrontDoor(FrontDoorLimits limits) : limits_(limits), connections_(limits_) {
    set_payload_max_length(limits_.mostBodyBytes);
    set_keep_alive_max_count(limits_.requestsPerConnection);
    set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        if (bodyLengthClear(req)) return HandlerResponse::Unhandled;
        res.status = 400;
        closeAfterReply();
        return HandlerResponse::Handled;
    });
}

bool bodyLengthClear(const httplib::Request& req) {
    auto lengths = req.headers.equal_range("Content-Length");
    if (lengths.first == lengths.second) return true;
    if (req.has_header("Transfer-Encoding")) return false;
    for (auto it = lengths.first; it != lengths.second; ++it)
        if (!allDigits(it->second) || it->second != lengths.first->second) return false;
    return true;
}

void closeAfterReply() {
    if (serving) serving->setCloseAfter();
}

void FrontDoor::postWithBody(const std::string& pattern, BodyHandler handler) {
    size_t most = limits_.mostBodyBytes;
    Post(pattern,
         [handler = std::move(handler), most](const httplib::Request& req, httplib::Response& res,
                                              const httplib::ContentReader& reader) {
             std::string body;
             bool tooBig = false;
             bool whole = reader([&](const char* data, size_t n) {
                 if (body.size() + n > most) {
                     tooBig = true;
                     return false;
                 }
                 body.append(data, n);
                 return true;
             });
             if (!whole || tooBig) {
                 res.status = tooBig || res.status == 413 ? 413 : 400;
                 closeAfterReply();
                 return;
             }
             handler(req, body, res);
         });
}

bool FrontDoor::process_and_close_socket(socket_t sock) {
    int one = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    DoorStream stream(sock, limits_, connections_);
    std::string source;
    int port = 0;
    stream.get_remote_ip_and_port(source, port);
    if (connections_.admit(sock, source)) {
        serving = &stream;
        for (size_t left = limits_.requestsPerConnection; left > 0 && is_running(); --left) {
            if (!stream.awaitRequest()) break;
            bool closedByClient = false;
            bool kept = process_request(stream, left == 1, closedByClient, nullptr);
            if (stream.closeAfter()) {
                stream.lingerBeforeClose();
                break;
            }
            if (!kept || closedByClient) break;
        }
        serving = nullptr;
        connections_.leave(sock);
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return true;
}

}  // namespace server
