// The runner detail of the race-day screen: a tapped runner's record, in the runner list's place.
#include <algorithm>
#include <string>

#include "community/User.h"
#include "horses/HorsePortraitImage.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/List.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/layout/AnchorLayout.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/layout/TiledRowsLayout.h"
#include "platform/scene/Image.h"
#include "platform/scene/Stage.h"
#include "racing/Races.h"
#include "records/HorseData.h"
#include "records/RaceData.h"
#include "rows/IconLabelListItem.h"
#include "shell/Game.h"
#include "shell/Messages.h"
#include "shell/PageFX.h"
#include "shell/ScreenParts.h"
#include "shell/Sounds.h"
#include "shell/Utils.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

namespace {

// The size is taken from the image's own bounds before any resizing, so width and height shrink or
// grow by one factor and the picture keeps its proportions. With an iconScale of 2 the factor is
// 1.5, and bounds of 40 by 40 become 60 by 60.
std::shared_ptr<platform::Image> icon(const std::string& name) {
    auto image = std::make_shared<platform::Image>(SendrixTheme::texture(name));
    auto size = image->localBounds();
    float scale = float(SendrixTheme::iconScale * 0.75);
    image->setSize(size.width * scale, size.height * scale);
    return image;
}

}  // namespace

// The list's selection serves as a tap signal. The index points into oRace's runners at the moment
// of the tap, so it is checked against the current count before it is used.
void Races::clickListItem() {
    if (!raceRunnersList) return;
    int index = raceRunnersList->selectedIndex();
    if (index < 0) return;
    // Cleared at once, so a second tap on the same runner counts as a new selection. Should
    // clearing it call this handler again, the test for a negative index ends that call.
    raceRunnersList->setSelectedIndex(-1);
    if (!oRace || index >= int(oRace->aHorses.size())) {
        // The record was refilled with fewer runners meanwhile: nothing to ask for, the list stays.
        return;
    }
    // Hidden and not removed: a failed request or a reply without a horse shows it again, and
    // drawHorseUI copies its size and position.
    if (raceRunners) raceRunners->setVisible(false);
    // The number is the place in the list counted from one, so index 0 is shown as "#1".
    getHorse(*oRace->aHorses[std::size_t(index)], index + 1);
}

void Races::getHorse(const HorseData& horse, int number) {
    Game* game = Game::current;
    if (!game) return;
    // horseReturned receives nothing but the reply's variables, so the number waits here until the
    // panel is drawn.
    nHorseInfoBarrier = number;
    // The list comes back on failure only while no detail panel exists, because the two share the
    // same rectangle.
    game->requestAPI("get-horse.php?h=" + Utils::numberToText(horse.nHorseID), horseReturned,
                     {.failCallback =
                          [] {
                              // No record to show: the runner list comes back, with the gateway's dialog.
                              if (raceRunners && !horseUI) raceRunners->setVisible(true);
                              Messages::displayMessage("This application requires a working data connection.", "Error");
                          },
                      .modal = false});
}

// The reply arrives later, when the screen may already be closed, so the stage, the closed flag
// and the layout group are tested before anything is touched.
void Races::horseReturned(const ReplyVars& vars) {
    Game* game = Game::current;
    if (!game || !onStage || bRacesClosed || !lgUI) return;
    if (Utils::toNumber(vars.get("h0id")) <= 0) {
        if (raceRunners) raceRunners->setVisible(true);
        return;
    }
    // The game hands out the record by id, and populate updates it in place. Race id 0 leaves the
    // per-race facts alone; passing the game lets populate work out whether the horse is the
    // player's own.
    HorseData& horse = game->getHorse(vars.get("h0id"));
    horse.populate(vars, "h0", 0, game);
    drawHorseUI(horse, nHorseInfoBarrier);
}

