#include "Sessions.h"

#include "Db.h"
#include "Secrets.h"

namespace server::sessions {
namespace {

// A registered player may be logged in on a few devices at once (a phone, a computer); a new login past that ends
// the oldest. A temporary player lives on its one device, so its new login ends the ones before.
const int64_t MostSessions = 5;

}  // namespace

std::string start(Db& db, int64_t playerId, int64_t now, int64_t lifetimeSeconds) {
    // Expired rows are of no use to anyone; sweeping them here keeps the table small without a timer, and a device
    // that logs in again and again leaves no pile of sessions behind.
    bool temporary = db.queryInt("SELECT is_temporary FROM players WHERE id = ?", playerId).value_or(0) != 0;
    Statement sweep(db,
                    "DELETE FROM sessions WHERE player_id = ?1 AND (expires_at <= ?2 OR id NOT IN (SELECT id "
                    "FROM sessions WHERE player_id = ?1 AND expires_at > ?2 ORDER BY id DESC LIMIT ?3))");
    sweep.bind(1, playerId).bind(2, now).bind(3, temporary ? 0 : MostSessions - 1).run();
    std::string token = secrets::newToken();
    auto hash = secrets::tokenHash(token);
    Statement s(db, "INSERT INTO sessions(player_id, token_hash, created_at, expires_at) VALUES(?, ?, ?, ?)");
    s.bind(1, playerId).bindBlob(2, hash.data(), hash.size()).bind(3, now).bind(4, now + lifetimeSeconds).run();
    return token;
}

std::optional<int64_t> playerFor(Db& db, const std::string& token, int64_t now) {
    // Our tokens are 64 hex digits; anything else cannot match and is not worth hashing.
    if (token.size() != 64) return std::nullopt;
    auto hash = secrets::tokenHash(token);
    Statement s(db, "SELECT player_id FROM sessions WHERE token_hash = ? AND expires_at > ?");
    s.bindBlob(1, hash.data(), hash.size()).bind(2, now);
    if (!s.step()) return std::nullopt;
    return s.integer(0);
}

void endAllFor(Db& db, int64_t playerId) {
    Statement s(db, "DELETE FROM sessions WHERE player_id = ?");
    s.bind(1, playerId).run();
}

}  // namespace server::sessions
