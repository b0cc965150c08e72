#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/ReplyVars.h"
#include "records/Numbers.h"

// How records turn reply texts into their fields.
namespace sendrix {

// The copy rule: a value is stored only when the reply carries it with some text ("0" counts), so a record
// keeps what earlier replies said about keys a later reply leaves out. Integers drop the fraction and a
// text that is not a number gives 0; real fields then hold NaN (unset).
inline void addParam(int32_t& field, const std::string& value) {
    if (!value.empty()) field = Numbers::toInt32(Numbers::toNumber(value));
}
inline void addParam(double& field, const std::string& value) {
    if (!value.empty()) field = Numbers::toNumber(value);
}
inline void addParam(std::string& field, const std::string& value) {
    if (!value.empty()) field = value;
}

// Fields set on every fill: an absent key gives 0 for an integer and NaN for a real.
inline int32_t readInteger(const std::string& value) { return Numbers::toInt32(Numbers::toNumber(value)); }
inline double readReal(const std::string& value) {
    return value.empty() ? std::numeric_limits<double>::quiet_NaN() : Numbers::toNumber(value);
}

// The rows of a counted list: the prefix of each row (rowPrefix + row number) that carries at least one of
// its keys, in row order; none at all when the count is not above 0. A row without any key is a gap in the
// reply, not a row. A count beyond the reply's size cannot be honest (every row needs a key), so it is cut
// there rather than walking millions of empty rows.
template <std::size_t N>
std::optional<std::vector<std::string>> presentRows(const ReplyVars& vars, const std::string& countKey,
                                                    const std::string& rowPrefix,
                                                    const std::string_view (&keys)[N]) {
    double count = Numbers::toNumber(vars.get(countKey));
    if (!(count > 0)) return std::nullopt;
    int rows = static_cast<int>(std::ceil(std::fmin(count, static_cast<double>(vars.size()))));
    std::vector<std::string> present;
    for (int i = 0; i < rows; ++i) {
        std::string row = rowPrefix + std::to_string(i);
        for (std::string_view key : keys) {
            if (!vars.get(row + std::string(key)).empty()) {
                present.push_back(row);
                break;
            }
        }
    }
    return present;
}

}  // namespace sendrix
