/*
 * Checks an address in stages: size and UTF-8 first, then the position of the single '@', then
 * each side by its own rules. The helpers rely on the earlier stages having passed.
 */
#include "EmailAddress.h"

#include "UrlEncoding.h"

namespace server {

namespace {

// Needs a non-empty part, since front() and back() are undefined on an empty view; the caller's at
// == 0 test ensures that. Non-ASCII bytes pass.
bool validLocalPart(std::string_view local) {
    for (unsigned char c : local)
        if (c <= 0x20 || c == 0x7F || c == '"' || c == '(' || c == ')' || c == ',' || c == ':' || c == ';' ||
            c == '<' || c == '>' || c == '[' || c == ']' || c == '\\')
            return false;
    return local.front() != '.' && local.back() != '.';
}

// One dot-separated part of the domain: letters, digits, hyphens (not at either end) and non-ASCII.
bool validDomainLabel(std::string_view label) {
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    for (unsigned char c : label)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c >= 0x80))
            return false;
    return true;
}

bool validDomain(std::string_view domain) {
    if (domain.find('.') == std::string_view::npos) return false;
    size_t start = 0;
    std::string_view label;
    // The <= gives a trailing dot one last empty label, which is refused: for "a.com." start
    // reaches 6, the size.
    while (start <= domain.size()) {
        size_t end = domain.find('.', start);
        if (end == std::string_view::npos) end = domain.size();
        label = domain.substr(start, end - start);
        if (!validDomainLabel(label)) return false;
        start = end + 1;
    }
    return label.size() >= 2;  // the top-level domain
}

}  // namespace

bool isValidEmail(std::string_view address) {
    if (address.size() < 5 || address.size() > 254 || !isValidUtf8(address)) return false;
    size_t at = address.find('@');
    // The index of '@' is also the local part's length in bytes, so this caps it at 64.
    if (at == std::string_view::npos || at == 0 || at > 64 || address.find('@', at + 1) != std::string_view::npos)
        return false;
    return validLocalPart(address.substr(0, at)) && validDomain(address.substr(at + 1));
}

}  // namespace server
