#pragma once

#include <cstdint>
#include <string>

namespace server {

class Db;
class Reply;

// Server texts for a player, delivered with the player's next reply as the `message` and `msgtype` lists.
namespace messages {

void queue(Db& db, int64_t playerId, const std::string& text, int type, int64_t now);
// Moves everything waiting into the reply (oldest first) and deletes it; call inside the action's transaction,
// so a reply that is refused leaves the messages waiting.
void deliver(Db& db, int64_t playerId, Reply& reply);
// The list form: a comma inside a text would split it, so it travels as "&#44;", which the client turns back.
std::string listEntry(const std::string& text);

}  // namespace messages

}  // namespace server
