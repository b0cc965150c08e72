#include "Db.h"
#include "HorseRows.h"
#include "MessageQueue.h"
#include "Router.h"
#include "Routes.h"
#include "Secrets.h"
#include "Trade.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace server {
namespace {

using trade::tell;
using trade::TradeHorse;

const int64_t Day = 24 * 3600;
// A foal arrives a day after its breeding; a stallion stands at stud for a week.
const int64_t Gestation = Day, StudListing = 7 * Day;
// A birth pill gives its gender this often in a hundred.
const uint32_t PillChance = 80;

// A listing whose time has run out ends: the stallion is at home again.
void endExpiredListings(Action& a) {
    // The horses must be reset first, because this update finds them through the rows that the
    // delete below removes. A listing is over at the very second in until, which matches the until
    // > now test used where listings are read.
    Statement home(a.db,
                   "UPDATE horses SET stud = 0 WHERE stud IN (1, 2) AND id IN "
                   "(SELECT horse_id FROM stud_listings WHERE until <= ?)");
    home.bind(1, a.now).run();
    Statement gone(a.db, "DELETE FROM stud_listings WHERE until <= ?");
    gone.bind(1, a.now).run();
}

// An own stallion that may cover an own mare: at home and old enough.
bool ownBreedingStallion(Action& a, const TradeHorse& h) {
    return h.owner == a.me().id && h.gender == 3 && trade::atHome(a.db, h, a.now) && trade::oldEnoughToBreed(h, a.now);
}

// foalDue keeps a mare from being bred again while a foal is on its way. makeFoal puts no such
// mark on the mare's own row: the foal's row names her in dam_id and has a later born_at.
bool breedableMare(Action& a, const TradeHorse& h) {
    return h.owner == a.me().id && h.gender == 1 && trade::atHome(a.db, h, a.now) &&
        trade::oldEnoughToBreed(h, a.now) && !trade::foalDue(a.db, h.id, a.now);
}

// A horse that loadHorse cannot supply is skipped, so callers can use each entry unchecked.
// Ordering by id keeps the list steady between requests.
std::vector<TradeHorse> ownHorses(Action& a) {
    Statement own(a.db, "SELECT id FROM horses WHERE owner_id = ? ORDER BY id");
    own.bind(1, a.me().id);
    std::vector<TradeHorse> list;
    while (own.step())
        if (auto h = trade::loadHorse(a.db, own.integer(0))) list.push_back(*h);
    return list;
}

void writeIds(Action& a, const std::vector<int64_t>& ids, bool slots = true) {
    a.reply.set("success", 1);
    horseRows::writeList(a.db, a.now, a.reply, ids, slots);
}

// Looks in one direction only, for a row in which player is the one who has the friend. The
// private list in getStudHorses joins the same way, so a stud shown there also passes the check in
// studTerms.
bool isFriend(Db& db, int64_t player, int64_t other) {
    Statement s(db, "SELECT 1 FROM friendships WHERE player_id = ? AND friend_id = ?");
    s.bind(1, player).bind(2, other);
    return s.step();
}

// r=-1: own stallions that may breed, priced at the vet fees. all=1&r=2: other players' public studs;
// r=0: the private studs of friends. Both with the fee and shuffled by the client.
void getStudHorses(Action& a) {
    auto kind = a.query.number("r", -1, 2);
    if (!kind || *kind == 1) a.refuse(1);
    // The value of all is only checked to be 0 or 1; r alone chooses the list.
    if (a.query.has("all") && !a.query.number("all", 0, 1)) a.refuse(1);
    endExpiredListings(a);
    // This branch comes before the test for temporary players, so they can see their own stallions
    // but not other players' studs.
    if (*kind == -1) {
        std::vector<int64_t> ids;
        for (const auto& h : ownHorses(a))
            if (ownBreedingStallion(a, h)) ids.push_back(h.id);
        writeIds(a, ids);
        // The position in ids serves as the horse's number in the key, so the list must stay as it
        // was when writeIds wrote it.
        for (size_t i = 0; i < ids.size(); ++i) a.reply.set("h" + std::to_string(i) + "studcost", trade::VetFee);
        return;
    }
    if (a.me().temporary) {
        a.reply.set("tempprompt", 1);
        return;
    }
    // Both queries use ?1 for the player and ?2 for the time, so one bind serves either. A public
    // list leaves out the player's own studs.
    Statement s(a.db,
                *kind == 2 ? "SELECT s.horse_id FROM stud_listings s WHERE s.private = 0 AND s.owner_id <> ?1 "
                             "AND s.until > ?2 ORDER BY s.id"
                           : "SELECT s.horse_id FROM stud_listings s JOIN friendships f ON f.friend_id = s.owner_id "
                             "WHERE f.player_id = ?1 AND s.private = 1 AND s.until > ?2 ORDER BY s.id");
    s.bind(1, a.me().id).bind(2, a.now);
    std::vector<int64_t> ids = s.integers();
    writeIds(a, ids);
    a.reply.set("shuffle", 1);
}

// Own mares at home, old enough, with no foal due. The science lab gives birth pills to these too.
void getBreedableMares(Action& a) {
    std::vector<int64_t> ids;
    for (const auto& h : ownHorses(a))
        if (breedableMare(a, h)) ids.push_back(h.id);
    // The science lab lists own mares from here too: the rows leave the slot items out, so the client keeps the
    // items its item list gave each horse (a cup invitation among them, which the freeze warns about).
    writeIds(a, ids, false);
}

// Own stallions at home, born and listed nowhere: those that may be put out to stud.
void getStuddableHorses(Action& a) {
    if (a.me().temporary) {
        a.reply.set("tempprompt", 1);
        return;
    }
    endExpiredListings(a);
    std::vector<int64_t> ids;
    // Age is not asked here, unlike in ownBreedingStallion. horseStud applies the same two tests
    // when the stallion is put out.
    for (const auto& h : ownHorses(a))
        if (h.gender == 3 && trade::atHome(a.db, h, a.now)) ids.push_back(h.id);
    writeIds(a, ids);
}

// The price of one covering and who receives it. vet marks an own stallion, whose price is quoted
// under a different key.
struct StudTerms {
    double cash = 0;
    int64_t tokens = 0;
    int64_t owner = 0;  // paid the fee; 0 for an own stallion
    bool vet = false, privateStud = false;
};

// What covering the mare with stallion s costs, or nothing (the player is told why).
std::optional<StudTerms> studTerms(Action& a, const TradeHorse& stallion, const TradeHorse& mare) {
    if (stallion.id == mare.id || stallion.gender != 3) {
        tell(a, "Stud Farm", "Only a stallion can breed with " + mare.name + ".");
        return std::nullopt;
    }
    if (stallion.owner == a.me().id) {
        if (!ownBreedingStallion(a, stallion)) {
            tell(a, "Stud Farm", stallion.name + " cannot breed right now.");
            return std::nullopt;
        }
        // The owner stays 0 for an own stallion, so breedHorse charges the vet fee and pays it to
        // nobody.
        return StudTerms{trade::VetFee, 0, 0, true, false};
    }
    Statement s(a.db, "SELECT COALESCE(owner_id, 0), fee, private FROM stud_listings WHERE horse_id = ? AND until > ?");
    s.bind(1, stallion.id).bind(2, a.now);
    // A listing counts only if it is still running, was made by the stallion's present owner and
    // agrees with the horse's stud value. A stallion that has changed hands since is therefore
    // turned down.
    if (!s.step() || s.integer(0) != stallion.owner || stallion.stud != (s.integer(2) ? 2 : 1)) {
        tell(a, "Stud Farm", stallion.name + " is no longer standing at stud.");
        return std::nullopt;
    }
    bool privateStud = s.integer(2) != 0;
    // Friendship is tested at breeding time as well, so a stud seen in an earlier list is closed
    // once the friendship has ended.
    if (privateStud && !isFriend(a.db, a.me().id, stallion.owner)) {
        tell(a, "Stud Farm", stallion.name + " is a private stud for its owner's friends.");
        return std::nullopt;
    }
    return StudTerms{s.real(1), privateStud ? trade::PrivateStudTokens : 0, s.integer(0), false, privateStud};
}

int64_t pickOf(int64_t a, int64_t b) { return secrets::randomBelow(2) == 0 ? a : b; }

// The foal: the player's, with both parents, colours from either, and the mare's birth pill used up.
int64_t makeFoal(Action& a, const TradeHorse& sire, const TradeHorse& dam) {
    int64_t gender = secrets::randomBelow(2) == 0 ? 1 : 3;
    if (dam.nextBirth == 1 || dam.nextBirth == 2) {
        // A pill value of 1 asks for gender 1 and a value of 2 for gender 3; 4 - pillGender gives
        // the other of the two. Draws 0 to 79 bring the gender asked for, 80 to 99 the opposite.
        int64_t pillGender = dam.nextBirth == 1 ? 1 : 3;
        gender = secrets::randomBelow(100) < PillChance ? pillGender : 4 - pillGender;
    }
    // The foal's row is written at once with a birth time a day ahead, and studfarm_until gets the
    // same moment.
    int64_t bornAt = a.now + Gestation;
    // The random 0 or 1 settles which way a half is rounded: groups 3 and 4 sum to 7 and give 3 or
    // 4 equally often, while 3 and 3 always give 3. The result is at least 1.
    int64_t group = std::max<int64_t>(1, (sire.grp + dam.grp + static_cast<int64_t>(secrets::randomBelow(2))) / 2);
    Statement s(a.db,
                "INSERT INTO horses(owner_id, name, colored, col1, col2, born_at, gender, grp, rating, strength, "
                "endurance, studfarm_until, sire_id, dam_id, created_at) "
                "VALUES(?, 'Unnamed Foal', 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    s.bind(1, a.me().id).bind(2, pickOf(sire.col1, dam.col1)).bind(3, pickOf(sire.col2, dam.col2)).bind(4, bornAt);
    s.bind(5, gender).bind(6, group).bind(7, (sire.rating + dam.rating) / 2);
    // randomBelow(21) gives 0 to 20, so the foal lands within 10 of its parents' mean: 60 and 70
    // give 55 to 75. Endurance is drawn separately in the same way.
    s.bind(8, (sire.strength + dam.strength) / 2 + static_cast<int64_t>(secrets::randomBelow(21)) - 10);
    s.bind(9, (sire.endurance + dam.endurance) / 2 + static_cast<int64_t>(secrets::randomBelow(21)) - 10);
    s.bind(10, bornAt).bind(11, sire.id).bind(12, dam.id).bind(13, a.now).run();
    int64_t foal = a.db.lastInsertId();
    // The pill is cleared whether or not it brought the gender asked for, so it affects one foal
    // only.
    Statement pill(a.db, "UPDATE horses SET next_birth = 0 WHERE id = ?");
    pill.bind(1, dam.id).run();
    return foal;
}

void breedHorse(Action& a) {
    bool confirm = trade::confirming(a);
    TradeHorse stallion = trade::requireHorse(a, "s");
    TradeHorse mare = trade::requireHorse(a, "h");
    endExpiredListings(a);
    if (!breedableMare(a, mare)) {
        tell(a, "Stud Farm",
             mare.owner == a.me().id ? mare.name + " cannot breed right now."
                                     : mare.name + " belongs to another stable.");
        return;
    }
    auto terms = studTerms(a, stallion, mare);
    if (!terms) return;
    // Without a confirmation only the price goes out and nothing changes. A private stud's quote
    // names the cash and sets private, which stands for the extra tokens.
    if (!confirm) {
        if (terms->vet) {
            a.reply.set("vet", terms->cash);
            return;
        }
        a.reply.set("quote", terms->cash);
        if (terms->privateStud) a.reply.set("private", 1);
        return;
    }
    // The money and stall checks both come before the first write, so a player turned away here
    // has paid nothing.
    if (a.me().cash < terms->cash || a.me().zbucks < terms->tokens) {
        std::string cost = trade::dollars(terms->cash) + (terms->tokens > 0 ? " and 2 tokens" : "");
        tell(a, "Not Enough Money", "The breeding costs " + cost + ".");
        return;
    }
    if (!trade::hasFreeStall(a.db, a.me().id)) {
        tell(a, "Stable Full", "There is no free stall for the foal. Make room and try again.");
        return;
    }
    Statement charge(a.db, "UPDATE players SET cash = cash - ?, zbucks = zbucks - ? WHERE id = ?");
    charge.bind(1, terms->cash).bind(2, terms->tokens).bind(3, a.me().id).run();
    // The owner receives the cash part only; tokens paid for a private stud are not passed on.
    if (terms->owner > 0) {
        trade::addCash(a.db, terms->owner, terms->cash);
        messages::queue(
            a.db, terms->owner,
            "Stud Fee###" + stallion.name + " was bred with. You earned " + trade::dollars(terms->cash) + ".", 1,
            a.now);
    }
    makeFoal(a, stallion, mare);
    tell(a, "Stud Farm", mare.name + " is in foal. The foal will arrive in your stable in a day.");
    a.reply.set("success", 1);
    a.sendMoney();
}

// p=1 quotes or confirms a private listing, no p (or p=0) a public one; the quote is the fee each breeding
// earns the owner.
void horseStud(Action& a) {
    bool confirm = trade::confirming(a);
    bool privateStud = false;
    if (a.query.has("p")) {
        auto p = a.query.number("p", 0, 1);
        if (!p) a.refuse(1);
        privateStud = *p == 1;
    }
    TradeHorse h = trade::requireHorse(a, "h");
    if (a.me().temporary) {
        a.reply.set("tempprompt", 1);
        return;
    }
    endExpiredListings(a);
    if (h.owner != a.me().id) {
        tell(a, "Not Your Horse", h.name + " belongs to another stable.");
        return;
    }
    if (h.gender != 3) {
        tell(a, "Stud Farm", "Only a stallion can stand at stud.");
        return;
    }
    if (!trade::atHome(a.db, h, a.now)) {
        tell(a, "Stud Farm", h.name + " must be at home, listed nowhere and entered in no race.");
        return;
    }
    // The fee is worked out now and stored with the listing. studTerms reads it from there, so it
    // stays the same for as long as the listing runs.
    double fee = trade::studFee(h);
    if (!confirm) {
        a.reply.set("quote", fee);
        return;
    }
    Statement list(a.db,
                   "INSERT INTO stud_listings(horse_id, owner_id, fee, private, listed_at, until) "
                   "VALUES(?, ?, ?, ?, ?, ?)");
    list.bind(1, h.id).bind(2, a.me().id).bind(3, fee).bind(4, privateStud ? 1 : 0).bind(5, a.now);
    list.bind(6, a.now + StudListing).run();
    // This must match the private value stored above, 2 for private and 1 for public, or studTerms
    // would treat the stallion as no longer at stud.
    Statement mark(a.db, "UPDATE horses SET stud = ? WHERE id = ?");
    mark.bind(1, privateStud ? 2 : 1).bind(2, h.id).run();
    // Here success carries the horse's id, not 1 as in the other replies.
    a.reply.set("success", h.id);
}

}  // namespace

void addStudRoutes(Router& router) {
    router.add("get-stud-horses.php", Router::Access::Player, getStudHorses);
    router.add("get-breedable-mares.php", Router::Access::Player, getBreedableMares);
    router.add("get-studdable-horses.php", Router::Access::Player, getStuddableHorses);
    router.add("breed-horse.php", Router::Access::Player, breedHorse);
    router.add("horse-stud.php", Router::Access::Player, horseStud);
}

}  // namespace server
