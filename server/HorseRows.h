#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace server {

class Db;
class Reply;

// How the client receives horses: every field of a horse under one key prefix, derived for the moment of the
// reply (age in days, cool-downs as seconds left, may-feed flags, the race it is entered in, its slot items).
namespace horseRows {

// One horse's keys under `prefix` ("h0" for the single-horse form, "h3" for a list's fourth row). False when
// there is no such horse; nothing is written then.
bool write(Db& db, int64_t now, Reply& reply, const std::string& prefix, int64_t horseId);
// The list form: `horses` with the number of rows, row i under "h" + i, in the order of `horseIds`.
// Without `slots` the rows leave the slot items out, so the client keeps the items its item list gave each horse.
void writeList(Db& db, int64_t now, Reply& reply, const std::vector<int64_t>& horseIds, bool slots = true);

// Strength and endurance (`str`, `end`) are the performance analyzer's to show: while a script acts for a player,
// rows carry them only for that player's own horses and only while the analyzer runs, and 0 otherwise. The router
// opens one scope per script; without one (tools, tests of the writer) rows carry them as they are.
class ViewerScope {
public:
    // playerId 0: nobody is logged in, so no row shows them.
    ViewerScope(Db& db, int64_t playerId, int64_t now);
    ~ViewerScope();
    ViewerScope(const ViewerScope&) = delete;
    ViewerScope& operator=(const ViewerScope&) = delete;
};
// Whether a horse of this owner shows its strength and endurance in the reply being written.
bool statsShown(int64_t ownerId);

}  // namespace horseRows

}  // namespace server
