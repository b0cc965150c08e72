#pragma once

#include <cstdint>

namespace server {

class Db;
class Reply;

// The item list as the client reads it: `items` rows under "itm" + i, each naming the horse that carries it
// (`hid`, 0 for the player's inventory).
namespace itemRows {

// Everything the player owns: the inventory first (equippable copies, then consumable stacks), then the items
// each horse carries, one horse's rows together, since the client hands each run of rows to its horse.
void writeList(Db& db, Reply& reply, int64_t playerId);

}  // namespace itemRows

}  // namespace server
