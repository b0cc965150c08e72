/*
 * One query merges single copies and stacks into rows of the same shape, and one pass over it
 * writes them as numbered reply keys, so the SELECT's columns and the keys in the loop must keep
 * the same order.
 */
#include "ItemRows.h"

#include "Db.h"
#include "Reply.h"

#include <string>

namespace server::itemRows {

void writeList(Db& db, Reply& reply, int64_t playerId) {
    // Copies (eid) and stacks (sid) in one list; an empty stack is nothing the player holds.
    Statement s(db, R"sql(
SELECT i.kind_id, k.name, i.condition, k.type, i.level, COALESCE(i.spec1, 0), COALESCE(i.spec2, 0),
       COALESCE(i.spec3, 0), 1, i.id, 0, CASE WHEN i.horse_id IS NULL THEN 0 ELSE i.slot END,
       COALESCE(i.horse_id, 0) AS hid, 0 AS stack
FROM items i JOIN item_kinds k ON k.id = i.kind_id WHERE i.owner_id = ?1
UNION ALL
SELECT t.kind_id, k.name, -1, k.type, 1, 0, 0, 0, t.qty, 0, t.id, 0, 0, 1
FROM item_stacks t JOIN item_kinds k ON k.id = t.kind_id WHERE t.owner_id = ?1 AND t.qty > 0
ORDER BY hid, stack, 10, 11
)sql");
    s.bind(1, playerId);
    reply.set("items", 0);
    int rows = 0;
    while (s.step()) {
        std::string p = "itm" + std::to_string(rows++);
        int c = 0;
        reply.set(p + "id", s.integer(c++));
        reply.set(p + "name", s.text(c++));
        // Reads columns 2 to 12: a column added to the query must get its key at the same place.
        // Column 13, `stack`, only sorts.
        for (const char* key : {"cond", "type", "level", "spec1", "spec2", "spec3", "qty", "eid", "sid", "slt", "hid"})
            reply.set(p + key, s.integer(c++));
    }
    reply.set("items", rows);
}

}  // namespace server::itemRows
