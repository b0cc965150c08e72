/*
 * Decides whether a client's version is too old by splitting both versions at their dots and
 * comparing the numbers from the left.
 */
#include "ServerConfig.h"

#include "Params.h"

#include <vector>

namespace server {
namespace {

std::vector<int64_t> versionParts(const std::string& text, bool& ok) {
    std::vector<int64_t> parts;
    size_t start = 0;
    ok = !text.empty();
    while (ok) {
        size_t dot = text.find('.', start);
        // After the last dot the length is npos, so substr takes the rest of the text.
        auto n = parseWholeNumber(std::string_view(text).substr(start, dot == std::string::npos ? dot : dot - start));
        if (!n || *n < 0) {
            ok = false;
            break;
        }
        parts.push_back(*n);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts;
}

}  // namespace

bool versionBelow(const std::string& version, const std::string& minimum) {
    if (minimum.empty()) return false;
    bool okMin = false, okVer = false;
    auto min = versionParts(minimum, okMin);
    auto ver = versionParts(version, okVer);
    // Tested before the minimum, so an unreadable version is below even an unreadable minimum.
    if (!okVer) return true;
    if (!okMin) return false;
    for (size_t i = 0; i < std::max(min.size(), ver.size()); ++i) {
        // A missing part counts as 0, so "2.8" equals "2.8.0" and is below "2.8.1".
        int64_t a = i < ver.size() ? ver[i] : 0;
        int64_t b = i < min.size() ? min[i] : 0;
        if (a != b) return a < b;
    }
    return false;
}

}  // namespace server
