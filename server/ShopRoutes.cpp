#include "Db.h"
#include "HorseRows.h"
#include "MessageQueue.h"
#include "Router.h"
#include "Routes.h"
#include "Secrets.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace server {
namespace {

const int64_t LargestColour = 0xFFFFFF;
const int64_t LargestId = std::numeric_limits<int64_t>::max();
const int64_t FullCondition = 100;
const int64_t FirstBrush = 200;  // the Star Brush; the Sonic Brush (201) is the next level
const int64_t MostBoosters = 50;
const int64_t RacesPerBooster = 3;

// ---- The shop -------------------------------------------------------------------------------------------------

struct Listing {
    int64_t id = 0, kind = 0, type = 0, slot = 0, wears = 0, level = 1, zbucks = 0, stock = 0;
    double cash = 0;
};

const char* const ListingColumns =
    "SELECT s.id, s.kind_id, k.type, k.slot, k.wears, s.level, s.zbucks_price, s.stock, s.cash_price, k.name "
    "FROM shop_stock s JOIN item_kinds k ON k.id = s.kind_id ";

Listing readListing(const Statement& s) {
    Listing l;
    int64_t* fields[] = {&l.id, &l.kind, &l.type, &l.slot, &l.wears, &l.level, &l.zbucks, &l.stock};
    for (int c = 0; c < 8; ++c) *fields[c] = s.integer(c);
    l.cash = s.real(8);
    return l;
}

int64_t purchased(Db& db, int64_t playerId, int64_t stockId) {
    Statement s(db, "SELECT qty FROM shop_purchases WHERE player_id = ? AND stock_id = ?");
    s.bind(1, playerId).bind(2, stockId);
    return s.step() ? s.integer(0) : 0;
}

void shopMessage(Action& a, const std::string& text) { messages::queue(a.db, a.me().id, "Shop###" + text, 1, a.now); }

// The listing: every row with its prices, level and stock, and what the player has bought of each so far.
void listShop(Action& a) {
    Statement s(a.db, (std::string(ListingColumns) + "ORDER BY s.id").c_str());
    int rows = 0;
    while (s.step()) {
        Listing l = readListing(s);
        const std::string p = "si" + std::to_string(rows++);
        a.reply.set(p + "id", l.kind);
        a.reply.set(p + "name", s.text(9));
        a.reply.set(p + "cost", l.cash);
        a.reply.set(p + "type", l.type);
        a.reply.set(p + "level", l.level);
        a.reply.set(p + "sid", l.id);
        a.reply.set(p + "zbcost", l.zbucks);
        a.reply.set(p + "stock", l.stock);
        a.reply.set("pp" + std::to_string(l.id), purchased(a.db, a.me().id, l.id));
    }
    a.reply.set("sitems", rows);
}

using Colours = std::array<int64_t, 3>;

// A saddle is made in the colours the player designed: background, number and pattern.
Colours saddleColours(Action& a) {
    Colours colours{0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        auto colour = a.query.number("col" + std::to_string(i + 3), 0, LargestColour);
        if (!colour) a.refuse(1);
        colours[std::size_t(i)] = *colour;
    }
    return colours;
}

// Equipment comes as q items of their own, in full condition where it wears (a saddle in its colours); everything
// else joins the player's stack of its kind.
void addToInventory(Action& a, const Listing& l, int64_t q, const Colours& colours) {
    if (l.slot <= 0) {
        Statement stack(a.db,
                        "INSERT INTO item_stacks(owner_id, kind_id, qty) VALUES(?, ?, ?) "
                        "ON CONFLICT(owner_id, kind_id) DO UPDATE SET qty = qty + excluded.qty");
        stack.bind(1, a.me().id).bind(2, l.kind).bind(3, q).run();
        return;
    }
    Statement copy(a.db,
                   "INSERT INTO items(owner_id, kind_id, level, condition, spec1, spec2, spec3) "
                   "VALUES(?, ?, ?, ?, ?, ?, ?)");
    for (int64_t n = 0; n < q; ++n) {
        copy.bind(1, a.me().id).bind(2, l.kind).bind(3, l.level).bind(4, l.wears ? FullCondition : -1);
        if (l.type == 1)
            copy.bind(5, colours[0]).bind(6, colours[1]).bind(7, colours[2]);
        else
            copy.bindNull(5).bindNull(6).bindNull(7);
        copy.run();
        copy.reset();
    }
}

// A purchase: the player pays for q of one listing and the items join the inventory, all in this one action.
// Anything it cannot sell answers with a message and changes nothing.
void buyShopItem(Action& a) {
    if (!a.query.has("sid")) return listShop(a);
    auto sid = a.query.number("sid", 1, LargestId);
    auto q = a.query.number("q", 1, std::numeric_limits<int32_t>::max());
    if (!sid || !q) a.refuse(1);
    Statement s(a.db, (std::string(ListingColumns) + "WHERE s.id = ?").c_str());
    s.bind(1, *sid);
    if (!s.step()) a.refuse(1);
    const Listing l = readListing(s);
    const bool consumable = l.type == 3;
    if (!consumable && *q != 1) a.refuse(1);
    const Colours colours = l.type == 1 ? saddleColours(a) : Colours{0, 0, 0};
    const int64_t bought = purchased(a.db, a.me().id, l.id), left = l.stock - bought;
    if (left < 1) return shopMessage(a, "Sold Out. There are no more of these for you to buy.");
    if (*q > left) return shopMessage(a, "There are only " + std::to_string(left) + " left for you to buy.");
    const bool tokens = l.zbucks > 0;
    const double cash = tokens ? 0 : l.cash * double(*q);
    const int64_t zbucks = tokens ? l.zbucks * *q : 0;
    if (tokens ? a.me().zbucks < zbucks : a.me().cash < cash)
        return shopMessage(
            a, tokens ? "You do not have enough tokens for this." : "You do not have enough cash for this.");

    Statement pay(a.db, "UPDATE players SET cash = cash - ?, zbucks = zbucks - ? WHERE id = ?");
    pay.bind(1, cash).bind(2, zbucks).bind(3, a.me().id).run();
    Statement count(a.db,
                    "INSERT INTO shop_purchases(player_id, stock_id, qty) VALUES(?, ?, ?) "
                    "ON CONFLICT(player_id, stock_id) DO UPDATE SET qty = qty + excluded.qty");
    count.bind(1, a.me().id).bind(2, l.id).bind(3, *q).run();
    addToInventory(a, l, *q, colours);
    if (l.type == 4) {
        Statement brush(a.db, "UPDATE players SET brush_level = MAX(brush_level, ?) WHERE id = ?");
        brush.bind(1, l.kind - FirstBrush + 1).bind(2, a.me().id).run();
    }
    a.reply.set("sid", l.id);
    a.reply.set("qty", *q);
    a.sendMoney();
}

// ---- The science lab ------------------------------------------------------------------------------------------

// The player's horses at home: born, not frozen, not away at the stud farm, not listed at stud or for sale.
const char* const AtHome =
    "owner_id = ?1 AND frozen_at IS NULL AND born_at <= ?2 AND stud = 0 AND studfarm_until <= ?2";
// Boosters, steroids, surgery and the freeze are for horses entered in no race still to run (the lab lists them
// from get-raceable-horses.php): a treatment may kill or freeze a horse, and no field may lose a runner. The
// birth pills change no race: the mares come from get-breedable-mares.php, entered ones too.
const char* const InNoRace =
    " AND NOT EXISTS (SELECT 1 FROM runners r JOIN races x ON x.id = r.race_id "
    "WHERE r.horse_id = horses.id AND x.status < 4)";

std::string raceableSql() { return std::string("SELECT id FROM horses WHERE ") + AtHome + InNoRace; }
std::string breedableSql() { return std::string("SELECT id FROM horses WHERE ") + AtHome + " AND gender = 1"; }
std::string frozenSql() { return "SELECT id FROM horses WHERE owner_id = ?1 AND frozen_at IS NOT NULL AND ?2 = ?2"; }

std::vector<int64_t> horseIds(Action& a, const std::string& sql) {
    Statement s(a.db, (sql + " ORDER BY id").c_str());
    s.bind(1, a.me().id).bind(2, a.now);
    return s.integers();
}

// The lab's lists carry no slot keys (get-raceable-horses.php and get-breedable-mares.php neither): the client
// keeps the items its item list gave each horse (a cup invitation among them, which a freeze would lose).
void horseList(Action& a, const std::string& sql) {
    a.reply.set("success", 1);
    horseRows::writeList(a.db, a.now, a.reply, horseIds(a, sql), false);
}

struct Treatment {
    double price;  // one treatment, whole dollars
    int64_t chance;  // the risk of death in %, for steroids
    std::string (*list)();
};

const Treatment Treatments[10] = {
    {150, 0, raceableSql},  // 1 boosters
    {2500, 15, raceableSql},  // 2 balanced steroids
    {3000, 10, raceableSql},  // 3 strength steroids
    {3000, 10, raceableSql},  // 4 endurance steroids
    {1000, 0, breedableSql},  // 5 mare pill
    {1000, 0, breedableSql},  // 6 stallion pill
    {4000, 0, raceableSql},  // 7 leg rotation
    {4000, 0, raceableSql},  // 8 leg balance
    {2000, 0, raceableSql},  // 9 freeze
    {2000, 0, frozenSql},  // 10 unfreeze
};
// Tenths of a rating point the steroids add.
const int64_t SteroidBoth = 30, SteroidOne = 60;

bool passRunning(Action& a) {
    return a.db.queryInt("SELECT science_pass_until FROM players WHERE id = ?", a.me().id).value_or(0) > a.now;
}

void labMessage(Action& a, const std::string& text) {
    messages::queue(a.db, a.me().id, "Science Lab###" + text, 1, a.now);
}

bool listHolds(Action& a, const Treatment& t, int64_t horseId) {
    Statement s(a.db, ("SELECT 1 FROM (" + t.list() + ") WHERE id = ?3").c_str());
    s.bind(1, a.me().id).bind(2, a.now).bind(3, horseId);
    return s.step();
}

void quote(Action& a, int64_t i, int64_t horseId) {
    const Treatment& t = Treatments[i - 1];
    a.reply.set("quote", t.price);
    a.reply.set("itemid", i);
    a.reply.set("horseid", horseId);
    if (t.chance > 0) a.reply.set("chance", t.chance);
}

void runSql(Action& a, const char* sql, int64_t horseId) {
    Statement s(a.db, sql);
    s.bind(1, horseId).run();
}

// The items a horse carries in its saddle and shoe slots go back to the owner's inventory, and the horse shows
// no saddle any more.
void unequip(Action& a, int64_t horseId) {
    runSql(a, "UPDATE items SET horse_id = NULL, slot = 0 WHERE horse_id = ?1 AND slot IN (1, 2)", horseId);
    runSql(a, "UPDATE horses SET saddle_type = 0 WHERE id = ?1", horseId);
}

// Applies treatment i to the horse, inside the purchase's transaction; the outcome as the player reads it.
std::string applyTreatment(Action& a, int64_t i, int64_t horseId, int64_t amount) {
    Statement named(a.db, "SELECT name FROM horses WHERE id = ?");
    named.bind(1, horseId);
    const std::string name = named.step() ? named.text(0) : std::string("Your horse");
    switch (i) {
        case 1: {
            Statement s(a.db, "UPDATE horses SET boosters = boosters + ? WHERE id = ?");
            s.bind(1, amount * RacesPerBooster).bind(2, horseId).run();
            return name + " is boosted for " + std::to_string(amount * RacesPerBooster) + " more races.";
        }
        case 2:
        case 3:
        case 4: {
            const int64_t strength = i == 4 ? 0 : i == 2 ? SteroidBoth : SteroidOne;
            const int64_t endurance = i == 3 ? 0 : i == 2 ? SteroidBoth : SteroidOne;
            Statement s(a.db,
                        "UPDATE horses SET strength = strength + ?, endurance = endurance + ?, steroided = 1 "
                        "WHERE id = ?");
            s.bind(1, strength).bind(2, endurance).bind(3, horseId).run();
            if (int64_t(secrets::randomBelow(100)) < Treatments[i - 1].chance) {
                unequip(a, horseId);
                runSql(a, "DELETE FROM horses WHERE id = ?1", horseId);
                return "Sadly, " + name + " did not survive the steroids.";
            }
            return name + " took the steroids well and is stronger for it.";
        }
        case 5:
        case 6: {
            Statement s(a.db, "UPDATE horses SET next_birth = ? WHERE id = ?");
            s.bind(1, i - 4).bind(2, horseId).run();
            return name + " will most likely have a " + (i == 5 ? "mare" : "stallion") + " as her next foal.";
        }
        case 7:
            runSql(a, "UPDATE horses SET strength = endurance, endurance = strength WHERE id = ?1", horseId);
            return name + "'s strength and endurance have been switched.";
        case 8:
            runSql(a,
                   "UPDATE horses SET strength = (strength + endurance) / 2, endurance = (strength + endurance) / 2 "
                   "WHERE id = ?1",
                   horseId);
            return name + "'s strength and endurance are now balanced.";
        case 9: {
            unequip(a, horseId);
            runSql(a, "DELETE FROM items WHERE horse_id = ?1 AND kind_id BETWEEN 501 AND 509", horseId);
            Statement s(a.db, "UPDATE horses SET frozen_at = ? WHERE id = ?");
            s.bind(1, a.now).bind(2, horseId).run();
            return name + " has been frozen and is kept safe in the lab.";
        }
        default:
            runSql(a, "UPDATE horses SET frozen_at = NULL WHERE id = ?1", horseId);
            return name + " has been unfrozen and is back in your stable.";
    }
}

// No query: the gate, which only tells whether the pass is running. With a query: a quote (c=0) or the
// purchase of a treatment at the price quoted (c the total); a price that has changed is quoted again.
void buyScienceItem(Action& a) {
    const bool treatment = a.query.has("i") || a.query.has("h") || a.query.has("c") || a.query.has("a");
    if (!passRunning(a)) {
        // The gate only asks; the lab's own screen then opens the city hall. A treatment asked for after the pass
        // ran out is told why nothing happens.
        if (treatment)
            labMessage(a, "Your lab pass has run out. The city hall sells a new one: visit it to use the lab again.");
        a.reply.set("fail", 1);
        return;
    }
    if (treatment) {
        auto i = a.query.number("i", 1, 10);
        auto h = a.query.number("h", 1, LargestId);
        auto c = a.query.number("c", 0, LargestId);
        if (!i || !h || !c) a.refuse(1);
        auto amount = a.query.number("a", 1, *i == 1 ? MostBoosters : 1);
        if (!amount) a.refuse(1);
        const Treatment& t = Treatments[*i - 1];
        if (!listHolds(a, t, *h)) return labMessage(a, "That horse cannot have this treatment.");
        const double total = t.price * double(*amount);
        if (*c == 0 || double(*c) != total) return quote(a, *i, *h);
        if (a.me().cash < total) return labMessage(a, "You do not have enough cash for this treatment.");
        if (*i == 10) {
            const int64_t stalls = a.db.queryInt("SELECT stable_size FROM players WHERE id = ?", a.me().id).value_or(0);
            const int64_t home =
                a.db.queryInt("SELECT COUNT(*) FROM horses WHERE owner_id = ? AND frozen_at IS NULL", a.me().id)
                    .value_or(0);
            if (home >= stalls) return labMessage(a, "Your stable is full. Make room before unfreezing a horse.");
        }
        Statement pay(a.db, "UPDATE players SET cash = cash - ? WHERE id = ?");
        pay.bind(1, total).bind(2, a.me().id).run();
        labMessage(a, applyTreatment(a, *i, *h, *amount));
        a.reply.set("success", 1);
        a.sendMoney();
    }
}

}  // namespace

void addShopRoutes(Router& router) {
    router.add("buy-shop-item.php", Router::Access::Player, buyShopItem);
    router.add("buy-science-item.php", Router::Access::Player, buyScienceItem);
    router.add("get-frozen-horses.php", Router::Access::Player, [](Action& a) { horseList(a, frozenSql()); });
    // The lab also lists raceable horses and breedable mares: the race list's and the stud farm's scripts serve it.
}

}  // namespace server
