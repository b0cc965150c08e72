/*
 * Checks how text is parsed, measured, broken into lines and drawn. The markup tests turn parser
 * output into compact runs and compare them with a table, then feed the parser seeded random
 * input. The measuring tests take their expected sizes from other blocks of the same format, not
 * from fixed pixel values, so they hold for whatever font is loaded. The rest count texture
 * uploads over unchanged frames, look for links at each alignment, and put labels on the headless
 * stage to test touches and frames.
 */
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "fuzz/HtmlFuzzEntry.h"
#include "platform/render/CountingRenderBackend.h"
#include "platform/text/Fonts.h"
#include "platform/scene/GlowFilter.h"
#include "platform/text/HtmlText.h"
#include "platform/kit/Label.h"
#include "platform/text/TextBlock.h"

namespace platform {
namespace {

// A run written compactly for the table: text, colour, bold, italic, underline, link; "\n" is a break.
struct R {
    // The fields have defaults, so a table entry names just what differs: {"$500", 0xFBB040} is
    // upright, unlinked text in that colour.
    std::string text = {};
    // The same value as the base colour in the parser table, so an entry without a colour means
    // text that kept the base. The two have to change together.
    Color color = 0x333333;
    bool bold = false, italic = false, underline = false;
    std::string link = {};
};

// Reduces parser runs to the fields the table can state; size and font are dropped. A line break
// becomes a run with the text "\n".
std::vector<R> simplify(const std::vector<TextRun>& runs) {
    std::vector<R> out;
    for (auto& r : runs)
        out.push_back(r.lineBreak ? R{"\n", 0} : R{r.text, r.color, r.bold, r.italic, r.underline, r.link});
    return out;
}

bool same(const std::vector<R>& a, const std::vector<R>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].text != b[i].text) return false;
        // For breaks the position is all that counts, so their style is not compared.
        if (a[i].text == "\n") continue;
        if (a[i].color != b[i].color || a[i].bold != b[i].bold || a[i].italic != b[i].italic ||
            a[i].underline != b[i].underline || a[i].link != b[i].link)
            return false;
    }
    return true;
}

// Prints texts without their style. If the two lists in a failure message look alike, the
// difference is in a colour, a flag or a link.
std::string show(const std::vector<R>& runs) {
    std::string s;
    for (auto& r : runs) s += "[" + r.text + "]";
    return s;
}

TEST(KitHtml, ParsesTheLabelSubsetAndSurvivesMalformedMarkup) {
    const Color g = 0x333333;
    struct Case {
        const char* html;
        // Neighbouring text of one style is expected as one run, as in "unknown tags" after the
        // unknown tag is dropped. Paragraphs have a break between them but none at the end, and
        // markup made of breaks alone gives no runs. Entities that are unknown, unfinished or
        // outside the Unicode range, such as &#1114112;, stay as typed.
        std::vector<R> expected;
    } cases[] = {
        {"plain", {{"plain"}}},
        {"You won <font color='#FBB040'>$500</font>!", {{"You won "}, {"$500", 0xFBB040}, {"!"}}},
        {"<font color=\"#00ff00\">green</font>", {{"green", 0x00FF00}}},
        {"<b>bold</b> <i>it</i> <u>under</u>",
         {{"bold", g, true}, {" "}, {"it", g, false, true}, {" "}, {"under", g, false, false, true}}},
        {"one<br>two<br/>three", {{"one"}, {"\n"}, {"two"}, {"\n"}, {"three"}}},
        {"<p>first</p><p>second</p>", {{"first"}, {"\n"}, {"second"}}},
        {"<a href='http://example.invalid/x'>link</a>", {{"link", g, false, false, false, "http://example.invalid/x"}}},
        {"&amp; &lt;b&gt; &quot;q&quot; 1&#44;000 &#x41;&nbsp;", {{"& <b> \"q\" 1,000 A\xC2\xA0"}}},
        {"<FONT COLOR='#FF0000'>caps</FONT>", {{"caps", 0xFF0000}}},
        {"<blink>unknown</blink> tags", {{"unknown tags"}}},
        {"<!-- note -->after", {{"after"}}},
        // Malformed: shown as well as it can be, never failing.
        {"<b>never closed", {{"never closed", g, true}}},
        {"closed</b> never opened", {{"closed never opened"}}},
        {"<b><i>crossed</b></i>", {{"crossed", g, true, true}}},
        {"a < b and c > d", {{"a < b and c > d"}}},
        {"<font color='#GGHHII'>bad colour</font>", {{"bad colour"}}},
        {"<font color='#12'>short</font>", {{"short"}}},
        {"half a tag <b", {{"half a tag <b"}}},
        {"&unknown; &#xZZ; &#0; &#1114112; &amp", {{"&unknown; &#xZZ; &#0; &#1114112; &amp"}}},
        {"<font color='#FF0000", {{"<font color='#FF0000"}}},
        {"", {}},
        {"<br><br>", {}},
    };
    TextFormat base;
    base.color = g;
    for (auto& c : cases) {
        // The text comes from the table and the base format sets its colour, so a malformed colour
        // falls back to that base.
        auto got = simplify(HtmlText::parse(c.html, base));
        EXPECT_TRUE(same(got, c.expected)) << c.html << "\n got " << show(got) << "\n want " << show(c.expected);
    }
}

