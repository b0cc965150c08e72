#include "EmailAddress.h"

#include "UrlEncoding.h"

namespace server {

bool isValidEmail(std::string_view address) {
    if (address.size() < 5 || address.size() > 254 || !isValidUtf8(address)) return false;
    size_t at = address.find('@');
    if (at == std::string_view::npos || at == 0 || at > 64 || address.find('@', at + 1) != std::string_view::npos)
        return false;
    std::string_view local = address.substr(0, at), domain = address.substr(at + 1);
    for (unsigned char c : local)
        if (c <= 0x20 || c == 0x7F || c == '"' || c == '(' || c == ')' || c == ',' || c == ':' || c == ';' ||
            c == '<' || c == '>' || c == '[' || c == ']' || c == '\\')
            return false;
    if (local.front() == '.' || local.back() == '.') return false;
    if (domain.find('.') == std::string_view::npos) return false;
    size_t start = 0;
    std::string_view label;
    while (start <= domain.size()) {
        size_t end = domain.find('.', start);
        if (end == std::string_view::npos) end = domain.size();
        label = domain.substr(start, end - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        for (unsigned char c : label)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c >= 0x80))
                return false;
        start = end + 1;
    }
    if (label.size() < 2) return false;   // the top-level domain
    return true;
}

}
