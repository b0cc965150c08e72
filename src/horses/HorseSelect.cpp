/*
 * Shows a full-stage picker with a scrolling list of horses on the left, one horse's details on
 * the right and a single action button below them. init stores the horses, the handler and the
 * mode, and builds the stage parts if the picker is not yet open. showHorses then fills the list
 * and shows the first horse, and a tap on a row goes through clickList to showHorse, which
 * rebuilds the details. The button runs clickAction, which closes the picker and hands the current
 * horse's id to the handler. The mode string decides the row texts, the button's label and which
 * detail rows appear.
 */
#include "horses/HorseSelect.h"

#include <algorithm>

#include "horses/HorseDetails.h"
#include "horses/HorsePortraitImage.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/List.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/layout/AnchorLayout.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/layout/VerticalLayout.h"
#include "records/HorseData.h"
#include "rows/FourLabelListItem.h"
#include "services/Hall.h"
#include "shell/Game.h"
#include "shell/Messages.h"
#include "shell/PageFX.h"
#include "shell/ScreenParts.h"
#include "shell/Sounds.h"
#include "shell/Tutorial.h"
#include "shell/Utils.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

namespace {

// The horses the rows show: init while open replaces aHorses but leaves the rows as they were drawn.
std::vector<HorseData*> shownHorses;

// Lists the modes that leave the effects line out, so a mode not named here shows it.
bool showsEffects(const std::string& mode) {
    return mode != "Parentage" && mode != "Rename" && mode != "Stud" && mode != "StudPlayer" && mode != "Buy";
}

// In these two modes the list rows show the rating instead of the prize, and the details gain a
// line with the owner's name.
bool showsOwner(const std::string& mode) { return mode == "Buy" || mode == "StudPlayer"; }

// Group 3 gives "G3 " followed by the gender text.
std::string groupAndGender(const HorseData& horse) {
    return "G" + std::to_string(horse.nGroup) + " " + horse.GetGender();
}

}  // namespace

// While the picker is open this draws nothing new: the rows and the horse in detail stay, but the
// new handler and mode already count for the next tap. An empty list gets past the check below
// only in that case, which is why draw can rely on a first horse.
void HorseSelect::init(std::vector<HorseData*> horses, Handler handler, const std::string& mode,
                       const std::string& title, const std::string& subtitle) {
    // Callers never open the picker on no horses; were one to, there would be nothing to show or choose.
    if (horses.empty() && !onStage) return;
    // Only pointers are kept and nothing here deletes them, so the caller's records must stay
    // alive as long as the picker is open.
    aHorses = std::move(horses);
    fnCallback = std::move(handler);
    sMode = mode;
    sTitle = title;
    sSubTitle = subtitle;
    if (!onStage) {
        draw();
        onStage = true;
        if (Game::current) Game::current->addBack([] { close(); });
    }
    if (sMode == "RaceEntry") Tutorial::triggerStep("Horselist");
}

// Takes off the back action that init added. undraw alone leaves that action in place, so leaving
// the picker goes through here.
void HorseSelect::close() {
    if (Game::current) Game::current->removeBack();
    undraw();
}

// Dropping the pointers along with the container lets the null checks in showHorses, showHorse and
// clickList tell that nothing is drawn.
void HorseSelect::undraw() {
    ScreenParts::dispose(container);
    list_.reset();
    details_.reset();
    action_.reset();
    healthStatusBar.reset();
    restedStatusBar.reset();
    happyStatusBar.reset();
    shownHorses.clear();
    onStage = false;
}

