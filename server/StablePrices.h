#pragma once

#include <cstdint>
#include <optional>

namespace server::stables {

// Stalls cost cash while the stable is small and tokens once it is big; past MaxStalls there is nothing to buy.
const int CashStallsUpTo = 12;
const int MaxStalls = 20;

struct StallPrice {
    double cash = 0;  // one of the two is above 0
    int64_t tokens = 0;
};

// What the stall after `stalls` costs: 500 * stalls^2 in cash (a five-stall stable pays $12,500 for its sixth),
// then 5 tokens more for every stall past ten. nullopt once the stable has MaxStalls.
std::optional<StallPrice> nextStallPrice(int64_t stalls);

}  // namespace server::stables
