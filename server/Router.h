#pragma once

#include "Params.h"
#include "Players.h"
#include "Reply.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace server {

struct ServerState;
class Db;

// Thrown by a handler to refuse: everything the action wrote is rolled back and the reply is `fail` alone.
struct Refusal {
    int code;
};

// What one script call sees: the request, the player (for scripts that need a login), the reply it fills.
// The router has already opened the transaction; the handler reads and writes through `db` and returns.
struct Action {
    ServerState& state;
    Db& db;
    int64_t now;  // game time
    int64_t realNow;  // wall clock, for logins and tokens
    const Params& query;  // numbers and ids, as the client puts them behind the script's name
    const Params& form;  // free text and device addresses, from the form body
    std::optional<Player> player;
    Reply reply;

    [[noreturn]] void refuse(int code = 1) { throw Refusal{code}; }
    // The generic money keys, read back from the row so they show what this action left.
    void sendMoney();
    // The asking player's id and money, for the replies a run may open with when it starts from a kept login.
    void sendPlayer();
    const Player& me() const { return *player; }
};

// Maps "/app/<script>.php" to its handler and applies the keys every script shares: `maint` under maintenance,
// `oldver` for a client below the minimum, `token`=0 for a missing or expired login, `banned` for a banned player,
// and the player's waiting `message`/`msgtype` on every reply that went through.
//
// Adding a script: write `void myScript(Action& a)` in the routes file of its area (AccountRoutes.cpp,
// HorseRoutes.cpp, ...), read its query with a.query.number(...) and its form with a.form.text(...), call
// a.refuse(code) on anything it cannot accept, write through a.db with prepared statements, set the keys its caller
// reads on a.reply (a.sendMoney() when money changed), and register it in that file's add...Routes function:
//     router.add("my-script.php", Access::Player, myScript);
// A new area gets its own file and one line in Routes.cpp.
class Router {
public:
    enum class Access { Anyone, Player };
    using Handler = std::function<void(Action&)>;
    // For a script with slow work that must not hold up every other player (checking a password hash): it runs
    // its transactions through act() itself and does the slow part between them, holding no lock. `source` is the
    // network address the request came from.
    using StagedHandler = std::function<Reply(ServerState&, const std::string& script, const Params& query,
                                              const Params& form, const std::string& source)>;

    void add(const std::string& script, Access access, Handler handler);
    void addStaged(const std::string& script, StagedHandler handler);
    bool knows(const std::string& script) const { return routes_.count(script) != 0; }
    std::vector<std::string> scripts() const;
    // One whole action; never throws. `script` is the name below /app/, such as "login.php"; `source` the network
    // address of the caller.
    Reply handle(ServerState& state, const std::string& script, const Params& query, const Params& form,
                 const std::string& source = {}) const;
    // One transaction: the login check for Access::Player, the handler, the player's waiting messages, the commit.
    // A Refusal or any error rolls it all back and answers `fail`. The action first runs as a reader, on a
    // snapshot and beside other actions; its first statement that would write rolls that back, and it runs again
    // from the start as the writer, under the server's lock.
    static Reply act(ServerState& state, const std::string& script, Access access, const Params& query,
                     const Params& form, const Handler& handler);

private:
    struct Route {
        Access access;
        Handler handler;
        StagedHandler staged;
        // Set while the script writes: it then runs as the writer at once, without a reader's try first.
        std::shared_ptr<std::atomic<bool>> writes = std::make_shared<std::atomic<bool>>(false);
    };
    static Reply act(ServerState& state, const std::string& script, Access access, const Params& query,
                     const Params& form, const Handler& handler, std::atomic<bool>* writes);
    std::map<std::string, Route> routes_;
};

}  // namespace server
