/*
 * Dresses list rows according to the style names given to their list. The list packs its names
 * into one string that becomes the style name of its rows, and each row unpacks them again, so
 * passedName and rowNames must stay each other's counterpart. A row is then dressed in three
 * steps: the skin, the layout with the label's text, and the accessory. Each step has its own
 * chain of names in which the first match wins, so one row can take its parts from different
 * names. Text formats are applied through Styling::afterStyled, on top of the label's own look.
 */
#include "theme/ListStyles.h"

#include <algorithm>
#include <sstream>

#include "platform/scene/GlowFilter.h"
#include "theme/SendrixTheme.h"
#include "theme/Styling.h"

namespace sendrix {

using platform::AccessoryPosition;
using platform::ButtonState;
using platform::HorizontalAlign;
using platform::IconPosition;
using platform::Label;
using platform::RowLayoutOrder;
using platform::TextAlign;
using S = Styling;

namespace {

// The blank goes in only when something is already there, so no leading blank appears and a string
// that has content can be extended.
void joinInto(std::string& out, const std::vector<std::string>& names) {
    for (const auto& n : names) {
        if (!out.empty()) out += ' ';
        out += n;
    }
}

// How a row sits: paddings, a fixed or minimum height, the icon's room, the label's text, the content's
// alignment and which part is placed against the label first.
struct RowLayout {
    float topBottom = 0, right = 0, left = 0;
    // A fixed height, or the least height when minimumHeight is set, in which case the row may
    // grow with its content.
    float height = 0;
    bool minimumHeight = false;
    float iconMinWidth = 0;
    platform::TextFormat label;
    HorizontalAlign content = HorizontalAlign::Left;
    RowLayoutOrder order = RowLayoutOrder::LabelAccessoryIcon;
};

// The callback refers to the label without owning it, so the label must outlive it; the format and
// filter are moved in and belong to the callback. A null filter leaves the label's filter as it
// is.
void styleText(Label& label, platform::TextFormat format, bool wrap,
               std::shared_ptr<platform::Filter> filter = nullptr) {
    S::afterStyled(label, [&label, format = std::move(format), wrap, filter = std::move(filter)] {
        label.setTextFormat(format);
        label.setWordWrap(wrap);
        label.setEmbedFonts(true);
        if (filter) label.setFilter(filter);
    });
}

// A row's own label and icon label name the row in short words: a word too wide for the row shrinks the text
// rather than breaking inside it. The accessory may be flowing text (a description) and breaks as text does.
void rowText(Label& label, platform::TextFormat format, bool wrap) {
    styleText(label, std::move(format), wrap);
    label.setWholeWords(true);
}

}  // namespace

// Only the first blank is replaced: "small" and "submenu" become "small_submenu", and a third name
// would follow after a blank. Without any names the result is empty.
std::string ListStyles::passedName(const std::vector<std::string>& names) {
    std::string joined;
    joinInto(joined, names);
    if (auto blank = joined.find(' '); blank != std::string::npos) joined[blank] = '_';
    return joined;
}

// Joins whatever the row carries, turns the first underscore into a blank and splits at blanks, so
// "small_submenu centered" yields three names. List names must not contain underscores themselves:
// "a_b" would come back as "a" and "b".
std::vector<std::string> ListStyles::rowNames(const std::vector<std::string>& names) {
    std::string joined;
    joinInto(joined, names);
    if (auto underscore = joined.find('_'); underscore != std::string::npos) joined[underscore] = ' ';
    std::vector<std::string> out;
    std::istringstream in(joined);
    for (std::string n; in >> n;) out.push_back(n);
    return out;
}

// The names are read at this moment, so names added to the list later do not reach the string.
void ListStyles::listInitializer(platform::List& list) {
    list.customItemRendererStyleName = passedName(list.styleNames());
}

void ListStyles::itemRendererInitializer(platform::DefaultListRow& row) {
    const auto names = rowNames(row.styleNames());
    auto has = [&](const char* n) { return std::find(names.begin(), names.end(), n) != names.end(); };
    using T = SendrixTheme;
    const double t = T::nTextScale;
    // Shrinks the label text and the height of the named layouts: a "small" submenu row is 88
    // units high instead of 110. The default and "picker-list" layouts and the accessory text do
    // not use it.
    const double s = has("small") ? 0.8 : 1;
    const double iconScale = T::iconScale * (has("bigger-icons") ? 1.34 : 1);

    if (has("log")) {
        // Every state falls back to the normal skin: the rule never changes.
        row.setSkin(ButtonState::Up, S::skin(T::horizontalRuleTextureQuad));
    } else if (!has("invisible")) {
        // An "invisible" row is given no skin at all. The down picture also serves the disabled
        // state.
        row.setSkin(ButtonState::Up, S::skin(T::buttonTexture));
        row.setSkin(ButtonState::Down, S::skin(T::buttonDownTexture));
        row.setSkin(ButtonState::Disabled, S::skin(T::buttonDownTexture));
    }

    auto& icon = *row.iconLoader();
    const bool wrap = !has("no-wrap");
    const float small = float(s);
    auto black = [&](double step, TextAlign a = TextAlign::Left) {
        return S::format(S::Black, step * t * s, 0x333333, a);
    };
    const auto labelFirst = RowLayoutOrder::LabelAccessoryIcon, kits = RowLayoutOrder::LabelIconAccessory;
    row.setIconPosition(IconPosition::Left);
    // One branch below fills this and the code after the chain applies it, except for
    // "picker-list", which sets its row directly and returns.
    RowLayout layout;
    if (has("invisible")) {
        auto centred = has("centered");
        // The values follow the field order of RowLayout, where the right padding comes before the
        // left. Keep both in step when a field is added or moved.
        layout = {0,
                  0,
                  0,
                  S::t(50) * small,
                  true,
                  float(80 * iconScale),
                  S::format(S::Book, T::fontSize3 * t * s, 0x333333, centred ? TextAlign::Center : TextAlign::Left),
                  centred ? HorizontalAlign::Center : HorizontalAlign::Left,
                  labelFirst};
    } else if (has("iconmenu")) {
        layout = {S::t(11),
                  S::T(15),
                  S::T(25),
                  S::t(110) * small,
                  false,
                  float(50 * T::iconScale),
                  black(T::fontSize3, TextAlign::Center),
                  HorizontalAlign::Left,
                  labelFirst};
    } else if (has("submenu")) {
        layout = {S::t(11),
                  S::t(15),
                  S::t(15),
                  S::t(110) * small,
                  false,
                  float(80 * iconScale),
                  black(T::fontSize3, TextAlign::Center),
                  HorizontalAlign::Center,
                  kits};
    } else if (has("results-menu")) {
        layout = {S::t(11),
                  S::t(15),
                  S::t(15),
                  S::t(110) * small,
                  false,
                  float(60 * T::iconScale),
                  black(T::fontSize3, TextAlign::Center),
                  HorizontalAlign::Left,
                  kits};
    } else if (has("log")) {
        // The height is a minimum here, so a long entry makes its row taller instead of being held
        // to 110 units.
        layout = {S::t(11),
                  S::t(15),
                  S::t(15),
                  S::t(110) * small,
                  true,
                  float(80 * iconScale),
                  S::format(S::Black, T::fontSize1 * t * s, 0xFFFFFF),
                  HorizontalAlign::Left,
                  labelFirst};
    } else if (has("picker-list")) {
        // The bet type's explanation shows as the icon label below its name; no accessory, no gap.
        row.setPadding(S::t(11), S::t(20), S::t(11), S::t(40));
        row.setHeight(S::t(160));
        row.setIconPosition(IconPosition::Bottom);
        // Wrapping is fixed to on, so "no-wrap" has no effect on these rows.
        rowText(*row.label(), S::format(S::Black, T::fontSize4 * t, 0x333333), true);
        styleText(*row.iconLabel(), S::format(S::Black, T::fontSize2 * t, 0x333333), true);
        // An empty field name leaves the row without an accessory, and the early return skips the
        // accessory styling, the icon scale and the gap.
        row.accessoryLabelField.clear();
        return;
    } else {
        layout = {S::t(11),
                  S::t(20),
                  S::t(40),
                  S::t(160),
                  false,
                  float(80 * iconScale),
                  S::format(S::Black, T::fontSize4 * t, 0x333333),
                  HorizontalAlign::Left,
                  labelFirst};
    }
    row.setPadding(layout.topBottom, layout.right, layout.topBottom, layout.left);
    if (layout.minimumHeight)
        row.setMinHeight(layout.height);
    else
        row.setHeight(layout.height);
    icon.setMinWidth(layout.iconMinWidth);
    rowText(*row.label(), layout.label, wrap);
    row.setHorizontalAlign(layout.content);
    row.setLayoutOrder(layout.order);
    icon.setTextureScale(float(iconScale));
    row.setGap(S::t(22));

    auto& accessory = *row.accessoryLabel();
    // Accessory text is right-aligned and wraps even in a "no-wrap" row, since that name governs
    // only the row's own label.
    auto accessoryText = [&](const char* font, double step, platform::Color colour,
                             std::shared_ptr<platform::Filter> filter = nullptr) {
        styleText(accessory, S::format(font, step * t, colour, TextAlign::Right), true, std::move(filter));
    };
    // This chain is separate from the layout's and ordered differently: a row named "submenu" and
    // "bright-accessory" has the submenu layout but the gold accessory, because that name is
    // checked first.
    if (has("log") || has("invisible")) {
        row.setAccessoryPosition(AccessoryPosition::Manual);
        accessoryText(S::Book, T::fontSize1, 0x8B3417);
    } else if (has("bright-accessory")) {
        row.setAccessoryPosition(AccessoryPosition::Below);
        row.setAccessoryGap(0);
        // Gold on the light button skin only reads with a dark outline around the letters.
        accessoryText(S::Book, T::fontSize3, 0xEDD56A,
                      std::make_shared<platform::GlowFilter>(0x000000, 1.f, S::t(2), 2.f, 1));
    } else if (has("alt-over-icon")) {
        row.setAccessoryPosition(AccessoryPosition::Manual);
        row.setAccessoryGap(0);
        accessoryText(S::Black, T::fontSize1, 0xFFFFFF);
    } else if (has("submenu")) {
        // Differs from the default below only in its smaller font step.
        row.setAccessoryPosition(AccessoryPosition::Below);
        row.setAccessoryGap(0);
        accessoryText(S::Book, T::fontSize2, 0x8B3417);
    } else {
        row.setAccessoryPosition(AccessoryPosition::Below);
        row.setAccessoryGap(0);
        accessoryText(S::Book, T::fontSize3, 0x8B3417);
    }
}

}  // namespace sendrix
