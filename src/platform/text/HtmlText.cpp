#include "platform/text/HtmlText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace platform {

namespace {

struct Look {
    std::string tag;
    std::string font;
    float size;
    Color color;
    bool bold, italic, underline;
    std::string link;
};

// Deeper nesting than this is surely not a label's text; further opening tags then change nothing.
constexpr std::size_t MaxDepth = 64;

void appendUtf8(std::string& out, unsigned long cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

std::string lower(std::string s) {
    for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool parseColor(const std::string& v, Color& out) {
    std::string s = v;
    if (!s.empty() && s[0] == '#')
        s.erase(0, 1);
    else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
        s.erase(0, 2);
    if (s.size() != 6 ||
        !std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return false;
    out = Color(std::strtoul(s.c_str(), nullptr, 16));
    return true;
}

struct Tag {
    std::string name;
    bool closing = false;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string attribute(const std::string& n) const {
        for (auto& [k, v] : attributes)
            if (k == n) return v;
        return {};
    }
};

// body is what lies between '<' and '>'.
Tag parseTag(const std::string& body) {
    Tag t;
    std::size_t i = 0, n = body.size();
    auto skipSpace = [&] {
        while (i < n && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
    };
    skipSpace();
    if (i < n && body[i] == '/') {
        t.closing = true;
        ++i;
    }
    std::size_t start = i;
    while (i < n && (std::isalnum(static_cast<unsigned char>(body[i])) || body[i] == '-' || body[i] == ':')) ++i;
    t.name = lower(body.substr(start, i - start));
    while (i < n) {
        skipSpace();
        start = i;
        while (i < n && body[i] != '=' && body[i] != '/' && !std::isspace(static_cast<unsigned char>(body[i]))) ++i;
        std::string key = lower(body.substr(start, i - start));
        if (key.empty()) {
            ++i;
            continue;
        }
        skipSpace();
        std::string value;
        if (i < n && body[i] == '=') {
            ++i;
            skipSpace();
            if (i < n && (body[i] == '\'' || body[i] == '"')) {
                char q = body[i++];
                start = i;
                while (i < n && body[i] != q) ++i;
                value = body.substr(start, i - start);
                if (i < n) ++i;
            } else {
                start = i;
                while (i < n && !std::isspace(static_cast<unsigned char>(body[i]))) ++i;
                value = body.substr(start, i - start);
            }
        }
        t.attributes.emplace_back(key, HtmlText::decodeEntities(value));
    }
    return t;
}

class Builder {
public:
    Builder(const TextFormat& base, const StyleSheet* sheet) : sheet_(sheet) {
        looks_.push_back({"", base.font, base.size, base.color, base.bold, false, false, ""});
    }

    void text(const std::string& s) {
        std::size_t from = 0;
        for (std::size_t i = 0; i <= s.size(); ++i) {
            if (i == s.size() || s[i] == '\n') {
                if (i > from) add(s.substr(from, i - from));
                if (i < s.size()) lineBreak();
                from = i + 1;
            }
        }
    }

    void lineBreak() {
        TextRun r;
        r.lineBreak = true;
        runs_.push_back(r);
    }

    void open(const Tag& t) {
        if (t.name == "br") return lineBreak();
        if (t.name == "p" && !runs_.empty() && !runs_.back().lineBreak) lineBreak();
        static const char* known[] = {"p", "font", "b", "strong", "i", "em", "u", "a", "span"};
        if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return t.name == k; }) ==
            std::end(known))
            return;  // unknown tags show as nothing
        if (looks_.size() >= MaxDepth) return;
        Look l = looks_.back();
        l.tag = t.name;
        if (t.name == "b" || t.name == "strong") l.bold = true;
        if (t.name == "i" || t.name == "em") l.italic = true;
        if (t.name == "u") l.underline = true;
        if (t.name == "a") l.link = t.attribute("href");
        if (t.name == "font") {
            Color c;
            if (parseColor(t.attribute("color"), c)) l.color = c;
            if (auto face = t.attribute("face"); !face.empty()) l.font = face;
            if (auto size = t.attribute("size"); !size.empty()) {
                char* end = nullptr;
                float px = std::strtof(size.c_str(), &end);
                if (end != size.c_str() && px > 0 && px < 1000) l.size = px;
            }
        }
        if (sheet_ && (t.name == "p" || t.name == "a"))
            if (const TextStyle* s = sheet_->style(t.name)) {
                if (s->font) l.font = *s->font;
                if (s->size) l.size = *s->size;
                if (s->color) l.color = *s->color;
            }
        looks_.push_back(l);
    }

    void close(const Tag& t) {
        std::string name = t.name == "strong" ? "strong" : t.name;
        // Close up to the matching open tag; a closing tag that matches nothing is ignored.
        for (std::size_t i = looks_.size(); i-- > 1;) {
            if (looks_[i].tag != name) continue;
            looks_.resize(i);
            if (name == "p") lineBreak();
            return;
        }
    }

    std::vector<TextRun> finish() {
        while (!runs_.empty() && runs_.back().lineBreak) runs_.pop_back();
        return std::move(runs_);
    }

private:
    void add(const std::string& s) {
        const Look& l = looks_.back();
        TextRun r{s, l.font, l.size, l.color, l.bold, l.italic, l.underline, l.link, false};
        if (!runs_.empty()) {
            TextRun& last = runs_.back();
            if (!last.lineBreak && last.font == r.font && last.size == r.size && last.color == r.color &&
                last.bold == r.bold && last.italic == r.italic && last.underline == r.underline &&
                last.link == r.link) {
                last.text += s;
                return;
            }
        }
        runs_.push_back(std::move(r));
    }

    const StyleSheet* sheet_;
    std::vector<Look> looks_;
    std::vector<TextRun> runs_;
};

}  // namespace

std::string HtmlText::decodeEntities(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        std::size_t semi = s.find(';', i + 1);
        if (semi == std::string::npos || semi - i > 10) {
            out += '&';
            continue;
        }
        std::string name = s.substr(i + 1, semi - i - 1);
        bool done = true;
        if (name == "amp")
            out += '&';
        else if (name == "lt")
            out += '<';
        else if (name == "gt")
            out += '>';
        else if (name == "quot")
            out += '"';
        else if (name == "apos")
            out += '\'';
        else if (name == "nbsp")
            out += "\xC2\xA0";
        else if (name.size() > 1 && name[0] == '#') {
            bool hex = name[1] == 'x' || name[1] == 'X';
            std::string digits = name.substr(hex ? 2 : 1);
            bool valid = !digits.empty() && std::all_of(digits.begin(), digits.end(), [&](char c) {
                return hex ? std::isxdigit(static_cast<unsigned char>(c)) : std::isdigit(static_cast<unsigned char>(c));
            });
            unsigned long cp = valid ? std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10) : 0;
            if (valid && cp > 0 && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF))
                appendUtf8(out, cp);
            else
                done = false;
        } else {
            done = false;
        }
        if (!done) {
            out += '&';
            continue;
        }
        i = semi;
    }
    return out;
}

