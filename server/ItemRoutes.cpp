/*
 * Lets a player list, equip, unequip, repair and throw away item copies, and feed treats from
 * stacks to horses. Each handler takes its ids from the query, loads the rows they name and checks
 * them against the logged-in player before it writes anything. A malformed query ends in a refusal
 * code, while a rule the player has run into becomes a queued message. A copy's place is kept in
 * its own row as horse and slot, and a saddle is mirrored in the horse's row, so both have to
 * change together.
 */
#include "Db.h"
#include "ItemRows.h"
#include "MessageQueue.h"
#include "Router.h"
#include "Routes.h"
#include "World.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace server {
namespace {

// A player may put this many items on horses in any hour of game time.
const int64_t EquipsPerHour = 5;
const int64_t Hour = 3600;
// A repair costs this much per missing percent of condition and item level.
const int64_t RepairPerPercent = 4;

const int64_t MaxId = std::numeric_limits<int64_t>::max();

// A refusal the player reads: the reason as a server message, nothing written.
void tell(Action& a, const std::string& header, const std::string& text) {
    messages::queue(a.db, a.me().id, header + "###" + text, 1, a.now);
}

// The id under a query key; a missing or malformed one ends the action with `fail`.
int64_t requireId(Action& a, const char* key) {
    // Zero and negative ids are rejected along with missing ones. The dereference below relies on
    // `refuse` not returning.
    auto id = a.query.number(key, 1, MaxId);
    if (!id) a.refuse(1);
    return *id;
}

// One equippable copy with what its kind says of it.
struct Copy {
    // `kindSlot` is where the kind can be worn, with 1 for a saddle and 0 for nothing wearable.
    // `horse` is 0 while the copy lies in the inventory.
    int64_t id = 0, owner = 0, kind = 0, kindSlot = 0, level = 1, condition = -1, horse = 0;
    // Colours of a saddle; an empty one leaves the horse's present colour alone when the saddle
    // goes on.
    std::optional<int64_t> spec1, spec2, spec3;
    std::string name;
};

// Reads a copy whoever owns it, so callers must compare `owner` themselves, as `ownCopy` does. An
// unknown id, or a copy whose kind has no row, gives nothing.
std::optional<Copy> loadCopy(Db& db, int64_t id) {
    Statement s(db,
                "SELECT i.id, i.owner_id, i.kind_id, k.slot, i.level, i.condition, COALESCE(i.horse_id, 0), "
                "i.spec1, i.spec2, i.spec3, k.name FROM items i JOIN item_kinds k ON k.id = i.kind_id "
                "WHERE i.id = ?");
    s.bind(1, id);
    if (!s.step()) return std::nullopt;
    Copy c;
    int col = 0;
    // The fields are filled by position: this list, the colours after it and the name at the end
    // must keep the order of the SELECT.
    for (int64_t* field : {&c.id, &c.owner, &c.kind, &c.kindSlot, &c.level, &c.condition, &c.horse})
        *field = s.integer(col++);
    for (std::optional<int64_t>* colour : {&c.spec1, &c.spec2, &c.spec3}) {
        if (!s.isNull(col)) *colour = s.integer(col);
        ++col;
    }
    c.name = s.text(col);
    return c;
}

// The player's own copy under `i`; another player's or an unknown one is refused with a reason.
std::optional<Copy> ownCopy(Action& a) {
    auto copy = loadCopy(a.db, requireId(a, "i"));
    if (copy && copy->owner == a.me().id) return copy;
    tell(a, "Unknown Item", "That item is not in your inventory.");
    return std::nullopt;
}

// `away` is worked out for the moment of the request: at the stud farm, frozen or not yet born.
struct Horse {
    int64_t id = 0, owner = 0, happy = 0, treat = 0, treatUntil = 0;
    double fatigue = 0;
    bool away = false;
    std::string name;
};

// The player's own horse under `h`, or a reason told and nothing.
std::optional<Horse> ownHorse(Action& a) {
    int64_t id = requireId(a, "h");
    Statement s(a.db,
                "SELECT id, COALESCE(owner_id, 0), happy, treat, treat_until, fatigue, "
                "studfarm_until > ?2 OR frozen_at IS NOT NULL OR born_at > ?2, name FROM horses WHERE id = ?1");
    s.bind(1, id).bind(2, a.now);
    // A horse without an owner reads as owner 0 and so fails the same test as another player's
    // horse.
    if (s.step() && s.integer(1) == a.me().id) {
        Horse h;
        h.id = s.integer(0);
        h.owner = s.integer(1);
        h.happy = s.integer(2);
        h.treat = s.integer(3);
        h.treatUntil = s.integer(4);
        h.fatigue = s.real(5);
        h.away = s.integer(6) != 0;
        h.name = s.text(7);
        return h;
    }
    tell(a, "Not Your Horse", "That horse is not in your stable.");
    return std::nullopt;
}

// Counts over a sliding hour, not a clock hour: an equip made exactly 3600 seconds ago no longer
// counts. With two equips in the window the answer is 3, and it never drops below 0.
int64_t equipsLeft(Action& a) {
    Statement s(a.db, "SELECT COUNT(*) FROM equips WHERE player_id = ? AND equipped_at > ?");
    s.bind(1, a.me().id).bind(2, a.now - Hour);
    s.step();
    return std::max<int64_t>(0, EquipsPerHour - s.integer(0));
}

// What a repair to full condition costs.
int64_t repairPrice(const Copy& c) { return (100 - c.condition) * RepairPerPercent * std::max<int64_t>(1, c.level); }

// What one treat does: hours it lasts, happiness it gives, fatigue it takes away.
struct TreatEffect {
    int64_t hours = 24, happiness = 0, rest = 0;
};

// Kinds without a case, such as 156 to 158, get the defaults: 24 hours with no gain in happiness
// or rest.
TreatEffect treatEffect(int64_t kind) {
    switch (kind) {
        case 151: return {24, 10, 0};
        case 152: return {24, 15, 0};
        case 153: return {24, 20, 0};
        case 154: return {24, 5, 0};
        case 155:
        case 159: return {24, 100, 0};
        case 160: return {8, 100, 0};
        case 161: return {8, 20, 0};
        case 162: return {24, 20, 80};
        case 163: return {24, 20, 40};
        case 164: return {24, 20, 20};
        default: return {};
    }
}

void getItems(Action& a) {
    // The kit comes before the list, so that whatever it adds is already in this reply.
    world::giveStarterKit(a.db, a.me().id);
    a.reply.set("success", 1);
    itemRows::writeList(a.db, a.reply, a.me().id);
    a.reply.set("equips", equipsLeft(a));
}

void equipItem(Action& a) {
    // Refusals still say how many equips are left, which the page shows.
    auto refused = [&a](const std::string& header, const std::string& text) {
        // An empty header means that `ownCopy` or `ownHorse` has already told the player why.
        if (!header.empty()) tell(a, header, text);
        a.reply.set("success", 0);
        a.reply.set("equips", equipsLeft(a));
    };
    // Checked ahead of everything else, so a malformed horse id ends the action even when the item
    // id is 0. The value itself is read again in `ownHorse`.
    requireId(a, "h");
    // A stack (a brush, a treat bag, a licence) has no copy of its own to put on a horse: the page sends 0 for it.
    auto copyId = a.query.number("i", 0, MaxId);
    if (!copyId) a.refuse(1);
    if (*copyId == 0)
        return refused("Cannot Equip",
                       "Only saddles and horseshoes go on a horse; this item works from your inventory.");
    auto copy = ownCopy(a);
    if (!copy) return refused("", "");
    auto horse = ownHorse(a);
    if (!horse) return refused("", "");
    if (copy->kindSlot == 0) return refused("Cannot Equip", "The " + copy->name + " works from your inventory.");
    if (copy->horse != 0) return refused("Already Equipped", "The " + copy->name + " is already on a horse.");
    if (horse->away) return refused("Horse Away", horse->name + " is not in the stable right now.");
    if (equipsLeft(a) <= 0)
        return refused("No Equips Left",
                       "You can equip " + std::to_string(EquipsPerHour) + " items an hour. Try again a little later.");
    // Whatever fills the slot goes back to the inventory.
    Statement off(a.db, "UPDATE items SET horse_id = NULL, slot = 0 WHERE horse_id = ? AND slot = ?");
    off.bind(1, horse->id).bind(2, copy->kindSlot).run();
    // This must follow the clearing above: the other way round, the clearing would match the new
    // copy too and take it straight off again.
    Statement on(a.db, "UPDATE items SET horse_id = ?, slot = ? WHERE id = ?");
    on.bind(1, horse->id).bind(2, copy->kindSlot).bind(3, copy->id).run();
    // Only a saddle is mirrored in the horse's row; items for the other slot live in the item row
    // alone.
    if (copy->kindSlot == 1) {
        Statement saddle(a.db,
                         "UPDATE horses SET saddle_type = ?, col3 = COALESCE(?, col3), col4 = COALESCE(?, col4), "
                         "col5 = COALESCE(?, col5) WHERE id = ?");
        saddle.bind(1, copy->kind);
        int col = 2;
        for (const auto& colour : {copy->spec1, copy->spec2, copy->spec3}) {
            // Parameters 2 to 4 are the three colours. A null makes COALESCE keep the colour the
            // horse already has.
            if (colour)
                saddle.bind(col, *colour);
            else
                saddle.bindNull(col);
            ++col;
        }
        saddle.bind(5, horse->id).run();
    }
    // Recorded only after every check has passed, so a refused attempt uses up nothing. The count
    // sent below already includes this equip.
    Statement counted(a.db, "INSERT INTO equips(player_id, equipped_at) VALUES(?, ?)");
    counted.bind(1, a.me().id).bind(2, a.now).run();
    a.reply.set("success", 1);
    a.reply.set("itemid", copy->id);
    a.reply.set("slot", copy->kindSlot);
    a.reply.set("equips", equipsLeft(a));
}

void unequipItem(Action& a) {
    auto slot = a.query.number("s", 1, 2);
    if (!slot) a.refuse(1);
    auto horse = ownHorse(a);
    if (!horse) return;
    // The reply names one item, the lowest id in the slot, while the update below empties the
    // whole slot.
    Statement worn(a.db, "SELECT id FROM items WHERE horse_id = ? AND slot = ? ORDER BY id LIMIT 1");
    worn.bind(1, horse->id).bind(2, *slot);
    if (!worn.step()) {
        tell(a, "Unequip", horse->name + " wears nothing in that slot.");
        return;
    }
    int64_t itemId = worn.integer(0);
    Statement off(a.db, "UPDATE items SET horse_id = NULL, slot = 0 WHERE horse_id = ? AND slot = ?");
    off.bind(1, horse->id).bind(2, *slot).run();
    // The horse's row has to forget the saddle as well; its colours stay as they were.
    if (*slot == 1) {
        Statement bare(a.db, "UPDATE horses SET saddle_type = 0 WHERE id = ?");
        bare.bind(1, horse->id).run();
    }
    a.reply.set("success", 1);
    a.reply.set("slot", *slot);
    a.reply.set("itemid", itemId);
}

void equipTreat(Action& a) {
    int64_t stackId = requireId(a, "i");
    requireId(a, "h");
    int64_t confirm = 0;
    if (a.query.has("confirm")) {
        auto value = a.query.number("confirm", 0, 1);
        if (!value) a.refuse(1);
        confirm = *value;
    }
    Statement stack(a.db, "SELECT kind_id, qty FROM item_stacks WHERE id = ? AND owner_id = ?");
    stack.bind(1, stackId).bind(2, a.me().id);
    // Treats are kinds 151 to 164. A used-up stack keeps its row with a quantity of 0, so the
    // quantity is tested as well as the row.
    if (!stack.step() || stack.integer(1) <= 0 || stack.integer(0) < 151 || stack.integer(0) > 164) {
        tell(a, "No Treat", "You have none of that treat left.");
        return;
    }
    int64_t kind = stack.integer(0);
    auto horse = ownHorse(a);
    if (!horse) return;
    if (horse->away) {
        tell(a, "Horse Away", horse->name + " is not in the stable right now.");
        return;
    }
    // A treat that has run out may still be stored on the horse, so the end time decides, not the
    // treat number alone.
    bool active = horse->treat > 0 && horse->treatUntil > a.now;
    int64_t happy = horse->happy;
    double fatigue = horse->fatigue;
    // Replacing a running treat needs `confirm=1`. Until then success 2 returns the present
    // values, and neither the stack nor the horse changes.
    if (active && confirm == 0) {
        a.reply.set("success", 2);
        a.reply.set("happy", happy);
        a.reply.set("fat", fatigue);
        return;
    }
    TreatEffect effect = treatEffect(kind);
    // A replaced treat keeps the horse as happy as it was: only its rest improves.
    if (!active) happy = std::min<int64_t>(100, happy + effect.happiness);
    // Higher means better rested here: 70 with a treat of 40 stops at 100.
    fatigue = std::min(100.0, fatigue + static_cast<double>(effect.rest));
    int64_t left = effect.hours * Hour;
    Statement eaten(a.db, "UPDATE item_stacks SET qty = qty - 1 WHERE id = ?");
    eaten.bind(1, stackId).run();
    Statement fed(a.db, "UPDATE horses SET treat = ?, treat_until = ?, happy = ?, fatigue = ? WHERE id = ?");
    // The horse stores the treat counted from 1, so kind 160 is saved as 10 and 0 is left to mean
    // no treat.
    fed.bind(1, kind - 150).bind(2, a.now + left).bind(3, happy).bind(4, fatigue).bind(5, horse->id).run();
    a.reply.set("success", 1);
    a.reply.set("itemid", stackId);
    a.reply.set("treatleft", left);
    a.reply.set("happy", happy);
    a.reply.set("fat", fatigue);
}

void repairItem(Action& a) {
    int64_t cost = 0;
    // Without `c` the cost stays 0, which never equals a price: the least possible is 4, for one
    // missing percent at level 1. A first ask therefore always gets a quote.
    if (a.query.has("c")) {
        auto value = a.query.number("c", 0, MaxId);
        if (!value) a.refuse(1);
        cost = *value;
    }
    auto copy = ownCopy(a);
    if (!copy) return;
    if (copy->horse != 0) {
        tell(a, "Repair", "Take the " + copy->name + " off its horse first.");
        return;
    }
    // Checked before pricing, since a condition of 100 would cost nothing and one above it would
    // give a negative price.
    if (copy->condition < 0 || copy->condition > 99) {
        tell(a, "Repair", "The " + copy->name + " needs no repairs.");
        return;
    }
    int64_t price = repairPrice(*copy);
    // Anything but the current price (a first ask, or a quote gone stale) is answered with the price.
    if (cost != price) {
        a.reply.set("quote", price);
        return;
    }
    Statement cash(a.db, "SELECT cash FROM players WHERE id = ?");
    cash.bind(1, a.me().id);
    // Cash is read afresh just before paying; having exactly the price is enough.
    if (!cash.step() || cash.real(0) < static_cast<double>(price)) {
        tell(a, "Not Enough Cash", "You need more cash for these repairs.");
        return;
    }
    Statement pay(a.db, "UPDATE players SET cash = cash - ? WHERE id = ?");
    pay.bind(1, static_cast<double>(price)).bind(2, a.me().id).run();
    Statement mend(a.db, "UPDATE items SET condition = 100 WHERE id = ?");
    mend.bind(1, copy->id).run();
    a.reply.set("success", 1);
    a.reply.set("repaireditem", copy->id);
    a.sendMoney();
}

void trashItem(Action& a) {
    auto copy = ownCopy(a);
    if (!copy) return;
    // Deleting a worn saddle would leave its horse's row still showing it, so the item must come
    // off first.
    if (copy->horse != 0) {
        tell(a, "Item In Use", "Take the " + copy->name + " off its horse first.");
        return;
    }
    Statement gone(a.db, "DELETE FROM items WHERE id = ?");
    gone.bind(1, copy->id).run();
    a.reply.set("success", 1);
    a.reply.set("itemid", copy->id);
}

}  // namespace

// The handlers use `a.me()` without checking for a login, so they depend on the access level given
// here.
void addItemRoutes(Router& router) {
    router.add("get-items.php", Router::Access::Player, getItems);
    router.add("equip-item.php", Router::Access::Player, equipItem);
    router.add("unequip-item.php", Router::Access::Player, unequipItem);
    router.add("equip-treat.php", Router::Access::Player, equipTreat);
    router.add("repair-item.php", Router::Access::Player, repairItem);
    router.add("trash-item.php", Router::Access::Player, trashItem);
}

}  // namespace server
