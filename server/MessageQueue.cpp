/*
 * Texts wait as rows in `messages`; delivery joins them into two comma-separated lists whose
 * entries match by position, then deletes the rows.
 */
#include "MessageQueue.h"

#include "Db.h"
#include "Reply.h"

namespace server::messages {

void queue(Db& db, int64_t playerId, const std::string& text, int type, int64_t now) {
    Statement s(db, "INSERT INTO messages(player_id, text, type, created_at) VALUES(?, ?, ?, ?)");
    s.bind(1, playerId).bind(2, text).bind(3, type).bind(4, now).run();
}

// For example, "Hi, Bob" becomes "Hi&#44; Bob". Going byte by byte cannot split a UTF-8 character,
// since none of its bytes equals a comma.
std::string listEntry(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == ',')
            out += "&#44;";
        else
            out += c;
    }
    return out;
}

void deliver(Db& db, int64_t playerId, Reply& reply) {
    Statement s(db, "SELECT text, type FROM messages WHERE player_id = ? ORDER BY id");
    s.bind(1, playerId);
    std::string texts, types;
    bool any = false, found = false;
    while (s.step()) {
        found = true;
        std::string text = listEntry(s.text(0));
        if (text.empty()) continue;  // an empty entry would show nothing and shift the icons of the rest
        // `any` turns true at the first kept text, so a skipped one leaves no stray comma.
        if (any) {
            texts += ',';
            types += ',';
        }
        texts += text;
        types += std::to_string(s.integer(1));
        any = true;
    }
    if (!found) return;
    if (any) {
        reply.set("message", texts);
        reply.set("msgtype", types);
    }
    // Also reached when all texts were empty, so those rows do not pile up.
    Statement del(db, "DELETE FROM messages WHERE player_id = ?");
    del.bind(1, playerId).run();
}

}  // namespace server::messages
