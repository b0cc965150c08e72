/*
 * Shows a race's result board: the runners in order of time, with menu pages for the winning and
 * losing bets. init sorts the race's own horse list and draw builds the overlay around it; after
 * that clickMenu only swaps the page inside content_. Row taps carry an index into that same list,
 * so its order must hold while the board is up. oRace points at the caller's race without owning
 * it, so the race must outlive the board. init adds one back entry and close removes it, while
 * undraw leaves it alone so the board can be redrawn.
 */
#include "racing/RaceResults.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "horses/Horse.h"
#include "horses/HorsePortraitImage.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/List.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/layout/AnchorLayout.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/render/TextureAtlas.h"
#include "platform/scene/Image.h"
#include "platform/scene/Quad.h"
#include "platform/scene/Stage.h"
#include "racing/Betting.h"
#include "racing/RaceOverlay.h"
#include "records/HorseData.h"
#include "records/RaceData.h"
#include "shell/Assets.h"
#include "shell/Game.h"
#include "shell/PageFX.h"
#include "shell/ScreenParts.h"
#include "shell/Sounds.h"
#include "shell/Utils.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

namespace {

// Indexed by place less one, for the first three places only.
const char* const Medals[] = {"icon-first-colour", "icon-second-colour", "icon-third-colour"};

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Values that are NaN or infinite show as empty text.
std::string plain(double value) { return std::isfinite(value) ? Utils::numberToText(value) : ""; }

// A horse record keeps its facts per race, keyed by race id. The result is null when it has none
// for this race, and otherwise points into the horse's own map, so it must not be kept once that
// entry may go.
const RaceHorseData* factsOf(const RaceData& race, const HorseData& horse) {
    auto it = horse.aRaceHorses.find("race" + std::to_string(race.nRaceID));
    return it == horse.aRaceHorses.end() ? nullptr : &it->second;
}

std::shared_ptr<platform::Texture> atlasTexture(const std::string& name) {
    return SendrixTheme::atlas ? SendrixTheme::atlas->getTexture(name) : nullptr;
}

}  // namespace

// Turns links into coloured font runs, with the link target kept in a ref attribute. The match is
// exact: only lower-case anchors with href as their first attribute are changed at the opening,
// while every lower-case closing anchor tag is.
std::string RaceResults::filterResults(const std::string& text) {
    return replaceAll(replaceAll(text, "<a href=", "<font color=\"#8B3417\" ref="), "</a>", "</font>");
}

void RaceResults::init(RaceData& race) {
    // Returns before oRace is touched, so a race that has to wait leaves the board's state as it
    // was.
    if (Betting::onStage) return;
    oRace = &race;
    if (Game::current) race.sortWinnersLosers(Game::current->nUserID);
    for (auto& horse : race.aHorses) {
        const RaceHorseData* facts = factsOf(race, *horse);
        // The sort below reads nTotalTime, so this race's time is copied in first, with NaN for a
        // runner that has no facts here.
        horse->nTotalTime = facts ? facts->nTime : std::nan("");
    }
    // NaN compares false with everything and would break the ordering the sort relies on, so a
    // missing time counts as 1e300 and goes last: 71.2, none, 70.9 becomes 70.9, 71.2, none. Equal
    // times keep their earlier order.
    std::stable_sort(race.aHorses.begin(), race.aHorses.end(), [](const auto& a, const auto& b) {
        double x = std::isfinite(a->nTotalTime) ? a->nTotalTime : 1e300;
        double y = std::isfinite(b->nTotalTime) ? b->nTotalTime : 1e300;
        return x < y;
    });
    // Already shown: the board shows the new race in place, under the back entry it has.
    if (onStage) {
        undraw();
        draw();
        return;
    }
    draw();
    if (Game::current) Game::current->addBack([] { close(); });
}

void RaceResults::close() {
    if (Game::current) Game::current->removeBack();
    undraw();
}

// The menu, content and page all sit inside container_, so here only the references to them are
// dropped. The null pointers then make clickMenu, displayText and displayResults return at once.
void RaceResults::undraw() {
    ScreenParts::dispose(container_);
    menu_.reset();
    content_.reset();
    page_.reset();
    onStage = false;
}

