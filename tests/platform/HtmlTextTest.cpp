/*
 * Checks how HtmlText turns a small set of HTML into runs of formatted text, and how it decodes
 * entities. looks() flattens the runs to one line, so a case is a pair of strings and a failure
 * shows the whole difference. Malformed markup is part of the contract: it must give a defined
 * result.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/text/HtmlText.h"

namespace platform {
namespace {

// Each run as text|font|size|colour and its b, i, u and link marks; a break as "\n".
std::string looks(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& r : runs) {
        if (!out.empty()) out += ' ';
        if (r.lineBreak) {
            // Written as a backslash and the letter n, so a break stays visible within the
            // one-line result.
            out += "\\n";
            continue;
        }
        char colour[8];
        std::snprintf(colour, sizeof colour, "%06x", unsigned(r.color));
        char size[16];
        // %g drops trailing zeros, so 12 prints as "12" and 15.5 as "15.5".
        std::snprintf(size, sizeof size, "%g", double(r.size));
        out += r.text + "|" + r.font + "|" + size + "|" + colour;
        if (r.bold) out += "|b";
        if (r.italic) out += "|i";
        if (r.underline) out += "|u";
        if (!r.link.empty()) out += "|" + r.link;
    }
    return out;
}

// The look that parsing starts from. Its values show up in a result where a tag sets nothing or
// gives an unusable value.
TextFormat base() {
    TextFormat format;
    format.font = "Base";
    format.size = 12;
    format.color = 0x333333;
    return format;
}

TEST(HtmlText, ReadsTagsAndTheirAttributesInEveryForm) {
    struct Case {
        std::string html, runs;
    };
    // Sizes 0, 1000 and "big" are ignored, and the three pieces then look alike and join into one
    // run, "abc". Of two href attributes the first counts. A space after "<" or "</" stops it from
    // being a tag: "< b>" stays as text and "</ b>" closes nothing. An opening p at the very start
    // adds no break, and "</p>", newline, "<p>" gives two breaks, not three.
    const Case cases[] = {
        {"<font face=Avenir size=20 color=#FF0000>x</font>", "x|Avenir|20|ff0000"},
        {"<font  color = \"0x00FF00\"  >x</font>", "x|Base|12|00ff00"},
        {"<font size='15.5px'>x</font>", "x|Base|15.5|333333"},
        {"<font size='0'>a</font><font size='1000'>b</font><font size='big'>c</font>", "abc|Base|12|333333"},
        {"<font face=''>x</font>", "x|Base|12|333333"},
        {"<a href=\"a&amp;b\">x</a>", "x|Base|12|333333|a&b"},
        {"<a HREF='first' href='second'>x</a>", "x|Base|12|333333|first"},
        {"<a selected href='z'>x</a>", "x|Base|12|333333|z"},
        {"<a href='unterminated>x</a>", "x|Base|12|333333|unterminated"},
        {"<font color=#FF0000/>x", "x|Base|12|333333"},
        {"<b  >x</b  >y", "x|Base|12|333333|b y|Base|12|333333"},
        {"<b/>after", "after|Base|12|333333"},
        {"<b>x</ b>y", "xy|Base|12|333333|b"},
        {"< b>x", "< b>x|Base|12|333333"},
        {"<strong>s</strong><em>e</em><span>n</span>", "s|Base|12|333333|b e|Base|12|333333|i n|Base|12|333333"},
        {"<u><b>both</u> plain</b>", "both|Base|12|333333|b|u  plain|Base|12|333333"},
        {"text<p>para</p>more", "text|Base|12|333333 \\n para|Base|12|333333 \\n more|Base|12|333333"},
        {"<p>one</p>\n<p>two</p>", "one|Base|12|333333 \\n \\n two|Base|12|333333"},
        {"line\nbreak", "line|Base|12|333333 \\n break|Base|12|333333"},
        {"<!-- never closed", ""},
        {"a<!-- x -->b", "ab|Base|12|333333"},
        {"<br/><b>x</b><br>", "\\n x|Base|12|333333|b"},
    };
    for (const Case& c : cases) EXPECT_EQ(looks(HtmlText::parse(c.html, base())), c.runs) << c.html;
}

TEST(HtmlText, DeepNestingStopsChangingTheLook) {
    std::string html;
    // Seventy open tags go past the nesting limit. The bold ones within it still apply, while the
    // italic one after them is ignored, yet its text is kept.
    for (int i = 0; i < 70; ++i) html += "<b>";
    html += "<i>x</i>";
    EXPECT_EQ(looks(HtmlText::parse(html, base())), "x|Base|12|333333|b") << "the tag past the limit changes nothing";
}

TEST(HtmlText, DecodesNamedAndNumericEntitiesAndKeepsTheRestAsWritten) {
    struct Case {
        std::string text, decoded;
    };
    // Names must match in lower case, while the x of a hexadecimal number may be either case.
    // Numbers become UTF-8, so 233 gives C3 A9. Zero, the surrogates D800 to DFFF and values above
    // 10FFFF are not characters and stay as written, as do unknown names and entities without a
    // semicolon.
    const Case cases[] = {
        {"&amp;&lt;&gt;&quot;&apos;&nbsp;", "&<>\"'\xC2\xA0"},
        {"&#65;&#x42;&#X43;", "ABC"},
        {"&#233;&#x20AC;&#128512;", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"&#xD800; &#xDFFF; &#0; &#x110000;", "&#xD800; &#xDFFF; &#0; &#x110000;"},
        {"&#; &#x; &#12a; &#xG1;", "&#; &#x; &#12a; &#xG1;"},
        {"&&amp; & ;", "&& & ;"},
        {"&averylongname; &nbsp", "&averylongname; &nbsp"},
        {"&AMP; &Amp;", "&AMP; &Amp;"},
        {"tail&", "tail&"},
    };
    for (const Case& c : cases) EXPECT_EQ(HtmlText::decodeEntities(c.text), c.decoded) << c.text;
}

}  // namespace
}  // namespace platform
