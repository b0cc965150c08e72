#include "Router.h"

#include "CityHall.h"
#include "Db.h"
#include "HorseRows.h"
#include "MessageQueue.h"
#include "ServerState.h"
#include "Sessions.h"

#include <cstdio>

namespace server {

void Action::sendMoney() {
    if (!player) return;
    Statement s(db, "SELECT cash, zbucks FROM players WHERE id = ?");
    s.bind(1, player->id);
    if (!s.step()) return;
    reply.set("cash", s.real(0));
    reply.set("zbucks", s.integer(1));
}

void Router::add(const std::string& script, Access access, Handler handler) {
    routes_[script] = Route{access, std::move(handler), nullptr};
}

void Router::addStaged(const std::string& script, StagedHandler handler) {
    routes_[script] = Route{Access::Anyone, nullptr, std::move(handler)};
}

Reply Router::handle(ServerState& state, const std::string& script, const Params& query, const Params& form) const {
    Reply out;
    if (state.config.maintenance) {
        out.set("maint", 1);
        return out;
    }
    const std::string* ver = query.raw("ver");
    if (versionBelow(ver ? *ver : std::string(), state.config.minVersion)) {
        out.set("oldver", 1);
        return out;
    }
    auto it = routes_.find(script);
    if (it == routes_.end()) {
        out.set("fail", 1);
        return out;
    }
    const Route& route = it->second;
    if (!route.staged) return act(state, script, route.access, query, form, route.handler);
    try {
        return route.staged(state, script, query, form);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error in %s: %s\n", script.c_str(), e.what());
        out.set("fail", 1);
        return out;
    }
}

Reply Router::act(ServerState& state, const std::string& script, Access access, const Params& query,
                  const Params& form, const Handler& handler) {
    Reply out;
    std::lock_guard guard(state.lock);
    Action action{state, state.db, state.clock.now(), GameClock::realNow(), query, form, std::nullopt, Reply()};
    try {
        Transaction tx(state.db);
        if (access == Access::Player) {
            const std::string* tok = query.raw("tok");
            auto playerId = tok ? sessions::playerFor(state.db, *tok, action.realNow) : std::nullopt;
            if (playerId) action.player = loadPlayer(state.db, *playerId);
            if (!action.player) {
                out.set("token", 0);
                return out;
            }
            if (action.player->banned) {
                out.set("banned", 1);
                return out;
            }
            // Friends see how long ago each player was last about.
            Statement seen(state.db, "UPDATE players SET last_seen_at = ? WHERE id = ?");
            seen.bind(1, action.now).bind(2, action.player->id).run();
            cityHall::applyStableHand(state.db, action.player->id, action.now);
        }
        horseRows::ViewerScope viewer(state.db, action.player ? action.player->id : 0, action.now);
        handler(action);
        if (action.player && !action.player->banned) messages::deliver(state.db, action.player->id, action.reply);
        tx.commit();
        return std::move(action.reply);
    } catch (const Refusal& r) {
        out.set("fail", r.code);
    } catch (const std::exception& e) {
        // A fault of ours, not of the player: the action is rolled back and the caller sees a plain refusal.
        std::fprintf(stderr, "error in %s: %s\n", script.c_str(), e.what());
        out.clear();
        out.set("fail", 1);
    }
    return out;
}

}