void RaceResults::draw() {
    Game* game = Game::current;
    if (!game || !game->stage() || !oRace) return;
    const float W = ScreenParts::stageWidth(), H = ScreenParts::stageHeight(), u = 0.04f * H;
    const float textureScale = float(SendrixTheme::nTextureScale);
    onStage = true;
    container_ = RaceOverlay::make(0.8f);

    // The back button comes first here, so the board can be sized to stand clear of it: on a wide screen the
    // board at 90 % of the width would reach under the button in the top right corner.
    auto back = PageFX::addBackButton(*container_, [] { close(); });
    // Laid out now because its width is needed on the next line.
    back->validate();
    const float backLeft = W - u / 2 - back->width();
    // The board is centred, so its right edge is (W + boardWidth) / 2, and the second limit puts
    // that u / 4 left of the button. With W 1000, u 20 and a button 80 wide, backLeft is 910 and
    // the board 810 wide, from 95 to 905.
    const float boardWidth = std::min(0.9f * W, 2 * (backLeft - u / 4) - W);

    // These values stand when the board picture is not available, and the layout below then goes
    // by the stage height.
    float artLeft = 0.05f * W, artTop = 50 * textureScale, artHeight = H;
    if (auto art = Assets::getAsset("ResultsBG")) {
        float scale = boardWidth / std::max(1.0f, art->width());
        art->setSize(boardWidth, art->height() * scale);
        artHeight = art->height();
        artLeft = (W - art->width()) / 2;
        // The bottom edge lies 10/521 of the picture's height below the stage, unless the picture
        // is so tall that the upper limit of 50 scaled units holds its top lower.
        artTop = std::max(50 * textureScale, H - artHeight + 10 * artHeight / 521);
        art->setPosition(artLeft, artTop);
        art->setTouchable(false);
        art->setName("results-board");
        container_->add(art);
    }
    // One unit of a board 521 units high. The content area is laid out in these units, so it
    // follows the picture at any size: it starts 44 in and 47 down and is 634 wide.
    const float s = artHeight / 521;
    const float areaTop = artTop + 47 * s, areaRight = artLeft + 44 * s + 634 * s;

    auto left =
        container_->add(ScreenParts::label("RACE #" + std::to_string(oRace->nShortID) + " - " + oRace->OutputSpecials(),
                                           {"results-header", "nowrap", "left"}));
    auto right = container_->add(ScreenParts::label(oRace->OutputConditions(), {"results-header", "nowrap", "right"}));
    // The right label is placed by its width and the menu by the left label's height, so both must
    // be measured first.
    ScreenParts::measure();
    left->setPosition(artLeft + 44 * s + u, areaTop + u);
    right->setPosition(areaRight - u - right->width(), areaTop + u);

    const float menuTop = left->y() + left->height() + u, menuLeft = artLeft + 44 * s;
    menu_ = container_->add(std::make_shared<platform::List>());
    menu_->setName("results-menu");
    menu_->addStyleName("results-menu");
    menu_->setVerticalScrollPolicy(platform::ScrollPolicy::Off);
    menu_->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    menu_->setDataProvider({platform::RowObject().set("label", "RESULTS").set("icon", atlasTexture("horse-race")),
                            platform::RowObject().set("label", "WINS").set("icon", atlasTexture("icon-cash-blk")),
                            platform::RowObject().set("label", "LOSSES").set("icon", atlasTexture("icon-cash-blk"))});
    menu_->setPosition(menuLeft, menuTop);
    // Selected before the handler is connected, so opening the board does not run clickMenu and
    // its click sound; the first page is drawn at the end of draw.
    menu_->setSelectedIndex(0);
    menu_->onChange.connect([] { clickMenu(); }, menu_->life());
    // At least as wide as its widest row, so no label is cut; where the three rows are taller than the room
    // down to the bottom (a phone's large text), the whole menu is drawn smaller to fit.
    menu_->validate();
    const float menuWidth = std::max({float(300 * SendrixTheme::nTextScale), 0.24f * W, menu_->actualWidth()});
    menu_->setWidth(menuWidth);
    menu_->validate();
    // Never above 1, so a short menu is not enlarged. With room for 300 and a menu 400 high it is
    // 0.75, and the content starts further left because it uses the scaled menu width.
    const float menuFit = std::min(1.f, (H - u / 2 - menuTop) / std::max(1.f, menu_->actualHeight()));
    menu_->setScale(menuFit);

    content_ = container_->add(std::make_shared<platform::ScrollContainer>());
    content_->setName("results-content");
    content_->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    content_->setScrollBarDisplayMode(platform::ScrollBarDisplayMode::None);
    const float contentLeft = menuLeft + menuWidth * menuFit + u / 2;
    content_->setPosition(contentLeft, menuTop);
    // The lower limit of u keeps both sizes positive when the menu leaves hardly any room.
    content_->setSize(std::max(u, areaRight - u - contentLeft), std::max(u, H - menuTop));

    // Needs content_ already sized, since the rows take their width and the fitting its height
    // from it.
    displayResults();
    PageFX::delayDraw(container_, false, true);
}

