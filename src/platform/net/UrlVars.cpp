/*
 * Converts between URL-encoded text and name/value pairs. Parsing splits the body at "&" and the
 * first "=" before decoding, so an encoded separator stays part of its name or value. The list of
 * names keeps the order and the map gives the lookup; set grows both together, and encode relies
 * on that.
 */
#include "platform/net/UrlVars.h"

namespace platform {
namespace {
// Gives -1 for anything but a hex digit, which the decoder uses to spot a malformed escape.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string urlEncode(std::string_view text) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~';
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            // High four bits, then low four: "/" is 47, so 2 and 15 give "%2F". The unsigned char
            // keeps bytes above 127 from giving a negative index.
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

// Works in place because each step writes one byte and reads one or three, so out never passes i.
// "a%20b" shrinks from 5 bytes to 3; bytes after the returned length are leftovers.
std::size_t urlDecodeInPlace(char* text, std::size_t size) {
    std::size_t out = 0;
    for (std::size_t i = 0; i < size; ++i) {
        char c = text[i];
        if (c == '+') {
            text[out++] = ' ';
        } else if (c == '%' && i + 2 < size && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            text[out++] = char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            text[out++] = c;
        }
    }
    return out;
}

std::string urlDecode(std::string_view text) {
    std::string out(text);
    out.resize(urlDecodeInPlace(out.data(), out.size()));
    return out;
}

UrlVars UrlVars::parse(std::string_view body) {
    UrlVars vars;
    forEachUrlPart(body, [&](std::size_t, std::string_view pair) {
        std::size_t eq = pair.find('=');
        // Without "=" eq is npos, and substr then takes the whole pair as the name.
        std::string name = urlDecode(pair.substr(0, eq));
        std::string value = eq == std::string_view::npos ? std::string() : urlDecode(pair.substr(eq + 1));
        if (!name.empty()) vars.set(std::move(name), std::move(value));
    });
    return vars;
}

std::string UrlVars::get(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? std::string() : it->second;
}

void UrlVars::set(std::string name, std::string value) {
    auto it = index_.find(name);
    if (it != index_.end()) {
        it->second = std::move(value);
        return;
    }
    // Copied here because the next line moves name into the map.
    names_.push_back(name);
    index_.emplace(std::move(name), std::move(value));
}

std::string UrlVars::encode() const {
    std::string out;
    for (const auto& name : names_) {
        if (!out.empty()) out += '&';
        out += urlEncode(name);
        out += '=';
        out += urlEncode(index_.find(name)->second);
    }
    return out;
}

}  // namespace platform
