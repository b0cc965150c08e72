/*
 * Looks up request variables and turns them into checked numbers and texts. number and text both
 * start from raw, so a missing key and a malformed value give the same nullopt.
 */
#include "Params.h"

#include "UrlEncoding.h"

#include <charconv>

namespace server {

Params Params::fromQueryOf(std::string_view target) {
    size_t q = target.find('?');
    if (q == std::string_view::npos) return Params();
    return Params(decodeForm(target.substr(q + 1)));
}

const std::string* Params::raw(const std::string& key) const {
    auto it = vars_.find(key);
    return it == vars_.end() ? nullptr : &it->second;
}

std::optional<int64_t> parseWholeNumber(std::string_view text) {
    // The longest int64_t, "-9223372036854775808", has exactly 20 characters.
    if (text.empty() || text.size() > 20) return std::nullopt;
    int64_t value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto res = std::from_chars(begin, end, value);
    // Stopping before the end means trailing junk: "12x" is refused, not read as 12.
    if (res.ec != std::errc() || res.ptr != end) return std::nullopt;
    return value;
}

std::optional<int64_t> Params::number(const std::string& key, int64_t min, int64_t max) const {
    const std::string* v = raw(key);
    if (!v) return std::nullopt;
    auto n = parseWholeNumber(*v);
    if (!n || *n < min || *n > max) return std::nullopt;
    return n;
}

std::optional<std::string> Params::text(const std::string& key, size_t maxChars, bool multiline) const {
    const std::string* v = raw(key);
    // A UTF-8 character takes at most 4 bytes, so longer input is refused before the scan.
    if (!v || v->size() > maxChars * 4 || !isValidUtf8(*v)) return std::nullopt;
    size_t chars = 0;
    for (unsigned char c : *v) {
        // Continuation bytes are skipped, so a two-byte "é" counts once.
        if ((c & 0xC0) != 0x80) ++chars;
        bool allowedControl = multiline && (c == '\n' || c == '\t');
        if ((c < 0x20 && !allowedControl) || c == 0x7F) return std::nullopt;
    }
    if (chars > maxChars) return std::nullopt;
    return *v;
}

}  // namespace server
