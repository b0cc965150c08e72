#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sendrix {

// Ids go into a script's query unencoded, so one that came from a reply is checked first: only a whole
// number >= 0 in plain decimal passes. Anything else (a sign, a fraction, "&x=1", blanks) gives nothing, and
// the caller sends nothing.
//   if (auto id = queryId(vars.get("h0id"))) game.requestAPI("get-horse.php?h=" + *id, ...);
std::optional<std::string> queryId(std::string_view replyValue);
std::optional<std::string> queryId(double id);

}  // namespace sendrix
