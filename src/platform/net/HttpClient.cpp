/*
 * Runs HTTP transfers through libcurl's multi interface on one network thread, while the handlers
 * stay on the main thread. A send files its handlers under a new id, checks the address and pushes
 * a command; the thread turns that into a curl transfer and posts the outcome through MainQueue to
 * Shared::deliver, which finds the handlers by id. The threads meet at the mutex-guarded command
 * list, the stop flag and curl's wakeup call. The pending map decides whether a handler may still
 * run, so a cancel takes effect at once, whatever the transfer is doing.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/net/MainQueue.h"

namespace platform {
namespace {

// The end of one request as it crosses to the main thread: reply counts when ok is true, why when
// it is false.
struct Outcome {
    bool ok = false;
    HttpReply reply;
    std::string why;
};

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool isLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    // Only the plain dotted form 127.a.b.c; anything fancier is refused rather than guessed at.
    int parts = 0;
    std::size_t i = 0;
    std::string first;
    // The "<=" gives a trailing dot one more, empty part, so "127.0.0.1." is refused.
    while (i <= host.size()) {
        std::size_t dot = host.find('.', i);
        if (dot == std::string::npos) dot = host.size();
        std::string part = host.substr(i, dot - i);
        // The length and digit tests come before std::stoi, which therefore gets one to three
        // digits and cannot throw.
        if (part.empty() || part.size() > 3 ||
            !std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c) != 0; }) ||
            std::stoi(part) > 255)
            return false;
        if (parts == 0) first = part;
        ++parts;
        i = dot + 1;
    }
    return parts == 4 && first == "127";
}

// The address as curl itself reads it, so the rule checks what will really be fetched; "" when refused.
std::string checkedUrl(const HttpRequest& request) {
    CURLU* url = curl_url();
    if (!url) return {};
    std::string result;
    char* scheme = nullptr;
    char* host = nullptr;
    char* full = nullptr;
    // Each step runs only if the one before worked. Strings not reached stay null, which curl_free
    // accepts, so the cleanup below serves every outcome.
    if (curl_url_set(url, CURLUPART_URL, request.url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(url, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(url, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(url, CURLUPART_URL, &full, 0) == CURLUE_OK) {
        std::string s = lower(scheme), h = lower(host);
        bool allowed =
            s == "https" || (s == "http" && (request.reach == HttpRequest::Reach::AnyHost || isLoopbackHost(h)));
        if (allowed) result = full;
    }
    curl_free(scheme);
    curl_free(host);
    curl_free(full);
    curl_url_cleanup(url);
    return result;
}

// Called from each entry point that uses curl, because the global setup has to come before other
// curl calls and must not be run by two threads at once.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Main-thread side: the handlers, kept here so they never cross to the network thread.
struct HttpClient::Shared {
    struct Pending {
        std::weak_ptr<void> owner;
        ReplyHandler onReply;
        FailHandler onFail;
    };
    // Holds the requests that may still call a handler; taking an entry out is what silences a
    // request.
    std::unordered_map<RequestId, Pending> pending;
    RequestId nextId = 1;

    void deliver(RequestId id, const Outcome& outcome) {
        auto it = pending.find(id);
        if (it == pending.end()) return;
        // The entry is moved out and erased before a handler runs, so the handler may send or
        // cancel, which changes this map, and a second outcome for the same id finds nothing.
        Pending p = std::move(it->second);
        pending.erase(it);
        if (p.owner.expired()) return;
        if (outcome.ok) {
            if (p.onReply) p.onReply(outcome.reply);
        } else if (p.onFail) {
            p.onFail(outcome.why);
        }
    }
};

// Network-thread side: owns the multi handle and every transfer.
struct HttpClient::Network {
    // A cancel uses only the id; a start also needs the request and the url that passed the check.
    struct Command {
        bool cancel = false;
        RequestId id = 0;
        HttpRequest request;
        std::string url;
    };
    // Kept on the heap because curl holds its address as private and write data; the address stays
    // the same when ownership moves into the map.
    struct Transfer {
        RequestId id = 0;
        CURL* easy = nullptr;
        std::string received;
        std::size_t maxBytes = 0;
        bool tooLarge = false;
    };

    // Weak, so an outcome that arrives after the client is gone is dropped.
    std::weak_ptr<Shared> shared;
    CURLM* multi = nullptr;
    std::thread thread;
    // Guards only commands. The transfers belong to the network thread until it is joined, so they
    // need no lock.
    std::mutex mutex;
    std::vector<Command> commands;
    std::atomic<bool> stopping{false};
    std::unordered_map<RequestId, std::unique_ptr<Transfer>> transfers;

    explicit Network(std::weak_ptr<Shared> s) : shared(std::move(s)) {
        initCurlOnce();
        multi = curl_multi_init();
        // Started in the body, when multi and all the members declared after thread exist, since
        // run uses them at once.
        thread = std::thread([this] { run(); });
    }

    // The wakeup cuts a waiting poll short so the join is quick. Only after the join may this
    // thread touch the transfers, and the easy handles have to leave the multi handle before it is
    // cleaned up.
    ~Network() {
        stopping = true;
        curl_multi_wakeup(multi);
        thread.join();
        for (auto& [id, t] : transfers) finish(*t);
        curl_multi_cleanup(multi);
    }

    void push(Command command) {
        {
            std::lock_guard lock(mutex);
            commands.push_back(std::move(command));
        }
        // Without this the command could wait for the poll in run to time out, up to a second.
        curl_multi_wakeup(multi);
    }

    void post(RequestId id, Outcome outcome) {
        MainQueue::instance().post([weak = shared, id, outcome = std::move(outcome)] {
            if (auto s = weak.lock()) s->deliver(id, outcome);
        });
    }

    static std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        std::size_t bytes = size * count;
        // Checked before appending, so received never exceeds the cap, even when the server
        // announces no length. The flag lets collect tell this abort from other write errors.
        if (t->maxBytes && t->received.size() + bytes > t->maxBytes) {
            t->tooLarge = true;
            return 0;  // makes curl abort the transfer
        }
        t->received.append(data, bytes);
        return bytes;
    }

    void start(Command& c) {
        auto t = std::make_unique<Transfer>();
        t->id = c.id;
        t->maxBytes = c.request.maxBytes;
        CURL* e = curl_easy_init();
        if (!e) {
            post(c.id, {false, {}, "could not start the transfer"});
            return;
        }
        t->easy = e;
        // Curl reads 0 as no time limit, so zero or negative seconds become 1 ms; 30 seconds
        // become 30000.
        long timeoutMs = long(std::max(0.001, c.request.timeoutSeconds) * 1000);
        curl_easy_setopt(e, CURLOPT_URL, c.url.c_str());
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        // Keeps curl from using signals for time-outs, which does not work well with several
        // threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // A proxy from the environment must never see the local server's traffic.
        curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Network::onData);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        // Lets curl give up early when the announced length is already above the cap.
        if (c.request.maxBytes) curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(c.request.maxBytes));
        if (c.request.reach == HttpRequest::Reach::AnyHost) {
            // Picture services answer with a redirect to their content hosts. Game-server replies are
            // taken as they come: a redirect could carry the token somewhere else.
            curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
            curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        }
        if (c.request.method == HttpRequest::Method::Post) {
            // The size goes first because curl copies that many bytes in the next call; without it
            // the copy would end at the first zero byte. A copy is needed since the command is
            // gone before the transfer ends.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, long(c.request.body.size()));
            curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, c.request.body.c_str());
        } else {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        }
        curl_multi_add_handle(multi, e);
        transfers[c.id] = std::move(t);
    }

    // Curl wants an easy handle removed from its multi handle before cleanup. The map entry stays,
    // and callers that go on erase it themselves.
    void finish(Transfer& t) {
        curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }

    void takeCommands() {
        std::vector<Command> batch;
        {
            std::lock_guard lock(mutex);
            // Swapping keeps the lock short, so the main thread does not wait while transfers
            // start. The order is kept, so a cancel is handled after the start it belongs to.
            batch.swap(commands);
        }
        for (auto& c : batch) {
            if (!c.cancel) {
                start(c);
                continue;
            }
            auto it = transfers.find(c.id);
            // The transfer has already ended; cancel removed the pending entry, so deliver ignores
            // its outcome.
            if (it == transfers.end()) continue;
            finish(*it->second);
            transfers.erase(it);
        }
    }

    void collect() {
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
            if (!t) continue;
            Outcome outcome;
            // Copied now, because the message is no longer valid once finish removes the handle.
            CURLcode code = msg->data.result;
            if (code == CURLE_OK) {
                outcome.ok = true;
                curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &outcome.reply.status);
                outcome.reply.body = std::move(t->received);
            } else if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
                outcome.why = "the reply is larger than allowed";
            } else {
                // curl's own text names no address, so it is safe to pass on.
                outcome.why = curl_easy_strerror(code);
            }
            // Copied because erasing the map entry destroys the transfer t points to.
            RequestId id = t->id;
            finish(*t);
            transfers.erase(id);
            post(id, std::move(outcome));
        }
    }

    // New commands are taken first so this round's perform includes them. The poll then sleeps
    // until there is network activity, a wakeup or one second has passed; curl remembers a wakeup
    // sent before the poll begins, so a push in between is not missed.
    void run() {
        while (!stopping) {
            takeCommands();
            int running = 0;
            curl_multi_perform(multi, &running);
            collect();
            if (stopping) break;
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    }
};

HttpClient& HttpClient::main() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() : shared_(std::make_shared<Shared>()) {
    // The queue must outlive the client: the network thread may still post while the client shuts down.
    MainQueue::instance();
}

HttpClient::~HttpClient() { shutdown(); }

bool HttpClient::isAllowed(const HttpRequest& request) {
    initCurlOnce();
    return !checkedUrl(request).empty();
}

RequestId HttpClient::send(HttpRequest request, std::weak_ptr<void> owner, ReplyHandler onReply, FailHandler onFail) {
    RequestId id = shared_->nextId++;
    // Filed before the address check, so that a refusal also finds its handlers through deliver.
    shared_->pending[id] = {std::move(owner), std::move(onReply), std::move(onFail)};
    initCurlOnce();
    std::string url = checkedUrl(request);
    if (url.empty()) {
        // Reported like any other failure, later and on the main thread, so callers see one path.
        MainQueue::instance().post([weak = std::weak_ptr<Shared>(shared_), id] {
            if (auto s = weak.lock()) s->deliver(id, {false, {}, "the address is not allowed"});
        });
        return id;
    }
    // Created on first use, and again after a shutdown.
    if (!network_) network_ = std::make_unique<Network>(shared_);
    network_->push({false, id, std::move(request), std::move(url)});
    return id;
}

void HttpClient::cancel(RequestId id) {
    // Erasing the entry stops the handlers; the command below just ends the transfer early. An
    // unknown, finished or already cancelled id does nothing.
    if (!shared_->pending.erase(id)) return;
    if (network_) network_->push({true, id, {}, {}});
}

std::size_t HttpClient::inFlight() {
    // Collected first because cancel erases from the map this loop walks.
    std::vector<RequestId> orphans;
    for (auto& [id, p] : shared_->pending)
        if (p.owner.expired()) orphans.push_back(id);
    for (RequestId id : orphans) cancel(id);
    return shared_->pending.size();
}

void HttpClient::shutdown() {
    // Joins the thread before the handlers are dropped. The shared state and its id counter live
    // on, so an outcome already posted cannot be mistaken for a later request's.
    network_.reset();
    shared_->pending.clear();
}

}  // namespace platform
