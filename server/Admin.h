#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace server {

struct ServerState;

// Operator commands on the same database as the server (it may be running):
//   create-player EMAIL [NAME]    an activated account; the password is read from the first line of stdin
//   ban PLAYER | unban PLAYER     PLAYER is an id or an e-mail address
//   message PLAYER TYPE TEXT...   queues a server text with dialog icon TYPE for the player's next reply
//   give-horse PLAYER [GENDER]    an unnamed newborn (1 mare, 2 gelding, 3 stallion) in a free stall
//   outbox                        prints every mail the server has "sent"
// Returns the process exit code; an unknown command prints the usage.
int runAdmin(ServerState& state, const std::vector<std::string>& args, std::istream& in, std::ostream& out,
             std::ostream& err);
bool isAdminCommand(const std::string& word);

}  // namespace server
