/*
 * Keeps the variables in a vector in the order they were set and finds them through a hash index
 * beside it. set() grows that index before searching, so slotOf() can count on a free slot to stop
 * at. A fresh or cleared reply has no index, which has() and get() test for first.
 */
#include "Reply.h"

#include "UrlEncoding.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace server {

size_t Reply::slotOf(std::string_view key, size_t hash) const {
    // The size is a power of two, 64 doubled, so the mask acts as a modulo. An empty index would
    // make it wrap round.
    size_t mask = slots_.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        uint32_t at = slots_[slot];
        if (at == 0 || (hashes_[at - 1] == hash && vars_[at - 1].first == key)) return slot;
    }
}

// Rebuilds from the kept hashes; the keys are distinct already and need no comparing.
void Reply::grow() {
    slots_.assign(std::max<size_t>(64, slots_.size() * 2), 0);
    size_t mask = slots_.size() - 1;
    for (size_t i = 0; i < vars_.size(); ++i) {
        size_t slot = hashes_[i] & mask;
        while (slots_[slot] != 0) slot = (slot + 1) & mask;
        slots_[slot] = static_cast<uint32_t>(i + 1);
    }
}

void Reply::set(std::string_view key, std::string_view value) {
    // The 33rd key would fill over half of 64 slots, so the index grows to 128 first.
    if ((vars_.size() + 1) * 2 > slots_.size()) grow();
    size_t hash = std::hash<std::string_view>{}(key);
    size_t slot = slotOf(key, hash);
    if (slots_[slot] != 0) {
        vars_[slots_[slot] - 1].second = value;
        return;
    }
    vars_.emplace_back(std::string(key), std::string(value));
    hashes_.push_back(hash);
    slots_[slot] = static_cast<uint32_t>(vars_.size());
}

void Reply::set(std::string_view key, int64_t value) { set(key, std::to_string(value)); }

void Reply::set(std::string_view key, double value) { set(key, formatNumber(value)); }

bool Reply::has(std::string_view key) const {
    return !slots_.empty() && slots_[slotOf(key, std::hash<std::string_view>{}(key))] != 0;
}

std::string Reply::get(std::string_view key) const {
    if (slots_.empty()) return {};
    uint32_t at = slots_[slotOf(key, std::hash<std::string_view>{}(key))];
    return at == 0 ? std::string() : vars_[at - 1].second;
}

std::string Reply::encode() const {
    size_t plain = 0;
    for (const auto& [k, v] : vars_) plain += k.size() + v.size() + 2;
    std::string out;
    out.reserve(plain + plain / 8);
    for (const auto& [k, v] : vars_) {
        if (!out.empty()) out += '&';
        appendPercentEncoded(out, k);
        out += '=';
        appendPercentEncoded(out, v);
    }
    return out;
}

std::string formatNumber(double value) {
    if (!std::isfinite(value)) return "0";
    // Below this limit a double holds whole numbers exactly, so the cast loses nothing.
    if (value == std::floor(value) && std::fabs(value) < 9.0e15) return std::to_string(static_cast<int64_t>(value));
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

}  // namespace server
