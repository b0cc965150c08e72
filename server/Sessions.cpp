#include "Sessions.h"

#include "Db.h"
#include "Secrets.h"

namespace server::sessions {

std::string start(Db& db, int64_t playerId, int64_t now, int64_t lifetimeSeconds) {
    std::string token = secrets::newToken();
    auto hash = secrets::tokenHash(token);
    Statement s(db, "INSERT INTO sessions(player_id, token_hash, created_at, expires_at) VALUES(?, ?, ?, ?)");
    s.bind(1, playerId).bindBlob(2, hash.data(), hash.size()).bind(3, now).bind(4, now + lifetimeSeconds).run();
    // Expired rows are of no use to anyone; sweeping them here keeps the table small without a timer.
    Statement sweep(db, "DELETE FROM sessions WHERE player_id = ? AND expires_at <= ?");
    sweep.bind(1, playerId).bind(2, now).run();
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

}
