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

// The device's hardware addresses as the client joins them with ','; nullopt when the field is junk.
// All-zero addresses belong to virtual interfaces that many devices share, so they identify nothing.
std::optional<std::vector<std::string>> deviceAddresses(const Params& form) {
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
    return found;
}

std::optional<int64_t> playerOfDevice(Db& db, const std::vector<std::string>& addresses) {
    Statement s(db, "SELECT player_id FROM device_addresses WHERE address = ?");
    for (const auto& address : addresses) {
        s.bind(1, address);
        if (s.step()) return s.integer(0);
        s.reset();
    }
    return std::nullopt;
}

void rememberDevice(Db& db, int64_t playerId, const std::vector<std::string>& addresses) {
    Statement s(db, "INSERT OR IGNORE INTO device_addresses(address, player_id) VALUES(?, ?)");
    for (const auto& address : addresses) {
        s.bind(1, address).bind(2, playerId).run();
        s.reset();
    }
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

void loginTemporary(Action& a) {
    auto addresses = deviceAddresses(a.form);
    if (!addresses) a.refuse(1);
    std::optional<int64_t> playerId = playerOfDevice(a.db, *addresses);
    if (playerId) {
        auto player = loadPlayer(a.db, *playerId);
        // Once the device's player has an account, playing anonymously would split the stable: log in instead.
        if (!player || player->activated) a.refuse(1);
        if (player->banned) {
            a.reply.set("banned", 1);
            return;
        }
    } else {
        playerId = world::createPlayer(a.db, a.now, "", "", true);
        Statement name(a.db, "UPDATE players SET name = 'Guest ' || id WHERE id = ?");
        name.bind(1, *playerId).run();
    }
    rememberDevice(a.db, *playerId, *addresses);
    sendLogin(a, *playerId);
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
        if (!accountMail::send(a.state, existing->id, existing->email, accountMail::Purpose::Activate, a.realNow))
            a.refuse(1);
        a.reply.set("fail", 3);
        return;
    }
    auto addresses = deviceAddresses(a.form).value_or(std::vector<std::string>());
    std::optional<int64_t> playerId = playerOfDevice(a.db, addresses);
    std::optional<Player> device = playerId ? loadPlayer(a.db, *playerId) : std::nullopt;
    if (device && device->banned) {
        a.reply.set("banned", 1);
        return;
    }
    if (device && device->temporary && !device->activated) {
        // The temporary player of this device becomes the account, stable and all. A pending address typed
        // earlier is replaced: the player is correcting it.
        Statement s(a.db, "UPDATE players SET email = ? WHERE id = ?");
        s.bind(1, *email).bind(2, device->id).run();
    } else {
        playerId = world::createPlayer(a.db, a.now, "", *email, false);
        Statement name(a.db, "UPDATE players SET name = 'Player ' || id WHERE id = ?");
        name.bind(1, *playerId).run();
    }
    if (!accountMail::send(a.state, *playerId, *email, accountMail::Purpose::Activate, a.realNow)) a.refuse(1);
    a.reply.set("success", 1);
}

bool loginBlocked(Db& db, const std::string& address, int64_t now) {
    Statement s(db, "SELECT failures, window_start FROM login_failures WHERE address = ?");
    s.bind(1, address);
    return s.step() && s.integer(0) >= LoginFailuresAllowed && now - s.integer(1) < LoginFailureWindow;
}

void countFailure(Db& db, const std::string& address, int64_t now) {
    Statement sweep(db, "DELETE FROM login_failures WHERE window_start <= ?");
    sweep.bind(1, now - LoginFailureWindow).run();
    Statement s(db,
                "INSERT INTO login_failures(address, failures, window_start) VALUES(?, 1, ?) "
                "ON CONFLICT(address) DO UPDATE SET failures = failures + 1");
    s.bind(1, address).bind(2, now).run();
}

// Checking a password takes a tenth of a second on purpose; it runs between two transactions so that nobody
// else's request waits for it. The second transaction writes only if the password is still the one checked.
Reply login(ServerState& state, const std::string& script, const Params& query, const Params& form) {
    using Access = Router::Access;
    std::optional<int64_t> playerId;
    std::string storedHash;
    Reply looked = Router::act(state, script, Access::Anyone, query, form, [&](Action& a) {
        auto un = a.form.text("un", MaxEmail);
        if (!un || !a.form.text("pw", MaxPassword)) a.refuse(1);
        // Too many wrong passwords for one address: refuse without even looking, in the same words as a wrong one.
        if (loginBlocked(a.db, *un, a.realNow)) a.refuse(1);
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

    return Router::act(state, script, Access::Anyone, query, form, [&](Action& a) {
        std::string un = *a.form.text("un", MaxEmail);
        auto player = playerId ? loadPlayer(a.db, *playerId) : std::nullopt;
        if (ok && player) {
            Statement s(a.db, "SELECT password_hash FROM players WHERE id = ?");
            s.bind(1, player->id);
            ok = s.step() && s.text(0) == storedHash;
        }
        if (!ok || !player) {
            countFailure(a.db, un, a.realNow);
            a.reply.set("fail", 1);
            return;
        }
        Statement clear(a.db, "DELETE FROM login_failures WHERE address = ?");
        clear.bind(1, un).run();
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
