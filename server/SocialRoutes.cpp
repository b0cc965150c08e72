/*
 * Answers five player requests: joining or creating a syndicate, reading a world ranking, and
 * reading or writing the chat board. addSocialRoutes at the end binds each script name to its
 * handler, which takes its input from the Action, works on a.db and fills a.reply. Handlers rely
 * on a.refuse not returning: the lines after it use the values it has just guarded. Both syndicate
 * handlers go through membershipOf first and memberHalf last, rankings are SQL text built by
 * rankingFor and run by getStats, and both chat scripts end in writeBoard.
 */
#include "Db.h"
#include "MessageQueue.h"
#include "Names.h"
#include "Router.h"
#include "Routes.h"
#include "Secrets.h"
#include "UrlEncoding.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {
namespace {

// An invitation code is the syndicate's half, "-", then the inviting member's half. Each half is drawn from 36
// letters and digits, so a code cannot be guessed in any number of tries a player could make.
constexpr size_t CodeHalfChars = 7;
constexpr int64_t CreationPrice = 5;  // tokens
constexpr int64_t JoinBonus = 3;  // tokens, to the joiner and to the inviter, once a player
// Compared with players.invite_tokens, which counts what invitations have paid so far: at 3 a
// time, the third new joiner brings an inviter to 9 and the fourth pays nothing.
constexpr int64_t InviterCap = 9;  // tokens an inviter can earn in all
// Both ends are allowed, and the length is taken after the name is normalised, in characters
// rather than bytes.
constexpr size_t MinNameChars = 4, MaxNameChars = 40;
constexpr size_t MaxChatChars = 200;
constexpr int64_t ChatSeconds = 30;  // one post per player in this long (game time)
constexpr int64_t ChatLines = 50;
constexpr int64_t StatRows = 50;
// 604800 seconds, measured back from the game clock, so a week here is a game week.
constexpr int64_t WeekSeconds = 7 * 86400;

// Draws a half without looking whether it is in use: both callers check their own table and draw
// again on a clash.
std::string randomHalf() {
    // The array also holds the closing zero byte, so the bound passed to randomBelow is the 36
    // visible characters and not sizeof. Change the two together.
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string half;
    for (size_t i = 0; i < CodeHalfChars; ++i) half += Alphabet[secrets::randomBelow(36)];
    return half;
}

// A half as typed: outer blanks dropped, letters in upper case; nothing unless 1 to 7 letters and digits.
std::optional<std::string> codeHalf(const Params& form, const std::string& key) {
    const std::string* raw = form.raw(key);
    if (!raw) return std::nullopt;
    std::string_view text = *raw;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // Measured after trimming, so " ab12 " passes and becomes "AB12", while a field of blanks
    // counts as missing.
    if (text.empty() || text.size() > CodeHalfChars) return std::nullopt;
    std::string half;
    for (char c : text) {
        // Only a to z are raised, matching the upper-case alphabet randomHalf draws from; a letter
        // outside ASCII fails the next test.
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return std::nullopt;
        half += c;
    }
    return half;
}

// The member's own half, made on first need and kept: a code handed out stays good while its owner is a member.
std::string memberHalf(Db& db, int64_t playerId) {
    Statement s(db, "SELECT invite_code FROM players WHERE id = ?");
    s.bind(1, playerId);
    if (s.step() && !s.isNull(0)) return s.text(0);
    for (;;) {
        std::string half = randomHalf();
        Statement taken(db, "SELECT 1 FROM players WHERE invite_code = ?");
        taken.bind(1, half);
        // A half must belong to one player alone, because joinSyndicate finds the inviter by it
        // and reads a single row.
        if (taken.step()) continue;
        Statement set(db, "UPDATE players SET invite_code = ? WHERE id = ?");
        set.bind(1, half).bind(2, playerId).run();
        return half;
    }
}

// Adds to the stored balance instead of writing a total, so it does not depend on a balance read
// earlier in the action.
void addTokens(Db& db, int64_t playerId, int64_t tokens) {
    Statement s(db, "UPDATE players SET zbucks = zbucks + ? WHERE id = ?");
    s.bind(1, tokens).bind(2, playerId).run();
}

struct Membership {
    int64_t syndicate = 0;
    bool admin = false;
};

// The inner join makes a player without a syndicate, or with an id that matches no syndicate, come
// back as nullopt.
std::optional<Membership> membershipOf(Db& db, int64_t playerId) {
    Statement s(db,
                "SELECT y.id, y.admin_id = p.id FROM players p JOIN syndicates y ON y.id = p.syndicate_id "
                "WHERE p.id = ?");
    s.bind(1, playerId);
    if (!s.step()) return std::nullopt;
    return Membership{s.integer(0), s.integer(1) != 0};
}

// join-syndicate.php: syn1 and syn2 are the two halves of an invitation code.
void joinSyndicate(Action& a) {
    if (membershipOf(a.db, a.me().id)) a.refuse(1);
    auto syndicateHalf = codeHalf(a.form, "syn1"), inviterHalf = codeHalf(a.form, "syn2");
    // A half that cannot be read and a half nobody owns get the same answer, 2.
    if (!syndicateHalf || !inviterHalf) a.refuse(2);
    Statement syn(a.db, "SELECT id, name, code FROM syndicates WHERE code = ?");
    syn.bind(1, *syndicateHalf);
    if (!syn.step()) a.refuse(2);
    int64_t syndicate = syn.integer(0);
    std::string name = syn.text(1), code = syn.text(2);
    Statement inviter(a.db, "SELECT id, COALESCE(syndicate_id, 0), invite_tokens FROM players WHERE invite_code = ?");
    inviter.bind(1, *inviterHalf);
    if (!inviter.step()) a.refuse(2);
    int64_t inviterId = inviter.integer(0), inviterTokens = inviter.integer(2);
    // Both halves exist but do not belong together, for instance because the inviter has since
    // left or changed syndicate; the COALESCE above turns no syndicate into 0.
    if (inviter.integer(1) != syndicate || inviterId == a.me().id) a.refuse(3);

    // Must be read before the update below sets the flag, or no joiner would ever count as new.
    // The flag is not cleared on joining again, so the bonus comes once per player; a missing row
    // counts as not new.
    bool first = a.db.queryInt("SELECT had_syndicate FROM players WHERE id = ?", a.me().id).value_or(1) == 0;
    Statement join(a.db, "UPDATE players SET syndicate_id = ?, had_syndicate = 1 WHERE id = ?");
    join.bind(1, syndicate).bind(2, a.me().id).run();
    if (first) {
        addTokens(a.db, a.me().id, JoinBonus);
        // Pays what is left under the cap: with 6 earned so far the inviter gets 3, with 8 only 1,
        // with 9 nothing. The max keeps a count already past the cap from turning into a
        // deduction.
        int64_t earned = std::min(JoinBonus, std::max<int64_t>(0, InviterCap - inviterTokens));
        if (earned > 0) {
            addTokens(a.db, inviterId, earned);
            Statement note(a.db, "UPDATE players SET invite_tokens = invite_tokens + ? WHERE id = ?");
            note.bind(1, earned).bind(2, inviterId).run();
            messages::queue(a.db, inviterId,
                            "Syndicates###A player joined your syndicate with your invite code: you earned " +
                                std::to_string(earned) + " tokens.",
                            1, a.now);
        }
    }
    a.reply.set("success", 1);
    // The joiner receives a code of their own, the syndicate's half with their half, and not the
    // one they typed.
    a.reply.set("syncode", code + "-" + memberHalf(a.db, a.me().id));
    a.reply.set("synname", name);
    a.reply.set("synid", syndicate);
    if (first) a.reply.set("bonus", 1);
    a.sendMoney();
}

// The bytes are read as unsigned because the parts of a multi-byte UTF-8 character are 0x80 or
// more: as signed values they would be negative, fall below 0x20 and make accented text look like
// control characters.
bool hasControlCharacters(std::string_view text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

// create-syndicate.php: name. The admin's checks first, then the name, then the price.
void createSyndicate(Action& a) {
    // The client can tell the two cases apart: 8 for someone who runs a syndicate, 9 for an
    // ordinary member.
    if (auto member = membershipOf(a.db, a.me().id)) a.refuse(member->admin ? 8 : 9);
    const std::string* raw = a.form.raw("name");
    // Checked before the name is normalised and counted, both of which work on the text as
    // characters.
    if (!raw || !isValidUtf8(*raw)) a.refuse(1);
    // Stored and compared with its blanks made plain, so that two names that read the same are one.
    const std::string name = names::normalised(*raw);
    size_t chars = names::characters(name);
    if (chars < MinNameChars) a.refuse(10);
    if (chars > MaxNameChars) a.refuse(3);
    if (!names::isShowable(name) || name.find_first_of("<>") != std::string::npos) a.refuse(1);
    Statement taken(a.db, "SELECT 1 FROM syndicates WHERE name = ?");  // the column compares without case
    taken.bind(1, name);
    if (taken.step()) a.refuse(5);
    if (a.me().zbucks < CreationPrice) a.refuse(7);

    // The syndicate's half has to be unique among syndicates, since joining looks a syndicate up
    // by this half alone.
    std::string code;
    for (;;) {
        code = randomHalf();
        Statement used(a.db, "SELECT 1 FROM syndicates WHERE code = ?");
        used.bind(1, code);
        if (!used.step()) break;
    }
    Statement add(a.db, "INSERT INTO syndicates(name, code, admin_id, created_at) VALUES(?, ?, ?, ?)");
    add.bind(1, name).bind(2, code).bind(3, a.me().id).bind(4, a.now).run();
    // Read straight after the insert, before another insert can replace it; the player's row needs
    // this id.
    int64_t syndicate = a.db.lastInsertId();
    Statement admin(a.db,
                    "UPDATE players SET syndicate_id = ?, had_syndicate = 1, "
                    "zbucks = zbucks - ? WHERE id = ? AND zbucks >= ?");
    // The price is tested again inside the update, so tokens and membership change together or not
    // at all and the balance cannot drop below zero.
    admin.bind(1, syndicate).bind(2, CreationPrice).bind(3, a.me().id).bind(4, CreationPrice).run();
    // Must follow the update directly, as changes() speaks of the latest write. No row changed
    // means the price was not paid.
    if (a.db.changes() != 1) a.refuse(7);
    a.reply.set("success", 1);
    a.reply.set("syncode", code + "-" + memberHalf(a.db, a.me().id));
    a.reply.set("synid", syndicate);
    a.sendMoney();
}

// Each ranking: its kind and the query giving (name, score, owner name, owner id, col1, col2, gender, fbid), best
// first, ties by id, only rows that score. ?1 is the game time now (every query names it, so one bind fits all).
enum class Kind { Horses, Players, Syndicates };

// The columns follow the order getStats reads by index. A horse with no owner row gives an empty
// owner name and id 0.
constexpr const char* HorseColumns =
    "h.name, %SCORE%, COALESCE(p.name, ''), COALESCE(p.id, 0), h.col1, h.col2, "
    "h.gender, '' FROM horses h ";

// Score and condition are pasted into the SQL as they stand, so they must be fixed text from
// rankingFor, never player input. With `owned` the join drops horses that have no owner row;
// without it they stay in the ranking.
std::string horseRanking(const std::string& score, const std::string& where, bool owned) {
    std::string sql = std::string("SELECT ") + HorseColumns;
    sql.replace(sql.find("%SCORE%"), 7, score);
    sql += owned ? "JOIN players p ON p.id = h.owner_id " : "LEFT JOIN players p ON p.id = h.owner_id ";
    // ORDER BY 2 sorts on the score column. The test on ?1 is true for any bound time and is there
    // only to give the parameter a place.
    sql += "WHERE " + where + " AND (?1 IS NOT NULL) ORDER BY 2 DESC, h.id LIMIT " + std::to_string(StatRows);
    return sql;
}

// The column name is pasted in too and must come from code. Banned and temporary players are left
// out, and an empty or null fbid is sent as '0'.
std::string playerRanking(const std::string& column) {
    return "SELECT p.name, p." + column +
        ", '', p.id, 0, 0, 0, COALESCE(NULLIF(p.fbid, ''), '0') FROM players p "
        "WHERE p.banned = 0 AND p.is_temporary = 0 AND p." +
        column +
        " > 0 AND (?1 IS NOT NULL) "
        "ORDER BY 2 DESC, p.id LIMIT " +
        std::to_string(StatRows);
}

// The WHERE uses the alias `score`, which SQLite accepts although standard SQL does not; it spares
// repeating the whole subquery.
std::string syndicateRanking(const std::string& score) {
    return "SELECT y.name, " + score +
        " AS score, '', 0, 0, 0, 0, '' FROM syndicates y WHERE score > 0 AND (?1 IS NOT NULL) "
        "ORDER BY 2 DESC, y.id LIMIT " +
        std::to_string(StatRows);
}

std::optional<std::pair<Kind, std::string>> rankingFor(int64_t t) {
    switch (t) {
        case 1: return std::pair{Kind::Horses, horseRanking("h.prize", "h.prize > 0", true)};
        case 2: return std::pair{Kind::Horses, horseRanking("h.prize", "h.prize > 0", false)};
        case 7:
            // 100.0 forces real division: 3 wins in 8 races score 37.5. The minimum of 5 races
            // also rules out dividing by zero.
            return std::pair{Kind::Horses,
                             horseRanking("100.0 * h.wins / h.races", "h.races >= 5 AND h.wins > 0", true)};
        case 8:
            // Scores a horse by the foals that name it as sire. The EXISTS repeats the link so
            // that horses without foals are left out.
            return std::pair{Kind::Horses,
                             horseRanking("(SELECT COUNT(*) FROM horses f WHERE f.sire_id = h.id)",
                                          "h.gender <> 1 AND EXISTS (SELECT 1 FROM horses f WHERE "
                                          "f.sire_id = h.id)",
                                          true)};
        case 3: return std::pair{Kind::Players, playerRanking("prize_money")};
        case 4: return std::pair{Kind::Players, playerRanking("trainings")};
        case 10: return std::pair{Kind::Players, playerRanking("horses_sold")};
        case 11: return std::pair{Kind::Players, playerRanking("cups")};
        case 5:
            // Sums prizes of finished races that started after now minus a week, up to and
            // including now. Prizes count for the syndicate the entering player belongs to today,
            // so they move along when that player changes syndicate.
            return std::pair{Kind::Syndicates,
                             syndicateRanking("(SELECT COALESCE(SUM(r.prize_won), 0) FROM runners r "
                                              "JOIN races x ON x.id = r.race_id JOIN players m ON m.id = r.entered_by "
                                              "WHERE m.syndicate_id = y.id AND x.status = 4 AND x.starts_at > ?1 - " +
                                              std::to_string(WeekSeconds) + " AND x.starts_at <= ?1)")};
        case 6:
            return std::pair{Kind::Syndicates,
                             syndicateRanking("(SELECT COALESCE(SUM(m.prize_money), 0) FROM players m "
                                              "WHERE m.syndicate_id = y.id)")};
        case 9:
            return std::pair{Kind::Syndicates,
                             syndicateRanking("(SELECT COUNT(*) FROM players m WHERE m.syndicate_id = y.id)")};
        default: return std::nullopt;
    }
}

// get-stats.php?t=: one of the eleven world rankings, at most 50 rows.
void getStats(Action& a) {
    auto t = a.query.number("t", 0, 1000);
    auto ranking = t ? rankingFor(*t) : std::nullopt;
    // An unknown or unreadable ranking number is answered as an empty list, not refused.
    if (!ranking) {
        a.reply.set("results", 0);
        return;
    }
    Statement s(a.db, ranking->second.c_str());
    s.bind(1, a.now);
    int rows = 0;
    while (s.step()) {
        std::string i = std::to_string(rows);
        switch (ranking->first) {
            case Kind::Horses:
                a.reply.set("hname" + i, s.text(0));
                a.reply.set("score" + i, s.real(1));
                a.reply.set("uname" + i, s.text(2));
                a.reply.set("userid" + i, s.integer(3));
                // Only the first three rows, 0 to 2, carry the looks of the horse; the player
                // ranking limits fbid the same way.
                if (rows < 3) {
                    a.reply.set("col1_" + i, s.integer(4));
                    a.reply.set("col2_" + i, s.integer(5));
                    a.reply.set("gender" + i, s.integer(6));
                }
                break;
            case Kind::Players:
                a.reply.set("uname" + i, s.text(0));
                a.reply.set("score" + i, s.real(1));
                a.reply.set("userid" + i, s.integer(3));
                if (rows < 3) a.reply.set("fbid" + i, s.text(7));
                break;
            case Kind::Syndicates:
                a.reply.set("synname" + i, s.text(0));
                a.reply.set("score" + i, s.real(1));
                break;
        }
        ++rows;
    }
    a.reply.set("results", rows);
}

// A field of a board line never holds a line feed or a tab, whatever an old row holds.
std::string oneField(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    return text;
}

// The newest lines, newest first: wall-clock time, id, name, picture (always empty), text; fields on tabs.
void writeBoard(Action& a) {
    Statement s(a.db,
                "SELECT c.created_at, p.id, p.name, c.text FROM shoutbox c JOIN players p ON p.id = c.player_id "
                "WHERE p.banned = 0 ORDER BY c.created_at DESC, c.id DESC LIMIT ?");
    s.bind(1, ChatLines);
    std::string board;
    while (s.step()) {
        // The line feed goes between lines, so there is none at the end, and a board without posts
        // is an empty string.
        if (!board.empty()) board += '\n';
        // The age of a post in game seconds is taken off the real time: posted at 4940 with the
        // game at 5000 and the wall clock at 9000, it shows 8940. The two tabs in a row hold the
        // empty picture field.
        board += std::to_string(a.realNow - (a.now - s.integer(0))) + '\t' + std::to_string(s.integer(1)) + '\t' +
            oneField(s.text(2)) + "\t\t" + oneField(s.text(3));
    }
    a.reply.set("success", 1);
    a.reply.set("chat", board);
}

void chatGet(Action& a) { writeBoard(a); }

// A text the board cannot take: the player reads why, nothing is stored and no `success` comes.
void refuseChat(Action& a, int code, const std::string& text) {
    // Unlike a.refuse this returns, so callers must leave the handler at once.
    messages::queue(a.db, a.me().id, "Shoutbox###" + text, 1, a.now);
    a.reply.set("fail", code);
}

// chat-send.php: chat, one line of 1 to 200 characters; one post per player every 30 seconds.
void chatSend(Action& a) {
    const std::string* raw = a.form.raw("chat");
    // A missing field goes on as empty text and ends at the "empty" answer. The view points into
    // the form's string, so trimming copies nothing.
    std::string_view text = raw ? std::string_view(*raw) : std::string_view();
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (!isValidUtf8(text)) return refuseChat(a, 1, "Your message could not be read.");
    // Comes before the control character test, which would also catch these three but with a less
    // helpful message.
    if (text.find_first_of("\r\n\t") != std::string_view::npos)
        return refuseChat(a, 2, "Your message must be on one line, without tabs.");
    if (hasControlCharacters(text)) return refuseChat(a, 3, "Your message holds characters that cannot be shown.");
    size_t chars = names::characters(text);
    if (chars == 0) return refuseChat(a, 4, "Your message is empty.");
    if (chars > MaxChatChars)
        return refuseChat(a, 5, "Your message is too long (" + std::to_string(MaxChatChars) + " characters max).");
    // Only stored posts start the wait, so a text refused above costs the player no time.
    Statement last(a.db, "SELECT MAX(created_at) FROM shoutbox WHERE player_id = ?");
    last.bind(1, a.me().id);
    if (last.step() && !last.isNull(0)) {
        // A post at 1000 leaves 18 at 1012 and 0 at 1030, when the next one is accepted.
        int64_t left = last.integer(0) + ChatSeconds - a.now;
        if (left > 0) {
            a.reply.set("throttled", left);
            return;
        }
    }
    Statement add(a.db, "INSERT INTO shoutbox(player_id, text, created_at) VALUES(?, ?, ?)");
    add.bind(1, a.me().id).bind(2, text).bind(3, a.now).run();
    // Written after the insert, so the reply already includes the new line.
    writeBoard(a);
}

}  // namespace

// The handlers are registered with Player access because they use a.me() for the player who asks.
void addSocialRoutes(Router& router) {
    router.add("join-syndicate.php", Router::Access::Player, joinSyndicate);
    router.add("create-syndicate.php", Router::Access::Player, createSyndicate);
    router.add("get-stats.php", Router::Access::Player, getStats);
    router.add("chat-get.php", Router::Access::Player, chatGet);
    router.add("chat-send.php", Router::Access::Player, chatSend);
}

}  // namespace server
