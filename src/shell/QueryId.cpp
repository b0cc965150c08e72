#include "shell/QueryId.h"

#include <cmath>

#include "shell/Utils.h"

namespace sendrix {

std::optional<std::string> queryId(std::string_view replyValue) {
    // Longer than any id a server hands out, and short enough that no number reads back changed.
    if (replyValue.empty() || replyValue.size() > 15) return std::nullopt;
    for (char c : replyValue)
        if (c < '0' || c > '9') return std::nullopt;
    return std::string(replyValue);
}

std::optional<std::string> queryId(double id) {
    if (!std::isfinite(id) || id < 0 || id != std::floor(id) || id > 999999999999999.0) return std::nullopt;
    return Utils::numberToText(id);
}

}  // namespace sendrix
