#include "CityHall.h"
#include "Db.h"
#include "MessageQueue.h"
#include "Router.h"
#include "Routes.h"
#include "Secrets.h"
#include "TokenPacks.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace server {

std::optional<int64_t> tokenPacks::tokensFor(int64_t amountCode) {
    switch (amountCode) {
        case 1: return 100;
        case 2: return 250;
        case 3: return 600;
        case 4: return 1500;
        case 5: return 30;
        default: return std::nullopt;
    }
}

namespace {

const int64_t Day = 24 * 3600;

// What the city hall sells for tokens: a pass for a number of days (i and d), or game cash (i=7 and i2). These
// are the prices the city hall's rows show; nothing else is for sale.
struct Offer {
    int64_t item;
    int64_t choice;  // the days of a pass, the row of a cash offer
    int64_t tokens;
    std::optional<cityHall::Pass> pass;
    double cash = 0;
};

const Offer Offers[] = {
    {4, 7, 10, cityHall::Pass::Analyser},      {4, 30, 40, cityHall::Pass::Analyser},
    {5, 7, 10, cityHall::Pass::SellerLicence}, {5, 30, 40, cityHall::Pass::SellerLicence},
    {6, 7, 10, cityHall::Pass::SciencePass},   {6, 30, 40, cityHall::Pass::SciencePass},
    {2, 3, 3, cityHall::Pass::StableHand},     {7, 1, 100, std::nullopt, 30000},
    {7, 2, 250, std::nullopt, 100000},         {7, 3, 600, std::nullopt, 300000},
    {7, 4, 1500, std::nullopt, 1000000},
};

const Offer* findOffer(int64_t item, int64_t choice) {
    for (const Offer& offer : Offers)
        if (offer.item == item && offer.choice == choice) return &offer;
    return nullptr;
}

std::string dollars(double amount) {
    std::string digits = std::to_string(static_cast<int64_t>(amount));
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
    return "$" + digits;
}

// The seconds left of all four, every time: a key left out would blank its row on the first page.
void sendTimes(Action& a) {
    a.reply.set("hpa", cityHall::secondsLeft(a.db, a.me().id, cityHall::Pass::Analyser, a.now));
    a.reply.set("hsl", cityHall::secondsLeft(a.db, a.me().id, cityHall::Pass::SellerLicence, a.now));
    a.reply.set("slp", cityHall::secondsLeft(a.db, a.me().id, cityHall::Pass::SciencePass, a.now));
    a.reply.set("sth", cityHall::secondsLeft(a.db, a.me().id, cityHall::Pass::StableHand, a.now));
}

// Without a query: the times left of the passes, which the city hall shows on its first page, and the money. It
// never answers fail, so the city hall always opens. With one: a purchase, tokens checked and charged in this
// action.
void buyCityhallItem(Action& a) {
    if (!a.query.has("i")) {
        sendTimes(a);
        // The corner shows the tokens as they are now, bought on the site or not.
        return a.sendMoney();
    }
    auto item = a.query.number("i", 1, 99);
    if (!item) a.refuse(1);
    auto choice = a.query.number(*item == 7 ? "i2" : "d", 1, 999);
    if (!choice) a.refuse(1);
    const Offer* offer = findOffer(*item, *choice);
    if (!offer) a.refuse(1);

    if (a.me().zbucks < offer->tokens) {
        messages::queue(a.db, a.me().id,
                        "Not Enough Tokens###This costs " + std::to_string(offer->tokens) + " tokens and you have " +
                            std::to_string(a.me().zbucks) + ". Tokens can be bought in the city hall.",
                        1, a.now);
        return;
    }
    Statement pay(a.db, "UPDATE players SET zbucks = zbucks - ?1, cash = cash + ?2 WHERE id = ?3 AND zbucks >= ?1");
    pay.bind(1, offer->tokens).bind(2, offer->cash).bind(3, a.me().id).run();
    if (a.db.changes() != 1) a.refuse(1);
    if (offer->pass) {
        // A hand newly hired starts work now: feedings missed before it came count as one, due now.
        if (*offer->pass == cityHall::Pass::StableHand && !cityHall::running(a.db, a.me().id, *offer->pass, a.now)) {
            Statement start(a.db, "UPDATE horses SET feed_ready_at = ?1 WHERE owner_id = ?2 AND feed_ready_at < ?1");
            start.bind(1, a.now).bind(2, a.me().id).run();
        }
        // A pass still running is extended from its end; one that ran out starts now.
        const char* column = cityHall::untilColumn(*offer->pass);
        std::string sql = std::string("UPDATE players SET ") + column + " = MAX(" + column + ", ?1) + ?2 WHERE id = ?3";
        Statement extend(a.db, sql.c_str());
        extend.bind(1, a.now).bind(2, offer->choice * Day).bind(3, a.me().id).run();
        // A hand hired now feeds at once the horses that are waiting for it.
        if (*offer->pass == cityHall::Pass::StableHand) cityHall::applyStableHand(a.db, a.me().id, a.now);
    } else {
        messages::queue(a.db, a.me().id,
                        "Gamecash###" + dollars(offer->cash) + " Gamecash has been added to your account.", 1, a.now);
    }
    a.reply.set("success", 1);
    sendTimes(a);
    a.sendMoney();
}

// The first step of a token purchase: a code for the purchase page's address, so that the page, its address
// in the browser's history and any log on the way never see the login token. It names the player and the pack
// and works once, within ten minutes.
void buyTokensCode(Action& a) {
    auto amount = a.query.number("amount", 1, 5);
    if (!amount || !tokenPacks::tokensFor(*amount)) a.refuse(1);
    // A player holds one live code per pack: asking again replaces it, so the table does not grow with the asks.
    Statement sweep(a.db,
                    "DELETE FROM token_purchase_codes WHERE player_id = ? AND (created_real_at <= ? OR "
                    "(amount_code = ? AND used_real_at IS NULL))");
    sweep.bind(1, a.me().id).bind(2, a.realNow - tokenPacks::CodeLifetime).bind(3, *amount).run();
    std::string code = secrets::newToken();
    auto hash = secrets::tokenHash(code);
    Statement keep(a.db,
                   "INSERT INTO token_purchase_codes(code_hash, player_id, amount_code, created_real_at) "
                   "VALUES(?, ?, ?, ?)");
    keep.bindBlob(1, hash.data(), hash.size()).bind(2, a.me().id).bind(3, *amount).bind(4, a.realNow).run();
    a.reply.set("code", code);
}

}  // namespace

void addHallRoutes(Router& router) {
    router.add("buy-cityhall-item.php", Router::Access::Player, buyCityhallItem);
    router.add("buy-tokens-code.php", Router::Access::Player, buyTokensCode);
}

}  // namespace server
