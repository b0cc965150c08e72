#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

// Passwords and bearer secrets. Tokens and mail keys are 32 random bytes shown to the player in hex; the database
// keeps only their BLAKE2b hash, so a leaked database logs nobody in.
namespace secrets {

bool init();  // libsodium must be ready before any other call
std::optional<std::string> hashPassword(std::string_view password);  // argon2id string, nullopt when out of memory
bool verifyPassword(const std::string& hash, std::string_view password);
// Spends the time of one verify on nothing, so an unknown address answers as slowly as a wrong password.
void verifyNothing(std::string_view password);
std::string newToken();
std::vector<unsigned char> tokenHash(std::string_view token);
uint32_t randomBelow(uint32_t bound);

}  // namespace secrets

}  // namespace server