// Children are created and added first, then measured, and only then placed from top to bottom
// with y as the running edge. The hidden runner list must still exist, as it supplies the panel's
// rectangle.
void Races::drawHorseUI(HorseData& horse, int number) {
    auto* where = stage();
    if (!where || !lgUI || !raceRunners) return;
    // A pointer to the record, not a copy: clickHorse reads the owner through it when tapped, so
    // the record has to outlive the panel.
    oCurrentHorse = &horse;
    if (horseUI) ScreenParts::dispose(horseUI);
    // Distances derive from the spacer: with nSpacer at 20, u is 20 and inner is 10, and a panel
    // 400 wide has 380 for its content.
    const float W = float(where->stageWidth()), u = float(nSpacer), inner = u / 2;
    const float textScale = float(SendrixTheme::nTextScale);
    // Decides three things below: the long or short info text, whether prize money appears, and
    // whether the tiles show figures or "N/A".
    bool owned = horse.nOwnerID > 0;

    horseUI = std::make_shared<platform::ScrollContainer>();
    horseUI->setName("runner-detail");
    horseUI->addStyleName("alpha-panel");
    lgUI->add(horseUI);
    // A small screen with large text may not hold it all: the panel then scrolls.
    horseUI->setVerticalScrollPolicy(platform::ScrollPolicy::Auto);
    horseUI->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    horseUI->setSize(raceRunners->width(), raceRunners->height());
    horseUI->setPosition(raceRunners->x(), raceRunners->y());
    float panelWidth = raceRunners->width(), contentWidth = panelWidth - 2 * inner;

    // Added before the visible parts and sized at the very end, since its height is the y of the
    // bottom line.
    auto tapArea = horseUI->add(ScreenParts::button("", [] { clickHorse(); }, Sounds::soundClick, {"invisible"}));
    auto numberLabel = horseUI->add(ScreenParts::label("#" + std::to_string(number), {"info-white", "white"}));
    auto nameLabel = horseUI->add(ScreenParts::label(horse.sHorseName, {"info-white", "white", "nowrap"}));
    std::shared_ptr<platform::Label> ownerLabel;
    if (!horse.sOwnerName.empty())
        ownerLabel = horseUI->add(ScreenParts::label(horse.sOwnerName, {"info-orange", "right"}));
    auto topLine = horseUI->add(ScreenParts::button("", {}, Sounds::soundClick, {"line-break"}));
    auto infoIcon = horseUI->add(icon("icon-list-sml"));
    auto infoLabel =
        horseUI->add(ScreenParts::label(owned ? horse.GetHorseInfo() : horse.GetHorseInfoShort(), {"info-white"}));
    std::shared_ptr<platform::Image> cashIcon;
    std::shared_ptr<platform::Label> prizeLabel;
    // Icon and label are created together, so the placing code tests the icon alone before using
    // both.
    if (owned) {
        cashIcon = horseUI->add(icon("icon-cash-sml"));
        prizeLabel = horseUI->add(ScreenParts::label(Utils::formatAsDollars(horse.nPrize), {"info-white"}));
    }
    auto portrait = horseUI->add(HorsePortraitImage::draw(int(W * 0.12f), horse.nGender, horse.nCol1, horse.nCol2, true,
                                                          true, true, false, horse.nBoosters));

    auto stats = horseUI->add(std::make_shared<platform::List>());
    stats->setVerticalScrollPolicy(platform::ScrollPolicy::Off);
    stats->setTouchable(false);
    auto tiles = std::make_shared<platform::TiledRowsLayout>();
    tiles->setHorizontalGap(u);
    tiles->setVerticalGap(u / 2);
    tiles->setTileHorizontalAlign(platform::HorizontalAlign::Left);
    // Two columns of three: the list takes the width of two tiles, not of the room beside the portrait.
    tiles->setRequestedColumnCount(2);
    stats->setLayout(tiles);
    float quarter = u / 4;
    // The factory is stored in the list and can run after this function has returned, so it
    // captures the padding by value.
    stats->itemRendererFactory = [quarter] {
        auto row = std::make_shared<IconLabelListItem>();
        row->labelName = "info-white";
        row->setPadding(quarter);
        row->setIconMinWidth(50);
        return row;
    };
    auto stat = [owned](const char* iconName, int value) {
        return platform::RowObject{{"label", owned ? std::to_string(value) : std::string("N/A")},
                                   {"icon", SendrixTheme::texture(iconName)}};
    };
    stats->setDataProvider({stat("icon-rating-sml", horse.nRating), stat("icon-horse-sml", horse.nRaces),
                            stat("icon-cups-sml", horse.nCups), stat("icon-first-sml", horse.nWins),
                            stat("icon-second-sml", horse.nPlaces), stat("icon-third-sml", horse.nShows)});

    std::vector<std::shared_ptr<platform::LayoutGroup>> bars;
    const std::pair<const char*, double> values[] = {
        {"icon-heart", horse.nHealth}, {"icon-bed", horse.nFatigue}, {"icon-happy", horse.nHappy}};
    float barHeight = float(30 * SendrixTheme::iconScale);
    for (const auto& [iconName, value] : values) {
        auto group = horseUI->add(std::make_shared<platform::LayoutGroup>());
        group->setLayout(std::make_shared<platform::AnchorLayout>());
        group->setSize(W * 0.2f, barHeight);
        // The values are percentages and the bar takes a share: a health of 80 is passed as 0.8.
        PageFX::statusBar(iconName, *group, nullptr, nullptr, W * 0.15, value / 100, barHeight);
        bars.push_back(group);
    }
    auto formIcon = horseUI->add(icon("icon-horse-sml"));
    auto formLabel = horseUI->add(ScreenParts::label("Race Form: " + horse.sCurrentForm, {"info-white"}));
    auto bottomLine = horseUI->add(ScreenParts::button("", {}, Sounds::soundClick, {"line-break"}));
    auto backLink = horseUI->add(
        ScreenParts::button("Back to Race Info", [] { close(); }, Sounds::soundClick3, {"link-with-icon"}));
    backLink->setDefaultIcon(std::make_shared<platform::Image>(SendrixTheme::texture("back-arrow")));
    for (auto& line : {topLine, bottomLine}) {
        line->setTouchable(false);
        line->setSize(contentWidth, 3 * textScale);
    }

    // Widths and heights are read from here on, so the labels must have been measured with their
    // final text first.
    ScreenParts::measure();
    float y = inner;
    numberLabel->setPosition(inner, y);
    nameLabel->setPosition(numberLabel->x() + numberLabel->width() + u / 2, y);
    if (ownerLabel) ownerLabel->setPosition(panelWidth - inner - ownerLabel->width(), y);
    y += std::max(numberLabel->height(), nameLabel->height()) + inner / 2;
    topLine->setPosition(inner, y);
    y += topLine->height() + inner / 2;
    infoIcon->setPosition(inner, y);
    infoLabel->setPosition(infoIcon->x() + infoIcon->width() + u / 4, y);
    if (cashIcon) {
        cashIcon->setPosition(infoLabel->x() + infoLabel->width() + u, y);
        prizeLabel->setPosition(cashIcon->x() + cashIcon->width() + u / 4, y);
    }
    y += std::max(infoIcon->height(), infoLabel->height()) + inner;
    portrait->setPosition(inner, y);
    float statsLeft = portrait->x() + portrait->width() + u;
    float barsLeft = panelWidth - inner - W * 0.2f;
    stats->setPosition(statsLeft, y);
    // On a narrow panel the room between portrait and bars can be negative, and the cap then stops
    // at 0.
    stats->setMaxWidth(std::max(0.f, barsLeft - statsLeft - u / 2));
    // The width cap can change the height of the tiles, which the form line's position depends on.
    ScreenParts::measure();
    float barY = y;
    for (auto& bar : bars) {
        bar->setPosition(barsLeft, barY);
        barY += barHeight + u / 2;
    }
    ScreenParts::measure();
    // Icon and bar together may be wider than their group: keep them inside the panel.
    float right = 0;
    for (auto& bar : bars)
        for (auto& part : bar->children()) {
            // Bounds are taken in the panel's coordinates, so parts from different groups can be
            // compared with one right edge.
            auto box = part->boundsIn(horseUI.get());
            right = std::max(right, box.x + box.width);
        }
    // All bars move by the same amount and stay aligned. With a panel of 400, inner of 10 and a
    // rightmost edge at 405, each moves 15 to the left.
    if (right > panelWidth - inner)
        for (auto& bar : bars) bar->setX(bar->x() - (right - (panelWidth - inner)));
    // The form line stands under the portrait. Where large text leaves too little room for the link below, it
    // moves up under the tiles, beside the portrait, when it fits there.
    float formHeight = std::max(formIcon->height(), formLabel->height());
    float formX = inner, formY = y + std::max({portrait->height(), stats->height(), barY - y}) + inner;
    // The full height the panel would need with the form line under the portrait, including the
    // link and its margin.
    float needed = formY + formHeight + inner + bottomLine->height() + inner / 2 + backLink->height() + inner;
    float besideY = stats->y() + stats->height() + u / 2;
    if (needed > horseUI->height() && besideY + formHeight <= portrait->y() + portrait->height())
        formX = statsLeft, formY = besideY;
    formIcon->setPosition(formX, formY);
    formLabel->setPosition(formX + formIcon->width() + u / 4, formY);
    // barY includes a gap after the last bar, which is taken off again: with bars 30 high and u at
    // 20, three bars end at 110, not 120. The tiles need no term, because the form line lies below
    // them in both placements.
    y = std::max({portrait->y() + portrait->height(), barY - u / 2, formY + formHeight}) + inner;
    bottomLine->setPosition(inner, y);
    tapArea->setPosition(0, 0);
    // Ends at the bottom line, so the back link lies outside the tap area.
    tapArea->setSize(panelWidth, y);
    y += bottomLine->height() + inner / 2;
    backLink->setPosition(panelWidth - inner - backLink->width(), y);
}

// A horse without an owner has no user to open, so the tap then does nothing.
void Races::clickHorse() {
    if (!oCurrentHorse || !(oCurrentHorse->nOwnerID > 0)) return;
    User::init(nullptr, oCurrentHorse->nOwnerID, true, "Races");
}

}  // namespace sendrix