std::vector<TextRun> HtmlText::parse(const std::string& html, const TextFormat& base, const StyleSheet* sheet) {
    Builder b(base, sheet);
    std::size_t i = 0, n = html.size();
    std::string pending;
    auto flush = [&] {
        if (!pending.empty()) b.text(decodeEntities(pending));
        pending.clear();
    };
    while (i < n) {
        char c = html[i];
        if (c != '<') {
            pending += c;
            ++i;
            continue;
        }
        if (html.compare(i, 4, "<!--") == 0) {
            std::size_t end = html.find("-->", i + 4);
            flush();
            i = end == std::string::npos ? n : end + 3;
            continue;
        }
        std::size_t close = html.find('>', i + 1);
        std::size_t nextOpen = html.find('<', i + 1);
        bool looksLikeTag = i + 1 < n &&
            (std::isalpha(static_cast<unsigned char>(html[i + 1])) || html[i + 1] == '/' || html[i + 1] == '!');
        if (close == std::string::npos || (nextOpen != std::string::npos && nextOpen < close) || !looksLikeTag) {
            // A lone '<' is text, as a reader would expect.
            pending += c;
            ++i;
            continue;
        }
        flush();
        Tag t = parseTag(html.substr(i + 1, close - i - 1));
        bool selfClosing = close > i + 1 && html[close - 1] == '/';
        if (!t.name.empty()) {
            if (t.closing)
                b.close(t);
            else {
                b.open(t);
                if (selfClosing && t.name != "br") b.close(t);
            }
        }
        i = close + 1;
    }
    flush();
    return b.finish();
}

std::vector<TextRun> HtmlText::plain(const std::string& text, const TextFormat& base) {
    Builder b(base, nullptr);
    b.text(text);
    return b.finish();
}

std::string HtmlText::textOf(const std::vector<TextRun>& runs) {
    std::string out;
    for (auto& r : runs) out += r.lineBreak ? std::string("\n") : r.text;
    return out;
}

}  // namespace platform
