/*
 * Reads player rows into Player and sets the ban flag. Both lookups share one column list and one
 * row reader.
 */
#include "Players.h"

#include "Db.h"

namespace server {
namespace {

// readPlayer takes these columns by position, so a change in their order must be made there too. A
// NULL email arrives as an empty string.
const char* const Columns =
    "SELECT id, name, COALESCE(email, ''), is_temporary, activated_at IS NOT NULL AND password_hash IS NOT NULL, "
    "banned, cash, zbucks FROM players ";

Player readPlayer(const Statement& s) {
    Player p;
    p.id = s.integer(0);
    p.name = s.text(1);
    p.email = s.text(2);
    p.temporary = s.integer(3) != 0;
    p.activated = s.integer(4) != 0;
    p.banned = s.integer(5) != 0;
    p.cash = s.real(6);
    p.zbucks = s.integer(7);
    return p;
}

}  // namespace

std::optional<Player> loadPlayer(Db& db, int64_t id) {
    Statement s(db, (std::string(Columns) + "WHERE id = ?").c_str());
    s.bind(1, id);
    if (!s.step()) return std::nullopt;
    return readPlayer(s);
}

std::optional<Player> findPlayerByEmail(Db& db, const std::string& email) {
    // In SQL a NULL email equals nothing, so players stored without one are not found here, even
    // for an empty argument.
    Statement s(db, (std::string(Columns) + "WHERE email = ?").c_str());
    s.bind(1, email);
    if (!s.step()) return std::nullopt;
    return readPlayer(s);
}

void setBanned(Db& db, int64_t playerId, bool banned) {
    Statement s(db, "UPDATE players SET banned = ? WHERE id = ?");
    // The logins stay: the next request of a banned player answers banned=1, so the game says why it stopped.
    s.bind(1, banned ? 1 : 0).bind(2, playerId).run();
}

}  // namespace server
