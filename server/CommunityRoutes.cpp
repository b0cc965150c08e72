#include "Db.h"
#include "MessageQueue.h"
#include "Router.h"
#include "Routes.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace server {
namespace {

constexpr int64_t MaxId = std::numeric_limits<int64_t>::max();
// A player may look up this many addresses in the window, so the search cannot list who plays.
constexpr int64_t SearchesPerWindow = 10;
constexpr int64_t SearchWindowSeconds = 10 * 60;
constexpr int64_t ActivityLines = 50;
constexpr size_t MaxEmailChars = 254;

// Names go into the dialogs' texts, which the client may show as HTML.
std::string escapeName(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

// A refusal the player should read: the text comes with the reply, nothing else is written.
void refuseWith(Action& a, int code, const std::string& text) {
    messages::queue(a.db, a.me().id, text, 1, a.now);
    a.reply.set("fail", code);
}

// The other player of a friend action: the query's `u`, which must be a number.
int64_t otherId(Action& a) {
    auto u = a.query.number("u", 0, MaxId);
    if (!u) a.refuse(1);
    return *u;
}

// u=0 (or no u) is the player's own profile.
int64_t profileId(Action& a) {
    if (!a.query.has("u")) return a.me().id;
    int64_t u = otherId(a);
    return u == 0 ? a.me().id : u;
}

struct Other {
    std::string name;
    bool computer = false;
    bool banned = false;
};

std::optional<Other> findOther(Db& db, int64_t id) {
    Statement s(db, "SELECT name, is_computer, banned FROM players WHERE id = ?");
    s.bind(1, id);
    if (!s.step()) return std::nullopt;
    return Other{s.text(0), s.integer(1) != 0, s.integer(2) != 0};
}

bool areFriends(Db& db, int64_t a, int64_t b) {
    Statement s(db, "SELECT 1 FROM friendships WHERE player_id = ? AND friend_id = ?");
    s.bind(1, a).bind(2, b);
    return s.step();
}

bool hasRequest(Db& db, int64_t from, int64_t to) {
    Statement s(db, "SELECT 1 FROM friend_requests WHERE from_id = ? AND to_id = ?");
    s.bind(1, from).bind(2, to);
    return s.step();
}

void dropRequests(Db& db, int64_t a, int64_t b) {
    Statement s(db, "DELETE FROM friend_requests WHERE (from_id = ? AND to_id = ?) OR (from_id = ? AND to_id = ?)");
    s.bind(1, a).bind(2, b).bind(3, b).bind(4, a).run();
}

// A friendship is stored both ways round, so each player's list is one indexed lookup.
void befriend(Db& db, int64_t a, int64_t b, int64_t now) {
    Statement s(db, "INSERT OR IGNORE INTO friendships(player_id, friend_id, since) VALUES(?, ?, ?), (?, ?, ?)");
    s.bind(1, a).bind(2, b).bind(3, now).bind(4, b).bind(5, a).bind(6, now).run();
    dropRequests(db, a, b);
}

// Unix time on the wall clock for a moment of game time: the client measures ages against its own clock.
int64_t wallClock(const Action& a, int64_t gameTime) { return a.realNow - (a.now - gameTime); }

std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

void writeHorses(Action& a, int64_t ownerId) {
    Statement s(a.db, R"sql(
SELECT h.id, h.name, h.stud, h.studfarm_until, COALESCE(x.id, 0), COALESCE(x.short_id, 0), h.gender, h.prize, h.grp,
       h.col1, h.col2
FROM horses h
LEFT JOIN races x ON x.id = (SELECT r.race_id FROM runners r JOIN races y ON y.id = r.race_id
                              WHERE r.horse_id = h.id AND y.status < 4 ORDER BY y.starts_at LIMIT 1)
WHERE h.owner_id = ? AND h.frozen_at IS NULL ORDER BY h.id)sql");
    s.bind(1, ownerId);
    int rows = 0;
    while (s.step()) {
        std::string p = "h" + std::to_string(rows++);
        a.reply.set(p + "id", s.integer(0));
        a.reply.set(p + "horsename", s.text(1));
        a.reply.set(p + "stud", s.integer(2));
        a.reply.set(p + "studfarm", std::max<int64_t>(0, s.integer(3) - a.now));
        a.reply.set(p + "rid", s.integer(4));
        a.reply.set(p + "srid", s.integer(5));
        a.reply.set(p + "gender", s.integer(6));
        a.reply.set(p + "prize", s.real(7));
        a.reply.set(p + "group", s.integer(8));
        a.reply.set(p + "color1", s.integer(9));
        a.reply.set(p + "color2", s.integer(10));
    }
    a.reply.set("horses", rows);
}

// The newest lines, sent oldest first, each ending in a blank and its wall-clock time.
void writeActivities(Action& a, int64_t playerId) {
    Statement s(a.db,
                "SELECT text, created_at FROM (SELECT id, text, created_at FROM activity WHERE player_id = ? "
                "ORDER BY id DESC LIMIT ?) ORDER BY id");
    s.bind(1, playerId).bind(2, ActivityLines);
    int rows = 0;
    while (s.step())
        a.reply.set("a" + std::to_string(rows++) + "message",
                    oneLine(s.text(0)) + " " + std::to_string(wallClock(a, s.integer(1))));
    a.reply.set("activities", rows);
}

// Any player's profile, computer stables too. The own one adds the brush, the tokens and the passes; another
// player's tells whether that player is a friend. A member's rank is the place in the syndicate by prize money
// won, from 1; of two members with the same prize money the one who started playing first ranks higher.
void getUser(Action& a) {
    int64_t id = profileId(a);
    // The client tells its own profile from another's by the player's id.
    a.sendPlayer();
    Statement s(a.db, R"sql(
SELECT p.id, p.name, p.cash, p.stable_size, p.wagered, p.races, p.wins, p.places, p.shows, p.cups, p.prize_money,
       COALESCE(NULLIF(p.fbid, ''), '0'), COALESCE(y.id, 0), COALESCE(y.name, ''),
       (SELECT 1 + COUNT(*) FROM players m WHERE m.syndicate_id = p.syndicate_id AND
            (m.prize_money > p.prize_money OR (m.prize_money = p.prize_money AND m.id < p.id))), p.brush_level,
       p.zbucks, p.analyser_until, p.seller_licence_until, p.science_pass_until
FROM players p LEFT JOIN syndicates y ON y.id = p.syndicate_id WHERE p.id = ?)sql");
    s.bind(1, id);
    if (!s.step()) {
        messages::queue(a.db, a.me().id, "Player Not Found###There is no such player.", 1, a.now);
        return;
    }
    a.reply.set("u0id", s.integer(0));
    a.reply.set("u0name", s.text(1));
    a.reply.set("u0cash", s.real(2));
    a.reply.set("u0stablesize", s.integer(3));
    a.reply.set("u0pic", "");
    a.reply.set("u0big_pic", "");
    a.reply.set("u0wagered", s.real(4));
    a.reply.set("u0races", s.integer(5));
    a.reply.set("u0wins", s.integer(6));
    a.reply.set("u0places", s.integer(7));
    a.reply.set("u0shows", s.integer(8));
    a.reply.set("u0cups", s.integer(9));
    a.reply.set("u0prizemoney", s.real(10));
    a.reply.set("u0fbid", s.text(11));
    int64_t syndicate = s.integer(12);
    a.reply.set("u0synid", syndicate);
    a.reply.set("u0synname", s.text(13));
    a.reply.set("u0synrank", syndicate > 0 ? s.integer(14) : 0);
    if (id == a.me().id) {
        a.reply.set("u0brush", s.integer(15));
        a.reply.set("u0zbucks", s.integer(16));
        a.reply.set("u0hpa", std::max<int64_t>(0, s.integer(17) - a.now));
        a.reply.set("u0hsl", std::max<int64_t>(0, s.integer(18) - a.now));
        a.reply.set("u0slp", std::max<int64_t>(0, s.integer(19) - a.now));
    } else {
        a.reply.set("u0friend", areFriends(a.db, a.me().id, id) ? 1 : 0);
    }
    writeHorses(a, id);
    writeActivities(a, id);
}

void getAchievements(Action& a) {
    int64_t id = profileId(a);
    Statement s(a.db,
                "SELECT k.title, k.icon, p.achieved_at, k.text FROM player_achievements p "
                "JOIN achievements k ON k.id = p.achievement_id WHERE p.player_id = ? "
                "ORDER BY p.achieved_at, k.id");
    s.bind(1, id);
    int rows = 0;
    while (s.step()) {
        std::string p = "ach" + std::to_string(rows++);
        a.reply.set(p + "title", s.text(0));
        a.reply.set(p + "icon", s.integer(1));
        a.reply.set(p + "date", wallClock(a, s.integer(2)));
        a.reply.set(p + "text", s.text(3));
    }
    a.reply.set("ach", rows);
}

// Asks another player to be friends, or makes the friendship at once when that player had asked first.
void friendUser(Action& a) {
    int64_t id = otherId(a);
    if (id == a.me().id) return refuseWith(a, 2, "Friends###You cannot add yourself as a friend.");
    auto other = findOther(a.db, id);
    if (!other) return refuseWith(a, 3, "Friends###There is no such player.");
    std::string name = escapeName(other->name);
    if (other->computer || other->banned)
        return refuseWith(a, 4, "Friends###" + name + " cannot take friend requests.");
    if (areFriends(a.db, a.me().id, id)) return refuseWith(a, 5, "Friends###You and " + name + " are already friends.");
    if (hasRequest(a.db, id, a.me().id)) {
        befriend(a.db, a.me().id, id, a.now);
        messages::queue(a.db, a.me().id, "Friends###You and " + name + " are now friends.", 1, a.now);
    } else if (hasRequest(a.db, a.me().id, id)) {
        return refuseWith(a, 6, "Friends###You have already asked " + name + " to be your friend.");
    } else {
        Statement s(a.db, "INSERT INTO friend_requests(from_id, to_id, created_at) VALUES(?, ?, ?)");
        s.bind(1, a.me().id).bind(2, id).bind(3, a.now).run();
        messages::queue(a.db, a.me().id, "Friend Request###Your friend request has been sent to " + name + ".", 1,
                        a.now);
    }
    a.reply.set("success", 1);
}

void unfriendUser(Action& a) {
    int64_t id = otherId(a);
    if (!areFriends(a.db, a.me().id, id)) return refuseWith(a, 2, "Friends###That player is not your friend.");
    Statement s(a.db,
                "DELETE FROM friendships WHERE (player_id = ? AND friend_id = ?) OR (player_id = ? AND "
                "friend_id = ?)");
    s.bind(1, a.me().id).bind(2, id).bind(3, id).bind(4, a.me().id).run();
    a.reply.set("success", 1);
}

// Accept and reject act only on a request that player u sent to this player.
void answerRequest(Action& a, bool accept) {
    int64_t id = otherId(a);
    if (!hasRequest(a.db, id, a.me().id))
        return refuseWith(a, 2, "Friend Requests###There is no friend request from that player.");
    if (accept) {
        befriend(a.db, a.me().id, id, a.now);
        auto other = findOther(a.db, id);
        std::string name = other ? escapeName(other->name) : "that player";
        messages::queue(a.db, a.me().id, "Friends###You and " + name + " are now friends.", 1, a.now);
    } else {
        Statement s(a.db, "DELETE FROM friend_requests WHERE from_id = ? AND to_id = ?");
        s.bind(1, id).bind(2, a.me().id).run();
    }
    a.reply.set("success", 1);
}

void acceptFriendRequest(Action& a) { answerRequest(a, true); }
void rejectFriendRequest(Action& a) { answerRequest(a, false); }

// The rows of a friend list under `friends`: friend<i> the name, fid<i>, fbid<i>, fprize<i>, and with online
// fonline<i>, the whole minutes since that player was last seen. The query selects those columns in that order
// for the player bound to its one parameter.
void writeFriendRows(Action& a, const char* sql, bool online) {
    Statement s(a.db, sql);
    s.bind(1, a.me().id);
    int rows = 0;
    while (s.step()) {
        std::string i = std::to_string(rows++);
        a.reply.set("friend" + i, s.text(0));
        a.reply.set("fid" + i, s.integer(1));
        a.reply.set("fbid" + i, s.text(2));
        a.reply.set("fprize" + i, s.real(3));
        if (online) a.reply.set("fonline" + i, std::max<int64_t>(0, (a.now - s.integer(4)) / 60));
    }
    a.reply.set("friends", rows);
}

void getFriends(Action& a) {
    a.reply.set("freqcount",
                a.db.queryInt("SELECT COUNT(*) FROM friend_requests WHERE to_id = ?", a.me().id).value_or(0));
    // The code to share is the syndicate's half and this member's own, so a joiner's bonus finds its inviter.
    Statement syn(a.db,
                  "SELECT y.id, y.name, y.code || COALESCE('-' || p.invite_code, ''), y.admin_id = p.id "
                  "FROM players p "
                  "JOIN syndicates y ON y.id = p.syndicate_id WHERE p.id = ?");
    syn.bind(1, a.me().id);
    if (syn.step()) {
        a.reply.set("synadmin", syn.integer(3) != 0 ? 1 : 0);
        a.reply.set("synid", syn.integer(0));
        a.reply.set("synname", syn.text(1));
        a.reply.set("syncode", syn.text(2));
    } else {
        a.reply.set("synadmin", 0);
        a.reply.set("synid", 0);
    }
    writeFriendRows(a,
                    "SELECT p.name, p.id, COALESCE(NULLIF(p.fbid, ''), '0'), p.prize_money, p.last_seen_at "
                    "FROM friendships f JOIN players p ON p.id = f.friend_id WHERE f.player_id = ? "
                    "ORDER BY p.prize_money DESC, p.id",
                    true);
}

void getFriendRequests(Action& a) {
    writeFriendRows(a,
                    "SELECT p.name, p.id, COALESCE(NULLIF(p.fbid, ''), '0'), p.prize_money FROM friend_requests r "
                    "JOIN players p ON p.id = r.from_id WHERE r.to_id = ? ORDER BY r.created_at, p.id",
                    false);
}

// A member leaves (1); the admin disbands (2): every member leaves and the syndicate goes.
void leaveSyndicate(Action& a) {
    Statement s(a.db,
                "SELECT y.id, y.admin_id = p.id FROM players p JOIN syndicates y ON y.id = p.syndicate_id "
                "WHERE p.id = ?");
    s.bind(1, a.me().id);
    if (!s.step()) return refuseWith(a, 2, "Syndicates###You are not in a syndicate.");
    int64_t syndicate = s.integer(0);
    bool admin = s.integer(1) != 0;
    if (admin) {
        Statement members(a.db, "UPDATE players SET syndicate_id = NULL WHERE syndicate_id = ?");
        members.bind(1, syndicate).run();
        Statement gone(a.db, "DELETE FROM syndicates WHERE id = ?");
        gone.bind(1, syndicate).run();
    } else {
        Statement me(a.db, "UPDATE players SET syndicate_id = NULL WHERE id = ?");
        me.bind(1, a.me().id).run();
    }
    a.reply.set("success", admin ? 2 : 1);
}

// Finds a registered player by the exact address, in any case. A miss sends no `success` at all, and the answer
// tells nothing but the id, which leads to the profile anyone may see.
void searchUser(Action& a) {
    auto email = a.form.text("em", MaxEmailChars);
    if (!email) a.refuse(1);
    Statement count(a.db, "SELECT COUNT(*) FROM player_searches WHERE player_id = ? AND searched_at > ?");
    count.bind(1, a.me().id).bind(2, a.realNow - SearchWindowSeconds);
    if (count.step() && count.integer(0) >= SearchesPerWindow) {
        messages::queue(a.db, a.me().id,
                        "Friend Search###You have searched too often. Please wait a few minutes and try again.", 1,
                        a.now);
        return;
    }
    Statement note(a.db, "INSERT INTO player_searches(player_id, searched_at) VALUES(?, ?)");
    note.bind(1, a.me().id).bind(2, a.realNow).run();
    Statement old(a.db, "DELETE FROM player_searches WHERE player_id = ? AND searched_at <= ?");
    old.bind(1, a.me().id).bind(2, a.realNow - SearchWindowSeconds).run();
    Statement find(a.db,
                   "SELECT id FROM players WHERE email = ? AND is_temporary = 0 AND is_computer = 0 "
                   "AND activated_at IS NOT NULL");
    find.bind(1, *email);
    if (!find.step()) return;
    a.reply.set("success", 1);
    a.reply.set("uid", find.integer(0));
}

}  // namespace

void addCommunityRoutes(Router& router) {
    router.add("get-user.php", Router::Access::Player, getUser);
    router.add("get-ach.php", Router::Access::Player, getAchievements);
    router.add("friend-user.php", Router::Access::Player, friendUser);
    router.add("unfriend-user.php", Router::Access::Player, unfriendUser);
    router.add("accept-friend-request.php", Router::Access::Player, acceptFriendRequest);
    router.add("reject-friend-request.php", Router::Access::Player, rejectFriendRequest);
    router.add("get-friends.php", Router::Access::Player, getFriends);
    router.add("get-friend-requests.php", Router::Access::Player, getFriendRequests);
    router.add("leave-syndicate.php", Router::Access::Player, leaveSyndicate);
    router.add("search-user.php", Router::Access::Player, searchUser);
}

}  // namespace server
