/*
 * Works out a label's font, size, colour, wrapping and glow from its style names and then writes
 * the result onto the label. labelLook does the working out without touching a label: it gathers
 * the modifiers, takes one main style from a table, merges the two and picks the glow last.
 * labelInitializer feeds it the label's names and the stage height, then applies the look, with an
 * extra path for labels that use a style sheet. Both depend on the order of their steps, because
 * later ones override earlier ones. Text inputs skip the table and are dressed directly from two
 * names of their own.
 */
#include "theme/LabelStyles.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/scene/GlowFilter.h"
#include "platform/scene/Stage.h"
#include "platform/text/StyleSheet.h"
#include "theme/SendrixTheme.h"
#include "theme/Styling.h"

namespace sendrix {

using platform::Color;
using platform::TextAlign;
using S = Styling;

namespace {

// How a main style sizes its text: a font step scaled by the text scale and the label's size factor, or
// one of the few fixed sizes that ignore the factor.
enum class Size { Step1, Step2, Step3, Step4, Step5, Step6, Step8, Fixed5, Fixed1, StageHeight };
// Keep leaves wrapping to the "nowrap" modifier, NoWrap forces one line, and AlwaysWrap wraps even
// when "nowrap" is present.
enum class Wrap { Keep, NoWrap, AlwaysWrap };
// Being negative, it cannot be mistaken for a colour, since those run from 0x000000 to 0xFFFFFF.
// This is why the table holds colours as signed numbers.
constexpr long ModifierColour = -1;

// The table fills these fields by position, so their order here must match its rows. The last two
// have defaults so that rows needing neither can stop at the wrap.
struct MainStyle {
    const char* name;
    const char* font;
    Size size;
    long colour;  // ModifierColour: the colour the modifiers chose
    // True overrides the alignment modifiers; false leaves the alignment to them.
    bool centre;
    Wrap wrap;
    bool condense = false;
    bool html = false;
};

// In order of precedence: a label that carries several of these takes the first.
const MainStyle mainStyles[] = {
    {"strong", S::Black, Size::Step3, 0x000000, false, Wrap::NoWrap},
    {"loading", S::Carton, Size::Step8, 0xFFFFFF, false, Wrap::Keep},
    {"name-tag", S::Black, Size::Step3, 0x000000, true, Wrap::NoWrap},
    {"strong-small", S::Black, Size::Step2, 0x000000, false, Wrap::NoWrap},
    {"strong-white", S::Black, Size::Step2, 0xFFFFFF, false, Wrap::NoWrap},
    {"race-sign", S::Black, Size::StageHeight, 0x000000, true, Wrap::NoWrap},
    {"header2", S::Black, Size::Step3, 0x333333, false, Wrap::NoWrap, true},
    {"color-label", S::Black, Size::Step3, 0x333333, false, Wrap::NoWrap, true},
    {"header3", S::Black, Size::Step2, ModifierColour, true, Wrap::NoWrap},
    {"header4", S::Book, Size::Step2, ModifierColour, true, Wrap::NoWrap},
    {"header5", S::Black, Size::Step1, ModifierColour, true, Wrap::NoWrap},
    {"account-page-description", S::Book, Size::Step3, 0xFFFFFF, false, Wrap::AlwaysWrap},
    {"text-input", S::Book, Size::Fixed5, 0x333333, false, Wrap::NoWrap},
    {"text-input-label", S::Book, Size::Fixed5, 0xFFFFFF, false, Wrap::NoWrap},
    {"header", S::Carton, Size::Step4, 0x333333, false, Wrap::Keep},
    {"header-white-big", S::Carton, Size::Step6, 0xFFFFFF, false, Wrap::Keep},
    {"header-white", S::Carton, Size::Step5, 0xFFFFFF, false, Wrap::Keep},
    {"stall-number", S::Black, Size::Step8, 0xFFFFFF, false, Wrap::Keep},
    {"results-header", S::Black, Size::Step3, 0x000000, false, Wrap::Keep},
    {"results-content-header", S::Black, Size::Step1, 0x000000, false, Wrap::Keep},
    {"results-content", S::Book, Size::Step1, 0x000000, false, Wrap::Keep},
    {"results-content-alt", S::Oblique, Size::Step1, 0x8B3417, false, Wrap::Keep},
    {"results-content-alt2", S::Black, Size::Step1, 0x666666, false, Wrap::Keep},
    {"horse-select-header", S::Oblique, Size::Step4, 0xFFFFFF, false, Wrap::Keep},
    {"subheader", S::Oblique, Size::Step2, 0xCCCCCC, false, Wrap::Keep},
    {"sidebar-info", S::Book, Size::Step3, 0x333333, false, Wrap::Keep},
    {"raceInfoLeft", S::Carton, Size::Step6, ModifierColour, false, Wrap::NoWrap, true},
    {"raceInfoTop", S::Black, Size::Step3, ModifierColour, false, Wrap::NoWrap},
    {"raceInfoBottom", S::Book, Size::Step3, ModifierColour, false, Wrap::NoWrap},
    {"log-main", S::Black, Size::Step1, 0xFFFFFF, false, Wrap::Keep, false, true},
    {"item-slot", S::Book, Size::Step3, 0x000000, true, Wrap::Keep},
    {"item-grey", S::Book, Size::Step3, 0x333333, false, Wrap::Keep},
    {"race-no", S::Black, Size::Step5, 0x333333, false, Wrap::Keep},
    {"item-slot-alt", S::Black, Size::Step3, 0x000000, true, Wrap::Keep},
    {"log-alt", S::Black, Size::Step1, 0xCCCCCC, false, Wrap::NoWrap},
    {"info", S::Book, Size::Step2, 0x000000, false, Wrap::NoWrap},
    {"text-over-icon", S::Black, Size::Fixed1, 0xFFFFFF, true, Wrap::NoWrap},
    {"odds-info", S::Black, Size::Step2, 0x8B3417, false, Wrap::NoWrap},
    {"info-white", S::Book, Size::Step2, 0xFFFFFF, false, Wrap::Keep},
    {"info-white-html", S::Book, Size::Step2, 0xFFFFFF, false, Wrap::Keep, false, true},
    {"info-orange", S::Book, Size::Step2, 0xFBB040, false, Wrap::NoWrap},
    {"info-white-nowrap", S::Book, Size::Step2, 0xFFFFFF, false, Wrap::NoWrap},
    {"info-alt", S::Book, Size::Step2, 0xFBB03B, false, Wrap::Keep},
    {"stall-info", S::Book, Size::Step3, 0xFFFFFF, false, Wrap::Keep},
    {"leader-grey", S::Book, Size::Step1, 0xCCCCCC, false, Wrap::NoWrap},
    {"leader-white", S::Book, Size::Step1, 0xFFFFFF, false, Wrap::NoWrap},
    {"leader-alt", S::Book, Size::Step1, 0xFBB03B, false, Wrap::NoWrap},
    {"item-alt", S::Book, Size::Step3, 0x8B3417, false, Wrap::NoWrap},
    {"item-alt-sml", S::Book, Size::Step2, 0x8B3417, false, Wrap::NoWrap},
    {"item-header", S::Black, Size::Step3, 0x333333, false, Wrap::NoWrap},
    {"item-header-sml", S::Black, Size::Step2, 0x333333, false, Wrap::NoWrap},
    {"button-alt", S::Book, Size::Step1, 0x8B3417, false, Wrap::Keep},
};
// Used when no name is in the table. Its colour is fixed, so "white" or "orange" alone does not
// recolour such a label, while the size, alignment and wrap modifiers still count.
const MainStyle plainStyle{"", S::Book, Size::Step3, 0x333333, false, Wrap::Keep};

// With a font step of 30 and a text scale of 0.5, a plain label gets 15, a "small" one 12 and a
// "huge" one 21. The fixed sizes ignore the factor, and the stage size ignores the text scale as
// well: a stage 600 high gives 30.
double sizeOf(Size size, float factor, float stageHeight) {
    using T = SendrixTheme;
    const double t = T::nTextScale;
    switch (size) {
        case Size::Step1: return T::fontSize1 * t * factor;
        case Size::Step2: return T::fontSize2 * t * factor;
        case Size::Step3: return T::fontSize3 * t * factor;
        case Size::Step4: return T::fontSize4 * t * factor;
        case Size::Step5: return T::fontSize5 * t * factor;
        case Size::Step6: return T::fontSize6 * t * factor;
        case Size::Step8: return T::fontSize8 * t * factor;
        case Size::Fixed5: return T::fontSize5 * t;
        case Size::Fixed1: return T::fontSize1 * t;
        case Size::StageHeight: return stageHeight * 0.05;
    }
    // The switch covers all the enumerators, so this is reached only by a value outside them.
    return T::fontSize3 * t;
}

// Blur grows with the text scale, so a glow keeps its proportion to the letters. The outlines use
// a much smaller blur than the glows, 2 or 4 against 10 or 20, which draws a tight edge instead of
// a soft halo.
std::shared_ptr<platform::GlowFilter> glowFilter(LabelGlow glow) {
    const float t = float(SendrixTheme::nTextScale);
    switch (glow) {
        case LabelGlow::None: return nullptr;
        case LabelGlow::Glow: return std::make_shared<platform::GlowFilter>(0x000000, 1.f, 10 * t, 1.f);
        case LabelGlow::GlowBig: return std::make_shared<platform::GlowFilter>(0x000000, 1.f, 20 * t, 2.f);
        case LabelGlow::Outline: return std::make_shared<platform::GlowFilter>(0x000000, 1.f, 2 * t, 2.f, 1);
        case LabelGlow::OutlineBig: return std::make_shared<platform::GlowFilter>(0x000000, 1.f, 4 * t, 4.f, 1);
    }
    return nullptr;
}

}  // namespace

// The order of the names in the list does not matter; the order of the checks below does. The
// result can be computed without a label, from the names, the stage height and the theme's font
// sizes.
LabelLook LabelStyles::labelLook(const std::vector<std::string>& names, float stageHeight) {
    auto has = [&](const char* name) { return std::find(names.begin(), names.end(), name) != names.end(); };
    LabelLook look;
    // Black is what a main style with ModifierColour gets when no colour name is present.
    Color modifierColour = 0x000000;
    TextAlign align = TextAlign::Left;
    bool noWrap = false;
    // Each modifier in turn: a later one wins over an earlier one of the same kind.
    if (has("black")) modifierColour = 0x000000;
    // A label named both "white" and "grey" ends up 0x333333, because "grey" is checked later. In
    // the same way "small" beats "huge", and "right" beats "centered".
    if (has("white")) modifierColour = 0xFFFFFF;
    if (has("grey")) modifierColour = 0x333333;
    if (has("orange")) modifierColour = 0xFBB040;
    if (has("huge")) look.sizeFactor = 1.4f;
    if (has("small")) look.sizeFactor = 0.8f;
    if (has("centered")) align = TextAlign::Center;
    if (has("border")) look.border = true;
    if (has("right")) align = TextAlign::Right;
    if (has("nowrap")) noWrap = true;
    if (has("html")) look.html = true;

    const MainStyle* main = &plainStyle;
    // The table is walked in its own order, so a label named "info" and "strong" takes "strong",
    // which stands higher. A new row placed above others therefore changes labels that carry both
    // names.
    for (const auto& style : mainStyles)
        if (has(style.name)) {
            main = &style;
            break;
        }
    // The marker has to be tested before the conversion, since -1 is no colour. "header3" with
    // "white" gives 0xFFFFFF, while "header2" with "white" stays 0x333333.
    Color colour = main->colour == ModifierColour ? modifierColour : Color(main->colour);
    look.format = S::format(main->font, sizeOf(main->size, look.sizeFactor, stageHeight), colour,
                            main->centre ? TextAlign::Center : align);
    // These come after the modifiers so that the main style has the last word on wrapping.
    if (main->wrap == Wrap::NoWrap) noWrap = true;
    if (main->wrap == Wrap::AlwaysWrap) noWrap = false;
    look.condenseWhite = main->condense;
    // Either side can switch HTML on, and neither can switch it off again.
    look.html = look.html || main->html;

    look.styleSheet = has("stylesheet");
    // The last match wins here too: "glow" together with "outline" gives the outline, since a
    // label has room for one glow.
    if (has("glow")) look.glow = LabelGlow::Glow;
    if (has("glow-big")) look.glow = LabelGlow::GlowBig;
    if (has("outline")) look.glow = LabelGlow::Outline;
    if (has("outline-big")) look.glow = LabelGlow::OutlineBig;
    look.wordWrap = !noWrap;
    look.embedFonts = !has("noembed");
    return look;
}

// The stage supplies only its height, which the "race-sign" style needs. Off the stage the height
// is 0, and so is that style's text size.
void LabelStyles::labelInitializer(platform::Label& label) {
    auto* stage = label.stage();
    float stageHeight = stage ? float(stage->stageHeight()) : 0.f;
    LabelLook look = labelLook(label.styleNames(), stageHeight);
    label.setTextFormat(look.format);
    // HTML is only ever switched on here, so a label that already had it keeps it, whereas white
    // space handling is set either way.
    if (look.html) label.setHtml(true);
    label.setCondenseWhite(look.condenseWhite);
    if (look.styleSheet) {
        // A paragraph rule for the body and a link colour; the label then takes touches so that its
        // links can report them.
        auto sheet = std::make_shared<platform::StyleSheet>();
        platform::TextStyle paragraph;
        paragraph.font = S::Book;
        paragraph.color = 0x000000;
        // Rounded down to a whole size: a scaled step of 21 with the factor 0.8 gives 16.8 and so
        // 16.
        paragraph.size = std::floor(float(SendrixTheme::fontSize2 * SendrixTheme::nTextScale) * look.sizeFactor);
        sheet->setStyle("p", paragraph);
        platform::TextStyle link;
        link.color = 0x8B3417;
        sheet->setStyle("a", link);
        label.setStyleSheet(sheet);
        label.setHtml(true);
        // The paragraph rule reaches only text inside a paragraph, so the body is wrapped in one.
        // The text must already be on the label; text set later arrives without it.
        label.setText("<p>" + label.text() + "</p>");
        // Replaces the format set above: font, size and colour of the main style give way, and
        // only its alignment is carried over.
        label.setTextFormat(S::format(S::Book, SendrixTheme::fontSize1 * SendrixTheme::nTextScale * look.sizeFactor,
                                      0x000000, look.format.align));
        label.setTouchable(true);
    }
    if (look.border) label.setBorder(true, look.borderColor);
    // With no glow name the filter is left untouched, so one set elsewhere stays.
    if (auto glow = glowFilter(look.glow)) label.setFilter(glow);
    label.setWordWrap(look.wordWrap);
    // A one-line label given a room (a width or a maximum width) shrinks until it fits it instead of running
    // past it; one that wraps is flowing text and breaks inside a word too wide for its line.
    label.setWholeWords(!look.wordWrap);
    label.setEmbedFonts(look.embedFonts);
}

// The label table and its modifiers play no part here: of the input's names only "left" and
// "noembed" are looked at.
void LabelStyles::textInputInitializer(platform::TextInput& input) {
    input.setBackgroundSkin(S::skin(SendrixTheme::textBackgroundTexture));
    input.setPadding(S::t(10), S::t(10), 0, S::t(10));
    const double size = SendrixTheme::fontSize5 * SendrixTheme::nTextScale;
    // The minimum height follows the text, so that a line fits with room around it: a size of 40
    // gives 64.
    input.setMinHeight(float(size * 1.6));
    TextAlign align = input.hasStyleName("left") ? TextAlign::Left : TextAlign::Center;
    input.setTextFormat(S::format(S::Book, size, 0xFFFFFF, align));
    // The prompt reads as a hint on the dark field: the same face, in the light stone colour.
    input.setPromptFormat(S::format(S::Book, size, 0xCFC3A8, align));
    input.setEmbedFonts(!input.hasStyleName("noembed"));
}

}  // namespace sendrix
