#include "AccountMail.h"
#include "Db.h"
#include "EmailAddress.h"
#include "Router.h"
#include "Routes.h"
#include "Secrets.h"
#include "ServerState.h"
#include "Sessions.h"
#include "World.h"

#include <algorithm>
#include <vector>

namespace server {
namespace {

const size_t MaxEmail = 254;
const size_t MaxPassword = 128;
const int LoginFailuresAllowed = 5;
const int64_t LoginFailureWindow = 15 * 60;

// One hardware address without its surrounding spaces and in lower case (empty stays empty); nullopt when it
// is not one.
std::optional<std::string> normalisedAddress(std::string entry) {
    entry.erase(0, entry.find_first_not_of(' '));
    entry.erase(entry.find_last_not_of(' ') + 1);
    if (entry.size() > 64) return std::nullopt;
    for (char& c : entry) {
        bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex && c != ':' && c != '-') return std::nullopt;
        if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
    }
    return entry;
}

// The device's hardware addresses as one text: each in lower case, the all-zero ones (virtual interfaces that many
// devices share) left out, sorted and joined by ','. Empty when the device sent none that identifies it; nullopt
// when the field is junk. A temporary player is found only by this whole set, never by one address of it: the
// addresses are no secret, and another device may send any one of them.
std::optional<std::string> deviceSet(const Params& form) {
    auto text = form.text("macs", 2048);
    if (!text) return std::nullopt;
    std::vector<std::string> found;
    size_t start = 0;
    while (start <= text->size()) {
        size_t end = text->find(',', start);
        if (end == std::string::npos) end = text->size();
        auto entry = normalisedAddress(text->substr(start, end - start));
        start = end + 1;
        if (!entry) return std::nullopt;
        bool allZero = entry->find_first_not_of("0:-") == std::string::npos;
        if (!allZero && std::find(found.begin(), found.end(), *entry) == found.end()) found.push_back(*entry);
        if (found.size() > 32) return std::nullopt;
    }
    std::sort(found.begin(), found.end());
    std::string set;
    for (const auto& address : found) set += (set.empty() ? "" : ",") + address;
    return set;
}

std::optional<int64_t> playerOfDevice(Db& db, const std::string& set) {
    if (set.empty()) return std::nullopt;
    Statement s(db, "SELECT player_id FROM device_addresses WHERE address = ?");
    s.bind(1, set);
    if (!s.step()) return std::nullopt;
    return s.integer(0);
}

// The device's set becomes the player's (replacing the one it had: a device gains and loses interfaces), unless
// another player holds that set already.
void rememberDevice(Db& db, int64_t playerId, const std::string& set) {
    if (set.empty()) return;
    if (playerOfDevice(db, set)) return;
    Statement s(db,
                "INSERT INTO device_addresses(address, player_id) VALUES(?, ?) "
                "ON CONFLICT(player_id) DO UPDATE SET address = excluded.address");
    s.bind(1, set).bind(2, playerId).run();
}

// The player whose live login token came with the request: what only this install holds.
std::optional<Player> playerOfToken(Action& a) {
    const std::string* tok = a.query.raw("tok");
    auto id = tok ? sessions::playerFor(a.db, *tok, a.realNow) : std::nullopt;
    return id ? loadPlayer(a.db, *id) : std::nullopt;
}

void sendLogin(Action& a, int64_t playerId) {
    std::string token = sessions::start(a.db, playerId, a.realNow, a.state.config.sessionSeconds);
    Statement seen(a.db, "UPDATE players SET last_seen_at = ? WHERE id = ?");
    seen.bind(1, a.now).bind(2, playerId).run();
    a.player = loadPlayer(a.db, playerId);
    a.reply.set("success", 1);
    a.reply.set("token", token);
    a.reply.set("myname", a.player->name);
    a.reply.set("pid", playerId);
    a.sendMoney();
}

// A temporary player is the install's own: its login token finds it first. Without a live token (the install lost
// it, or it ran out) the device's whole set of addresses finds it, compared exactly; with neither, the device gets
// a new temporary player.
void loginTemporary(Action& a) {
    auto set = deviceSet(a.form);
    if (!set) a.refuse(1);
    std::optional<Player> player = playerOfToken(a);
    if (!player)
        if (auto id = playerOfDevice(a.db, *set)) player = loadPlayer(a.db, *id);
    int64_t playerId = 0;
    if (player) {
        // Once the device's player has an account, playing anonymously would split the stable: log in instead.
        if (player->activated || !player->temporary) a.refuse(1);
        if (player->banned) {
            a.reply.set("banned", 1);
            return;
        }
        playerId = player->id;
    } else {
        playerId = world::createPlayer(a.db, a.now, "", "", true);
        Statement name(a.db, "UPDATE players SET name = 'Guest ' || id WHERE id = ?");
        name.bind(1, playerId).run();
    }
    rememberDevice(a.db, playerId, *set);
    sendLogin(a, playerId);
}

void signup(Action& a) {
    auto email = a.form.text("email", MaxEmail);
    if (!email || !isValidEmail(*email)) a.refuse(1);
    auto existing = findPlayerByEmail(a.db, *email);
    if (existing && existing->activated) {
        a.reply.set("fail", 2);
        return;
    }
    if (existing) {
        // Stored but never activated: the player lost the first mail, so it goes again.
        if (!accountMail::send(a.state, a.db, existing->id, existing->email, accountMail::Purpose::Activate, a.realNow))
            a.refuse(1);
        a.reply.set("fail", 3);
        return;
    }
    // Only the temporary player's own login token turns its stable into the account; the device's addresses,
    // which anyone may send, change nobody's account.
    std::optional<Player> device = playerOfToken(a);
    if (device && device->banned) {
        a.reply.set("banned", 1);
        return;
    }
    int64_t playerId = 0;
    if (device && device->temporary && !device->activated) {
        // The temporary player becomes the account, stable and all. A pending address typed earlier is replaced:
        // the player is correcting it.
        Statement s(a.db, "UPDATE players SET email = ? WHERE id = ?");
        s.bind(1, *email).bind(2, device->id).run();
        playerId = device->id;
    } else {
        playerId = world::createPlayer(a.db, a.now, "", *email, false);
        Statement name(a.db, "UPDATE players SET name = 'Player ' || id WHERE id = ?");
        name.bind(1, playerId).run();
    }
    if (!accountMail::send(a.state, a.db, playerId, *email, accountMail::Purpose::Activate, a.realNow)) a.refuse(1);
    a.reply.set("success", 1);
}

// Counts this login attempt for the address from this source, or refuses it (false) when that source has used up
// its wrong passwords for the address: the check and the count are one step of one transaction, so guesses sent
// at once cannot pass the limit together. The count is per source: a stranger's wrong passwords lock out only the
// stranger, never the owner logging in from elsewhere.
bool takeAttempt(Db& db, const std::string& address, const std::string& source, int64_t now) {
    Statement sweep(db, "DELETE FROM login_failures WHERE window_start <= ?");
    sweep.bind(1, now - LoginFailureWindow).run();
    Statement s(db, "SELECT failures FROM login_failures WHERE address = ? AND source = ?");
    s.bind(1, address).bind(2, source);
    if (s.step() && s.integer(0) >= LoginFailuresAllowed) return false;
    Statement count(db,
                    "INSERT INTO login_failures(address, source, failures, window_start) VALUES(?, ?, 1, ?) "
                    "ON CONFLICT(address, source) DO UPDATE SET failures = failures + 1");
    count.bind(1, address).bind(2, source).bind(3, now).run();
    return true;
}

// Checking a password takes a tenth of a second on purpose; it runs between two transactions so that nobody
// else's request waits for it. The first counts the attempt as a failure, the second takes that back if the
// password was right and is still the one checked.
Reply login(ServerState& state, const std::string& script, const Params& query, const Params& form,
            const std::string& source) {
    using Access = Router::Access;
    std::optional<int64_t> playerId;
    std::string storedHash;
    Reply looked = Router::act(state, script, Access::Anyone, query, form, [&](Action& a) {
        auto un = a.form.text("un", MaxEmail);
        if (!un || !a.form.text("pw", MaxPassword)) a.refuse(1);
        // Too many wrong passwords: refuse without even looking, in the same words as a wrong one.
        if (!takeAttempt(a.db, *un, source, a.realNow)) a.refuse(1);
        auto player = findPlayerByEmail(a.db, *un);
        if (!player || !player->activated) return;
        Statement s(a.db, "SELECT password_hash FROM players WHERE id = ?");
        s.bind(1, player->id);
        if (s.step()) {
            playerId = player->id;
            storedHash = s.text(0);
        }
    });
    if (looked.has("fail")) return looked;

    std::string pw = *form.text("pw", MaxPassword);
    bool ok = playerId && secrets::verifyPassword(storedHash, pw);
    if (!playerId) secrets::verifyNothing(pw);
    if (!ok) {
        Reply wrong;
        wrong.set("fail", 1);
        return wrong;
    }

    return Router::act(state, script, Access::Anyone, query, form, [&](Action& a) {
        auto player = loadPlayer(a.db, *playerId);
        Statement s(a.db, "SELECT password_hash FROM players WHERE id = ?");
        s.bind(1, *playerId);
        if (!player || !s.step() || s.text(0) != storedHash) {
            a.reply.set("fail", 1);
            return;
        }
        Statement clear(a.db, "DELETE FROM login_failures WHERE address = ? AND source = ?");
        clear.bind(1, *a.form.text("un", MaxEmail)).bind(2, source).run();
        if (player->banned) {
            a.reply.set("banned", 1);
            return;
        }
        sendLogin(a, player->id);
    });
}

}  // namespace

void addAccountRoutes(Router& router) {
    using Access = Router::Access;
    router.add("login-temporary.php", Access::Anyone, loginTemporary);
    router.add("signup.php", Access::Anyone, signup);
    router.addStaged("login.php", login);
}

}  // namespace server
