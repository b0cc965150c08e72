#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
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
// row: it keeps its place, so the rows after it keep theirs. A count beyond the reply's size cannot be honest
// (a reply that lists rows names them), so it is cut there rather than walking millions of empty rows.
inline std::optional<std::vector<std::string>> countedRows(const ReplyVars& vars, const std::string& countKey,
                                                           const std::string& rowPrefix) {
    double count = Numbers::toNumber(vars.get(countKey));
    if (!(count > 0)) return std::nullopt;
    int rows = static_cast<int>(std::ceil(std::fmin(count, static_cast<double>(vars.size()))));
    std::vector<std::string> prefixes;
    prefixes.reserve(std::size_t(rows));
    for (int i = 0; i < rows; ++i) prefixes.push_back(rowPrefix + std::to_string(i));
    return prefixes;
}

}  // namespace sendrix
