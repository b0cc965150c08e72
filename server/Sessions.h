#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace server {

class Db;

// Login tokens: handed out once, stored only as a hash, valid until their expiry (real time).
namespace sessions {

std::string start(Db& db, int64_t playerId, int64_t now, int64_t lifetimeSeconds);
std::optional<int64_t> playerFor(Db& db, const std::string& token, int64_t now);
void endAllFor(Db& db, int64_t playerId);

}  // namespace sessions

}  // namespace server