void HorseSelect::draw() {
    // u is the spacing unit. On a stage of 1000 by 500, u is 20, the list is 330 wide, the details
    // start at 350 and are 1000 - 350 - 20 = 630 wide.
    const float W = ScreenParts::stageWidth(), H = ScreenParts::stageHeight(), u = H * 0.04f;
    const float columnWidth = 0.33f * W, right = columnWidth + u, rightWidth = W - right - u;
    container = HorseDetails::overlay(0.9f);
    // The titles and the horse in detail stand on a solid board: the screen the picker opened over (often the
    // horse screen, with its own name, bars and numbers in the same places) must not show through them.
    HorseDetails::board(*container, columnWidth, W - columnWidth, "picker-board");

    auto column = container->add(std::make_shared<platform::ScrollContainer>());
    column->addStyleName("left");
    column->setVerticalScrollPolicy(platform::ScrollPolicy::Off);
    column->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    column->setSize(columnWidth, H);
    list_ = column->add(std::make_shared<platform::List>());
    auto rows = std::make_shared<platform::VerticalLayout>();
    rows->setHorizontalAlign(platform::HorizontalAlign::Justify);
    list_->setLayout(rows);
    list_->setScrollBarDisplayMode(platform::ScrollBarDisplayMode::None);
    list_->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    list_->setName("horse-list");
    list_->itemRendererFactory = [] { return FourLabelListItem::itemRow("header2", 90); };
    list_->setSize(columnWidth, H);
    list_->onChange.connect([] { clickList(); }, list_->life());
    PageFX::animateSidePanel(column);

    auto title = container->add(ScreenParts::label(sTitle, {"horse-select-header"}));
    title->setWordWrap(true);
    title->setWidth(rightWidth - 2 * u);
    title->setPosition(right, u);
    auto subtitle = container->add(ScreenParts::label(sSubTitle, {"subheader"}));
    subtitle->setWordWrap(true);
    subtitle->setWidth(rightWidth - 2 * u);
    // Both texts wrap, so their heights are known only after measuring: the title's places the
    // subtitle, and the subtitle's places the details.
    ScreenParts::measure();
    subtitle->setPosition(right, title->y() + title->actualHeight());
    ScreenParts::measure();
    const float detailsTop = subtitle->y() + subtitle->actualHeight() + u / 2;
    // The action stands at the detail side's bottom right, outside the scrolling details, which end above it:
    // however long a horse's details run, the action is in view without scrolling to it.
    action_ = container->add(ScreenParts::button(
        actionLabel(*aHorses.front(), sMode), [] { clickAction(); }, Sounds::soundClick3));
    action_->setName("picker-action");
    ScreenParts::measure();
    // The button comes before the panel because its height decides how much room is left. With H
    // 500, u 20, a button 60 high and details from 120, actionTop is 430 and the panel is 430 - 10
    // - 120 = 300 high. Long titles can use up that room, so the height never drops below u.
    const float actionTop = H - u / 2 - action_->height();
    details_ = container->add(HorseDetails::panel(rightWidth, std::max(u, actionTop - u / 2 - detailsTop)));
    details_->setPosition(right, detailsTop);
    details_->setName("horse-details");

    // Runs after the panel and the button exist, since showHorse fills the one and places the
    // other.
    showHorses();
    PageFX::addBackButton(*container, [] { close(); });
    PageFX::delayDraw(container);
}

platform::RowObject HorseSelect::rowFor(const HorseData& horse, const std::string& mode) {
    platform::RowObject row;
    // Drawn 80 pixels high rather than wide, masked and without a background.
    row.set("icon", HorsePortraitImage::drawTexture(80, horse.nGender, horse.nCol1, horse.nCol2, false, true, false));
    row.set("tlLabel", horse.sHorseName);
    if (mode == "BirthPills") {
        row.set("blLabel", horse.getPillsStatus());
        row.set("brLabel", "$" + Utils::niceNumber(horse.nPrize));
    } else if (showsOwner(mode)) {
        row.set("blLabel", groupAndGender(horse));
        row.set("brLabel", "R" + std::to_string(horse.nRating));
        // Leaves before "value" is set, so these rows carry no horse id. clickList finds the horse
        // by row index and does not need it.
        return row;
    } else {
        row.set("blLabel", groupAndGender(horse));
        row.set("brLabel", "$" + Utils::niceNumber(horse.nPrize));
    }
    row.set("value", horse.nHorseID);
    return row;
}

// Modes without a label of their own, such as BirthPills, get "SELECT". Buying and both stud modes
// show nStudCost as the price.
std::string HorseSelect::actionLabel(const HorseData& horse, const std::string& mode) {
    if (mode == "RaceEntry") return "RACE";
    if (mode == "Parentage") return "PARENTS";
    if (mode == "Rename") return "RENAME";
    if (mode == "Stud" || mode == "StudPlayer") return "PAY $" + Utils::niceNumber(horse.nStudCost);
    if (mode == "Buy") return "BUY $" + Utils::niceNumber(horse.nStudCost);
    if (mode == "Sell") return "SELL";
    if (mode == "StudOut") return "STUD";
    return "SELECT";
}

void HorseSelect::showHorses() {
    // The copy and the rows are made together in the same order, which is what lets clickList use
    // a row's index to find its horse.
    shownHorses = aHorses;
    std::vector<platform::RowObject> rows;
    rows.reserve(shownHorses.size());
    for (HorseData* horse : shownHorses) rows.push_back(rowFor(*horse, sMode));
    if (list_) list_->setDataProvider(std::move(rows));
    if (!shownHorses.empty()) showHorse(*shownHorses.front());
}

