/*
 * Builds the pieces of a horse's detail panels from its record: the scrolling column, the info,
 * portrait, race form, tile, unlock and effects rows, and the dark layers behind a panel. Most
 * rows use an anchor layout in which parts hang in a chain, the first from the row's edge and the
 * next from its neighbour, so a part must exist before another can lean on it. The argument s is
 * the spacing unit that the gaps and margins are multiples of. No state is kept between calls:
 * results go back as return values, and the value bars and the effects label also through optional
 * pointers, so that a caller can change them later.
 */
#include "horses/HorseDetails.h"

#include <algorithm>
#include <cmath>

#include "horses/HorsePortraitImage.h"
#include "platform/kit/Button.h"
#include "platform/kit/Control.h"
#include "platform/kit/Label.h"
#include "platform/kit/List.h"
#include "platform/kit/RowObject.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/layout/AnchorLayout.h"
#include "platform/layout/AnchorLayoutData.h"
#include "platform/layout/HorizontalLayout.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/layout/TiledRowsLayout.h"
#include "platform/layout/VerticalLayout.h"
#include "platform/scene/Image.h"
#include "platform/scene/Quad.h"
#include "platform/scene/Stage.h"
#include "records/HorseData.h"
#include "rows/IconLabelListItem.h"
#include "rows/RowAnchors.h"
#include "shell/Game.h"
#include "shell/PageFX.h"
#include "shell/ScreenParts.h"
#include "shell/StatusBar.h"
#include "shell/Utils.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

namespace {

// The board under the detail panels, the darkest of the dark panels that carry white text.
constexpr platform::Color PanelBoard = 0x29241E;

// A label beside an icon, centred on it, s/2 to its right.
std::shared_ptr<platform::Label> besideIcon(platform::LayoutGroup& row,
                                            const std::shared_ptr<platform::LayoutGroup>& icon, const std::string& text,
                                            const char* style, float s) {
    // The order matters: place sets a top distance of 0, which centreOn then clears in favour of
    // the vertical centring. The other way round, the label would end up with both.
    auto label = row.add(ScreenParts::label(text, {style}));
    HorseDetails::place(*label, 0, s / 2, icon);
    HorseDetails::centreOn(*label, icon);
    return label;
}

}  // namespace

// The column is not virtual, so the rows are really built and measured even when they lie outside
// the view. It scrolls up and down only when the rows need it, and never shows a scroll bar.
std::shared_ptr<platform::ScrollContainer> HorseDetails::panel(float width, float height, const char* style) {
    auto panel = std::make_shared<platform::ScrollContainer>();
    panel->addStyleName(style);
    panel->setSize(width, height);
    panel->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    panel->setVerticalScrollPolicy(platform::ScrollPolicy::Auto);
    panel->setScrollBarDisplayMode(platform::ScrollBarDisplayMode::None);
    auto column = std::make_shared<platform::VerticalLayout>();
    column->setUseVirtualLayout(false);
    panel->setLayout(column);
    return panel;
}

// Only the width is fixed; the height is left to follow from the parts anchored in the row.
std::shared_ptr<platform::LayoutGroup> HorseDetails::row(float width) {
    auto row = std::make_shared<platform::LayoutGroup>();
    row->setLayout(std::make_shared<platform::AnchorLayout>());
    row->setWidth(width);
    return row;
}

// The picture is scaled from its natural bounds, read before the resize. The group gets the same
// size explicitly, so callers can read explicitWidth and explicitHeight at once, before any layout
// has run; portraitRow depends on that. The group takes no touches.
std::shared_ptr<platform::LayoutGroup> HorseDetails::icon(const std::string& atlasName, double scale) {
    auto group = std::make_shared<platform::LayoutGroup>();
    auto picture = group->add(std::make_shared<platform::Image>(SendrixTheme::texture(atlasName)));
    auto size = picture->localBounds();
    picture->setSize(float(size.width * scale), float(size.height * scale));
    group->setSize(float(size.width * scale), float(size.height * scale));
    group->setTouchable(false);
    return group;
}

void HorseDetails::place(platform::Control& part, float top, float left,
                         const std::shared_ptr<platform::DisplayObject>& leftOf) {
    // Without a sibling the distance counts from the row's left edge, with one from the sibling's
    // right edge.
    anchorSide(part, top, left, leftOf, false);
}

void HorseDetails::placeRight(platform::Control& part, float top, float right,
                              const std::shared_ptr<platform::DisplayObject>& rightOf) {
    // Mirror image of place: the distance counts from the row's right edge, or from the left edge
    // of the sibling.
    anchorSide(part, top, right, rightOf, true);
}