TEST(KitHtml, StyleSheetRulesColourParagraphsAndLinks) {
    StyleSheet sheet;
    sheet.setStyle("p", TextStyle{"Avenir_Book", 20.f, 0x000000});
    // Unset fields leave the inherited value alone: this rule changes the colour of links and
    // nothing else.
    sheet.setStyle("a", TextStyle{std::nullopt, std::nullopt, 0x8B3417});
    TextFormat base;
    // White appears in neither rule, so black text in the result can only have come from the "p"
    // rule.
    base.color = 0xFFFFFF;
    auto runs = HtmlText::parse("<p>Read <a href='rules'>the rules</a></p>", base, &sheet);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].color, 0x000000u);
    EXPECT_EQ(runs[0].size, 20);
    EXPECT_EQ(runs[1].color, 0x8B3417u);
    EXPECT_EQ(runs[1].size, 20) << "the link inherits the paragraph's size";
    EXPECT_EQ(runs[1].link, "rules");
}

TEST(KitHtml, FuzzEntryHoldsOverSeededRandomInputs) {
    // A fixed seed gives the same inputs on each run, so a failing one can be reproduced.
    std::mt19937 random(20261227);
    // Fragments of tags, entities and comments get random input much deeper into the parser than
    // plain noise would. There is also a whole two-byte letter and a byte that is never valid in
    // UTF-8.
    const std::string pieces[] = {
        "<", ">", "/", "b",   "i",    "u", "p", "br", "a href='x'", "font color='#", "'",    "\"",   "&",
        ";", "#", "x", "amp", "nbsp", "1", "F", " ",  "\n",         "\xC3\xA9",      "\xFF", "<!--", "-->"};
    for (int n = 0; n < 4000; ++n) {
        std::string input;
        int parts = int(random() % 40);
        for (int i = 0; i < parts; ++i) {
            // About one part in five is a raw byte, which may be zero or half of a longer
            // character. With up to 39 parts an input can also be empty.
            if (random() % 5 == 0)
                input += char(random() % 256);
            else
                input += pieces[random() % std::size(pieces)];
        }
        // The length is passed along with the pointer, since the input may hold zero bytes and a
        // terminated string would end there.
        ASSERT_TRUE(htmlFuzzCase(reinterpret_cast<const std::uint8_t*>(input.data()), input.size())) << input;
    }
}

