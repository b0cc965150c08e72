/*
 * Turns a small subset of HTML into a flat list of text runs and line breaks. parse() scans the
 * string once, gathering text until a tag or comment interrupts it; TagReader splits each tag into
 * name and attributes, and Builder applies it to a stack of looks. Text takes the look on top of
 * the stack when it is flushed, so pending text must be flushed before the tag after it is
 * applied. Malformed markup raises no error: it is shown as text or ignored.
 */
#include "platform/text/HtmlText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <utility>

namespace platform {

namespace {

// The formatting in force inside one open element. The tag name is kept so that a closing tag can
// find its match.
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

// Expects a code point up to 0x10FFFF, which codePoint() ensures. For example, 0xA0 takes the
// two-byte branch and becomes C2 A0.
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

// Takes "#FF8000", "0xFF8000" or "FF8000". On failure the output colour is untouched, which
// applyFont() relies on.
bool parseColor(const std::string& v, Color& out) {
    std::string s = v;
    if (!s.empty() && s[0] == '#')
        s.erase(0, 1);
    else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
        s.erase(0, 2);
    // Exactly six hex digits are required, so the short form "#abc" is refused; after this check
    // strtoul cannot meet a bad digit.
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
    // The first of several attributes with the same name wins. A missing attribute and an empty
    // one both give an empty string.
    std::string attribute(const std::string& n) const {
        for (auto& [k, v] : attributes)
            if (k == n) return v;
        return {};
    }
};

// Reads what lies between '<' and '>': an optional '/', the name, then attributes as name="v", name='v',
// name=v or a bare name. Names are lower-cased; values have their entities decoded.
class TagReader {
public:
    // Keeps a reference, not a copy, so the body must outlive the reader. The temporary passed in
    // parse() lives until read() has returned.
    explicit TagReader(const std::string& body) : body_(body) {}

    Tag read() {
        Tag t;
        skipSpace();
        if (i_ < n_ && body_[i_] == '/') {
            t.closing = true;
            ++i_;
        }
        std::size_t start = i_;
        while (i_ < n_ && (std::isalnum(static_cast<unsigned char>(body_[i_])) || body_[i_] == '-' || body_[i_] == ':'))
            ++i_;
        // The name stays empty for a body such as "!DOCTYPE html", and Builder::tag() then drops
        // the tag.
        t.name = lower(body_.substr(start, i_ - start));
        while (i_ < n_) attribute(t);
        return t;
    }

private:
    void skipSpace() {
        while (i_ < n_ && std::isspace(static_cast<unsigned char>(body_[i_]))) ++i_;
    }

    void attribute(Tag& t) {
        skipSpace();
        std::size_t start = i_;
        while (i_ < n_ && body_[i_] != '=' && body_[i_] != '/' && !std::isspace(static_cast<unsigned char>(body_[i_])))
            ++i_;
        std::string key = lower(body_.substr(start, i_ - start));
        if (key.empty()) {
            // Steps over a stray '/' or '=' so that the loop in read() always advances. At the end
            // of the body this leaves the index one past it, which the bounds checks allow for.
            ++i_;
            return;
        }
        // Spaces may stand on either side of the '=', so size = "12" reads like size="12".
        skipSpace();
        std::string value;
        if (i_ < n_ && body_[i_] == '=') {
            ++i_;
            skipSpace();
            value = this->value();
        }
        t.attributes.emplace_back(key, HtmlText::decodeEntities(value));
    }

    // A quoted value may lack its closing quote; an unquoted one ends at a space.
    std::string value() {
        if (i_ < n_ && (body_[i_] == '\'' || body_[i_] == '"')) {
            char q = body_[i_++];
            std::size_t start = i_;
            while (i_ < n_ && body_[i_] != q) ++i_;
            std::string quoted = body_.substr(start, i_ - start);
            if (i_ < n_) ++i_;
            return quoted;
        }
        std::size_t start = i_;
        while (i_ < n_ && !std::isspace(static_cast<unsigned char>(body_[i_]))) ++i_;
        return body_.substr(start, i_ - start);
    }

