#include "Db.h"
#include "HorseRows.h"
#include "ItemRows.h"
#include "MessageQueue.h"
#include "Router.h"
#include "Routes.h"
#include "StablePrices.h"
#include "Trade.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace server {
namespace {

using trade::dollars;

// uid=0 is the player's own stable with the items the horses carry; any other id is that player's stable as a
// visitor sees it, under its name. A stable that does not exist answers without `begin` and says so.
void getStables(Action& a) {
    auto uid = a.query.number("uid", 0, std::numeric_limits<int64_t>::max());
    if (!uid) a.refuse(1);
    bool own = *uid == 0;
    int64_t ownerId = own ? a.me().id : *uid;
    // The stable is the first screen of a run that starts from a kept login, which sends no login request.
    a.sendPlayer();

    Statement stable(a.db, "SELECT stable_size, COALESCE(NULLIF(stable_name, ''), name) FROM players WHERE id = ?");
    stable.bind(1, ownerId);
    if (!stable.step()) {
        messages::queue(a.db, a.me().id, "Stable Not Found###There is no stable for that player.", 1, a.now);
        return;
    }
    a.reply.set("begin", 1);
    a.reply.set("stablesize", stable.integer(0));
    if (!own) a.reply.set("stablename", stable.text(1));

    // Frozen horses wait in the science lab, not in a stall.
    Statement horses(a.db, "SELECT id FROM horses WHERE owner_id = ? AND frozen_at IS NULL ORDER BY id");
    horses.bind(1, ownerId);
    std::vector<int64_t> ids = horses.integers();
    horseRows::writeList(a.db, a.now, a.reply, ids);
    if (own) itemRows::writeList(a.db, a.reply, ownerId);
}

// Without c=1 it only quotes the next stall; with it, it buys the stall. Refusals that the player should read
// (no money, no more room) come as a server message and change nothing.
void expandStables(Action& a) {
    bool confirm = false;
    if (a.query.has("c")) {
        auto c = a.query.number("c", 0, 1);
        if (!c) a.refuse(1);
        confirm = *c == 1;
    }
    // Only a registered player may build; the client offers a temporary one the register screen instead.
    if (a.me().temporary) {
        a.reply.set("tempprompt", 1);
        return;
    }
    int64_t stalls = a.db.queryInt("SELECT stable_size FROM players WHERE id = ?", a.me().id).value_or(0);
    auto price = stables::nextStallPrice(stalls);
    if (!price) {
        messages::queue(a.db, a.me().id,
                        "Expand Stables###Your stables already have " + std::to_string(stalls) +
                            " stalls, as many as a stable can have.",
                        1, a.now);
        return;
    }
    if (!confirm) {
        if (price->cash > 0)
            a.reply.set("quote", price->cash);
        else
            a.reply.set("quotezb", price->tokens);
        return;
    }
    bool affordable = price->cash > 0 ? a.me().cash >= price->cash : a.me().zbucks >= price->tokens;
    if (!affordable) {
        std::string cost = price->cash > 0 ? dollars(price->cash) : std::to_string(price->tokens) + " tokens";
        std::string have = price->cash > 0 ? dollars(a.me().cash) : std::to_string(a.me().zbucks) + " tokens";
        messages::queue(a.db, a.me().id,
                        "Not Enough Money###The next stall costs " + cost + " and you have " + have + ".", 1, a.now);
        return;
    }
    Statement buy(a.db,
                  "UPDATE players SET cash = cash - ?, zbucks = zbucks - ?, stable_size = stable_size + 1 "
                  "WHERE id = ?");
    buy.bind(1, price->cash).bind(2, price->tokens).bind(3, a.me().id).run();
    a.reply.set("success", 1);
    a.sendMoney();
}

}  // namespace

void addStableRoutes(Router& router) {
    router.add("get-stables.php", Router::Access::Player, getStables);
    router.add("expand-stables.php", Router::Access::Player, expandStables);
}

}  // namespace server