TEST(KitText, FontNamesResolveToFilesThatOpen) {
    // The last name exists nowhere and still has to open, because an unknown font falls back to
    // the device font.
    for (const char* name :
         {"Carton", "Avenir_Black", "Avenir_Book", "Avenir_Book_Oblique", Fonts::DeviceFont, "NoSuchFont"})
        EXPECT_NE(Fonts::open(name, 24), nullptr) << name;
    EXPECT_EQ(Fonts::fileFor("NoSuchFont"), Fonts::fileFor(Fonts::DeviceFont));
}

TEST(KitText, WrapsToItsBoxAndMeasuresAtTheRealPixelSize) {
    TextBlock text;
    TextFormat f;
    f.size = 40;
    text.setFormat(f);
    text.setText("Enter your horse in a race today");
    float oneLine = text.textHeight();
    float wide = text.textWidth();
    // For size 40 one line has to be between 36 and 64 high. The wide range allows for fonts with
    // different line spacing and still catches a size that is off by a factor of two.
    EXPECT_GT(oneLine, 40 * 0.9);
    EXPECT_LT(oneLine, 40 * 1.6);
    text.setWordWrap(true);
    // Half of the natural width cannot hold the text on one line, so at least two are needed.
    text.setBoxWidth(wide / 2);
    EXPECT_GE(text.textHeight(), oneLine * 2);
    // One pixel is left for rounding.
    EXPECT_LE(text.textWidth(), wide / 2 + 1);
    // At half the size the text is about half as wide and its lines half as high, so it must come
    // out lower than two of the old lines.
    f.size = 20;
    text.setFormat(f);
    EXPECT_LT(text.textHeight(), oneLine * 2) << "a smaller size needs fewer lines";
}

TEST(KitText, TextTexturesAreNotRemadeOnAnUnchangedFrame) {
    // Counts uploads and offscreen passes. The test builds its own stage around it, so nothing
    // else adds to the numbers.
    auto backend = std::make_shared<CountingRenderBackend>();
    auto stage = std::make_shared<Stage>(backend, 640, 480);
    auto label = std::make_shared<Label>("Cash $1,250");
    auto glowing = std::make_shared<Label>("Congratulations!");
    glowing->setFilter(std::make_shared<GlowFilter>(0x000000, 1, 4, 1, 1));
    glowing->setY(100);
    stage->add(label);
    stage->add(glowing);
    stage->render();
    EXPECT_GE(backend->uploads, 2u);
    std::size_t made = label->textRenderer()->renderCount();
    // The first frame has to upload both labels. Counting starts afresh here, so that what follows
    // measures unchanged frames.
    backend->resetCounts();
    stage->render();
    // Two frames, so that a cache lasting for just one more frame would be noticed.
    stage->render();
    EXPECT_EQ(backend->uploads, 0u) << "nothing changed, nothing uploaded";
    EXPECT_EQ(backend->offscreenRenders, 0u) << "the glow is drawn once and reused";
    EXPECT_EQ(label->textRenderer()->renderCount(), made);
    label->setText("Cash $1,250");
    stage->render();
    EXPECT_EQ(backend->uploads, 0u) << "the same text is no change";
    label->setText("Cash $900");
    stage->render();
    // Exactly one: the changed label is made again, while the glowing one beside it keeps its
    // texture.
    EXPECT_EQ(backend->uploads, 1u);
    EXPECT_EQ(label->textRenderer()->renderCount(), made + 1);
}