void HorseDetails::anchorSide(platform::Control& part, float top, float distance,
                              const std::shared_ptr<platform::DisplayObject>& sibling, bool fromRight) {
    // Only the top and the chosen side are written. An opposite side set elsewhere stays, which is
    // how a part can be held at both sides and stretch between them. A null sibling does not clear
    // an anchor that an earlier call has set.
    auto data = anchorsOf(part);
    data->setTop(top);
    if (fromRight) {
        data->setRight(distance);
        if (sibling) data->setRightAnchor(sibling);
    } else {
        data->setLeft(distance);
        if (sibling) data->setLeftAnchor(sibling);
    }
}

// Call this after place, not before: it drops the top distance, which would compete with the
// centring, and keeps the left or right one.
void HorseDetails::centreOn(platform::Control& part, const std::shared_ptr<platform::DisplayObject>& sibling) {
    auto data = anchorsOf(part);
    data->setTop(platform::Unset);
    data->setVerticalCenter(0);
    data->setVerticalCenterAnchor(sibling);
}

std::shared_ptr<platform::LayoutGroup> HorseDetails::infoRow(const HorseData& horse, float width, float top, float left,
                                                             float s) {
    // The row fills from both ends: icon and info text from the left, the prize from the right.
    // The prize goes in before the cash icon because that icon hangs on the prize's left edge and
    // so moves with the width of the number.
    auto info = row(width);
    auto list = info->add(icon("icon-list-sml", SendrixTheme::iconScale));
    place(*list, top, left);
    besideIcon(*info, list, horse.GetHorseInfo(), "strong-white", s);
    auto prize = info->add(ScreenParts::label(Utils::niceNumber(horse.nPrize), {"strong-white"}));
    placeRight(*prize, 0, s);
    centreOn(*prize, list);
    auto cash = info->add(icon("icon-cash-sml", SendrixTheme::iconScale));
    placeRight(*cash, top, s / 2, prize);
    return info;
}

