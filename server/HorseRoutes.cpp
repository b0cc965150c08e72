#include "Db.h"
#include "MessageQueue.h"
#include "Router.h"
#include "Routes.h"

namespace server {
namespace {

// The "Yes" of the unfreeze question: the player's longest-frozen horse comes back to a free stall. The client
// reads nothing of this reply but the generic keys, so the outcome travels as a server message; with nothing
// frozen the reply is empty and nothing changes.
void resHorse(Action& a) {
    Statement frozen(a.db, "SELECT id, name FROM horses WHERE owner_id = ? AND frozen_at IS NOT NULL "
                           "ORDER BY frozen_at, id LIMIT 1");
    frozen.bind(1, a.me().id);
    if (!frozen.step()) return;
    int64_t horseId = frozen.integer(0);
    std::string name = frozen.text(1);

    auto stalls = a.db.queryInt("SELECT stable_size FROM players WHERE id = ?", a.me().id).value_or(0);
    auto inStable =
        a.db.queryInt("SELECT COUNT(*) FROM horses WHERE owner_id = ? AND frozen_at IS NULL", a.me().id).value_or(0);
    if (inStable >= stalls) {
        messages::queue(a.db, a.me().id, "Stable Full###There is no free stall for " + name + ". Make room and try again.", 1,
                        a.now);
        return;
    }
    Statement thaw(a.db, "UPDATE horses SET frozen_at = NULL WHERE id = ?");
    thaw.bind(1, horseId).run();
    messages::queue(a.db, a.me().id, name + " is back in the stable.", 1, a.now);
}

}

void addHorseRoutes(Router& router) { router.add("res-horse.php", Router::Access::Player, resHorse); }

}
