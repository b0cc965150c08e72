// Whole requests through the stand-in server's router against a fresh database: the script name, the query and
// the form come from the input (one a line; a first byte that is odd sends a logged-in player's token too). Every
// request is answered, and the database stays whole (PRAGMA integrity_check) whatever was asked.
//
// login.php is left out: it spends a tenth of a second on each password on purpose, which would leave the fuzzer
// a handful of runs a second; its form is the same decoding as every other script's.
#include "FuzzFolder.h"
#include "FuzzInput.h"

#include "Db.h"
#include "Params.h"
#include "Router.h"
#include "Routes.h"
#include "Secrets.h"
#include "ServerState.h"
#include "UrlEncoding.h"

#include <memory>

namespace {

struct World {
    std::unique_ptr<server::ServerState> state;
    server::Router router;
    std::vector<std::string> scripts;
    std::string token;
};

World& world() {
    static World* made = [] {
        if (!server::secrets::init()) std::abort();
        auto* w = new World;
        server::ServerConfig config;
        config.dbPath = (fuzz::folder() / "server.db").string();
        w->state = std::make_unique<server::ServerState>(config);
        server::addAllRoutes(w->router);
        for (const auto& s : w->router.scripts())
            if (s != "login.php") w->scripts.push_back(s);
        auto login = w->router.handle(*w->state, "login-temporary.php", server::Params(),
                                      server::Params(server::decodeForm("macs=02:00:00:00:00:01")));
        w->token = login.get("token");
        if (w->token.empty()) std::abort();
        return w;
    }();
    return *made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& w = world();
    if (size == 0) return 0;
    bool loggedIn = data[0] & 1;
    auto parts = fuzz::split(fuzz::text(data + 1, size - 1), '\n');
    parts.resize(3);
    std::string script = parts[0];
    // A script name that is not one (most of them) stands for one of the real ones, picked by its length.
    if (!w.router.knows(script) || script == "login.php") script = w.scripts[script.size() % w.scripts.size()];
    std::string query = parts[1] + (loggedIn ? "&tok=" + w.token : "");
    server::Reply reply = w.router.handle(*w.state, script, server::Params::fromQueryOf("/app/x.php?" + query),
                                          server::Params(server::decodeForm(parts[2])));
    reply.encode();
    std::lock_guard guard(w.state->lock);
    server::Statement check(w.state->db, "PRAGMA integrity_check");
    fuzz::require(check.step() && check.text(0) == "ok", "the database stays whole");
    return 0;
}