std::shared_ptr<platform::LayoutGroup> HorseDetails::portraitRow(const HorseData& horse, float width, float top,
                                                                 float left, float s, const PortraitLook& look,
                                                                 Bars* bars) {
    // The row takes its measures from the finished picture, not from the width asked for, so what
    // stands beside the portrait follows its real height. Boosters are passed as 0 when the look
    // wants no glow.
    auto portraitRow = row(width);
    auto portrait = std::make_shared<platform::LayoutGroup>();
    auto picture =
        portrait->add(HorsePortraitImage::draw(int(look.portraitWidth), horse.nGender, horse.nCol1, horse.nCol2, true,
                                               true, true, false, look.boosterGlow ? horse.nBoosters : 0));
    const float portraitHeight = picture->height();
    portrait->setSize(picture->width(), portraitHeight);
    portrait->setName("portrait");
    portraitRow->add(portrait);
    place(*portrait, top, left);

    // The picker lists the rating, the races run and the wins beside the portrait, a line a third of its height;
    // the bars then start past that column.
    float barsLeft = s / 2;
    // Each line's icon is centred in its third of the height: for a portrait 120 high and an icon
    // 30 high, the bands are 40 and the first icon starts 5 down. An icon taller than its band
    // starts at the band's top instead of moving up into the one before.
    if (look.numbers) {
        const std::pair<const char*, double> lines[] = {
            {"icon-rating-sml", horse.nRating}, {"icon-horse-sml", horse.nRaces}, {"icon-first-sml", horse.nWins}};
        float iconWidth = 0;
        for (int i = 0; i < 3; ++i) {
            auto lineIcon = portraitRow->add(icon(lines[i].first, SendrixTheme::iconScale));
            float band = portraitHeight / 3;
            place(*lineIcon, top + i * band + std::max(0.f, (band - lineIcon->explicitHeight()) / 2), s / 2, portrait);
            besideIcon(*portraitRow, lineIcon, Utils::numberToText(lines[i].second), "info-white", s);
            iconWidth = std::max(iconWidth, lineIcon->explicitWidth());
        }
        // The first s and the icon width reach to the left edge of the numbers (s/2 before the
        // icon, s/2 after it). Then 6% of the stage width is kept for the digits, and s/2 as a gap
        // before the bars.
        barsLeft = s + iconWidth + s / 2 + 0.06f * ScreenParts::stageWidth();
    }
    // Both the look and the caller must ask for the bars; otherwise the row ends here and the
    // caller's Bars stay as they were.
    if (!look.bars || !bars) return portraitRow;

    // The record holds these values as percentages and the bars take fractions, so 75 becomes
    // 0.75.
    const std::pair<const char*, double> values[] = {
        {"icon-heart", horse.nHealth * 0.01}, {"icon-bed", horse.nFatigue * 0.01}, {"icon-happy", horse.nHappy * 0.01}};
    // Same order as the values above, since one index picks both. Filling the slots gives the
    // caller the bars themselves, to change their values after the row is built.
    std::shared_ptr<StatusBar>* slots[] = {&bars->health, &bars->rested, &bars->happy};
    // Three bars stand beside the portrait: on a screen whose icons are large for it, icons and bars shrink to fit.
    // Beside a small portrait the bars keep a gap between them: the icons then share the height less the
    // s/2 margin above the three.
    double barIconScale = look.barIconScale;
    // The lower limit of half the height keeps the icons from vanishing when s is large against
    // the portrait.
    const double barsHeight = look.numbers ? portraitHeight : std::max(portraitHeight - s / 2, portraitHeight / 2);
    // The heart stands for the three icons here. Each may take 80% of a third of the height: with
    // 110 to share that is about 29, so a heart 60 high is held to a scale of about 0.49. The
    // look's scale is only ever reduced, and it is used as it is when there is no heart texture to
    // measure.
    if (auto heart = SendrixTheme::texture("icon-heart"); heart && heart->height() > 0)
        barIconScale = std::min(barIconScale, 0.8 * barsHeight / 3 / heart->height());
    for (int i = 0; i < 3; ++i) {
        auto barIcon = portraitRow->add(icon(values[i].first, barIconScale));
        // The bar is made as high as its icon and starts at the same top, so the two line up
        // without centring.
        const float iconHeight = barIcon->explicitHeight();
        float iconTop;
        if (look.numbers) {
            // Level with the portrait's middle, a third of its height above and below.
            iconTop = top + portraitHeight / 2 + (i - 1) * portraitHeight / 3 - iconHeight / 2;
        } else {
            // What remains after the icons and a margin of s/2 above and below is split into the
            // two gaps between them. With a height of 120, s of 20 and icons of 28, the gap is 8
            // and the icons start 10, 46 and 82 down, ending 10 above the lower edge. Icons that
            // leave no room get a gap of 0, not an overlap.
            float gap = std::max(0.f, (portraitHeight - s - 3 * iconHeight) / 2);
            iconTop = top + s / 2 + i * (iconHeight + gap);
        }
        place(*barIcon, iconTop, barsLeft, portrait);
        // barSpan is shared by portrait, icon, spacing and bar: a span of 400 with an icon of 30,
        // a portrait of 150 and s of 20 leaves 140. The next line cuts this to a whole number and
        // never goes below 2s, so a narrow span cannot give a negative width. The column of
        // numbers is not in this sum.
        float barWidth = look.barSpan - (barIcon->explicitWidth() + look.portraitWidth + 4 * s);
        auto bar = StatusBar::draw(std::max(2.f * s, std::trunc(barWidth)), iconHeight, values[i].second);
        portraitRow->add(bar->layoutGroup);
        place(*bar->layoutGroup, iconTop, s / 2, barIcon);
        *slots[i] = bar;
    }
    return portraitRow;
}

std::shared_ptr<platform::LayoutGroup> HorseDetails::raceFormRow(const HorseData& horse, float width, float top,
                                                                 float left, float s) {
    // The text hangs on the caption's right edge but is centred on the icon, like the caption, so
    // both share one line. An empty form reads as no races run.
    auto form = row(width);
    auto horseIcon = form->add(icon("icon-horse-sml", SendrixTheme::iconScale));
    place(*horseIcon, top, left);
    auto caption = besideIcon(*form, horseIcon, "Race Form:", "strong-white", s);
    auto text =
        form->add(ScreenParts::label(horse.sCurrentForm.empty() ? "No races run" : horse.sCurrentForm, {"info-white"}));
    place(*text, 0, s / 2, caption);
    centreOn(*text, horseIcon);
    return form;
}

