#include "Names.h"

#include <cstdint>
#include <vector>

namespace server::names {
namespace {

// The code points of valid UTF-8 text.
std::vector<char32_t> codePoints(std::string_view text) {
    std::vector<char32_t> out;
    for (size_t at = 0; at < text.size();) {
        auto c = static_cast<unsigned char>(text[at]);
        size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? c : c & (0x7F >> length);
        for (size_t i = 1; i < length && at + i < text.size(); ++i)
            point = (point << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
        out.push_back(point);
        at += length;
    }
    return out;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isBlank(char32_t c) {
    return c == ' ' || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F ||
        c == 0x3000;
}

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

// Characters that draw nothing, or steer the direction of the text around them.
bool isInvisible(char32_t c) {
    struct Range {
        char32_t from, to;
    };
    static const Range Ranges[] = {
        {0x00AD, 0x00AD},  // soft hyphen
        {0x034F, 0x034F},  // combining grapheme joiner
        {0x061C, 0x061C},  // Arabic letter mark
        {0x115F, 0x1160},  // Hangul fillers
        {0x17B4, 0x17B5},  // Khmer inherent vowels
        {0x180B, 0x180F},  // Mongolian variation selectors and vowel separator
        {0x200B, 0x200F},  // zero-width space, non-joiner, joiner; left-to-right and right-to-left marks
        {0x202A, 0x202E},  // direction embeddings and overrides
        {0x2060, 0x206F},  // word joiner, invisible operators, direction isolates
        {0x3164, 0x3164},  // Hangul filler
        {0xFE00, 0xFE0F},  // variation selectors
        {0xFEFF, 0xFEFF},  // zero-width no-break space
        {0xFFA0, 0xFFA0},  // half-width Hangul filler
        {0xFFF0, 0xFFFB},  // unassigned specials and interlinear annotation
        {0x1D173, 0x1D17A},  // musical formatting
        {0xE0000, 0xE0FFF},  // tags and variation selectors supplement
    };
    for (const Range& r : Ranges)
        if (c >= r.from && c <= r.to) return true;
    return false;
}

bool isVisibleLetter(char32_t c) {
    if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return !isBlank(c) && !isControl(c) && !isInvisible(c) && !(c >= 0xE000 && c <= 0xF8FF);
}

}  // namespace

size_t characters(std::string_view text) {
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string normalised(std::string_view name) {
    // Tabs and line breaks at either end are trimmed as typed; inside a name they stay, and are refused.
    auto typedBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!name.empty() && typedBlank(name.front())) name.remove_prefix(1);
    while (!name.empty() && typedBlank(name.back())) name.remove_suffix(1);
    std::string out;
    bool blank = false;
    for (char32_t c : codePoints(name)) {
        if (isBlank(c)) {
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        appendUtf8(out, c);
    }
    return out;
}

bool isShowable(std::string_view name) {
    if (name.find("###") != std::string_view::npos) return false;
    bool visible = false;
    for (char32_t c : codePoints(name)) {
        if (isControl(c) || isInvisible(c)) return false;
        visible = visible || isVisibleLetter(c);
    }
    return visible;
}

}  // namespace server::names
