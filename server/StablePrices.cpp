#include "StablePrices.h"

#include <algorithm>

namespace server::stables {

std::optional<StallPrice> nextStallPrice(int64_t stalls) {
    if (stalls >= MaxStalls) return std::nullopt;
    StallPrice price;
    // A stable smaller than any we hand out still pays as a two-stall one: a stall is never free.
    int64_t n = std::max<int64_t>(stalls, 2);
    if (n < CashStallsUpTo)
        price.cash = 500.0 * static_cast<double>(n * n);
    else
        price.tokens = 5 * (n - 10);
    return price;
}

}  // namespace server::stables
