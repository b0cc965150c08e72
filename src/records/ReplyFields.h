#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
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

// The rows of a counted list: the prefix (rowPrefix + row number) of every row below the count, in row order;
// none at all when the count is not above 0. A row that carries none of its keys, or an id of 0, is still a
// row: it keeps its place, so the rows after it keep theirs. But the list ends with the last row the reply
// holds (one with any of the form's keys): a count above that (a reply saying a billion) adds no blank rows.
inline std::optional<std::vector<std::string>> countedRows(const ReplyVars& vars, const std::string& countKey,
                                                           const std::string& rowPrefix,
                                                           std::span<const std::string_view> keys) {
    double count = Numbers::toNumber(vars.get(countKey));
    if (!(count > 0)) return std::nullopt;
    // No row can stand beyond the reply's size; from there, down to the last row that is there. An honest
    // count finds its last row at the first look.
    int rows = static_cast<int>(std::ceil(std::fmin(count, static_cast<double>(vars.size()))));
    auto held = [&](int row) {
        const std::string prefix = rowPrefix + std::to_string(row);
        return std::any_of(keys.begin(), keys.end(),
                           [&](std::string_view key) { return vars.has(prefix + std::string(key)); });
    };
    while (rows > 0 && !held(rows - 1)) --rows;
    std::vector<std::string> prefixes;
    prefixes.reserve(std::size_t(rows));
    for (int i = 0; i < rows; ++i) prefixes.push_back(rowPrefix + std::to_string(i));
    return prefixes;
}

}  // namespace sendrix
