#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace server {

class Db;

// The parts of a player row that nearly every script needs.
struct Player {
    int64_t id = 0;
    std::string name;
    std::string email;  // empty for a temporary player
    bool temporary = false;
    bool activated = false;  // a password is set and the address confirmed
    bool banned = false;
    double cash = 0;
    int64_t zbucks = 0;
};

std::optional<Player> loadPlayer(Db& db, int64_t id);
std::optional<Player> findPlayerByEmail(Db& db, const std::string& email);
void setBanned(Db& db, int64_t playerId, bool banned);

}  // namespace server
