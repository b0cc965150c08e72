/*
 * Carries out one operator command per call against the game database and returns an exit code: 0
 * when done, 1 when it could not be carried out, 2 when the command line or its input was
 * malformed. The first word picks a handler. Handlers that change data check their input first,
 * then take the state lock, open a transaction, look things up, write, commit, and only then print
 * the success line. Every refusal returns before the commit.
 */
#include "Admin.h"

#include "Db.h"
#include "EmailAddress.h"
#include "MessageQueue.h"
#include "Params.h"
#include "Players.h"
#include "Secrets.h"
#include "ServerState.h"
#include "UrlEncoding.h"
#include "World.h"

#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>

namespace server {
namespace {

const char* const Usage =
    "admin commands:\n"
    "  create-player EMAIL [NAME]   (password on the first line of stdin)\n"
    "  ban PLAYER | unban PLAYER    (PLAYER: id or e-mail address)\n"
    "  message PLAYER TYPE TEXT...\n"
    "  give-horse PLAYER [GENDER]   (GENDER: 1 mare, 2 gelding, 3 stallion)\n"
    "  outbox\n";

std::optional<int64_t> resolvePlayer(Db& db, const std::string& who) {
    // Text that parses as a whole number is tried only as an id; an unknown id does not fall
    // through to the e-mail lookup.
    if (auto id = parseWholeNumber(who)) {
        if (loadPlayer(db, *id)) return id;
        return std::nullopt;
    }
    if (auto p = findPlayerByEmail(db, who)) return p->id;
    return std::nullopt;
}

// The player an admin command names, or nothing once it has said that there is none.
std::optional<int64_t> namedPlayer(Db& db, const std::string& who, std::ostream& err) {
    auto id = resolvePlayer(db, who);
    if (!id) err << "no such player: " << who << "\n";
    return id;
}

int createPlayer(ServerState& state, const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                 std::ostream& err) {
    if (args.size() < 2 || args.size() > 3 || !isValidEmail(args[1])) {
        err << "create-player needs a valid e-mail address\n";
        return 2;
    }
    std::string password;
    std::getline(in, password);
    // getline strips only the newline, so input with CRLF line ends would otherwise leave a
    // carriage return inside the hashed password. Empty input fails the length check below.
    if (!password.empty() && password.back() == '\r') password.pop_back();
    if (password.size() < 6 || password.size() > 128) {
        err << "the password (first line of stdin) needs 6 to 128 characters\n";
        return 2;
    }
    // Hashed before the lock is taken, so nobody waiting for the lock also waits for the hash.
    auto hash = secrets::hashPassword(password);
    if (!hash) {
        err << "cannot hash the password\n";
        return 1;
    }
    // Declared before the transaction so that it is destroyed after it: the lock still covers the
    // transaction's end on every return.
    std::lock_guard guard(state.lock);
    Transaction tx(state.db);
    if (findPlayerByEmail(state.db, args[1])) {
        err << "that address is already registered\n";
        return 1;
    }
    int64_t id = world::createPlayer(state.db, state.clock.now(), args.size() == 3 ? args[2] : "", args[1], false);
    // The default name needs the id, which exists only after the insert: without NAME, player 42
    // becomes "Player 42". Login ignores players that are not activated, so the activation time is
    // set here along with the hash.
    Statement s(state.db,
                "UPDATE players SET password_hash = ?, activated_at = ?, "
                "name = CASE WHEN name = '' THEN 'Player ' || id ELSE name END WHERE id = ?");
    s.bind(1, *hash).bind(2, GameClock::realNow()).bind(3, id).run();
    tx.commit();
    out << "created player " << id << "\n";
    return 0;
}

int ban(ServerState& state, const std::vector<std::string>& args, bool banned, std::ostream& out, std::ostream& err) {
    if (args.size() != 2) {
        err << Usage;
        return 2;
    }
    std::lock_guard guard(state.lock);
    Transaction tx(state.db);
    auto id = namedPlayer(state.db, args[1], err);
    if (!id) return 1;
    setBanned(state.db, *id, banned);
    tx.commit();
    out << (banned ? "banned player " : "unbanned player ") << *id << "\n";
    return 0;
}

int message(ServerState& state, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The size test comes first so that args[2] is read only when it exists; a missing argument
    // and an unparsable TYPE both end as nullopt.
    auto type = args.size() >= 4 ? parseWholeNumber(args[2]) : std::nullopt;
    if (!type || *type < 1 || *type > 71) {
        err << "message needs PLAYER, an icon TYPE from 1 to 71 and a TEXT\n";
        return 2;
    }
    std::string text;
    // Rejoins the words with single blanks and none in front: "Good", "luck" gives "Good luck".
    // The byte limit below counts those blanks too.
    for (size_t i = 3; i < args.size(); ++i) text += (i > 3 ? " " : "") + args[i];
    if (!isValidUtf8(text) || text.size() > 2000) {
        err << "the text must be UTF-8 of at most 2000 bytes\n";
        return 2;
    }
    std::lock_guard guard(state.lock);
    Transaction tx(state.db);
    auto id = namedPlayer(state.db, args[1], err);
    if (!id) return 1;
    messages::queue(state.db, *id, text, static_cast<int>(*type), state.clock.now());
    tx.commit();
    out << "queued for player " << *id << "\n";
    return 0;
}

// An unnamed newborn in a free stall of the player's stable, as a birth or a purchase would bring one.
int giveHorse(ServerState& state, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<int64_t> gender = 0;  // 0: a mare or a stallion, at random
    if (args.size() == 3) gender = parseWholeNumber(args[2]);
    // A typed 0 is refused because the range then starts at 1; 0 passes only as the default for an
    // omitted GENDER.
    bool genderOk = gender && *gender >= (args.size() == 3 ? 1 : 0) && *gender <= 3;
    if (args.size() < 2 || args.size() > 3 || !genderOk) {
        err << "give-horse needs PLAYER and, if given, a GENDER from 1 to 3\n";
        return 2;
    }
    std::lock_guard guard(state.lock);
    Transaction tx(state.db);
    auto id = namedPlayer(state.db, args[1], err);
    if (!id) return 1;
    int64_t stalls = state.db.queryInt("SELECT stable_size FROM players WHERE id = ?", *id).value_or(0);
    // Frozen horses take no stall: with 6 stalls, 6 horses and one of them frozen, 5 count and
    // there is room.
    int64_t inStable =
        state.db.queryInt("SELECT COUNT(*) FROM horses WHERE owner_id = ? AND frozen_at IS NULL", *id).value_or(0);
    if (inStable >= stalls) {
        err << "the stable of player " << *id << " is full\n";
        return 1;
    }
    // The random pick yields only 1 or 3, so a gelding comes only when asked for.
    int sex = *gender != 0 ? static_cast<int>(*gender) : (secrets::randomBelow(2) == 0 ? 1 : 3);
    int64_t horse = world::createHorse(state.db, state.clock.now(), *id, "Unnamed Foal", sex, 0, 1);
    tx.commit();
    out << "gave horse " << horse << " to player " << *id << "\n";
    return 0;
}

int outbox(ServerState& state, std::ostream& out) {
    for (const auto& mail : state.outbox.mails()) {
        std::ifstream in(mail, std::ios::binary);
        // Each mail gets its own buffer: inserting an empty file's rdbuf sets failbit on the
        // receiving stream, which on `out` would silence every mail after it.
        std::ostringstream text;
        text << in.rdbuf();
        out << "== " << mail.filename().string() << "\n" << text.str() << "\n";
    }
    return 0;
}

}  // namespace

// This list is separate from the dispatch in runAdmin, so a new command must be added to both.
bool isAdminCommand(const std::string& word) {
    return word == "create-player" || word == "ban" || word == "unban" || word == "message" || word == "outbox" ||
        word == "give-horse";
}

int runAdmin(ServerState& state, const std::vector<std::string>& args, std::istream& in, std::ostream& out,
             std::ostream& err) {
    try {
        // With no arguments cmd is empty, matches nothing and ends at the usage text with code 2.
        const std::string& cmd = args.empty() ? std::string() : args[0];
        if (cmd == "create-player") return createPlayer(state, args, in, out, err);
        if (cmd == "ban") return ban(state, args, true, out, err);
        if (cmd == "unban") return ban(state, args, false, out, err);
        if (cmd == "message") return message(state, args, out, err);
        if (cmd == "outbox") return outbox(state, out);
        if (cmd == "give-horse") return giveHorse(state, args, out, err);
    } catch (const std::exception& e) {
        err << "error: " << e.what() << "\n";
        return 1;
    }
    err << Usage;
    return 2;
}

}  // namespace server
