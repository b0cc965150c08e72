/*
 * One UPDATE takes the wear from saddle and horseshoe together: a condition of 3 becomes 0, not
 * -2.
 */
#include "ItemWear.h"

#include "Db.h"

namespace server::itemWear {

void afterRace(Db& db, int64_t horseId) {
    Statement s(db,
                "UPDATE items SET condition = MAX(0, condition - ?) "
                "WHERE horse_id = ? AND slot IN (1, 2) AND level < 6 AND condition > 0");
    s.bind(1, WearPerRace).bind(2, horseId).run();
}

}  // namespace server::itemWear
