#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace server {

struct ServerState;
class Db;

// The mails of the account pages: each carries a one-time key to the set-password page of this server.
// The key is random and only its hash is stored; it works once and expires (activation 7 days, reset 1 day).
namespace accountMail {

enum class Purpose { Activate, Reset };

// Writes the mail into the outbox, through `db` (the caller's transaction); refuses (false) when the outbox cannot
// be written, so the caller rolls back. One address gets at most one account mail every few minutes: within that
// time a new ask sends nothing and changes nothing, and the link of the last mail stays the one that works.
bool send(ServerState& state, Db& db, int64_t playerId, const std::string& email, Purpose purpose, int64_t realNow);

struct KeyUse {
    int64_t keyId;
    int64_t playerId;
    Purpose purpose;
};
std::optional<KeyUse> findKey(Db& db, const std::string& key, int64_t realNow);
void useKey(Db& db, int64_t keyId, int64_t realNow);

}  // namespace accountMail

}  // namespace server
