#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "records/ReplyVars.h"
#include "shell/Utils.h"

// How records turn reply texts into their fields.
namespace sendrix {

// The copy rule: a value is stored only when the reply carries it with some text ("0" counts), so a record
// keeps what earlier replies said about keys a later reply leaves out. Integers drop the fraction and a
// text that is not a number gives 0; real fields then hold NaN (unset).
inline void addParam(int32_t& field, const std::string& value) {
    if (!value.empty()) field = Utils::toInt32(Utils::toNumber(value));
}
inline void addParam(double& field, const std::string& value) {
    if (!value.empty()) field = Utils::toNumber(value);
}
inline void addParam(std::string& field, const std::string& value) {
    if (!value.empty()) field = value;
}

// Fields set on every fill: an absent key gives 0 for an integer and NaN for a real.
inline int32_t readInteger(const std::string& value) { return Utils::toInt32(Utils::toNumber(value)); }
inline double readReal(const std::string& value) {
    return value.empty() ? std::numeric_limits<double>::quiet_NaN() : Utils::toNumber(value);
}

// How many rows of a counted list to read. A row needs at least one key, so a count beyond the reply's size
// cannot be honest and is cut there rather than making millions of empty rows.
inline int rowCount(const ReplyVars& vars, const std::string& countKey) {
    double n = Utils::toNumber(vars.get(countKey));
    if (!(n > 0)) return 0;
    double bound = static_cast<double>(vars.size());
    return static_cast<int>(std::ceil(std::fmin(n, bound)));
}

// A row of a counted list that carries none of its keys is a gap in the reply, not a row.
template <std::size_t N>
bool rowPresent(const ReplyVars& vars, const std::string& prefix, const std::string_view (&keys)[N]) {
    for (std::string_view key : keys)
        if (!vars.get(prefix + std::string(key)).empty()) return true;
    return false;
}

}  // namespace sendrix