    const std::string& body_;
    // The length is taken from body_, which must therefore stay declared before it.
    std::size_t i_ = 0, n_ = body_.size();
};

// Where the tag starting at html[i] ends (its '>'), or npos when what starts there is text: anything but '<'
// followed by a letter, '/' or '!', a tag never closed, or one with another '<' inside.
std::size_t tagEnd(const std::string& html, std::size_t i) {
    if (html[i] != '<' || i + 1 >= html.size()) return std::string::npos;
    char next = html[i + 1];
    if (!std::isalpha(static_cast<unsigned char>(next)) && next != '/' && next != '!') return std::string::npos;
    std::size_t close = html.find('>', i + 1);
    std::size_t nextOpen = html.find('<', i + 1);
    // With "<b<i>", the first '<' has another before its '>', so "<b" is shown as text and "<i>"
    // is read as the tag.
    if (close == std::string::npos || (nextOpen != std::string::npos && nextOpen < close)) return std::string::npos;
    return close;
}

// These are the tags that push a look. "br" is missing because open() handles it before asking
// here.
bool knownTag(const std::string& name) {
    static const char* known[] = {"p", "font", "b", "strong", "i", "em", "u", "a", "span"};
    return std::find_if(std::begin(known), std::end(known), [&](const char* k) { return name == k; }) !=
        std::end(known);
}

// A <font> tag's colour, face and size; a value that cannot be read leaves the look as it was.
void applyFont(const Tag& t, Look& l) {
    Color c;
    if (parseColor(t.attribute("color"), c)) l.color = c;
    if (auto face = t.attribute("face"); !face.empty()) l.font = face;
    if (auto size = t.attribute("size"); !size.empty()) {
        char* end = nullptr;
        float px = std::strtof(size.c_str(), &end);
        // Trailing letters are tolerated, so "12px" gives 12. Text without a leading number, zero,
        // negative sizes and 1000 or more keep the current size.
        if (end != size.c_str() && px > 0 && px < 1000) l.size = px;
    }
}

// What a numeric entity's digits ("#44", "#x2C") stand for, if they are a character.
std::optional<unsigned long> codePoint(const std::string& name) {
    // Needs at least two characters, which entityText() checks before calling.
    bool hex = name[1] == 'x' || name[1] == 'X';
    std::string digits = name.substr(hex ? 2 : 1);
    // Checked by hand because strtoul would also accept a sign or leading spaces.
    bool valid = !digits.empty() && std::all_of(digits.begin(), digits.end(), [&](char c) {
        return hex ? std::isxdigit(static_cast<unsigned char>(c)) : std::isdigit(static_cast<unsigned char>(c));
    });
    if (!valid) return std::nullopt;
    unsigned long cp = std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10);
    // Zero, values beyond Unicode and the surrogate range are refused, so such an entity stays in
    // the text as written.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    return cp;
}

// The text an entity's name (what stands between '&' and ';') stands for; nothing for a name we do not know.
std::optional<std::string> entityText(const std::string& name) {
    // Names match by exact case: "&amp;" is decoded, "&AMP;" is not.
    static const std::pair<const char*, const char*> named[] = {{"amp", "&"},   {"lt", "<"},   {"gt", ">"},
                                                                {"quot", "\""}, {"apos", "'"}, {"nbsp", "\xC2\xA0"}};
    for (const auto& [entity, text] : named)
        if (name == entity) return text;
    if (name.size() <= 1 || name[0] != '#') return std::nullopt;
    auto cp = codePoint(name);
    if (!cp) return std::nullopt;
    std::string out;
    appendUtf8(out, *cp);
    return out;
}

// Keeps the stack of open looks and the runs made so far. The bottom look is the base format and
// is never popped, so there is always one to copy or to write text with.
class Builder {
public:
    Builder(const TextFormat& base, const StyleSheet* sheet) : sheet_(sheet) {
        looks_.push_back({"", base.font, base.size, base.color, base.bold, false, false, ""});
    }

