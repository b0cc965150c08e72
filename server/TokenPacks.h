#pragma once

#include <cstdint>
#include <optional>

namespace server {

// The token packs of the purchase page, by the amount code the city hall sends: 5 is the 30-token pack, 1 to 4
// the packs of 100, 250, 600 and 1500 tokens.
namespace tokenPacks {

std::optional<int64_t> tokensFor(int64_t amountCode);
// A purchase code lasts this many seconds of the wall clock.
const int64_t CodeLifetime = 600;

}  // namespace tokenPacks

}  // namespace server