// Turns rows with label, icon and caption into a list that never scrolls itself: tiled rows wrap
// within the width, the others stand in a single line. The caption is not drawn on the tile; it
// appears when the tile is picked.
std::shared_ptr<platform::List> HorseDetails::tiles(std::vector<platform::RowObject> rows, float width, float s,
                                                    bool tiled, bool big) {
    auto list = std::make_shared<platform::List>();
    list->setVerticalScrollPolicy(platform::ScrollPolicy::Off);
    list->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    list->setScrollBarDisplayMode(platform::ScrollBarDisplayMode::None);
    if (tiled) {
        auto layout = std::make_shared<platform::TiledRowsLayout>();
        layout->setHorizontalGap(s);
        layout->setVerticalGap(s / 2);
        layout->setHorizontalAlign(platform::HorizontalAlign::Left);
        layout->setTileHorizontalAlign(platform::HorizontalAlign::Left);
        list->setLayout(layout);
    } else {
        auto layout = std::make_shared<platform::HorizontalLayout>();
        layout->setGap(s);
        layout->setHorizontalAlign(platform::HorizontalAlign::Left);
        list->setLayout(layout);
    }
    // The list calls this later, when it needs tiles, so the settings are captured by value;
    // references would point to arguments that are gone by then.
    list->itemRendererFactory = [s, tiled, big] {
        auto tile = std::make_shared<IconLabelListItem>();
        tile->labelName = "info-white-html";
        tile->setPadding(s / 2);
        // The stat icons are full-size icons: their labels stand clear of them.
        tile->setIconMinWidth(big ? 72 : 60);
        if (!tiled) {
            tile->tileAlign = "manual-center";
            tile->iconHeight = float(32 * SendrixTheme::iconScale);
        }
        return tile;
    };
    list->setDataProvider(std::move(rows));
    list->setWidth(width);
    // The handler holds a plain pointer because a shared one, kept in the list's own signal, would
    // keep the list alive for ever.
    auto* raw = list.get();
    list->onChange.connect(
        [raw] {
            // Clearing the selection below is itself a change of selection; this check stops the
            // handler from answering it with a second caption.
            if (raw->selectedIndex() < 0) return;
            PageFX::showCaption(raw->selectedItem() ? raw->selectedItem()->text("caption") : "",
                                std::static_pointer_cast<platform::DisplayObject>(raw->shared_from_this()));
            // Cleared so that picking the same tile again counts as a change and shows its caption
            // again. It has to come after the caption is read, as there is no selected item
            // afterwards.
            raw->setSelectedIndex(-1);
        },
        list->life());
    return list;
}

std::shared_ptr<platform::LayoutGroup> HorseDetails::tilesRow(const std::shared_ptr<platform::List>& tiles, float width,
                                                              float top, float left) {
    // The list sits in a row of its own so that it can be inset by top and left, which the panel's
    // column would not do for a single part.
    auto tilesRow = row(width);
    tilesRow->add(tiles);
    place(*tiles, top, left);
    return tilesRow;
}

std::vector<platform::RowObject> HorseDetails::historyTiles(const HorseData& horse) {
    const struct {
        double value;
        const char* caption;
        const char* icon;
    } tiles[] = {
        {double(horse.nRating), "Horse Rating", "icon-rating-sml"},
        {double(horse.nRaces), "Number of races run", "icon-horse-sml"},
        {double(horse.nCups), "Number of cups won", "icon-cups-sml"},
        {double(horse.nWins), "Number of wins", "icon-first-sml"},
        {double(horse.nPlaces), "Number of places (2nd)", "icon-second-sml"},
        {double(horse.nShows), "Number of shows (3rd)", "icon-third-sml"},
    };
    // The six tiles are made whatever the values are, so a horse without races shows zeros rather
    // than a shorter list.
    std::vector<platform::RowObject> rows;
    for (const auto& t : tiles)
        rows.push_back({{"label", Utils::numberToText(t.value)},
                        {"icon", SendrixTheme::texture(t.icon)},
                        {"caption", std::string(t.caption)}});
    return rows;
}

// Strength and endurance are stored in tenths. Boosters add one whole point, however many there
// are.
std::string HorseDetails::rating(int tenths, int boosters, bool wholeNumbers) {
    // Whole numbers are cut, not rounded, before the booster point is added: 47 gives 4, or 5 with
    // a booster.
    if (wholeNumbers) return std::to_string(int(std::floor(tenths / 10.0)) + (boosters > 0 ? 1 : 0));
    double value = (double(tenths) + (boosters > 0 ? 10 : 0)) / 10;
    // With one decimal, 47 and a booster give 5.7. Rounding to tenths once more keeps stray binary
    // digits out of the text.
    return Utils::numberToText(std::round(value * 10) / 10);
}