void HorseSelect::showHorse(HorseData& horse) {
    currentHorse = &horse;
    if (!details_) return;
    const float W = ScreenParts::stageWidth(), H = ScreenParts::stageHeight(), u = H * 0.04f;
    const float width = details_->explicitWidth();
    // The old rows must go first, or the new horse's would be added below them. The status bar
    // pointers belong to those rows and are cleared with them.
    details_->content()->removeAll(true);
    healthStatusBar.reset();
    restedStatusBar.reset();
    happyStatusBar.reset();

    auto nameRow = details_->add(HorseDetails::row(width));
    auto name = nameRow->add(ScreenParts::label(horse.sHorseName, {"header-white", "small"}));
    HorseDetails::place(*name, 0, 0);
    details_->add(HorseDetails::infoRow(horse, width, u / 2, 0, u));
    if (showsOwner(sMode)) {
        auto owner = details_->add(HorseDetails::row(width));
        auto icon = owner->add(HorseDetails::icon("icon-profile-wht", SendrixTheme::iconScale));
        HorseDetails::place(*icon, u / 2, 0);
        auto ownerName = owner->add(ScreenParts::label(horse.sOwnerName, {"strong-white"}));
        HorseDetails::place(*ownerName, 0, u / 2, icon);
        HorseDetails::centreOn(*ownerName, icon);
    }
    HorseDetails::Bars bars;
    // Filled by position in the order of PortraitLook's fields: the numbers are on, the bars are
    // off only for Parentage, and a boosted horse gets no glow.
    HorseDetails::PortraitLook look{0.2f * H, 0.8 * SendrixTheme::iconScale, 0.5f * W,
                                    true,     sMode != "Parentage",          false};
    details_->add(HorseDetails::portraitRow(horse, width, u / 2, 0, u, look, &bars));
    healthStatusBar = bars.health;
    restedStatusBar = bars.rested;
    happyStatusBar = bars.happy;
    details_->add(HorseDetails::raceFormRow(horse, width, u / 2, 0, u));

    // Only the player's own horses get this part: strength below 10 brings the unlock button, 10
    // or more the stat tiles in whole numbers.
    if (Game::current && horse.nOwnerID == Game::current->nUserID) {
        if (horse.nStrength < 10)
            details_->add(HorseDetails::unlockRow(
                "UNLOCK HORSE STATS", [] { clickHall(); }, width, u / 2, 0));
        else
            details_->add(HorseDetails::tilesRow(
                HorseDetails::tiles(HorseDetails::statTiles(horse, true), width, u, false, true), width, u / 2, 0));
    }
    if (showsEffects(sMode)) details_->add(HorseDetails::effectsRow(horse, width, u / 2, 0, u, nullptr));

    // The label follows the horse (a price), so the button is placed again by its new width, right-aligned
    // with the details above it.
    if (action_) {
        action_->setLabel(actionLabel(horse, sMode));
        // The width is read after measuring, so that it fits the new label. With details at 350,
        // 630 wide, u 20 and a button 150 wide, x is 350 + 630 - 10 - 150 = 820.
        ScreenParts::measure();
        action_->setPosition(details_->x() + width - u / 2 - action_->width(), H - u / 2 - action_->height());
    }
}

void HorseSelect::clickList() {
    // A negative index means no row is selected, and the details stay as they are.
    if (!list_ || list_->selectedIndex() < 0) return;
    auto index = std::size_t(list_->selectedIndex());
    if (index >= shownHorses.size() || !shownHorses[index]) return;
    Sounds::playSound(Sounds::soundClick);
    showHorse(*shownHorses[index]);
}

// For a race, a rested level up to 10 is refused, 11 to 49 asks first, and 50 or more goes
// straight on. "Race It" calls this again with confirmed set, which skips the question but not the
// refusal.
void HorseSelect::clickAction(bool confirmed) {
    if (!currentHorse) return;
    if (sMode == "RaceEntry") {
        // The rested level: 100 is fully rested, so a low value is a tired horse.
        if (currentHorse->nFatigue <= 10) {
            Messages::displayMessage("Your horse is too tired to enter the race", "Too Tired");
            return;
        }
        if (currentHorse->nFatigue < 50 && !confirmed) {
            Messages::displayMessage(
                "This horse is fatigued and will race poorly.\n\nHorses recover from fatigue over "
                "time, or can be fed rare treats to recover.",
                "Warning", {{"Race It", [] { clickAction(true); }}, {"Cancel", {}}});
            return;
        }
    }
    double nHorseID = currentHorse->nHorseID;
    // The handler is copied and the picker closed before the call, so the handler may open the
    // picker again: init then finds it off stage, draws it anew and can replace fnCallback without
    // destroying the function that is running.
    Handler handler = fnCallback;
    close();
    if (handler) handler(nHorseID);
}

// Leaves the picker without calling the handler, so the caller hears of no choice.
void HorseSelect::clickHall() {
    close();
    Hall::init(true, "PerformanceAnalyzer");
}

}  // namespace sendrix