// The old page goes first, so content_ holds one page at a time. Callers check content_
// beforehand.
std::shared_ptr<platform::LayoutGroup> RaceResults::freshPage() {
    ScreenParts::dispose(page_);
    page_ = content_->add(std::make_shared<platform::LayoutGroup>());
    return page_;
}

void RaceResults::clickMenu() {
    if (!menu_ || !oRace || menu_->selectedIndex() < 0) return;
    Sounds::playSound(Sounds::soundClick2);
    // The cases follow the row order given to setDataProvider in draw, so the two must be changed
    // together.
    switch (menu_->selectedIndex()) {
        case 1: displayText(oRace->sWinnerText, "No Winning Bets"); break;
        case 2: displayText(oRace->sLoserText, "No Losing Bets"); break;
        default: displayResults(); break;
    }
}

void RaceResults::displayText(const std::string& text, const std::string& none) {
    if (!content_) return;
    auto page = freshPage();
    // A text of one character or none counts as no bets and shows the fallback. Only real bet text
    // goes through filterResults.
    auto label =
        page->add(ScreenParts::label(text.size() > 1 ? filterResults(text) : none, {"results-content", "html"}));
    label->setWordWrap(true);
    label->setWidth(content_->explicitWidth());
}

// Stacks one row per runner, with y as the running top edge. Each row's labels are made, measured
// and placed, then covered by an invisible button as high as the row.
void RaceResults::displayResults() {
    if (!content_ || !oRace) return;
    auto page = freshPage();
    const float textureScale = float(SendrixTheme::nTextureScale), u = 0.04f * ScreenParts::stageHeight();
    const float width = content_->explicitWidth();
    // Read only in the branch for the first three places, so the index stays in range however many
    // runners there are.
    const double prizes[] = {oRace->nPrize1, oRace->nPrize2, oRace->nPrize3};
    float y = 0;
    std::vector<std::shared_ptr<platform::Button>> taps;
    for (std::size_t i = 0; i < oRace->aHorses.size(); ++i) {
        const HorseData& horse = *oRace->aHorses[i];
        const RaceHorseData* facts = factsOf(*oRace, horse);
        const std::string barrier = facts ? std::to_string(facts->nBarrier) : "";
        const std::string owner = horse.sOwnerName.empty() ? "N/A" : horse.sOwnerName;
        const int place = int(i) + 1;
        float rowTop = y, rowHeight = 0;
        if (place <= 3) {
            const float size = 90 * textureScale;
            auto portrait = page->add(
                HorsePortraitImage::draw(int(size), horse.nGender, horse.nCol1, horse.nCol2, true, true, false, true));
            // The portrait is drawn at a whole number of pixels and then set to the exact size: at
            // a scale of 0.75 it is drawn at 67 and shown at 67.5.
            portrait->setSize(size, size);
            portrait->setPosition(15 * textureScale, y + 15 * textureScale);
            auto medal = page->add(ScreenParts::picture(atlasTexture(Medals[i]), float(40 * textureScale)));
            medal->setName(std::string("medal") + std::to_string(place));
            medal->setPosition(0, y);
            const float textX = portrait->x() + size + u / 4;
            auto name = page->add(
                ScreenParts::label("(" + barrier + ") " + horse.sHorseName, {"results-content-header", "nowrap"}));
            auto ownerLabel = page->add(ScreenParts::label(owner, {"results-content-alt", "nowrap"}));
            auto prizeTitle = page->add(ScreenParts::label("Prize:", {"results-content-header", "nowrap"}));
            auto prize =
                page->add(ScreenParts::label("$" + Utils::niceNumber(prizes[i]), {"results-content", "nowrap"}));
            auto timeTitle = page->add(ScreenParts::label("Time:", {"results-content-header", "nowrap"}));
            auto time = page->add(ScreenParts::label(facts ? plain(facts->nTime) : "", {"results-content", "nowrap"}));
            auto odds = page->add(ScreenParts::label(facts ? "win: " + plain(facts->nOdds1) + " | place: " +
                                                             plain(facts->nOdds2) + " | show: " + plain(facts->nOdds3)
                                                           : "",
                                                     {"results-content-alt2", "nowrap"}));
            // Each label on a line starts where the one before it ends, so all widths must be
            // known before placing.
            ScreenParts::measure();
            float line = y + 15 * textureScale;
            name->setPosition(textX, line);
            ownerLabel->setPosition(name->x() + name->width() + u / 4, line);
            line += name->height();
            prizeTitle->setPosition(textX, line);
            prize->setPosition(prizeTitle->x() + prizeTitle->width() + u / 4, line);
            timeTitle->setPosition(prize->x() + prize->width() + u, line);
            time->setPosition(timeTitle->x() + timeTitle->width() + u / 4, line);
            line += prizeTitle->height();
            odds->setPosition(textX, line);
            rowHeight = std::max(size + 15 * textureScale, line + odds->height() - y);
        } else {
            y += 10 * textureScale;
            // Taken again after the gap, so the button covers the row and not the space above it.
            rowTop = y;
            auto number =
                page->add(ScreenParts::label(std::to_string(place) + "th ", {"results-content-header", "nowrap"}));
            auto name = page->add(
                ScreenParts::label("(" + barrier + ") " + horse.sHorseName, {"results-content-header", "nowrap"}));
            auto ownerLabel = page->add(ScreenParts::label(owner, {"results-content-alt", "nowrap"}));
            ScreenParts::measure();
            number->setPosition(15 * textureScale, y);
            // A fixed column, so the names line up whatever the width of the number.
            name->setPosition(107 * textureScale, y);
            ownerLabel->setPosition(name->x() + name->width() + u / 4, y);
            rowHeight = name->height();
        }
        // Added after the labels so that it lies over them and takes the tap. The place is
        // captured by value, as the loop variable is gone by then.
        auto tap =
            page->add(ScreenParts::button("", [place] { tapLeader(place - 1); }, Sounds::soundClick3, {"invisible"}));
        tap->setName("result" + std::to_string(place));
        tap->setSize(width, rowHeight);
        tap->setPosition(0, rowTop);
        taps.push_back(tap);
        y = rowTop + rowHeight;
    }
    // Every runner shows: rows taller than the area (a phone's large text) are drawn smaller to fit, their
    // buttons still across the whole area.
    const float room = content_->explicitHeight();
    // Rows 800 high in a room of 600 give 0.75. A button in an area 400 wide is then set to 533.3,
    // which the page's scale brings back to 400.
    if (y > room && room > 0) {
        const float fit = room / y;
        page->setScale(fit);
        for (auto& tap : taps) tap->setWidth(width / fit);
    }
}

void RaceResults::tapLeader(int position) {
    // The negative check must come before the cast to size_t, which would turn -1 into a huge
    // index.
    if (!oRace || position < 0 || position >= int(oRace->aHorses.size())) return;
    // The runner's own record carries the horse's id; the registry's may never have been filled.
    HorseData& runner = *oRace->aHorses[std::size_t(position)];
    // A runner without a positive owner id opens nothing.
    if (runner.nOwnerID > 0) Horse::init(runner, true, false, true);
}

}  // namespace sendrix
