/*
 * Turns text into percent-encoded form and back, and checks that bytes are well-formed UTF-8.
 * Encoding works byte by byte with no notion of characters, so multi-byte letters become several
 * escapes. decodeForm splits the raw text first and decodes each half afterwards. It does not
 * check the decoded bytes as UTF-8, so a caller that needs text must run isValidUtf8 itself.
 */
#include "UrlEncoding.h"

#include <cstdint>

namespace server {
namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~';
}

// Returns -1 for a non-digit because 0 is a valid digit; callers must test for >= 0 before using
// the value.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// One pass with no rescan, so "%2541" gives "%41" and not "A". In "100%" the two digits are
// missing and the '%' is kept.
std::string decodeComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

void appendPercentEncoded(std::string& out, std::string_view text) {
    static const char Hex[] = "0123456789ABCDEF";
    // Runs of plain bytes (nearly all of a reply) are copied whole.
    size_t plain = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Without the unsigned cast a byte such as 0xE9 could be negative, and c >> 4 would index
        // outside Hex.
        auto c = static_cast<unsigned char>(text[i]);
        if (isUnreserved(c)) continue;
        out.append(text.data() + plain, i - plain);
        char escape[3] = {'%', Hex[c >> 4], Hex[c & 15]};
        out.append(escape, 3);
        plain = i + 1;
    }
    out.append(text.data() + plain, text.size() - plain);
}

std::string percentEncode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendPercentEncoded(out, text);
    return out;
}

std::map<std::string, std::string> decodeForm(std::string_view text) {
    std::map<std::string, std::string> vars;
    while (!text.empty()) {
        size_t amp = text.find('&');
        std::string_view pair = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
        if (pair.empty()) continue;
        size_t eq = pair.find('=');
        // Decoding after the split keeps an escaped "%26" or "%3D" inside its key or value.
        std::string key = decodeComponent(pair.substr(0, eq));
        std::string value = eq == std::string_view::npos ? std::string() : decodeComponent(pair.substr(eq + 1));
        if (!key.empty()) vars[std::move(key)] = std::move(value);
    }
    return vars;
}

bool isValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        int extra;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text fails here, before its missing bytes are read.
        if (i + static_cast<size_t>(extra) >= text.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, UTF-16 surrogates and values past U+10FFFF are not text.
        static const uint32_t MinForLength[] = {0, 0x80, 0x800, 0x10000};
        // The bytes C0 AF decode to 0x2F, below the 0x80 a two-byte form needs, so they are
        // refused; E2 82 AC gives 0x20AC and passes.
        if (cp < MinForLength[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

}  // namespace server
