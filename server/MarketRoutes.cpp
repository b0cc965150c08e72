#include "Db.h"
#include "HorseRows.h"
#include "MessageQueue.h"
#include "Router.h"
#include "Routes.h"
#include "Trade.h"
#include "World.h"

#include <cstdint>
#include <string>
#include <vector>

namespace server {
namespace {

using trade::tell;
using trade::TradeHorse;

// The thirteen breeders a newborn may come from, in the order the client numbers them from 1.
const int Breeders = 13;

void writeHorses(Action& a, Statement& ids) {
    std::vector<int64_t> list;
    while (ids.step()) list.push_back(ids.integer(0));
    a.reply.set("success", 1);
    horseRows::writeList(a.db, a.now, a.reply, list);
}

// Own horses that may be listed: at home, born, never given steroids.
void getSellableHorses(Action& a) {
    Statement own(a.db, "SELECT id FROM horses WHERE owner_id = ? ORDER BY id");
    own.bind(1, a.me().id);
    std::vector<int64_t> list;
    while (own.step()) {
        auto h = trade::loadHorse(a.db, own.integer(0));
        if (h && !h->steroided && trade::atHome(a.db, *h, a.now)) list.push_back(h->id);
    }
    a.reply.set("success", 1);
    horseRows::writeList(a.db, a.now, a.reply, list);
}

// The horses other players list, newest first, in one age band: 0 all, 1 one to three days, 2 four to six,
// 3 seven and more. The market's own foals have no seller and are not shown: newborns are made when bought.
void getMarketHorses(Action& a) {
    auto band = a.query.number("a", 0, 3);
    if (!band) a.refuse(1);
    if (a.me().temporary) {
        a.reply.set("tempprompt", 1);
        return;
    }
    const int64_t from[] = {0, 1, 4, 7}, to[] = {1000000, 3, 6, 1000000};
    Statement ids(a.db,
                  "SELECT h.id FROM market_listings m JOIN horses h ON h.id = m.horse_id "
                  "WHERE m.seller_id IS NOT NULL AND m.seller_id <> ?1 AND h.owner_id = m.seller_id "
                  "AND h.stud = 3 AND (?2 - h.born_at) / 86400 BETWEEN ?3 AND ?4 "
                  "ORDER BY m.listed_at DESC, m.id DESC");
    ids.bind(1, a.me().id).bind(2, a.now).bind(3, from[*band]).bind(4, to[*band]);
    writeHorses(a, ids);
}

struct Listing {
    int64_t seller = 0;
    double price = 0;
};

// The listing of a horse another player sells, or nothing (the player is told why).
std::optional<Listing> playerListing(Action& a, const TradeHorse& h) {
    Statement s(a.db, "SELECT COALESCE(seller_id, 0), price FROM market_listings WHERE horse_id = ?");
    s.bind(1, h.id);
    if (!s.step() || s.integer(0) == 0 || h.stud != 3 || h.owner != s.integer(0)) {
        tell(a, "Horse Market", h.name + " is no longer for sale.");
        return std::nullopt;
    }
    if (s.integer(0) == a.me().id) {
        tell(a, "Horse Market", h.name + " is your own horse.");
        return std::nullopt;
    }
    return Listing{s.integer(0), s.real(1)};
}

void buyPlayerHorse(Action& a) {
    bool confirm = trade::confirming(a);
    TradeHorse h = trade::requireHorse(a, "h");
    if (a.me().temporary) {
        a.reply.set("tempprompt", 1);
        return;
    }
    auto listing = playerListing(a, h);
    if (!listing) return;
    if (!confirm) {
        a.reply.set("quote", listing->price);
        return;
    }
    if (a.me().cash < listing->price) {
        tell(
            a, "Not Enough Money",
            h.name + " costs " + trade::dollars(listing->price) + " and you have " + trade::dollars(a.me().cash) + ".");
        return;
    }
    if (!trade::hasFreeStall(a.db, a.me().id)) {
        tell(a, "Stable Full", "There is no free stall for " + h.name + ". Make room and try again.");
        return;
    }
    double paid = trade::sellerReceives(listing->price);
    trade::addCash(a.db, a.me().id, -listing->price);
    trade::addCash(a.db, listing->seller, paid);
    // What the horse wears stays with the seller, back in the seller's inventory.
    for (const char* sql : {"DELETE FROM market_listings WHERE horse_id = ?",
                            "UPDATE items SET horse_id = NULL, slot = 0 WHERE horse_id = ?"}) {
        Statement s(a.db, sql);
        s.bind(1, h.id).run();
    }
    Statement move(a.db, "UPDATE horses SET owner_id = ?, stud = 0, saddle_type = 0 WHERE id = ?");
    move.bind(1, a.me().id).bind(2, h.id).run();
    // The horses-sold ranking counts the seller's sales to other players.
    Statement sold(a.db, "UPDATE players SET horses_sold = horses_sold + 1 WHERE id = ?");
    sold.bind(1, listing->seller).run();
    messages::queue(
        a.db, listing->seller,
        "Horse Sold###" + h.name + " was sold in the horse market. You received " + trade::dollars(paid) + ".", 1,
        a.now);
    tell(a, "Horse Market", h.name + " is now in your stable.");
    a.reply.set("success", 1);
    a.sendMoney();
}

// A newborn from a breeder: g gender, r rating, b breeder. The quote echoes the choices it priced.
void buyMarketHorse(Action& a) {
    bool confirm = trade::confirming(a);
    auto gender = a.query.number("g", 1, 3), rating = a.query.number("r", 1, 7),
         breeder = a.query.number("b", 1, Breeders);
    if (!gender || !rating || !breeder) a.refuse(1);
    double price = trade::newbornPrice(*rating, *gender);
    if (!confirm) {
        a.reply.set("quote", price);
        a.reply.set("rating", *rating);
        a.reply.set("gender", *gender);
        a.reply.set("breeder", *breeder);
        return;
    }
    if (a.me().cash < price) {
        tell(a, "Not Enough Money",
             "The newborn costs " + trade::dollars(price) + " and you have " + trade::dollars(a.me().cash) + ".");
        return;
    }
    if (!trade::hasFreeStall(a.db, a.me().id)) {
        tell(a, "Stable Full", "There is no free stall for a newborn. Make room and try again.");
        return;
    }
    trade::addCash(a.db, a.me().id, -price);
    // Better-rated newborns come from the stronger groups and start a little stronger.
    int group = static_cast<int>((*rating - 1) / 3 + 1);
    int64_t id = world::createHorse(a.db, a.now, a.me().id, "Unnamed Foal", static_cast<int>(*gender), 0, group);
    Statement set(a.db,
                  "UPDATE horses SET rating = ?, strength = strength + ?, endurance = endurance + ? WHERE id = ?");
    set.bind(1, *rating).bind(2, 5 * *rating).bind(3, 5 * *rating).bind(4, id).run();
    tell(a, "Horse Market", "Your newborn is waiting in your stable. Give it a name!");
    a.reply.set("success", 1);
    a.sendMoney();
}

// Listing an own horse for sale needs a seller licence that is still running. The quote is what the seller
// will receive; the confirmation lists the horse at its asking price.
void horseSell(Action& a) {
    bool confirm = trade::confirming(a);
    TradeHorse h = trade::requireHorse(a, "h");
    if (h.owner != a.me().id) {
        tell(a, "Not Your Horse", h.name + " belongs to another stable.");
        return;
    }
    if (h.stud == 3) {
        tell(a, "Horse Market", h.name + " is already listed for sale.");
        return;
    }
    if (h.steroided) {
        tell(a, "Horse Market", "Horses given steroids cannot be sold in the market.");
        return;
    }
    if (!trade::atHome(a.db, h, a.now)) {
        tell(a, "Horse Market", h.name + " must be at home, and entered in no race, to be sold.");
        return;
    }
    auto licence = a.db.queryInt("SELECT seller_licence_until FROM players WHERE id = ?", a.me().id).value_or(0);
    if (licence <= a.now) {
        tell(a, "Seller License", "You need a Horse Seller License to sell horses. The city hall sells them.");
        return;
    }
    double price = trade::askingPrice(h);
    if (!confirm) {
        a.reply.set("quote", trade::sellerReceives(price));
        return;
    }
    Statement list(a.db, "INSERT INTO market_listings(horse_id, seller_id, price, listed_at) VALUES(?, ?, ?, ?)");
    list.bind(1, h.id).bind(2, a.me().id).bind(3, price).bind(4, a.now).run();
    Statement mark(a.db, "UPDATE horses SET stud = 3 WHERE id = ?");
    mark.bind(1, h.id).run();
    tell(a, "Horse Market", h.name + " is listed for sale for " + trade::dollars(price) + ".");
    a.reply.set("success", 1);
}

}  // namespace

void addMarketRoutes(Router& router) {
    router.add("get-sellable-horses.php", Router::Access::Player, getSellableHorses);
    router.add("get-market-horses.php", Router::Access::Player, getMarketHorses);
    router.add("buy-player-horse.php", Router::Access::Player, buyPlayerHorse);
    router.add("buy-market-horse.php", Router::Access::Player, buyMarketHorse);
    router.add("horse-sell.php", Router::Access::Player, horseSell);
}

}  // namespace server
