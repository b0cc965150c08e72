/*
 * Issues and checks the keys behind activation and reset links, with its state in two tables:
 * account_mails limits how often an address is mailed, mail_keys holds each key's hash, purpose,
 * expiry and use time. Sending passes the limit first, then retires older keys, stores a new one
 * and hands the link to the outbox. Looking a key up changes nothing, so it stays usable until
 * useKey marks it or it expires.
 */
#include "AccountMail.h"

#include "Db.h"
#include "Secrets.h"
#include "ServerState.h"

namespace server::accountMail {
namespace {

const int64_t ActivationLifetime = 7 * 24 * 3600;
const int64_t ResetLifetime = 24 * 3600;
// However often the pages are asked, an address gets no more mail than this: a mail box, not a target.
const int64_t MailGap = 5 * 60;

const char* purposeName(Purpose p) { return p == Purpose::Activate ? "activate" : "reset"; }

// Whether the address had an account mail within the last few minutes; if not, it is noted as having one now.
bool mailedLately(Db& db, const std::string& email, int64_t realNow) {
    // Sweeping first leaves only rows younger than MailGap, so the lookup needs no time test: at
    // 1000, a row from 700 goes and one from 701 still blocks.
    Statement sweep(db, "DELETE FROM account_mails WHERE sent_at <= ?");
    sweep.bind(1, realNow - MailGap).run();
    Statement s(db, "SELECT 1 FROM account_mails WHERE address = ?");
    s.bind(1, email);
    if (s.step()) return true;
    Statement note(db, "INSERT INTO account_mails(address, sent_at) VALUES(?, ?)");
    note.bind(1, email).bind(2, realNow).run();
    return false;
}

}  // namespace

bool send(ServerState& state, Db& db, int64_t playerId, const std::string& email, Purpose purpose, int64_t realNow) {
    // The limit is shared by both purposes, and a skipped mail reports true like a sent one.
    if (mailedLately(db, email, realNow)) return true;
    // A new mail makes the earlier links of the same kind useless: only the newest one works.
    Statement retire(db, "UPDATE mail_keys SET used_at = ? WHERE player_id = ? AND purpose = ? AND used_at IS NULL");
    // Must run before the insert below, or the new key would be retired too.
    retire.bind(1, realNow).bind(2, playerId).bind(3, purposeName(purpose)).run();

    std::string key = secrets::newToken();
    auto hash = secrets::tokenHash(key);
    int64_t lifetime = purpose == Purpose::Activate ? ActivationLifetime : ResetLifetime;
    Statement s(db, "INSERT INTO mail_keys(player_id, key_hash, purpose, expires_at) VALUES(?, ?, ?, ?)");
    s.bind(1, playerId).bindBlob(2, hash.data(), hash.size()).bind(3, purposeName(purpose)).bind(4, realNow + lifetime);
    s.run();

    std::string link = state.config.siteUrl + "set-password.php?k=" + key;
    if (purpose == Purpose::Activate) {
        return state.outbox.send(email, "Activate your Galdrun Sendrix account",
                                 "Welcome to Galdrun Sendrix!\n\nTo activate your account, open this address and "
                                 "choose your password:\n" +
                                     link + "\n\nThe address works once and for 7 days.");
    }
    return state.outbox.send(email, "Your Galdrun Sendrix password",
                             "Someone asked to reset the password of this account. If it was you, open this "
                             "address and choose a new password:\n" +
                                 link +
                                 "\n\nThe address works once and for 24 hours. If it was not you, ignore this mail.");
}

std::optional<KeyUse> findKey(Db& db, const std::string& key, int64_t realNow) {
    if (key.size() != 64) return std::nullopt;
    auto hash = secrets::tokenHash(key);
    // Unknown, used and expired keys all give nullopt. A reset key made at 1000 expires at 87400
    // and last works at 87399.
    Statement s(db,
                "SELECT id, player_id, purpose FROM mail_keys "
                "WHERE key_hash = ? AND used_at IS NULL AND expires_at > ?");
    s.bindBlob(1, hash.data(), hash.size()).bind(2, realNow);
    if (!s.step()) return std::nullopt;
    return KeyUse{s.integer(0), s.integer(1), s.text(2) == "activate" ? Purpose::Activate : Purpose::Reset};
}

void useKey(Db& db, int64_t keyId, int64_t realNow) {
    // Matches on the id alone, so whether the key was still open rests on the findKey before it.
    Statement s(db, "UPDATE mail_keys SET used_at = ? WHERE id = ?");
    s.bind(1, realNow).bind(2, keyId).run();
}

}  // namespace server::accountMail
