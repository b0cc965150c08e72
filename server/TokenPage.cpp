#include "Db.h"
#include "FrontDoor.h"
#include "GameClock.h"
#include "Params.h"
#include "Secrets.h"
#include "ServerState.h"
#include "TokenPacks.h"
#include "UrlEncoding.h"
#include "WebPages.h"

#include <httplib.h>

#include <cstdio>
#include <optional>
#include <string>

namespace server {
namespace {

const char* const Title = "Buy Tokens";
const char* const NoCode =
    "<p>This purchase link has expired or was already used, so nothing was bought. Open the token page again from "
    "the city hall in the game.</p>";

// The pack a code is for, while it is unused and new enough and its player is not banned.
struct CodeUse {
    int64_t id = 0, playerId = 0, tokens = 0;
};

std::optional<CodeUse> findCode(Db& db, const std::string& code, int64_t realNow) {
    // Our codes are 64 hex digits; anything else cannot match and is not worth hashing.
    if (code.size() != 64) return std::nullopt;
    auto hash = secrets::tokenHash(code);
    Statement s(db,
                "SELECT c.id, c.player_id, c.amount_code FROM token_purchase_codes c JOIN players p ON "
                "p.id = c.player_id WHERE c.code_hash = ? AND c.used_real_at IS NULL AND c.created_real_at > ? AND "
                "p.banned = 0");
    s.bindBlob(1, hash.data(), hash.size()).bind(2, realNow - tokenPacks::CodeLifetime);
    if (!s.step()) return std::nullopt;
    auto tokens = tokenPacks::tokensFor(s.integer(2));
    if (!tokens) return std::nullopt;
    return CodeUse{s.integer(0), s.integer(1), *tokens};
}

// The address and the page name nothing of the player, and nothing about them goes on to other sites.
void tokenPage(httplib::Response& res, const std::string& body) {
    res.set_header("Referrer-Policy", "no-referrer");
    page(res, Title, body);
}

std::string packText(int64_t tokens) { return std::to_string(tokens) + " Galdrun Sendrix tokens"; }

void showPack(ServerState& state, const httplib::Request& req, httplib::Response& res) {
    Params query = Params::fromQueryOf(req.target);
    auto code = query.text("code", 64);
    std::optional<CodeUse> use;
    {
        std::lock_guard guard(state.lock);
        try {
            if (code) use = findCode(state.db, *code, GameClock::realNow());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "error in buy-tokens.php: %s\n", e.what());
        }
    }
    if (!use) return tokenPage(res, NoCode);
    // This server stands in for the game's site and is reached by no payment network: the button credits the
    // pack as a test purchase, and the page says so.
    tokenPage(res,
              "<p>Pack: <b>" + packText(use->tokens) +
                  "</b>.</p><p>The game's site would take your payment for this pack here. This test server "
                  "cannot take payments, so the button below adds the tokens to your account as a test purchase, "
                  "at no cost.</p><form method=\"post\" action=\"buy-tokens.php\"><input type=\"hidden\" "
                  "name=\"code\" value=\"" +
                  escapeHtml(*code) + "\"><p><input type=\"submit\" value=\"Buy (test purchase)\"></p></form>");
}

// The code is marked used in the same transaction that credits the pack, so a second post credits nothing.
void buyPack(ServerState& state, const std::string& body, httplib::Response& res) {
    Params form(decodeForm(body));
    auto code = form.text("code", 64);
    if (!code) return tokenPage(res, NoCode);
    std::optional<int64_t> credited;
    {
        std::lock_guard guard(state.lock);
        try {
            int64_t now = GameClock::realNow();
            Transaction tx(state.db);
            if (auto use = findCode(state.db, *code, now)) {
                Statement used(state.db,
                               "UPDATE token_purchase_codes SET used_real_at = ? WHERE id = ? AND "
                               "used_real_at IS NULL");
                used.bind(1, now).bind(2, use->id).run();
                if (state.db.changes() == 1) {
                    Statement credit(state.db, "UPDATE players SET zbucks = zbucks + ? WHERE id = ?");
                    credit.bind(1, use->tokens).bind(2, use->playerId).run();
                    if (state.db.changes() == 1) {
                        tx.commit();
                        credited = use->tokens;
                    }
                }
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "error in buy-tokens.php: %s\n", e.what());
        }
    }
    if (!credited) return tokenPage(res, NoCode);
    tokenPage(res,
              "<p>Test purchase done: " + packText(*credited) +
                  " are in your account. The game shows them after its next request; you can close this "
                  "page.</p>");
}

}  // namespace

void addTokenPage(FrontDoor& http, ServerState& state) {
    http.Get("/buy-tokens.php",
             [&state](const httplib::Request& req, httplib::Response& res) { showPack(state, req, res); });
    http.postWithBody("/buy-tokens.php",
                      [&state](const httplib::Request&, const std::string& body, httplib::Response& res) {
                          buyPack(state, body, res);
                      });
}

}  // namespace server