// The booster point goes into strength and endurance only; the track conditions get just the
// choice between whole numbers and one decimal, as 0 or 1.
std::vector<platform::RowObject> HorseDetails::statTiles(const HorseData& horse, bool wholeNumbers) {
    return {
        {{"label", rating(horse.nStrength, horse.nBoosters, wholeNumbers)},
         {"icon", SendrixTheme::texture("icon-strength")},
         {"caption", std::string("Horse strength rating (helps on shorter races)")}},
        {{"label", rating(horse.nEndurance, horse.nBoosters, wholeNumbers)},
         {"icon", SendrixTheme::texture("icon-endurance")},
         {"caption", std::string("Horse endurance rating (helps on longer races)")}},
        {{"label", horse.DisplayConditionsNew(wholeNumbers ? 0 : 1)},
         {"icon", SendrixTheme::texture("icon-tracks")},
         {"caption", std::string("Track conditions your horse likes/dislikes")}},
    };
}

std::shared_ptr<platform::LayoutGroup> HorseDetails::unlockRow(const std::string& text, std::function<void()> action,
                                                               float width, float top, float s) {
    // The padlock is a bare image sized like the pictures of icon, because the button takes it as
    // its own icon and places it itself.
    auto unlock = row(width);
    auto button = unlock->add(ScreenParts::button(text, std::move(action), Sounds::soundClick3, {"brown-background"}));
    auto padlock = std::make_shared<platform::Image>(SendrixTheme::texture("icon-padlock"));
    auto size = padlock->localBounds();
    padlock->setSize(float(size.width * SendrixTheme::iconScale), float(size.height * SendrixTheme::iconScale));
    button->setDefaultIcon(padlock);
    button->setName("unlock");
    place(*button, top, s);
    // Held at both sides, the button stretches to the row's width less 2s: 260 in a row of 300
    // with s of 20. place sets the left side only, so the right one is added here.
    anchorsOf(*button)->setRight(s);
    return unlock;
}

std::shared_ptr<platform::LayoutGroup> HorseDetails::effectsRow(const HorseData& horse, float width, float top,
                                                                float left, float s,
                                                                std::shared_ptr<platform::Label>* text) {
    auto effects = row(width);
    auto effectsIcon = effects->add(icon("icon-effects", SendrixTheme::iconScale));
    place(*effectsIcon, top, left);
    auto line = besideIcon(*effects, effectsIcon, horse.GetEffects() + " ", "info-white", s);
    // Wrapping needs a limit: the icon on the left and the right margin below fix the line's
    // width, so a long list of effects runs on to further lines instead of out of the row.
    line->setWordWrap(true);
    anchorsOf(*line)->setRight(s);
    // The caller may keep the label to replace the text later without building the row again; null
    // means it does not want it.
    if (text) *text = line;
    return effects;
}

// The group starts hidden, so the caller can fill it before showing it. The veil goes in first and
// therefore lies beneath whatever is added later. Without a current game or stage the group is
// returned unattached, and the caller has to put it on screen itself.
std::shared_ptr<platform::LayoutGroup> HorseDetails::overlay(float veilAlpha) {
    auto group = std::make_shared<platform::LayoutGroup>();
    group->setLayout(std::make_shared<platform::AnchorLayout>());
    group->setSize(ScreenParts::stageWidth(), ScreenParts::stageHeight());
    group->setVisible(false);
    group->add(veil(veilAlpha));
    if (Game::current && Game::current->stage()) Game::current->stage()->add(group);
    return group;
}

// Covers the stage at its size at the time of the call; alpha 0 leaves the screen beneath fully
// visible, 1 blacks it out.
std::shared_ptr<platform::DisplayObject> HorseDetails::veil(float alpha) {
    auto veil = std::make_shared<platform::Quad>(ScreenParts::stageWidth(), ScreenParts::stageHeight(), 0x000000);
    veil->setAlpha(alpha);
    return veil;
}

std::shared_ptr<platform::DisplayObject> HorseDetails::board(platform::LayoutGroup& overlay, float x, float width,
                                                             const std::string& name) {
    // The board runs the full height of the stage and lies above what the overlay already holds,
    // so it must be added before the panel that stands on it. The name lets it be found again
    // among the overlay's children.
    auto board = overlay.add(std::make_shared<platform::Quad>(width, ScreenParts::stageHeight(), PanelBoard));
    board->setPosition(x, 0);
    board->setName(name);
    return board;
}

}  // namespace sendrix
