#include "Reply.h"

#include "UrlEncoding.h"

#include <charconv>
#include <cmath>

namespace server {

void Reply::set(std::string_view key, std::string_view value) {
    for (auto& [k, v] : vars_) {
        if (k == key) {
            v = value;
            return;
        }
    }
    vars_.emplace_back(std::string(key), std::string(value));
}

void Reply::set(std::string_view key, int64_t value) { set(key, std::to_string(value)); }

void Reply::set(std::string_view key, double value) { set(key, formatNumber(value)); }

bool Reply::has(std::string_view key) const {
    for (const auto& [k, v] : vars_)
        if (k == key) return true;
    return false;
}

std::string Reply::get(std::string_view key) const {
    for (const auto& [k, v] : vars_)
        if (k == key) return v;
    return {};
}

std::string Reply::encode() const {
    std::string out;
    for (const auto& [k, v] : vars_) {
        if (!out.empty()) out += '&';
        out += percentEncode(k);
        out += '=';
        out += percentEncode(v);
    }
    return out;
}

std::string formatNumber(double value) {
    if (!std::isfinite(value)) return "0";
    if (value == std::floor(value) && std::fabs(value) < 9.0e15) return std::to_string(static_cast<int64_t>(value));
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

}
