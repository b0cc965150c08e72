/*
 * Runs one script call from request to reply. handle() turns away calls that cannot run, then
 * gives the rest to the route's staged handler or to act(). act() picks the connection, a pooled
 * reader or the one writer under state.lock, and attempt() does the whole action in one
 * transaction on it. A handler may run twice for one request, so whatever it does outside the
 * database can happen twice. handle() reads routes_ without a lock, so registration has to be
 * finished before calls come in from other threads.
 */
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

void Action::sendPlayer() {
    if (!player) return;
    reply.set("pid", player->id);
    sendMoney();
}

void Router::add(const std::string& script, Access access, Handler handler) {
    // Registering a name again replaces its route, and the new one starts with its own `writes`
    // flag at false.
    routes_[script] = Route{access, std::move(handler), nullptr};
}

void Router::addStaged(const std::string& script, StagedHandler handler) {
    // The access given here is never checked: a staged handler passes its own to act() for each
    // transaction.
    routes_[script] = Route{Access::Anyone, nullptr, std::move(handler)};
}

std::vector<std::string> Router::scripts() const {
    std::vector<std::string> names;
    for (const auto& [name, route] : routes_) names.push_back(name);
    return names;
}

namespace {

// The action in one transaction on `db`. WriteNeeded passes through, with the transaction rolled back.
Reply attempt(ServerState& state, Db& db, Transaction::Kind kind, const std::string& script, Router::Access access,
              const Params& query, const Params& form, const Router::Handler& handler) {
    // The handler fills action.reply while refusals go into `out`, so keys set before a refusal
    // never reach the client.
    Reply out;
    Action action{state, db, state.clock.now(), GameClock::realNow(), query, form, std::nullopt, Reply()};
    // WriteNeeded must match neither catch below. If it derived from std::exception it would end
    // as `fail` here, and act() would never run the action again as the writer.
    try {
        Transaction tx(db, kind);
        if (access == Router::Access::Player) {
            const std::string* tok = query.raw("tok");
            auto playerId = tok ? sessions::playerFor(db, *tok, action.realNow) : std::nullopt;
            if (playerId) action.player = loadPlayer(db, *playerId);
            if (!action.player) {
                out.set("token", 0);
                return out;
            }
            if (action.player->banned) {
                out.set("banned", 1);
                return out;
            }
            // Friends see how long ago each player was last about. To the minute is enough, and it keeps most
            // requests readers: only the first request of a minute writes.
            auto seenAt = db.queryInt("SELECT last_seen_at FROM players WHERE id = ?", action.player->id);
            // Seen at 1000, a call at 1059 writes nothing and one at 1060 updates the row, which
            // on a reader raises WriteNeeded.
            if (!seenAt || action.now - *seenAt >= 60) {
                Statement seen(db, "UPDATE players SET last_seen_at = ? WHERE id = ?");
                seen.bind(1, action.now).bind(2, action.player->id).run();
            }
            cityHall::applyStableHand(db, action.player->id, action.now);
        }
        horseRows::ViewerScope viewer(db, action.player ? action.player->id : 0, action.now);
        handler(action);
        // Delivery shares the handler's transaction, so a rollback leaves the messages waiting.
        // The ban is tested again because an Access::Anyone handler can set action.player itself,
        // past the check above.
        if (action.player && !action.player->banned) messages::deliver(db, action.player->id, action.reply);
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

}  // namespace

Reply Router::handle(ServerState& state, const std::string& script, const Params& query, const Params& form,
                     const std::string& source) const {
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
    // The flag sits behind a shared_ptr, so this const method can still let act() change it.
    if (!route.staged) return act(state, script, route.access, query, form, route.handler, route.writes.get());
    try {
        return route.staged(state, script, query, form, source);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error in %s: %s\n", script.c_str(), e.what());
        out.set("fail", 1);
        return out;
    }
}

Reply Router::act(ServerState& state, const std::string& script, Access access, const Params& query, const Params& form,
                  const Handler& handler) {
    // Without a flag nothing is remembered between calls, so each one tries a reader first.
    return act(state, script, access, query, form, handler, nullptr);
}

Reply Router::act(ServerState& state, const std::string& script, Access access, const Params& query, const Params& form,
                  const Handler& handler, std::atomic<bool>* writes) {
    // Relaxed order is enough because the flag is only a hint: a stale value costs a wasted
    // reader's try or a needless turn as writer.
    if (!writes || !writes->load(std::memory_order_relaxed)) {
        std::unique_ptr<Db> reader;
        try {
            reader = state.readers.take();
            Reply reply;
            {
                // The inner block ends this scope before the connection it refers to goes back to
                // the pool.
                ReadOnlyScope scope(*reader);
                reply = attempt(state, *reader, Transaction::Kind::Read, script, access, query, form, handler);
            }
            state.readers.giveBack(std::move(reader));
            return reply;
        } catch (const WriteNeeded&) {
            if (writes) writes->store(true, std::memory_order_relaxed);
            state.readers.giveBack(std::move(reader));
        } catch (const std::exception& e) {
            // No reader to be had (out of file handles, say): the writer can still do it.
            std::fprintf(stderr, "no reader for %s: %s\n", script.c_str(), e.what());
        }
    }
    std::lock_guard guard(state.lock);
    // Read under the lock, so other actions' writes are not counted. With 500 before and 500
    // after, the flag drops and the next call tries a reader; with 501 after, it stays set.
    int64_t changesBefore = sqlite3_total_changes64(state.db.handle());
    Reply reply = attempt(state, state.db, Transaction::Kind::Write, script, access, query, form, handler);
    // A script that wrote only this once (a waiting message delivered) goes back to reading beside the others.
    if (writes && sqlite3_total_changes64(state.db.handle()) == changesBefore)
        writes->store(false, std::memory_order_relaxed);
    return reply;
}

}  // namespace server
