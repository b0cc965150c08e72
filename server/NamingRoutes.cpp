#include "Db.h"
#include "HorseRows.h"
#include "MessageQueue.h"
#include "Names.h"
#include "Router.h"
#include "Routes.h"
#include "UrlEncoding.h"
#include "World.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace server {
namespace {

// A free naming takes one of the names offered to the player lately: the newest few of the past hour.
const int64_t SuggestionsKept = 20;
const int64_t SuggestionSeconds = 3600;
const size_t LongestName = 25;
const int64_t RenamePrice = 1;  // tokens
const int64_t LargestColour = 0xFFFFFF;

// The texts the player reads when a naming is refused; each comes with nothing changed.
const char* const NotYours = "Horse Naming###That horse is not in your stable.";
const char* const AlreadyNamed =
    "Horse Naming###This horse already has its name. The city hall gives horses new names for 1 token.";
const char* const NotSuggested = "Horse Naming###Please take one of the names suggested for your horse.";
const char* const BadName =
    "Horse Naming###A name has 1 to 25 characters with a letter or digit among them, and no < or >, ### or "
    "invisible characters.";

// Names show in other players' pages as HTML, so markup cannot be part of one; and other players must be able to
// read them for what they are.
bool isGoodName(const std::string& name) {
    size_t length = names::characters(name);
    if (length < 1 || length > LongestName) return false;
    return names::isShowable(name) && name.find_first_of("<>") == std::string::npos;
}

bool isSuggested(Action& a, const std::string& name) {
    Statement s(a.db,
                "SELECT 1 FROM (SELECT name FROM name_suggestions WHERE player_id = ? AND "
                "suggested_real_at >= ? ORDER BY id DESC LIMIT ?) WHERE name = ?");
    s.bind(1, a.me().id).bind(2, a.realNow - SuggestionSeconds).bind(3, SuggestionsKept).bind(4, name);
    return s.step();
}

// A name that is not among those the player was offered lately, so that "another one" is another one.
std::string freshName(Action& a) {
    std::string name = world::pickHorseName();
    for (int tries = 0; tries < 10 && isSuggested(a, name); ++tries) name = world::pickHorseName();
    return name;
}

void forgetOldSuggestions(Action& a) {
    Statement old(a.db,
                  "DELETE FROM name_suggestions WHERE player_id = ?1 AND (suggested_real_at < ?2 OR id NOT IN "
                  "(SELECT id FROM name_suggestions WHERE player_id = ?1 ORDER BY id DESC LIMIT ?3))");
    old.bind(1, a.me().id).bind(2, a.realNow - SuggestionSeconds).bind(3, SuggestionsKept).run();
}

void randomName(Action& a) {
    std::string name = freshName(a);
    Statement remember(a.db, "INSERT INTO name_suggestions(player_id, name, suggested_real_at) VALUES(?, ?, ?)");
    remember.bind(1, a.me().id).bind(2, name).bind(3, a.realNow).run();
    forgetOldSuggestions(a);
    a.reply.set("hname", name);
}

void refuseWith(Action& a, const std::string& text) { messages::queue(a.db, a.me().id, text, 1, a.now); }

// Free naming (no `rename`): the player's own horse that has no name yet, with a name the server suggested.
// Custom naming (`rename=1`): any own horse, a name of the player's own, for a token. Either way the horse
// takes the four colours; its pattern colour stays.
void nameHorse(Action& a) {
    bool custom = false;
    if (a.query.has("rename")) {
        auto rename = a.query.number("rename", 0, 1);
        if (!rename) a.refuse(1);
        custom = *rename == 1;
    }
    auto horseId = a.query.number("h", 1, std::numeric_limits<int64_t>::max());
    if (!horseId) a.refuse(1);
    int64_t colours[4];
    for (int i = 0; i < 4; ++i) {
        auto colour = a.query.number("col" + std::to_string(i + 1), 0, LargestColour);
        if (!colour) a.refuse(1);
        colours[i] = *colour;
    }
    const std::string* sent = a.form.raw("name");
    if (!sent || sent->size() > 4 * LongestName + 64 || !isValidUtf8(*sent)) a.refuse(1);

    Statement horse(a.db, "SELECT colored FROM horses WHERE id = ? AND owner_id = ?");
    horse.bind(1, *horseId).bind(2, a.me().id);
    if (!horse.step()) return refuseWith(a, NotYours);
    bool named = horse.integer(0) != 0;

    std::string name;
    if (custom) {
        name = names::normalised(*sent);
        if (!isGoodName(name)) return refuseWith(a, BadName);
        if (a.me().zbucks < RenamePrice)
            return refuseWith(a,
                              "Not Enough Tokens###A new name costs " + std::to_string(RenamePrice) +
                                  " token and you have " + std::to_string(a.me().zbucks) + ".");
        Statement pay(a.db, "UPDATE players SET zbucks = zbucks - ? WHERE id = ? AND zbucks >= ?");
        pay.bind(1, RenamePrice).bind(2, a.me().id).bind(3, RenamePrice).run();
        if (a.db.changes() != 1) a.refuse(1);
    } else {
        if (named) return refuseWith(a, AlreadyNamed);
        name = *sent;
        if (name.empty()) {
            name = freshName(a);
        } else if (!isSuggested(a, name)) {
            return refuseWith(a, NotSuggested);
        }
        // A suggestion names one horse only.
        Statement used(a.db, "DELETE FROM name_suggestions WHERE player_id = ? AND name = ?");
        used.bind(1, a.me().id).bind(2, name).run();
    }

    Statement store(a.db,
                    "UPDATE horses SET name = ?, col1 = ?, col2 = ?, col3 = ?, col4 = ?, colored = 1 "
                    "WHERE id = ?");
    store.bind(1, name).bind(2, colours[0]).bind(3, colours[1]).bind(4, colours[2]).bind(5, colours[3]);
    store.bind(6, *horseId).run();
    a.reply.set("success", 1);
    horseRows::write(a.db, a.now, a.reply, "h0", *horseId);
    if (custom) a.sendMoney();
}

}  // namespace

void addNamingRoutes(Router& router) {
    router.add("random-name.php", Router::Access::Player, randomName);
    router.add("name-horse.php", Router::Access::Player, nameHorse);
}

}  // namespace server
