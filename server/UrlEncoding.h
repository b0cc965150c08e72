#pragma once

#include <map>
#include <string>
#include <string_view>

namespace server {

// The one wire encoding both ends share: every byte but the unreserved A-Z a-z 0-9 - . _ ~ becomes %XX
// (upper-case hex), a space included, so a reader that takes '+' for a space reads our text back exactly.
std::string percentEncode(std::string_view text);
void appendPercentEncoded(std::string& out, std::string_view text);

// Reads "k=v&k=v" as browsers and the client write it: '+' is a space, %XX a byte, a broken escape stays as
// written, a key sent twice keeps its last value.
std::map<std::string, std::string> decodeForm(std::string_view text);

bool isValidUtf8(std::string_view text);

}  // namespace server
