#include "HorseRows.h"

#include "CityHall.h"
#include "Db.h"
#include "Reply.h"

#include <algorithm>

namespace server::horseRows {
namespace {

const int64_t Day = 24 * 3600;

// The player the reply being written is for: whether a scope is open, who, and whether their analyzer runs.
struct Viewer {
    bool scoped = false;
    int64_t playerId = 0;
    bool analyser = false;
};
thread_local Viewer viewer;

// One row per horse. The entered race is the next one not yet run; the slot items are the first copy the horse
// carries in each slot. The price is the stud fee of a horse standing at stud and the asking price of one for sale.
const char* const RowSql = R"sql(
SELECT h.id, COALESCE(h.owner_id, 0), h.name, h.col1, h.col2, h.col3, h.col4, h.col5, h.born_at, h.rating,
       h.gender, h.grp, h.wins, h.places, h.shows, h.cups, h.races, h.prize, h.current_form,
       COALESCE(x.id, 0), COALESCE(x.short_id, 0), h.colored, h.strength, h.endurance, h.health,
       h.train_ready_at, h.feed_ready_at, h.brush_ready_at, h.stud, h.happy, h.fatigue, h.boosters, h.next_birth,
       h.saddle_type, h.treat, h.treat_until, h.cond1, h.cond2, h.cond3, h.cond4, h.cond5, h.studfarm_until,
       CASE WHEN h.stud = 3 THEN (SELECT price FROM market_listings WHERE horse_id = h.id)
            WHEN h.stud IN (1, 2) THEN (SELECT fee FROM stud_listings WHERE horse_id = h.id) END,
       COALESCE(p.name, ''),
       COALESCE(s1.kind_id, 0), COALESCE(s1.level, 0), COALESCE(s1.condition, -1),
       COALESCE(s2.kind_id, 0), COALESCE(s2.level, 0), COALESCE(s2.condition, -1)
FROM horses h
LEFT JOIN players p ON p.id = h.owner_id
LEFT JOIN races x ON x.id = (SELECT r.race_id FROM runners r JOIN races y ON y.id = r.race_id
                              WHERE r.horse_id = h.id AND y.status < 4 ORDER BY y.starts_at LIMIT 1)
LEFT JOIN items s1 ON s1.id = (SELECT id FROM items WHERE horse_id = h.id AND slot = 1 ORDER BY id LIMIT 1)
LEFT JOIN items s2 ON s2.id = (SELECT id FROM items WHERE horse_id = h.id AND slot = 2 ORDER BY id LIMIT 1)
WHERE h.id = ?
)sql";

// Whole days since birth, rounded down: a foal due in an hour is -1 ("Foal"), not a newborn.
int64_t ageInDays(int64_t bornAt, int64_t now) {
    int64_t lived = now - bornAt;
    return lived >= 0 ? lived / Day : -((-lived + Day - 1) / Day);
}

bool writeRow(Statement& s, int64_t now, Reply& reply, const std::string& p, int64_t horseId, bool slots = true) {
    s.reset();
    s.bind(1, horseId);
    if (!s.step()) return false;
    int c = 0;
    auto integer = [&](const char* key) { reply.set(p + key, s.integer(c++)); };
    auto real = [&](const char* key) { reply.set(p + key, s.real(c++)); };
    auto text = [&](const char* key) { reply.set(p + key, s.text(c++)); };
    // A cool-down as the client shows it: may act now (1) or not yet (0), and the seconds until it may.
    auto coolDown = [&](const char* flag, const char* left) {
        int64_t readyAt = s.integer(c++);
        reply.set(p + flag, readyAt <= now ? 1 : 0);
        reply.set(p + left, std::max<int64_t>(0, readyAt - now));
    };
    integer("id");
    integer("uid");
    text("name");
    for (const char* col : {"col1", "col2", "col3", "col4", "col5"}) integer(col);
    reply.set(p + "age", ageInDays(s.integer(c++), now));
    for (const char* key : {"rating", "gender", "group", "wins", "places", "shows", "cups", "races"}) integer(key);
    real("prize");
    text("currentform");
    const bool stats = statsShown(s.integer(1));
    for (const char* key : {"entered", "enteredshort", "colored"}) integer(key);
    for (const char* key : {"str", "end"}) {
        int64_t value = s.integer(c++);
        reply.set(p + key, stats ? value : 0);
    }
    integer("health");
    coolDown("train", "traint");
    coolDown("feed", "feedt");
    coolDown("brush", "brusht");
    integer("stud");
    integer("happy");
    real("fat");
    for (const char* key : {"boosters", "nbirth", "sad"}) integer(key);
    int64_t treat = s.integer(c++), treatUntil = s.integer(c++);
    // A treat that has run out is no treat: the horse shows none rather than one with no time left.
    bool treating = treat > 0 && treatUntil > now;
    reply.set(p + "treat", treating ? treat : 0);
    reply.set(p + "treatleft", treating ? treatUntil - now : 0);
    for (const char* key : {"cond1", "cond2", "cond3", "cond4", "cond5"}) integer(key);
    reply.set(p + "studfarm", std::max<int64_t>(0, s.integer(c++) - now));
    real("studcost");
    text("uname");
    if (!slots) return true;
    // Sent every time, so the client drops a saddle or shoe that has come off since it last looked.
    reply.set(p + "itemslots", 1);
    for (const char* key :
         {"itemslot1id", "itemslot1level", "itemslot1cond", "itemslot2id", "itemslot2level", "itemslot2cond"})
        integer(key);
    return true;
}

}  // namespace

ViewerScope::ViewerScope(Db& db, int64_t playerId, int64_t now) {
    viewer.scoped = true;
    viewer.playerId = playerId;
    viewer.analyser = playerId > 0 && cityHall::running(db, playerId, cityHall::Pass::Analyser, now);
}

ViewerScope::~ViewerScope() { viewer = Viewer{}; }

bool statsShown(int64_t ownerId) {
    if (!viewer.scoped) return true;
    return viewer.analyser && ownerId > 0 && ownerId == viewer.playerId;
}

bool write(Db& db, int64_t now, Reply& reply, const std::string& prefix, int64_t horseId) {
    Statement s(db, RowSql);
    return writeRow(s, now, reply, prefix, horseId);
}

void writeList(Db& db, int64_t now, Reply& reply, const std::vector<int64_t>& horseIds, bool slots) {
    Statement s(db, RowSql);
    reply.set("horses", 0);  // the count first, the rows after it; set again once they are known
    int rows = 0;
    for (int64_t id : horseIds)
        if (writeRow(s, now, reply, "h" + std::to_string(rows), id, slots)) ++rows;
    reply.set("horses", rows);
}

}  // namespace server::horseRows
