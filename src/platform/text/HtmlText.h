#pragma once

#include <string>
#include <vector>

#include "platform/text/StyleSheet.h"
#include "platform/text/TextFormat.h"

namespace platform {

// One stretch of text in one look. A run with lineBreak set ends its line (its text is empty).
struct TextRun {
    std::string text;
    std::string font;
    float size = 0;
    Color color = 0;
    bool bold = false, italic = false, underline = false;
    std::string link;  // the href of an <a>; shown as coloured text, never opened from here
    bool lineBreak = false;
    bool operator==(const TextRun&) const = default;
};

// The simple HTML of labels: <font color='#RRGGBB'> (also face and size), <b>, <i>, <u>, <br>, <p>,
// <a href>, and the entities &amp; &lt; &gt; &quot; &apos; &nbsp; and numeric ones (&#44; &#x2C;).
// Unknown tags show as nothing; anything malformed is shown as well as it can be and never fails.
class HtmlText {
public:
    static std::vector<TextRun> parse(const std::string& html, const TextFormat& base,
                                      const StyleSheet* sheet = nullptr);
    // Plain text as runs in the base format ("\n" breaks lines).
    static std::vector<TextRun> plain(const std::string& text, const TextFormat& base);
    static std::string decodeEntities(const std::string& text);
    // The visible characters only, line breaks as "\n" (what the headless driver reads).
    static std::string textOf(const std::vector<TextRun>& runs);
};

}  // namespace platform
