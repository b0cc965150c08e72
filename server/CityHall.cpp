#include "CityHall.h"

#include "Db.h"

#include <algorithm>
#include <string>

namespace server::cityHall {
namespace {

// What one feeding gives and how long it rests the horse, as the feed script does.
const int64_t FeedLock = 28800, FeedHealth = 20;

}  // namespace

const char* untilColumn(Pass pass) {
    switch (pass) {
        case Pass::Analyser: return "analyser_until";
        case Pass::SellerLicence: return "seller_licence_until";
        case Pass::SciencePass: return "science_pass_until";
        case Pass::StableHand: return "stable_hand_until";
    }
    return "analyser_until";
}

int64_t secondsLeft(Db& db, int64_t playerId, Pass pass, int64_t now) {
    // The column name comes from the fixed list above, never from a request.
    std::string sql = std::string("SELECT ") + untilColumn(pass) + " FROM players WHERE id = ?";
    auto until = db.queryInt(sql.c_str(), playerId);
    return until ? std::max<int64_t>(0, *until - now) : 0;
}

bool running(Db& db, int64_t playerId, Pass pass, int64_t now) { return secondsLeft(db, playerId, pass, now) > 0; }

void applyStableHand(Db& db, int64_t playerId, int64_t now) {
    auto until = db.queryInt("SELECT stable_hand_until FROM players WHERE id = ?", playerId);
    if (!until || *until <= 0) return;
    // The hand works until now or until the hire ends: every feeding due by then is given, one rest apart,
    // the first as soon as the horse's feeding opened.
    const int64_t workedTo = std::min(now, *until);
    Statement feed(db, R"sql(
UPDATE horses SET
    health = MIN(100, health + ?3 * ((?2 - feed_ready_at) / ?4 + 1)),
    feed_ready_at = feed_ready_at + ?4 * ((?2 - feed_ready_at) / ?4 + 1)
WHERE owner_id = ?1 AND feed_ready_at <= ?2 AND frozen_at IS NULL AND studfarm_until <= ?5 AND born_at <= ?5
)sql");
    feed.bind(1, playerId).bind(2, workedTo).bind(3, FeedHealth).bind(4, FeedLock).bind(5, now).run();
}

}  // namespace server::cityHall