    void text(const std::string& s) {
        std::size_t from = 0;
        // Runs one step past the end so that the last piece is added as well. "a\n\nb" gives a,
        // two breaks and b, with no empty run between the breaks.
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

    // A tag without a name is nothing; <br/> is a break, any other self-closing tag opens and closes at once.
    void tag(const Tag& t, bool selfClosing) {
        if (t.name.empty()) return;
        if (t.closing) return close(t);
        open(t);
        if (selfClosing && t.name != "br") close(t);
    }

    void open(const Tag& t) {
        if (t.name == "br") return lineBreak();
        // A paragraph starts on a new line unless it comes first or a break was just made. As its
        // closing tag also breaks, "<p>a</p><p>b</p>" has one break between a and b.
        if (t.name == "p" && !runs_.empty() && !runs_.back().lineBreak) lineBreak();
        if (!knownTag(t.name)) return;  // unknown tags show as nothing
        if (looks_.size() >= MaxDepth) return;
        // Starts from a copy of the enclosing look, so nested tags add to what is already in
        // force.
        Look l = looks_.back();
        l.tag = t.name;
        if (t.name == "b" || t.name == "strong") l.bold = true;
        if (t.name == "i" || t.name == "em") l.italic = true;
        if (t.name == "u") l.underline = true;
        if (t.name == "a") l.link = t.attribute("href");
        if (t.name == "font") applyFont(t, l);
        // Applied after the copy, so what the style sheet sets overrides the inherited font, size
        // and colour.
        if (t.name == "p" || t.name == "a") applySheet(t.name, l);
        looks_.push_back(l);
    }

    void close(const Tag& t) {
        std::string name = t.name == "strong" ? "strong" : t.name;
        // Close up to the matching open tag; a closing tag that matches nothing is ignored.
        for (std::size_t i = looks_.size(); i-- > 1;) {
            if (looks_[i].tag != name) continue;
            // Drops the match and everything opened inside it: in "<b><i>x</b>y" the y is neither
            // bold nor italic. The search stops above index 0, which keeps the base look.
            looks_.resize(i);
            if (name == "p") lineBreak();
            return;
        }
    }

    // Trailing breaks are removed, so a final "</p>" leaves no empty line. The runs are moved out,
    // so this is the last call on a builder.
    std::vector<TextRun> finish() {
        while (!runs_.empty() && runs_.back().lineBreak) runs_.pop_back();
        return std::move(runs_);
    }

private:
    void applySheet(const std::string& name, Look& l) const {
        const TextStyle* s = sheet_ ? sheet_->style(name) : nullptr;
        // No sheet, or no style for this tag, leaves the look as inherited.
        if (!s) return;
        if (s->font) l.font = *s->font;
        if (s->size) l.size = *s->size;
        if (s->color) l.color = *s->color;
    }

    void add(const std::string& s) {
        const Look& l = looks_.back();
        TextRun r{s, l.font, l.size, l.color, l.bold, l.italic, l.underline, l.link, false};
        if (!runs_.empty()) {
            TextRun& last = runs_.back();
            // Joins text to the previous run when nothing visible changed: "a<x>b" with an unknown
            // tag gives one run "ab". A line break always keeps its neighbours apart.
            if (!last.lineBreak && last.font == r.font && last.size == r.size && last.color == r.color &&
                last.bold == r.bold && last.italic == r.italic && last.underline == r.underline &&
                last.link == r.link) {
                last.text += s;
                return;
            }
        }
        runs_.push_back(std::move(r));
    }

    // Not owned and may be null; it must outlive the builder.
    const StyleSheet* sheet_;
    std::vector<Look> looks_;
    std::vector<TextRun> runs_;
};

}  // namespace

// Decodes in a single pass and never rescans its own output, so "&amp;lt;" becomes "&lt;" and not
// "<".
std::string HtmlText::decodeEntities(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        // A name of up to nine characters, then ';'; anything else keeps its '&' as written.
        std::size_t semi = s.find(';', i + 1);
        auto text =
            semi == std::string::npos || semi - i > 10 ? std::nullopt : entityText(s.substr(i + 1, semi - i - 1));
        if (!text) {
            out += '&';
            // Only the '&' is consumed; what follows goes through the loop again, so an entity
            // right behind it is still found.
            continue;
        }
        out += *text;
        i = semi;
    }
    return out;
}

std::vector<TextRun> HtmlText::parse(const std::string& html, const TextFormat& base, const StyleSheet* sheet) {
    Builder b(base, sheet);
    std::size_t i = 0, n = html.size();
    // Raw text waits here undecoded. Decoding only at the flush, after tags have been recognised,
    // lets "&lt;b&gt;" show as "<b>" instead of turning bold on.
    std::string pending;
    auto flush = [&] {
        if (!pending.empty()) b.text(decodeEntities(pending));
        pending.clear();
    };
    while (i < n) {
        // Must come before tagEnd(), which accepts '<!' and would end the comment at the first '>'
        // inside it.
        if (html.compare(i, 4, "<!--") == 0) {
            std::size_t end = html.find("-->", i + 4);
            flush();
            // An unclosed comment hides the rest of the text.
            i = end == std::string::npos ? n : end + 3;
            continue;
        }
        std::size_t close = tagEnd(html, i);
        if (close == std::string::npos) {
            // Text, and a lone '<' among it, as a reader would expect.
            pending += html[i++];
            continue;
        }
        flush();
        // Passes only what lies between the brackets: for "<b>" at 0 the '>' is at 2, leaving one
        // character, "b".
        Tag t = TagReader(html.substr(i + 1, close - i - 1)).read();
        bool selfClosing = close > i + 1 && html[close - 1] == '/';
        b.tag(t, selfClosing);
        i = close + 1;
    }
    // Text after the last tag has nothing else to flush it.
    flush();
    return b.finish();
}

// Tags and entities stay as written here; only newlines become breaks, and trailing ones are
// dropped by finish().
std::vector<TextRun> HtmlText::plain(const std::string& text, const TextFormat& base) {
    Builder b(base, nullptr);
    b.text(text);
    return b.finish();
}

std::string HtmlText::textOf(const std::vector<TextRun>& runs) {
    std::string out;
    // Formatting is lost and each break becomes one newline, so "<p>a</p><p>b</p>" comes back as
    // "a\nb".
    for (auto& r : runs) out += r.lineBreak ? std::string("\n") : r.text;
    return out;
}

}  // namespace platform
