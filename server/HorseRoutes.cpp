#include "Db.h"
#include "HorseRows.h"
#include "MessageQueue.h"
#include "Router.h"
#include "Routes.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace server {
namespace {

// The "Yes" of the unfreeze question: the player's longest-frozen horse comes back to a free stall. The client
// reads nothing of this reply but the generic keys, so the outcome travels as a server message; with nothing
// frozen the reply is empty and nothing changes.
void resHorse(Action& a) {
    Statement frozen(a.db,
                     "SELECT id, name FROM horses WHERE owner_id = ? AND frozen_at IS NOT NULL "
                     "ORDER BY frozen_at, id LIMIT 1");
    frozen.bind(1, a.me().id);
    if (!frozen.step()) return;
    int64_t horseId = frozen.integer(0);
    std::string name = frozen.text(1);

    auto stalls = a.db.queryInt("SELECT stable_size FROM players WHERE id = ?", a.me().id).value_or(0);
    auto inStable =
        a.db.queryInt("SELECT COUNT(*) FROM horses WHERE owner_id = ? AND frozen_at IS NULL", a.me().id).value_or(0);
    if (inStable >= stalls) {
        messages::queue(a.db, a.me().id,
                        "Stable Full###There is no free stall for " + name + ". Make room and try again.", 1, a.now);
        return;
    }
    Statement thaw(a.db, "UPDATE horses SET frozen_at = NULL WHERE id = ?");
    thaw.bind(1, horseId).run();
    messages::queue(a.db, a.me().id, name + " is back in the stable.", 1, a.now);
}

// Feeding and training rest the horse's care for eight hours, brushing for a day.
const int64_t FeedLock = 28800, TrainLock = 28800, BrushLock = 86400;
const int64_t FeedHealth = 20, BrushHappiness = 20;
// Strength and endurance are tenths; a training session adds this much before the item boosts.
const int64_t TrainingGain = 5, RatingCeiling = 999;

// One horse as the care and stable scripts need it.
struct HorseState {
    int64_t id = 0, owner = 0;
    std::string name;
    int64_t gender = 0, stud = 0, studfarmUntil = 0, bornAt = 0;
    bool frozen = false;
    int64_t health = 0, happy = 0, feedReadyAt = 0, trainReadyAt = 0, brushReadyAt = 0, strength = 0, endurance = 0,
            treat = 0, treatUntil = 0;
};

std::optional<HorseState> loadHorse(Db& db, int64_t id) {
    Statement s(db,
                "SELECT id, COALESCE(owner_id, 0), name, gender, stud, studfarm_until, born_at, "
                "frozen_at IS NOT NULL, health, happy, feed_ready_at, train_ready_at, brush_ready_at, strength, "
                "endurance, treat, treat_until FROM horses WHERE id = ?");
    s.bind(1, id);
    if (!s.step()) return std::nullopt;
    HorseState h;
    int c = 0;
    h.id = s.integer(c++);
    h.owner = s.integer(c++);
    h.name = s.text(c++);
    for (int64_t* field : {&h.gender, &h.stud, &h.studfarmUntil, &h.bornAt}) *field = s.integer(c++);
    h.frozen = s.integer(c++) != 0;
    for (int64_t* field : {&h.health, &h.happy, &h.feedReadyAt, &h.trainReadyAt, &h.brushReadyAt, &h.strength,
                           &h.endurance, &h.treat, &h.treatUntil})
        *field = s.integer(c++);
    return h;
}

// The horse named by the query key: an id that is missing, malformed or names no horse is refused.
HorseState requireHorse(Action& a, const char* key) {
    auto id = a.query.number(key, 1, std::numeric_limits<int64_t>::max());
    if (!id) a.refuse(1);
    auto horse = loadHorse(a.db, *id);
    if (!horse) a.refuse(1);
    return *horse;
}

// A refusal the player reads: the reason as a server message, no `success`, nothing else written.
void tell(Action& a, const std::string& header, const std::string& text) {
    messages::queue(a.db, a.me().id, header + "###" + text, 1, a.now);
}

// "7 hours", "25 minutes": how long until a care opens again.
std::string waitText(int64_t seconds) {
    if (seconds >= 3600) {
        int64_t hours = (seconds + 3599) / 3600;
        return std::to_string(hours) + (hours == 1 ? " hour" : " hours");
    }
    int64_t minutes = std::max<int64_t>(1, (seconds + 59) / 60);
    return std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes");
}

// Away: at the stud farm, in the freezer or not yet born.
bool isAway(const HorseState& h, int64_t now) { return h.studfarmUntil > now || h.frozen || h.bornAt > now; }

bool isFriend(Db& db, int64_t player, int64_t other) {
    Statement s(db, "SELECT 1 FROM friendships WHERE player_id = ? AND friend_id = ?");
    s.bind(1, player).bind(2, other);
    return s.step();
}

struct EnteredRace {
    int64_t raceId = 0, status = 0, spec1 = 0, enteredBy = 0;
    double entryFee = 0;
};

// The race still to be run that the horse is entered in.
std::optional<EnteredRace> enteredRace(Db& db, int64_t horseId) {
    Statement s(db,
                "SELECT y.id, y.status, y.spec1, COALESCE(r.entered_by, 0), y.entry_fee FROM runners r "
                "JOIN races y ON y.id = r.race_id WHERE r.horse_id = ? AND y.status < 4 "
                "ORDER BY y.starts_at LIMIT 1");
    s.bind(1, horseId);
    if (!s.step()) return std::nullopt;
    return EnteredRace{s.integer(0), s.integer(1), s.integer(2), s.integer(3), s.real(4)};
}

// Only the owner acts on a horse; returns false (and tells the player) otherwise.
bool ownHorse(Action& a, const HorseState& h) {
    if (h.owner == a.me().id) return true;
    tell(a, "Not Your Horse", h.name + " belongs to another stable.");
    return false;
}

// Feeding and brushing may be done for a friend (f=1); every other care only by the owner.
bool mayCare(Action& a, const HorseState& h) {
    bool friendMode = false;
    if (a.query.has("f")) {
        auto f = a.query.number("f", 1, 1);
        if (!f) a.refuse(1);
        friendMode = true;
    }
    if (h.owner == a.me().id) return true;
    if (friendMode && h.owner > 0 && isFriend(a.db, a.me().id, h.owner)) return true;
    tell(a, friendMode ? "Not A Friend" : "Not Your Horse",
         friendMode ? "You can only look after the horses of your friends." : h.name + " belongs to another stable.");
    return false;
}

bool atHome(Action& a, const HorseState& h) {
    if (!isAway(h, a.now)) return true;
    tell(a, "Horse Away", h.name + " is not in the stable right now.");
    return false;
}

// At home, entered in no race and listed nowhere: what gelding and setting free ask of a horse.
bool untied(Action& a, const HorseState& h) {
    if (!atHome(a, h)) return false;
    if (h.stud > 0) {
        tell(a, "Horse Listed", h.name + (h.stud == 3 ? " is listed for sale." : " is listed at stud."));
        return false;
    }
    if (enteredRace(a.db, h.id)) {
        tell(a, "Horse Entered", h.name + " is entered in a race. Scratch it first.");
        return false;
    }
    return true;
}

void getHorse(Action& a) {
    auto id = a.query.number("h", 1, std::numeric_limits<int64_t>::max());
    if (!id) a.refuse(1);
    // Any horse may be looked at; one that does not exist answers without h0id.
    horseRows::write(a.db, a.now, a.reply, "h0", *id);
}

void horseFeed(Action& a) {
    HorseState h = requireHorse(a, "h");
    if (!mayCare(a, h) || !atHome(a, h)) return;
    if (h.feedReadyAt > a.now) {
        tell(a, "Already Fed", h.name + " can be fed again in " + waitText(h.feedReadyAt - a.now) + ".");
        return;
    }
    int64_t health = std::min<int64_t>(100, h.health + FeedHealth);
    Statement s(a.db, "UPDATE horses SET health = ?, feed_ready_at = ? WHERE id = ?");
    s.bind(1, health).bind(2, a.now + FeedLock).bind(3, h.id).run();
    a.reply.set("success", h.id);
    a.reply.set("h0health", health);
}

// The trainability boosts of the saddle and shoe the horse wears and of its active treat.
int64_t trainability(Db& db, const HorseState& h, int64_t now) {
    // A broken item gives nothing until it is repaired.
    Statement s(db, "SELECT kind_id, level FROM items WHERE horse_id = ? AND slot IN (1, 2) AND condition != 0");
    s.bind(1, h.id);
    int64_t boost = 0;
    while (s.step()) {
        int64_t kind = s.integer(0), level = s.integer(1);
        const int64_t saddles[] = {3, 3, 5, 5, 5, 7, 7};  // 401 to 407
        if (kind == 103) boost += 6 * level;
        if (kind >= 401 && kind <= 407) boost += saddles[kind - 401] * level;
    }
    if (h.treat > 0 && h.treatUntil > now) {
        switch (h.treat + 150) {
            case 151: boost += 5; break;
            case 152: boost += 10; break;
            case 153:
            case 163: boost += 15; break;
            case 154: boost += 3; break;
            case 155:
            case 159:
            case 160:
            case 161:
            case 162: boost += 20; break;
            case 164: boost += 10; break;
            default: break;
        }
    }
    return boost;
}

void horseTrain(Action& a) {
    HorseState h = requireHorse(a, "h");
    auto type = a.query.number("t", 1, 2);
    if (!type) a.refuse(1);
    if (!ownHorse(a, h) || !atHome(a, h)) return;
    if (h.trainReadyAt > a.now) {
        tell(a, "Already Trained", h.name + " can train again in " + waitText(h.trainReadyAt - a.now) + ".");
        return;
    }
    // Every five points of boost add a tenth to the session.
    int64_t gain = TrainingGain + trainability(a.db, h, a.now) / 5;
    int64_t strength = h.strength, endurance = h.endurance;
    int64_t& trained = *type == 1 ? strength : endurance;
    trained = std::min(RatingCeiling, trained + gain);
    Statement s(a.db, "UPDATE horses SET strength = ?, endurance = ?, train_ready_at = ? WHERE id = ?");
    s.bind(1, strength).bind(2, endurance).bind(3, a.now + TrainLock).bind(4, h.id).run();
    // The trainings ranking counts every session a player gives.
    Statement counted(a.db, "UPDATE players SET trainings = trainings + 1 WHERE id = ?");
    counted.bind(1, a.me().id).run();
    a.reply.set("success", h.id);
    // Without the analyzer the trainer sees the work done, not what it came to.
    const bool shown = horseRows::statsShown(h.owner);
    a.reply.set("h0strength", shown ? strength : 0);
    a.reply.set("h0endurance", shown ? endurance : 0);
}

// A Star Brush adds a little, a Sonic Brush more, when the brushing player owns one.
int64_t brushBonus(Db& db, int64_t playerId) {
    Statement s(db,
                "SELECT MAX(kind_id) FROM (SELECT kind_id FROM item_stacks WHERE owner_id = ?1 AND qty > 0 "
                "AND kind_id IN (200, 201) UNION ALL SELECT kind_id FROM items WHERE owner_id = ?1 "
                "AND kind_id IN (200, 201))");
    s.bind(1, playerId);
    if (!s.step() || s.isNull(0)) return 0;
    return s.integer(0) == 201 ? 20 : 10;
}

void horseBrush(Action& a) {
    HorseState h = requireHorse(a, "h");
    if (!mayCare(a, h) || !atHome(a, h)) return;
    if (h.brushReadyAt > a.now) {
        tell(a, "Already Brushed", h.name + " can be brushed again in " + waitText(h.brushReadyAt - a.now) + ".");
        return;
    }
    int64_t happy = std::min<int64_t>(100, h.happy + BrushHappiness + brushBonus(a.db, a.me().id));
    Statement s(a.db, "UPDATE horses SET happy = ?, brush_ready_at = ? WHERE id = ?");
    s.bind(1, happy).bind(2, a.now + BrushLock).bind(3, h.id).run();
    a.reply.set("success", h.id);
    a.reply.set("happy", happy);
}

void horseGeld(Action& a) {
    HorseState h = requireHorse(a, "h");
    if (!ownHorse(a, h)) return;
    if (h.gender != 3) {
        tell(a, "Geld Horse", "Only a stallion can be gelded.");
        return;
    }
    if (!untied(a, h)) return;
    Statement s(a.db, "UPDATE horses SET gender = 2 WHERE id = ?");
    s.bind(1, h.id).run();
    a.reply.set("success", h.id);
}

void horseSetFree(Action& a) {
    HorseState h = requireHorse(a, "h");
    if (!ownHorse(a, h) || !untied(a, h)) return;
    // What the horse wears goes back to the player's inventory; the horse keeps its lineage for its foals.
    Statement items(a.db, "UPDATE items SET horse_id = NULL, slot = 0 WHERE horse_id = ?");
    items.bind(1, h.id).run();
    Statement gone(a.db, "UPDATE horses SET owner_id = NULL, stud = 0, saddle_type = 0 WHERE id = ?");
    gone.bind(1, h.id).run();
    a.reply.set("success", 1);
}

void studReturn(Action& a) {
    HorseState h = requireHorse(a, "h");
    if (!ownHorse(a, h)) return;
    if (h.stud < 1 || h.stud > 3) {
        tell(a, "Not Listed", h.name + " is neither at stud nor for sale.");
        return;
    }
    for (const char* sql :
         {"DELETE FROM stud_listings WHERE horse_id = ?", "DELETE FROM market_listings WHERE horse_id = ?",
          "UPDATE horses SET stud = 0 WHERE id = ?"}) {
        Statement s(a.db, sql);
        s.bind(1, h.id).run();
    }
    a.reply.set("success", 1);
}

void scratchHorse(Action& a) {
    HorseState h = requireHorse(a, "h");
    if (!ownHorse(a, h)) return;
    auto race = enteredRace(a.db, h.id);
    if (!race) {
        tell(a, "Scratch", h.name + " is not entered in a race.");
        return;
    }
    if (race->status != 1) {
        tell(a, "Scratch", "Entries for that race have closed; " + h.name + " must run.");
        return;
    }
    if (race->spec1 >= 20 && race->spec1 <= 29) {
        tell(a, "Scratch", "A horse cannot be scratched from a cup race.");
        return;
    }
    Statement runner(a.db, "DELETE FROM runners WHERE race_id = ? AND horse_id = ?");
    runner.bind(1, race->raceId).bind(2, h.id).run();
    // The entry fee goes back to whoever paid it.
    if (race->entryFee > 0 && race->enteredBy > 0) {
        Statement refund(a.db, "UPDATE players SET cash = cash + ? WHERE id = ?");
        refund.bind(1, race->entryFee).bind(2, race->enteredBy).run();
    }
    a.reply.set("success", 1);
    a.reply.set("raceid", race->raceId);
    a.sendMoney();
}

void getParents(Action& a) {
    HorseState child = requireHorse(a, "id");
    Statement s(a.db, "SELECT sire_id, dam_id FROM horses WHERE id = ?");
    s.bind(1, child.id);
    std::vector<int64_t> parents;
    if (s.step())
        for (int c = 0; c < 2; ++c)
            if (!s.isNull(c)) parents.push_back(s.integer(c));
    a.reply.set("success", 1);
    a.reply.set("childName", child.name);
    horseRows::writeList(a.db, a.now, a.reply, parents);
}

}  // namespace

void addHorseRoutes(Router& router) {
    router.add("res-horse.php", Router::Access::Player, resHorse);
    router.add("get-horse.php", Router::Access::Player, getHorse);
    router.add("horse-feed.php", Router::Access::Player, horseFeed);
    router.add("horse-train.php", Router::Access::Player, horseTrain);
    router.add("horse-brush.php", Router::Access::Player, horseBrush);
    router.add("horse-geld.php", Router::Access::Player, horseGeld);
    router.add("horse-set-free.php", Router::Access::Player, horseSetFree);
    router.add("stud-return.php", Router::Access::Player, studReturn);
    router.add("scratch-horse.php", Router::Access::Player, scratchHorse);
    router.add("get-parents.php", Router::Access::Player, getParents);
}

}  // namespace server
