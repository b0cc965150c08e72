/*
 * Serves the small browser pages for privacy, lost passwords and choosing a password, all drawn by
 * page(). The password flow runs in two halves: sendLostPassword has a key mailed, and the
 * set-password pair takes that key back, first to show the form and then to store the new hash.
 * Work on state.db happens under state.lock, with the slow hashing kept outside it. Errors in the
 * two POST handlers are logged to stderr, and the visitor still gets an ordinary page.
 */
#include "WebPages.h"

#include "AccountMail.h"
#include "EmailAddress.h"
#include "FrontDoor.h"
#include "Params.h"
#include "Players.h"
#include "Secrets.h"
#include "ServerState.h"
#include "Sessions.h"
#include "UrlEncoding.h"

#include <httplib.h>

#include <cstdio>

namespace server {

// Must be applied exactly once per text: the '&' of an entity would itself be escaped on a second
// pass, and the reader would see the entity's letters.
std::string escapeHtml(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

// The title is escaped here, but bodyHtml goes in as it stands, so callers escape any outside text
// they put into it. The policy header permits inline style and forms posting to this site and
// nothing else; a page that needs a script or an image must change it.
void page(httplib::Response& res, const std::string& title, const std::string& bodyHtml) {
    res.set_header("Cache-Control", "no-store");
    res.set_header("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'");
    res.set_content(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
        "content=\"width=device-width\"><title>" +
            escapeHtml(title) +
            "</title><style>body{font-family:sans-serif;max-width:36em;margin:2em auto;padding:0 1em;"
            "background:#2b1d14;color:#f4ead5}input{font-size:1em;margin:.3em 0}</style></head><body><h1>" +
            escapeHtml(title) + "</h1>" + bodyHtml + "</body></html>",
        "text/html; charset=utf-8");
}

namespace {

// These limits are also written out in the form's label and in setPassword's error text, so change
// them together.
const size_t MinPassword = 6;
const size_t MaxPassword = 128;

// The key travels in a hidden field, since the form's action carries no query. The note is escaped
// here and must be plain text; an empty one adds no paragraph.
std::string passwordForm(const std::string& key, const std::string& note) {
    return (note.empty() ? "" : "<p>" + escapeHtml(note) + "</p>") +
        "<form method=\"post\" action=\"set-password.php\"><input type=\"hidden\" name=\"k\" value=\"" +
        escapeHtml(key) +
        "\"><p>New password (at least 6 characters):<br><input type=\"password\" name=\"pw\" "
        "autocomplete=\"new-password\"></p><p>Once more:<br><input type=\"password\" name=\"pw2\" "
        "autocomplete=\"new-password\"></p><p><input type=\"submit\" value=\"Set password\"></p></form>";
}

// Ready-made HTML, passed to page() without escaping. A missing key and one that findKey does not
// accept get this same answer.
const char* const ExpiredLink = "<p>This link has expired or was already used. Ask for a new mail in the game.</p>";

void privacy(const httplib::Request&, httplib::Response& res) {
    page(res, "Privacy",
         "<p>Galdrun Sendrix keeps what the game needs: your e-mail address and a hash of your password (never the "
         "password itself), your stable and its horses, your races, bets, friends and messages.</p>"
         "<p>To recognise your device for playing without an account, the game sends the hardware addresses of its "
         "network interfaces; they are used for nothing else.</p><p>We send you mail only to activate your account "
         "or reset your password. We do not sell or share your data.</p>");
}

// The game opens this page with the address the player typed; the page only offers to send the mail. Sending it
// is a POST of the page's button: a link followed, a preview or a crawler sends nothing.
void showLostPassword(const httplib::Request& req, httplib::Response& res) {
    Params query = Params::fromQueryOf(req.target);
    auto address = query.text("u", 254);
    page(res, "Lost password",
         "<form method=\"post\" action=\"lostpassword.php\"><p>Your account's e-mail address:<br>"
         "<input type=\"email\" name=\"u\" value=\"" +
             escapeHtml(address.value_or("")) +
             "\"></p><p><input type=\"submit\" value=\"Send me a link\"></p></form>");
}

void sendLostPassword(ServerState& state, const httplib::Request& req, const std::string& body,
                      httplib::Response& res) {
    Params form(decodeForm(body));
    auto address = form.text("u", 254);
    // A missing or malformed address brings the form back, filled from the request's query and not
    // from the posted body.
    if (!address || !isValidEmail(*address)) return showLostPassword(req, res);
    {
        // Declared before the transaction, so the transaction is destroyed first, while the lock
        // is still held.
        std::lock_guard guard(state.lock);
        try {
            Transaction tx(state.db);
            if (auto player = findPlayerByEmail(state.db, *address); player && !player->banned) {
                // An account that was never activated gets the activation mail instead, because
                // setting a password through it also activates the account.
                auto purpose = player->activated ? accountMail::Purpose::Reset : accountMail::Purpose::Activate;
                // The commit depends on send returning true; otherwise the transaction ends
                // uncommitted.
                if (accountMail::send(state, state.db, player->id, player->email, purpose, GameClock::realNow()))
                    tx.commit();
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "error in lostpassword.php: %s\n", e.what());
        }
    }
    // The same answer whether or not the address has an account: the page tells nobody who plays here.
    page(res, "Lost password",
         "<p>If " + escapeHtml(*address) +
             " belongs to a Galdrun Sendrix account, a mail with a link to choose a new password is on its way.</p>");
}

// Only looks the key up and never marks it used, so opening or reloading the mailed link does not
// spend it. That happens in setPassword.
void showSetPassword(ServerState& state, const httplib::Request& req, httplib::Response& res) {
    Params query = Params::fromQueryOf(req.target);
    auto key = query.text("k", 64);
    std::lock_guard guard(state.lock);
    auto use = key ? accountMail::findKey(state.db, *key, GameClock::realNow()) : std::nullopt;
    if (!use) {
        page(res, "Choose your password", ExpiredLink);
        return;
    }
    page(res, "Choose your password", passwordForm(*key, ""));
}

void setPassword(ServerState& state, const std::string& body, httplib::Response& res) {
    Params form(decodeForm(body));
    auto key = form.text("k", 64);
    auto pw = form.text("pw", MaxPassword);
    auto pw2 = form.text("pw2", MaxPassword);
    if (!key) {
        page(res, "Choose your password", ExpiredLink);
        return;
    }
    // The checks that need no database come first, so a mistyped password costs neither a hash nor
    // the key, and the form returns with the key still in it.
    if (!pw || !pw2 || *pw != *pw2 || pw->size() < MinPassword) {
        page(res, "Choose your password",
             passwordForm(*key, "The two passwords must match and have 6 to 128 characters."));
        return;
    }
    // Hashing takes a while and needs no lock; the key is checked again under the lock before anything is written.
    auto hash = secrets::hashPassword(*pw);
    if (!hash) {
        page(res, "Choose your password", passwordForm(*key, "The server is busy, please try again."));
        return;
    }
    std::lock_guard guard(state.lock);
    try {
        int64_t now = GameClock::realNow();
        Transaction tx(state.db);
        // Two posts with the same key may both have been hashing; the lock lets them through one
        // at a time, and the later one has to see what the earlier one did to the key.
        auto use = accountMail::findKey(state.db, *key, now);
        if (!use) {
            page(res, "Choose your password", ExpiredLink);
            return;
        }
        // COALESCE keeps the first activation time when an active account resets its password, and
        // fills it in on first use. Clearing is_temporary makes a temporary player a permanent
        // one.
        Statement s(state.db,
                    "UPDATE players SET password_hash = ?, activated_at = COALESCE(activated_at, ?), "
                    "is_temporary = 0 WHERE id = ?");
        s.bind(1, *hash).bind(2, now).bind(3, use->playerId).run();
        // A reset locks out whoever may have known the old password.
        if (use->purpose == accountMail::Purpose::Reset) sessions::endAllFor(state.db, use->playerId);
        // Shares the transaction with the password update, so neither is committed without the
        // other.
        accountMail::useKey(state.db, use->keyId, now);
        auto player = loadPlayer(state.db, use->playerId);
        tx.commit();
        page(res, "Password set",
             "<p>Your password is set. Log in in the game with " + escapeHtml(player ? player->email : "") +
                 " and your new password.</p>");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error in set-password.php: %s\n", e.what());
        page(res, "Choose your password", passwordForm(*key, "Something went wrong, please try again."));
    }
}

}  // namespace

// The handlers hold state by reference, so it must outlive the front door they are registered
// with.
void addWebPages(FrontDoor& http, ServerState& state) {
    http.Get("/privacy.php", privacy);
    http.Get("/lostpassword.php", showLostPassword);
    http.postWithBody("/lostpassword.php",
                      [&state](const httplib::Request& req, const std::string& body, httplib::Response& res) {
                          sendLostPassword(state, req, body, res);
                      });
    http.Get("/set-password.php",
             [&state](const httplib::Request& req, httplib::Response& res) { showSetPassword(state, req, res); });
    http.postWithBody("/set-password.php",
                      [&state](const httplib::Request&, const std::string& body, httplib::Response& res) {
                          setPassword(state, body, res);
                      });
    addTokenPage(http, state);
}

}  // namespace server