TEST(KitText, LinesBreakAtBreaksAndBlanksAndDropTheBlanksAtTheirEdges) {
    TextFormat f;
    f.size = 30;
    // Returns the width and height of a text in a fresh block. The box doubles as the switch for
    // wrapping: left Unset, the text runs on one line.
    auto measure = [&](const std::string& text, bool html = false, float box = Unset) {
        TextBlock t;
        t.setFormat(f);
        t.setHtml(html);
        t.setWordWrap(isSet(box));
        t.setBoxWidth(box);
        t.setText(text);
        return std::pair{t.textWidth(), t.textHeight()};
    };
    // The sizes of the single words serve as units for the table: two lines have to be as wide as
    // the wider word and twice this height.
    auto [raceW, lineH] = measure("Race");
    auto [dayW, dayH] = measure("day");
    struct Case {
        const char* name;
        std::pair<float, float> got, expected;
    };
    // The box for "Race day" is half a "day" wider than "Race", too narrow for both words. The
    // break falls at the blank, which then adds to neither line's width.
    const Case cases[] = {
        {"blanks at the end take no room", measure("Race   "), {raceW, lineH}},
        {"a break starts a line", measure("Race<br>day", true), {std::max(raceW, dayW), 2 * lineH}},
        {"wrapping breaks at the blank and drops it",
         measure("Race day", false, raceW + dayW / 2),
         {std::max(raceW, dayW), 2 * lineH}},
        {"no text, no size", measure(""), {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.got.first, c.expected.first) << c.name;
        EXPECT_FLOAT_EQ(c.got.second, c.expected.second) << c.name;
    }
    // The "y" reaches below the baseline and "Race" does not, so equal heights show that a line's
    // height comes from the font and not from its letters.
    EXPECT_EQ(dayH, lineH);
}

TEST(KitText, AWordWiderThanTheLineBreaksInsideItAndALineThatMustFitEndsInAnEllipsis) {
    TextFormat f;
    f.size = 30;
    // Builds a block with the given rules. The text is set last, after format, wrapping and box
    // are in place.
    auto block = [&](const std::string& text, float box, bool wrap, bool ellipsis = false) {
        auto t = std::make_unique<TextBlock>();
        t->setFormat(f);
        t->setWordWrap(wrap);
        t->setEllipsis(ellipsis);
        t->setBoxWidth(box);
        t->setText(text);
        return t;
    };
    // The width of 21 equal letters is the measure for the boxes: a third of it holds 7 of them,
    // so the long word needs 3 lines. Half of it holds 10, so "Go " and 20 letters also make 3,
    // with "Go" alone on the first.
    const float lineH = block("W", Unset, false)->textHeight(),
                wide = block(std::string(21, 'W'), Unset, false)->textWidth();
    std::string accents;
    for (int i = 0; i < 20; ++i) accents += "\xC3\xA9";  // é, two bytes each
    struct Case {
        const char* name;
        std::string text;
        float box;
        bool wrap, ellipsis;
        // Zero skips the height check, for the accented text whose number of lines is not worked
        // out in advance.
        int lines;
        // False marks the one text that is expected to run past its box.
        bool fits;
    };
    const Case cases[] = {
        {"a long word wraps inside it", std::string(21, 'W'), wide / 3 + 1, true, false, 3, true},
        {"a short word first keeps its own line", "Go " + std::string(20, 'W'), wide / 2, true, false, 3, true},
        {"letters of several bytes break whole", accents, wide / 4, true, false, 0, true},
        {"a line that must fit ends in an ellipsis", "Bartholomew Fitzwilliam", wide / 3, false, true, 1, true},
        {"a line that fits is left alone", "Ann", wide / 3, false, true, 1, true},
        {"a line without an ellipsis runs on", "Bartholomew Fitzwilliam", wide / 3, false, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = block(c.text, c.box, c.wrap, c.ellipsis);
        // Breaks and the ellipsis belong to the drawing. Code that reads the text back has to get
        // what it set.
        EXPECT_EQ(t->ownText(), c.text) << "the whole text is still the text";
        if (c.lines) {
            EXPECT_FLOAT_EQ(t->textHeight(), float(c.lines) * lineH);
        }
        // Compared with the expectation in both directions, so the unbounded line fails the test
        // if it is cut.
        EXPECT_EQ(t->textWidth() <= c.box, c.fits) << t->textWidth() << " in " << c.box;
    }
    auto fitted = block("Bartholomew Fitzwilliam", wide / 3, false, true);
    EXPECT_LT(fitted->textWidth(), wide / 3);
    // Shorter than the box by less than two wide letters: cutting the text far too early would
    // pass the check above but not this one.
    EXPECT_GT(fitted->textWidth(), wide / 3 - 2 * block("W", Unset, false)->textWidth()) << "as much as fits";
}

// A control's label keeps its words whole: where its longest word is wider than its room, the whole text
// shrinks until that word fits; words that fit wrap at blanks at their own size.
TEST(KitText, AWholeWordsTextShrinksUntilItsLongestWordFitsItsRoom) {
    TextFormat f;
    f.size = 30;
    auto block = [&](const std::string& text, float box, bool wrap, bool whole) {
        auto t = std::make_unique<TextBlock>();
        t->setFormat(f);
        t->setWordWrap(wrap);
        t->setWholeWords(whole);
        t->setBoxWidth(box);
        t->setText(text);
        return t;
    };
    // Width of a text on one line at full size, from which the table derives rooms that are too
    // narrow by a known share.
    auto natural = [&](const std::string& text) { return block(text, Unset, false, false)->textWidth(); };
    const float lineH = block("W", Unset, false, false)->textHeight();
    struct Case {
        const char* name;
        std::string text;
        float box;
        bool wrap, whole;
        int lines;  // at most this many lines of the full size's height
        bool shrunk;  // smaller than the format's size
    };
    const float parentage = natural("PARENTAGE");
    // "SET PARENTAGE" in 0.8 of its long word has to shrink to about 0.8 of the size and wrap at
    // the blank, giving two lines some 1.6 full lines high. The last entry turns whole words off:
    // the word then keeps its size and breaks into two.
    const Case cases[] = {
        {"a word a little too wide shrinks onto one line", "PARENTAGE", parentage * 0.9f, true, true, 1, true},
        {"a word far too wide shrinks onto one line", "PARENTAGE", parentage * 0.4f, true, true, 1, true},
        {"words that each fit wrap at their size", "SET FREE", natural("FREE") + 2, true, true, 2, false},
        {"the longest of several words sets the size", "SET PARENTAGE", parentage * 0.8f, true, true, 2, true},
        {"a text that fits is left alone", "RACE", parentage, true, true, 1, false},
        {"a line that does not wrap shrinks to its room", "SET FREE", natural("SET FREE") * 0.7f, false, true, 1, true},
        {"flowing text still breaks inside the word", "PARENTAGE", parentage * 0.6f, true, false, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = block(c.text, c.box, c.wrap, c.whole);
        EXPECT_EQ(t->ownText(), c.text);
        EXPECT_LE(t->textWidth(), c.box) << "every letter inside the room";
        if (c.shrunk) {
            // Together the two bounds show shrinking without a break. For one line the height lies
            // above 0 and at most at 0.95 of a full line; for two it lies above 1 and at most at
            // 1.9.
            EXPECT_LE(t->textHeight(), float(c.lines) * lineH * 0.95f) << "drawn smaller";
            EXPECT_GT(t->textHeight(), float(c.lines - 1) * lineH) << "on one line fewer than it would break into";
        } else {
            EXPECT_FLOAT_EQ(t->textHeight(), float(c.lines) * lineH);
        }
    }
    auto fitted = block("PARENTAGE", parentage * 0.9f, true, true);
    // The room is 0.9 of the natural width, so the text has to end between 0.8 and 0.9: small
    // enough to fit, but not shrunk further than needed.
    EXPECT_GT(fitted->textWidth(), parentage * 0.8f) << "no smaller than the room asks";
}

TEST(KitText, LinksMoveWithTheLineAlignment) {
    const TextAlign aligns[] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
    for (TextAlign align : aligns) {
        TextBlock t;
        TextFormat f;
        f.size = 30;
        f.align = align;
        t.setFormat(f);
        t.setHtml(true);
        t.setBoxWidth(600);
        t.setText("<a href='stables'>Stables</a>");
        float w = t.textWidth(), mid = t.textHeight() / 2;
        // Left edge of the line in a box of 600. For a text 100 wide it would be 0, 250 or 500.
        float start = align == TextAlign::Left ? 0 : align == TextAlign::Center ? (600 - w) / 2 : 600 - w;
        EXPECT_EQ(t.linkAt({start + w / 2, mid}), "stables") << int(align);
        // A point 5 outside either end gives an empty string, so the link's area is as wide as its
        // words and does not span the box.
        EXPECT_EQ(t.linkAt({start - 5, mid}), "") << int(align);
        EXPECT_EQ(t.linkAt({start + w + 5, mid}), "") << int(align);
    }
}

using KitLabel = KitTest;

TEST_F(KitLabel, HtmlLabelShowsItsTextAndLinksReportTouches) {
    auto label = std::make_shared<Label>();
    label->setHtml(true);
    label->setText("<p>See <a href='help'>HELP</a> now</p>");
    auto sheet = std::make_shared<StyleSheet>();
    sheet->setStyle("a", TextStyle{std::nullopt, std::nullopt, 0x8B3417});
    // Comes after the text, so the label has to apply the rules to a text it already holds.
    label->setStyleSheet(sheet);
    // The label has to take touches itself for its links to report any.
    label->setTouchable(true);
    std::vector<std::string> links;
    label->onLinkTouched.connect([&](const std::string& href) { links.push_back(href); });
    stage().add(label);
    settle();
    EXPECT_TRUE(driver.showsText("See HELP now"));
    Rect b = label->boundsIn(nullptr);
    // The middle of "See HELP now" falls on the link, while the second tap, 2 from the left edge,
    // falls on "See". One entry in the list shows that plain text reports nothing.
    tap({b.x + b.width * 0.5f, b.centre().y});
    tap({b.x + 2, b.centre().y});
    EXPECT_EQ(links, std::vector<std::string>{"help"});
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A framed label's text stands inside its frame with room on every side, whether the label takes its text's
// width or is given one; the frame's lines run along the label's own box.
TEST_F(KitLabel, AFramedTextStandsClearOfItsFrame) {
    // The two ways a label gets its width: from its text, where the frame's room has to be added,
    // or from outside, where the room has to come out of the given width.
    struct Case {
        const char* what;
        float width;  // Unset: the text's own width
    };
    for (const Case& c : {Case{"own width", Unset}, Case{"given width", 400.f}}) {
        SCOPED_TRACE(c.what);
        auto label = std::make_shared<Label>("Night Riders");
        TextFormat format;
        format.size = 30;
        label->setTextFormat(format);
        if (isSet(c.width)) label->setWidth(c.width);
        label->setBorder(true, 0x333333);
        stage().add(label);
        settle();
        const Rect box = label->boundsIn(nullptr);
        // The text is measured by its renderer, a separate object inside the label whose box can
        // be compared with the label's own.
        ASSERT_NE(label->textRenderer(), nullptr);
        const Rect text = label->textRenderer()->boundsIn(nullptr);
        // An empty text box would have room on all sides and prove nothing.
        ASSERT_GT(text.width, 0.f);
        // Left, top, right and bottom in turn. A quarter of size 30 asks for at least 7.5 on each
        // side.
        for (float gap : {text.x - box.x, text.y - box.y, box.right() - text.right(), box.bottom() - text.bottom()})
            EXPECT_GE(gap, 0.25f * format.size);
        if (isSet(c.width)) {
            // A given width of 400 stays the outer width; the frame must not widen the label.
            EXPECT_FLOAT_EQ(box.width, c.width);
        }
        // Leaves the stage empty for the next case.
        label->removeFromParent(true);
    }
}

}  // namespace
}  // namespace platform
