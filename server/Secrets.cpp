#include "Secrets.h"

#include <sodium.h>

#include <semaphore>

namespace server::secrets {
namespace {

// Interactive limits: a login costs a few tenths of a second and 64 MiB, fine for a game server.
const unsigned long long OpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
const size_t MemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;

// Each hash or check holds MemLimit for its run. However many logins arrive at once, only this many run together
// (the others wait their turn), so they never take more than MostAtOnce * 64 MiB between them.
const int MostAtOnce = 4;
std::counting_semaphore<MostAtOnce> turns(MostAtOnce);

// One turn of the password work, given back however the work ends.
class Turn {
public:
    Turn() { turns.acquire(); }
    ~Turn() { turns.release(); }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;
};

}  // namespace

bool init() { return sodium_init() >= 0; }

std::optional<std::string> hashPassword(std::string_view password) {
    char out[crypto_pwhash_STRBYTES];
    Turn turn;
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), OpsLimit, MemLimit,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return std::nullopt;
    return std::string(out);
}

bool verifyPassword(const std::string& hash, std::string_view password) {
    Turn turn;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

void verifyNothing(std::string_view password) {
    static const std::optional<std::string> dummy = hashPassword("no such player");
    if (dummy) verifyPassword(*dummy, password);
}

std::string newToken() {
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    // Two digits a byte plus the terminator: 32 bytes give the 64 characters that
    // sessions::playerFor insists on.
    char hex[sizeof bytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return hex;
}

// No key or salt: equal tokens must hash equally, since sessions are looked up by this value.
std::vector<unsigned char> tokenHash(std::string_view token) {
    std::vector<unsigned char> out(crypto_generichash_BYTES);
    crypto_generichash(out.data(), out.size(), reinterpret_cast<const unsigned char*>(token.data()), token.size(),
                       nullptr, 0);
    return out;
}

uint32_t randomBelow(uint32_t bound) { return randombytes_uniform(bound); }

}  // namespace server::secrets
