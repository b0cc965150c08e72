/*
 * Runs the screen of one horse, from opening it to applying the server's answers. init() sets the
 * shared static state, then draws at once or waits for the horse to load. draw() builds the panel
 * and, unless it is a pop-up, a menu from buttonsFor(). A tap passes through clickList() and the
 * MenuActions table to a click method, which opens something or sends a request; the matching
 * return method updates the records and refreshes what is still drawn. The equipment page is the
 * same screen with some rows swapped, and undraw() empties the widget pointers, which the other
 * methods therefore test before use.
 */
#include "horses/Horse.h"

#include <algorithm>
#include <cmath>

#include "horses/Equip.h"
#include "horses/HorseDetails.h"
#include "horses/HorseSelect.h"
#include "horses/Stables.h"
#include "horses/Train.h"
#include "platform/anim/Tween.h"
#include "platform/anim/Tweens.h"
#include "platform/kit/DefaultListRow.h"
#include "platform/kit/ImageLoader.h"
#include "platform/kit/Label.h"
#include "platform/kit/List.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/layout/AnchorLayout.h"
#include "platform/layout/LayoutGroup.h"
#include "racing/RaceList.h"
#include "records/HorseData.h"
#include "services/Hall.h"
#include "services/HorseNamer.h"
#include "shell/Game.h"
#include "shell/Messages.h"
#include "shell/PageFX.h"
#include "shell/ScreenParts.h"
#include "shell/Sounds.h"
#include "shell/StatusBar.h"
#include "shell/Tutorial.h"
#include "shell/Utils.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

namespace {

// Feeding and training lock the horse for eight hours, brushing for a day.
constexpr int FeedLock = 28800, TrainLock = 28800, BrushLock = 86400;

// Counts the horse screen's openings and closings, so a horse that arrives for a screen closed meanwhile
// draws nothing.
int loadTicket = 0;

// A portrait fitted to a short stage keeps at least this share of its height.
constexpr float MinPortraitShare = 0.4f;
// A menu row's icon is at most this share of the row's height: the row's padding above and below.
constexpr float MenuIconShare = 0.75f;

// The height nearest below a row's own at which a whole number of rows fills a view of that height.
float wholeRowHeight(float rowHeight, float viewHeight) {
    if (!(rowHeight > 0) || !(viewHeight > 0)) return rowHeight;  // unset (NaN) or empty: as it is
    // A hair over a whole number of rows (rounding) counts as that number.
    const float rows = std::max(1.f, std::ceil(viewHeight / rowHeight - 0.01f));
    // A row of 100 in a view of 450 gives 4.5, rounded up to 5 rows of 90. A view of 400.5 still
    // counts as 4 rows, which then grow slightly to 100.125.
    return viewHeight / rows;
}

// An empty value counts as absent, but "0" counts as present.
bool present(const ReplyVars& vars, const std::string& key) { return !vars.get(key).empty(); }
double number(const ReplyVars& vars, const std::string& key) { return Utils::toNumber(vars.get(key)); }
std::string id(double nHorseID) { return Utils::numberToText(nHorseID); }

// A plain row has no "isEnabled" entry, and clickList() takes a row without one as open.
platform::RowObject menuRow(const char* text, const char* action, const char* icon) {
    return {{"text", std::string(text)},
            {"action", std::string(action)},
            {"icon", SendrixTheme::texture(icon)},
            {"altText", std::string()}};
}

// A care row: open while its flag is anything but 0, else locked with the time left as the last reply said.
platform::RowObject careRow(const char* text, const char* icon, int flag, int timeLeft) {
    // The text doubles as the action, so a care row's label must match its entry in MenuActions.
    platform::RowObject row = menuRow(text, text, icon);
    if (flag != 0) return row;
    row.set("icon", SendrixTheme::texture("icon-padlock"));
    row.set("altText", Utils::timerText(timeLeft));
    row.set("isEnabled", false);
    return row;
}

struct MenuAction {
    const char* action;
    const Sounds::Effect* sound;
    void (*run)();
};

// Looked up by the "action" of a row, not by its visible text: STUDDED and FOR SALE both carry
// RETURN. A row whose action is not listed here does nothing when tapped.
const MenuAction MenuActions[] = {
    {"FEED", &Sounds::soundClick, &Horse::clickFeed},
    {"TRAIN", &Sounds::soundClick3, &Horse::clickTrain},
    {"BRUSH", &Sounds::soundClick, &Horse::clickBrush},
    {"RACE", &Sounds::soundClick3, &Horse::clickRace},
    {"GELD", &Sounds::soundClick, &Horse::clickGeld},
    {"SET FREE", &Sounds::soundClick, &Horse::clickSetFree},
    {"RETURN", &Sounds::soundClick, &Horse::clickReturnFromStud},
    {"SCRATCH", &Sounds::soundClick, &Horse::clickScratch},
    {"NAME", &Sounds::soundClick3, &Horse::clickName},
    {"CUSTOMNAME", &Sounds::soundClick3, &Horse::clickCustomName},
    {"EQUIP", &Sounds::soundClick3, &Horse::clickEquip},
    {"PARENTAGE", &Sounds::soundClick3, &Horse::clickParents},
};

}  // namespace

bool Horse::isOwnHorse(const HorseData& horse) { return Game::current && horse.nOwnerID == Game::current->nUserID; }

// With load set, nothing is drawn until horseReturned() runs, and the passed record serves just
// for its id. Without it, the passed record itself is shown, so it must outlive the screen.
void Horse::init(HorseData& horse, bool popup, bool friendsStable, bool load) {
    Game* game = Game::current;
    if (!game) return;
    // A horse to load must have an id to ask for: without one no screen could ever come, and a back entry
    // pushed for it would swallow the next back press.
    if (load && !(horse.nHorseID > 0)) return;
    bPopup = popup;
    bFriendsStable = friendsStable;
    // Openers of the pop-up pass their own copy; the screen shows the registry's record of that horse.
    oHorse = load ? &game->getHorse(horse.nHorseID) : &horse;
    currentPage = "HORSE";
    PageFX::clearPanelHistory();
    // Pushed before the request goes out, so the player can back out while the horse is still
    // loading; close() then advances the ticket and the late reply is dropped.
    game->addBack([] { clickBack(); });
    int ticket = ++loadTicket;
    if (load) {
        game->requestAPI("get-horse.php?h=" + id(horse.nHorseID),
                         [ticket](const ReplyVars& vars) {
                             if (ticket == loadTicket) horseReturned(vars);
                         },
                         {.modal = false});
        return;
    }
    // draw() puts a new container in place of the old one, so a screen still on stage has to be
    // taken down first.
    if (onStage) undraw();
    draw();
    onStage = true;
    Sounds::playRandomNeigh();
    Tutorial::triggerStep("Horse");
    Messages::bringToTop();
}

void Horse::horseReturned(const ReplyVars& vars) {
    Game* game = Game::current;
    if (!game) return;
    // Without a horse there is nothing to draw: the back entry stays, as after a failed load.
    HorseData* horse = HorseData::fillSingleHorse(vars, *game, true);
    // The same reason keeps oHorse unchanged until a record has really been read from the reply.
    if (!horse) return;
    oHorse = horse;
    if (onStage) undraw();
    draw();
    onStage = true;
    Sounds::playRandomNeigh();
    Messages::displayNextMessage();
}

// Rebuilds the screen for the same visit: the back entry and the load ticket stay as they are, so
// this must not be used to open a horse.
void Horse::redraw() {
    undraw();
    draw();
    onStage = true;
    Messages::bringToTop();
    Messages::displayNextMessage();
}

void Horse::close() {
    // Advancing the ticket also cancels a load in progress, which matters when closing before
    // anything was drawn.
    ++loadTicket;
    if (Game::current) Game::current->removeBack();
    undraw();
    PageFX::clearPanelHistory();
    // A pop-up lies over some other screen, so the stables are brought back only after the
    // full-screen form.
    if (!bPopup) Stables::showHorses();
}

// On the equipment page, back returns to the horse page by undoing what clickEquip() did; anywhere
// else it closes the screen. Rows changed in one of the two methods must be changed in the other
// as well.
void Horse::clickBack() {
    if (currentPage != "EQUIP") {
        close();
        return;
    }
    currentPage = "HORSE";
    for (auto& row : horsePageRows_) PageFX::restorePanel(row);
    PageFX::shrinkRow(horseBoxes);
    if (equipsLeftLabel) equipsLeftLabel->setVisible(false);
    if (itemBoxes) itemBoxes->setVisible(false);
    if (menu_) menu_->setVisible(true);
}

namespace {

// The name wraps short of the back button where the button reaches further in than the room it was given.
void keepNameClearOf(platform::Label& name, platform::Control& back, float panelRight, float s) {
    ScreenParts::measure();
    // With the panel ending at 1000, the button at 880 and s of 40, the room is 120 + 20 = 140. At
    // a texture scale of 1 it never falls below 100.
    const float room = std::max(float(100 * SendrixTheme::nTextureScale), panelRight - back.x() + s / 2);
    HorseDetails::placeRight(name, 2 * s, room);
}

}  // namespace

// Builds the screen from oHorse, bPopup and bFriendsStable, which must be set beforehand. It does
// not remove an earlier drawing; callers run undraw() first.
void Horse::draw() {
    if (!oHorse) return;
    const HorseData& horse = *oHorse;
    const float W = ScreenParts::stageWidth(), H = ScreenParts::stageHeight(), s = H * 0.04f;
    const float panelWidth = std::ceil(0.67f * W);
    // A horse seen through a friend's stable is not treated as the player's own here, so neither
    // the performance stats nor the offer to unlock them appears.
    const bool own = isOwnHorse(horse) && !bFriendsStable;

    container = HorseDetails::overlay(0.8f);
    // On a stage 1000 wide the panel takes 670. As a pop-up it starts at 165 and is centred; full
    // screen it starts at 330, leaving the left third for the menu.
    const float panelX = std::floor((bPopup ? 0.165f : 0.33f) * W);

    // The panel stands on a solid dark board, full screen from the panel to the stage's right edge, as a
    // pop-up under the panel alone: the screen beneath (the stable's stall numbers and cash button, the betting
    // tiles and bar) would otherwise show through among the horse's own numbers.
    HorseDetails::board(*container, panelX, bPopup ? panelWidth : W - panelX, "horse-board");
    auto panel = container->add(HorseDetails::panel(panelWidth, H, bPopup ? "alpha-panel" : "invisible"));
    panel->setPosition(panelX, 0);
    panel->setName("horse-panel");

    auto nameRow = panel->add(HorseDetails::row(panelWidth));
    auto name = nameRow->add(ScreenParts::label(horse.sHorseName, {"header-white"}));
    HorseDetails::place(*name, 2 * s, s);  // its right edge once the back button is there

    auto info = panel->add(HorseDetails::infoRow(horse, panelWidth, s, s, s));
    HorseDetails::PortraitLook look{0.2f * W, SendrixTheme::iconScale, 0.67f * W, false, true};
    // Filled through a pointer by portraitRow(), and filled again if fitPortrait() has to rebuild
    // that row.
    HorseDetails::Bars bars;
    auto portraitRow = panel->add(HorseDetails::portraitRow(horse, panelWidth, s / 2, s, s, look, &bars));

    // The equipment page fills these; on the horse page they take no room.
    horseBoxes = panel->add(HorseDetails::row(panelWidth));
    // Six tiles share 0.58 of the stage width and the five gaps between them share 0.03, so the
    // slots span 0.61 of it, inside the panel's 0.67.
    auto slots = horseBoxes->add(Equip::drawHorseBoxes(*oHorse, 0.58f * W / 6, 0.03f * W / 5));
    HorseDetails::place(*slots, s, s);
    PageFX::hidePanel(horseBoxes);

    auto form = panel->add(HorseDetails::raceFormRow(horse, panelWidth, s, s, s));
    auto history = panel->add(HorseDetails::tilesRow(
        HorseDetails::tiles(HorseDetails::historyTiles(horse), panelWidth - 2 * s, s, true), panelWidth, s / 2, s));
    // These three rows give way to the slot tiles on the equipment page; the portrait, stats and
    // effects stay visible on both.
    horsePageRows_ = {info, form, history};

    statTiles_.reset();
    statsRow_.reset();
    // An own horse below strength 10 gets a button to the Hall in place of its stats; from 10
    // upwards the stat tiles appear. Other horses get neither, and statTiles_ stays null for them.
    if (own && horse.nStrength < 10) {
        statsRow_ = panel->add(HorseDetails::unlockRow(
            "UNLOCK HORSE PERFORMANCE STATS", [] { clickHall(); }, panelWidth, s / 2, s));
    } else if (own) {
        statTiles_ = HorseDetails::tiles(HorseDetails::statTiles(horse, false), panelWidth - 2 * s, s, true, true);
        statsRow_ = panel->add(HorseDetails::tilesRow(statTiles_, panelWidth, 0.75f * s, s));
    }
    effectsText_.reset();
    // The row hands back its text label, which updateHorseEffects() rewrites later; in a friend's
    // stable there is no such label and that method does nothing.
    if (!bFriendsStable) panel->add(HorseDetails::effectsRow(horse, panelWidth, 0.75f * s, s, s, &effectsText_));
    // An empty row that leaves a margin of s under the last one, so it counts towards the height
    // fitPortrait() has to fit.
    auto bottom = panel->add(HorseDetails::row(panelWidth));
    bottom->setHeight(s);
    // Runs once all rows are in the panel, since it measures their total height, and before the
    // bars are stored below, since it may replace them.
    fitPortrait(*panel, portraitRow, look, panelWidth, s, bars);
    healthStatusBar = bars.health;
    restedStatusBar = bars.rested;
    happyStatusBar = bars.happy;

    // A pop-up has no left column, so menu_ stays null, and showButtons() then updates aButtons
    // without a list to show them.
    menu_.reset();
    leftColumn_.reset();
    if (!bPopup) {
        leftColumn_ = container->add(std::make_shared<platform::ScrollContainer>());
        leftColumn_->addStyleName("left");
        leftColumn_->setVerticalScrollPolicy(platform::ScrollPolicy::Off);
        leftColumn_->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
        leftColumn_->setSize(0.33f * W, H);
        menu_ = leftColumn_->add(std::make_shared<platform::List>());
        menu_->addStyleName("iconmenu");
        menu_->addStyleName("bright-accessory");
        menu_->setName("horse-menu");
        menu_->setScrollBarDisplayMode(platform::ScrollBarDisplayMode::None);
        menu_->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
        const float menuHeight = H - 2 * s;
        menu_->itemRendererFactory = [menuHeight] {
            auto row = std::make_shared<platform::DefaultListRow>();
            row->labelField = "text";
            row->accessoryLabelField = "altText";
            row->enabledField = "isEnabled";
            // The rows the menu shows are whole: the theme's height gives a little, so the last row in view
            // ends at the menu's bottom instead of being cut through its label.
            auto* raw = row.get();
            // The handler captures the plain pointer: a shared one, held by the row's own signal,
            // would keep the row alive for good.
            row->onInitialize.connect(
                [raw, menuHeight] {
                    // An unset height stays NaN, which fails the height > 0 test below, so the
                    // icon then keeps its size.
                    const float height = wholeRowHeight(raw->explicitHeight(), menuHeight);
                    raw->setHeight(height);
                    // The icons, all of one grid, stay inside a row made smaller, clear of its edges.
                    auto grid = SendrixTheme::texture("horse-feed");
                    // In a row 90 high the icon may be at most 67.5 high; a picture that is
                    // naturally smaller is not enlarged beyond its grid size.
                    if (auto& icon = raw->iconLoader(); icon && grid && height > 0)
                        icon->setHeight(std::min(grid->height() * icon->textureScale(), MenuIconShare * height));
                },
                row->life());
            return row;
        };
        menu_->setSize(0.33f * W - s, menuHeight);
        menu_->setPosition(s / 2, s);
        menu_->onChange.connect([] { clickList(); }, menu_->life());

        // The count of equips and the inventory occupy the same place as the menu and start
        // hidden; clickEquip() and clickBack() switch between the two.
        equipsLeftLabel = leftColumn_->add(ScreenParts::label("", {"item-header-sml", "centered"}));
        equipsLeftLabel->setWidth(0.33f * W - s);
        equipsLeftLabel->setPosition(s / 2, s / 2);
        equipsLeftLabel->setVisible(false);
        itemBoxes = leftColumn_->add(std::make_shared<platform::LayoutGroup>());
        itemBoxes->setPosition(s / 2, 2 * s);
        itemBoxes->setSize(0.33f * W - s, H - 3 * s);
        itemBoxes->setVisible(false);
        auto inventory = itemBoxes->add(Equip::drawItemBoxes());
        inventory->setSize(0.33f * W - s, H - 3 * s);
        // The rows are set after the factory, so they are made with the fitted height.
        showButtons();
        PageFX::animateSidePanel(leftColumn_);
    }

    auto back = PageFX::addBackButton(*container, [] { clickBack(); });
    // Done last because it needs the button's measured position.
    keepNameClearOf(*name, *back, panel->x() + panelWidth, s);
    onStage = true;
    PageFX::delayDraw(container, false, true);
}

// look is a copy, so shrinking it here leaves the caller's own unchanged; bars is a reference,
// because the caller must receive the bars of the rebuilt row.
void Horse::fitPortrait(platform::ScrollContainer& panel, const std::shared_ptr<platform::LayoutGroup>& portraitRow,
                        HorseDetails::PortraitLook look, float width, float s, HorseDetails::Bars& bars) {
    // Every row of the panel stands inside the stage: where the rows run past its bottom (a phone held sideways
    // is short for its width), the portrait, the one part that can give, loses that much of its height.
    ScreenParts::measure();
    // How far the panel could scroll is exactly how much its rows exceed the stage.
    const float over = panel.maxVerticalScrollPosition();
    float height = 0;
    for (const auto& part : portraitRow->children())
        if (part->name() == "portrait") height = part->height();
    if (over <= 0 || height <= 0 || !oHorse) return;
    // A portrait 300 high with 60 too much keeps 240/300, so a width of 200 becomes 160. With 240
    // too much the share would be 0.2, but the minimum of 0.4 holds it at 80 and the panel still
    // overflows.
    look.portraitWidth = std::floor(look.portraitWidth * std::max(MinPortraitShare, (height - over) / height));
    // The index is read before the row is removed, so that the replacement lands in the same place
    // among the rows.
    const int at = panel.content()->getChildIndex(portraitRow.get());
    portraitRow->removeFromParent(true);
    panel.addAt(HorseDetails::portraitRow(*oHorse, width, s / 2, s, s, look, &bars), at);
}

// The first matching state decides, so the order of the tests matters: an own horse with nColored
// 0 is offered just its naming rows and PARENTAGE, even if it is also at stud or entered in a
// race. A horse of another owner, outside a friend's stable, gets PARENTAGE alone.
std::vector<platform::RowObject> Horse::buttonsFor(const HorseData& horse, bool friendsStable) {
    std::vector<platform::RowObject> rows;
    auto feedRow = [&] { rows.push_back(careRow("FEED", "horse-feed", horse.nFeed, horse.nFeedTime)); };
    auto brushRow = [&] { rows.push_back(careRow("BRUSH", "horse-brush", horse.nBrush, horse.nBrushTime)); };
    if (friendsStable) {
        if (horse.nStudFarm <= 0) {
            feedRow();
            brushRow();
        }
    } else if (isOwnHorse(horse)) {
        if (horse.nColored == 0) {
            rows.push_back(menuRow("NAME", "NAME", "horse-name"));
            rows.push_back(menuRow("CUSTOM", "CUSTOMNAME", "horse-name"));
        } else if (horse.nStud > 0) {
            // With nStud 1 or 2 the row reads STUDDED, with 3 or more FOR SALE; the action is the
            // same.
            bool atStud = horse.nStud == 1 || horse.nStud == 2;
            rows.push_back(menuRow(atStud ? "STUDDED" : "FOR SALE", "RETURN", "horse-return"));
        } else if (horse.nStudFarm <= 0) {
            if (horse.nEntered > 0) {
                // An entered horse cannot be fed, trained or equipped from this menu until it is
                // scratched, which sets nEntered back to 0.
                rows.push_back(menuRow("SCRATCH", "SCRATCH", "horse-scratch"));
            } else {
                feedRow();
                rows.push_back(careRow("TRAIN", "horse-train", horse.nTrain, horse.nTrainTime));
                brushRow();
                rows.push_back(menuRow("RACE", "RACE", "horse-race"));
                // geldReturn() sets nGender to 2, so this row is gone when the menu is next built.
                if (horse.nGender == 3) rows.push_back(menuRow("GELD", "GELD", "horse-geld"));
                rows.push_back(menuRow("EQUIP", "EQUIP", "horse-equip"));
                rows.push_back(menuRow("SET FREE", "SET FREE", "horse-free"));
            }
        }
    }
    rows.push_back(menuRow("PARENTAGE", "PARENTAGE", "horse-race"));
    return rows;
}

// aButtons and the list's rows must stay in step, because clickList() uses the tapped index to
// look into aButtons. Any change to a flag that buttonsFor() reads needs a call to this.
void Horse::showButtons() {
    if (!oHorse) return;
    aButtons = buttonsFor(*oHorse, bFriendsStable);
    if (menu_) menu_->setDataProvider(aButtons);
}

// Refreshes existing tiles only. A horse showing the unlock row has none, so passing strength 10
// changes that row at the next full drawing, not here.
void Horse::showHorseStats() {
    if (statTiles_ && oHorse) statTiles_->setDataProvider(HorseDetails::statTiles(*oHorse, false));
}

void Horse::updateHorseEffects() {
    if (effectsText_ && oHorse) effectsText_->setText(oHorse->GetEffects() + " ");
}

// May be called when nothing is drawn. oHorse, bPopup and bFriendsStable survive it, which is what
// lets redraw() build the same screen again.
void Horse::undraw() {
    if (!container) {
        onStage = false;
        return;
    }
    ScreenParts::dispose(container);
    healthStatusBar.reset();
    restedStatusBar.reset();
    happyStatusBar.reset();
    equipsLeftLabel.reset();
    horseBoxes.reset();
    itemBoxes.reset();
    menu_.reset();
    statTiles_.reset();
    statsRow_.reset();
    leftColumn_.reset();
    effectsText_.reset();
    horsePageRows_.clear();
    onStage = false;
}

void Horse::clickList() {
    if (!menu_ || menu_->selectedIndex() < 0) return;
    int index = menu_->selectedIndex();
    // Clearing the selection lets the same row be tapped again. Should this raise another change,
    // the check for a negative index above ends that nested call.
    menu_->setSelectedIndex(-1);
    if (index >= int(aButtons.size())) return;
    platform::RowObject row = aButtons[std::size_t(index)];
    // Stops locked care rows before any sound is played or request sent.
    if (row.has("isEnabled") && !row.truthy("isEnabled")) return;
    std::string action = row.text("action");
    for (const MenuAction& entry : MenuActions) {
        if (action != entry.action) continue;
        Sounds::playSound(*entry.sound);
        entry.run();
        return;
    }
}

void Horse::clickHall() { Hall::init(true, "PerformanceAnalyzer"); }

// Dims the bar, then brings it back to full opacity while it moves to the new value. percent is a
// fraction: 0.75 stands for 75. The setters hold the shared bar, so it outlives a screen closed
// during the animation.
void Horse::tweenBar(const std::shared_ptr<StatusBar>& bar, double percent) {
    if (!bar || !bar->layoutGroup) return;
    bar->setAlpha(0.2);
    auto* group = bar->layoutGroup.get();
    auto tween = platform::Tweens::main().tween(group, group->life(), 1);
    tween->to(platform::TweenProperty{[bar] { return float(bar->alpha()); }, [bar](float v) { bar->setAlpha(v); }}, 1)
        .to(platform::TweenProperty{[bar] { return float(bar->percent()); }, [bar](float v) { bar->setPercent(v); }},
            float(percent));
}

// In these replies "success" carries the id of the horse concerned. Going by that id rather than
// by oHorse credits the right record when the player has moved on to another horse before the
// answer came.
HorseData* Horse::changedHorse(const ReplyVars& vars) {
    if (!Game::current || !present(vars, "success")) return nullptr;
    return &Game::current->getHorse(std::string_view(vars.get("success")));
}

void Horse::clickFeed() {
    if (!oHorse || !Game::current) return;
    std::string url = bFriendsStable ? "horse-feed.php?f=1&h=" : "horse-feed.php?h=";
    Game::current->requestAPI(url + id(oHorse->nHorseID), feedReturn, {.modal = false});
}

// Shared by feeding and brushing, with the member to update passed as a pointer. A null result
// means the request failed; a horse is returned even when the value is missing, so the caller
// still applies the lock.
HorseData* Horse::storeCare(const ReplyVars& vars, const std::string& key, int32_t HorseData::*field,
                            const std::shared_ptr<StatusBar>& bar) {
    HorseData* horse = changedHorse(vars);
    // A reply without the value keeps what the horse had rather than storing 0.
    if (!horse || !present(vars, key)) return horse;
    int32_t value = Utils::toInt32(number(vars, key));
    // Compared before the new value is stored, or the bar would never move. Going from 60 to 75
    // animates it to 0.75; a reply about a horse no longer shown changes the record without
    // touching the bar.
    if (onStage && oHorse == horse && value != horse->*field) tweenBar(bar, value * 0.01);
    horse->*field = value;
    return horse;
}

void Horse::feedReturn(const ReplyVars& vars) {
    HorseData* horse = storeCare(vars, "h0health", &HorseData::nHealth, healthStatusBar);
    if (!horse) return;
    // The lock is set here without asking the server again: flag 0 with 28800 seconds makes
    // careRow() show the padlock and the time left.
    horse->nFeed = 0;
    horse->nFeedTime = FeedLock;
    Sounds::playSound(Sounds::soundFeed);
    if (onStage) showButtons();
    Tutorial::triggerStep("Feed");
    Messages::bringToTop();
}

void Horse::clickTrain() { Train::init(); }
void Horse::clickStrengthTraining() { trainingChoose(1); }
void Horse::clickEnduranceTraining() { trainingChoose(2); }

void Horse::trainingChoose(int type) {
    if (!oHorse || !Game::current) return;
    // Messages that come with the reply are held back, so trainReturn() has to release them
    // itself.
    Game::current->requestAPI("horse-train.php?t=" + std::to_string(type) + "&h=" + id(oHorse->nHorseID), trainReturn,
                              {.modal = false, .delayMessages = true});
}

void Horse::trainReturn(const ReplyVars& vars) {
    if (HorseData* horse = changedHorse(vars)) {
        horse->nTrain = 0;
        horse->nTrainTime = TrainLock;
        // Strength and endurance are each taken only if sent, so a reply about one leaves the
        // other as it was.
        if (present(vars, "h0strength")) horse->nStrength = Utils::toInt32(number(vars, "h0strength"));
        if (present(vars, "h0endurance")) horse->nEndurance = Utils::toInt32(number(vars, "h0endurance"));
        Sounds::playSound(Sounds::soundWhip);
        if (onStage) {
            showButtons();
            showHorseStats();
        }
        Tutorial::triggerStep("Train");
    }
    Messages::bringToTop();
    // Outside the test for success, so that held-back messages, including one explaining a
    // refusal, also appear when nothing was trained.
    Messages::displayNextMessage();
}

void Horse::clickBrush() {
    if (!oHorse || !Game::current) return;
    // f=1 marks the care as given in a friend's stable, as it does for feeding.
    std::string url = bFriendsStable ? "horse-brush.php?&f=1&h=" : "horse-brush.php?&h=";
    Game::current->requestAPI(url + id(oHorse->nHorseID), brushReturn, {.modal = false, .delayMessages = true});
}

void Horse::brushReturn(const ReplyVars& vars) {
    if (HorseData* horse = storeCare(vars, "happy", &HorseData::nHappy, happyStatusBar)) {
        horse->nBrush = 0;
        horse->nBrushTime = BrushLock;
        Sounds::playSound(Sounds::soundBrush);
        if (onStage) showButtons();
        Tutorial::triggerStep("Brush");
    }
    // As after training, delayed messages are released whether or not the brushing succeeded.
    Messages::bringToTop();
    Messages::displayNextMessage();
}

void Horse::clickRace() { RaceList::init(nullptr, true); }

// Nothing is sent until the player answers Yes; the No button has no handler.
void Horse::clickGeld() {
    Messages::displayMessage("Really geld this horse?  It will no longer be able to breed.", "Geld Horse",
                             {{"Yes", [] { confirmGeld(); }}, {"No", {}}}, "mcIcon5");
}

void Horse::confirmGeld() {
    if (!oHorse || !Game::current) return;
    Game::current->requestAPI("horse-geld.php?&h=" + id(oHorse->nHorseID), geldReturn, {.modal = false});
}

void Horse::geldReturn(const ReplyVars& vars) {
    // Anything but a positive id is dropped before changedHorse() can look it up, so a "0" does
    // not touch a record.
    if (!(number(vars, "success") > 0)) return;
    HorseData* horse = changedHorse(vars);
    if (!horse) return;
    horse->nGender = 2;
    if (onStage) showButtons();
    Sounds::playSound(Sounds::soundNeigh1);
}

void Horse::clickSetFree() {
    Messages::displayMessage("Really set this horse free?", "Set Free",
                             {{"Yes", [] { confirmSetFree(); }}, {"No", {}}});
}

void Horse::confirmSetFree() {
    if (!oHorse || !Game::current) return;
    Game::current->requestAPI("horse-set-free.php?&h=" + id(oHorse->nHorseID), setFreeReturn, {.modal = false});
}

void Horse::setFreeReturn(const ReplyVars& vars) {
    if (!present(vars, "success") || !oHorse) return;
    // Removed before closing, because close() shows the stables again and the freed horse must no
    // longer be among them.
    Stables::removeHorseFromStables(*oHorse);
    if (onStage) close();
}

void Horse::clickReturnFromStud() {
    if (!oHorse || !Game::current) return;
    Game::current->requestAPI("stud-return.php?h=" + id(oHorse->nHorseID), returnedStud, {.modal = false});
}

void Horse::returnedStud(const ReplyVars& vars) {
    if (!present(vars, "success")) return;
    Messages::displayMessage("Your horse was returned to your stables", "Returned");
    // With nStud at 0, buttonsFor() moves past the stud branch, so the RETURN row disappears.
    if (oHorse) oHorse->nStud = 0;
    if (onStage) showButtons();
}

void Horse::clickScratch() {
    if (!oHorse || !Game::current) return;
    Game::current->requestAPI("scratch-horse.php?h=" + id(oHorse->nHorseID), scratchedRace, {.modal = false});
}

void Horse::scratchedRace(const ReplyVars& vars) {
    if (!present(vars, "success") || !Game::current) return;
    // Both sides of the entry are cleared: the race no longer counts a horse of the player's, and
    // the horse is no longer entered.
    if (present(vars, "raceid")) Game::current->getRace(std::string_view(vars.get("raceid"))).nHasHorse = 0;
    if (oHorse) oHorse->nEntered = 0;
    if (!onStage) return;
    // Drawn anew as a whole rather than through showButtons(). The visit continues, so the back
    // entry is left alone.
    undraw();
    draw();
    onStage = true;
}

void Horse::clickName() {
    if (oHorse) HorseNamer::init(*oHorse);
}

void Horse::clickCustomName() {
    Messages::displayMessage("Custom naming your horse costs 1 Token.  They can also be renamed via the City Hall.",
                             "Custom Name", {{"Okay", [] { confirmCustomName(); }}, {"Cancel", {}}});
}

void Horse::confirmCustomName() {
    if (oHorse) HorseNamer::init(*oHorse, true);
}

// Turns the horse page into the equipment page without a new screen or back entry; currentPage is
// what tells clickBack() to undo it.
void Horse::clickEquip() {
    currentPage = "EQUIP";
    for (auto& row : horsePageRows_) PageFX::shrinkRow(row);
    PageFX::restorePanel(horseBoxes);
    if (equipsLeftLabel) equipsLeftLabel->setVisible(true);
    if (itemBoxes) itemBoxes->setVisible(true);
    if (menu_) menu_->setVisible(false);
    // Asked for on every visit, so the inventory is fetched afresh each time the page opens.
    Equip::getItems();
}

void Horse::clickParents() {
    if (oHorse) viewParent(oHorse->nHorseID);
}

// Takes an id instead of using oHorse, because the parentage window calls it again for a horse
// picked there, and so the player can climb from generation to generation.
void Horse::viewParent(double nHorseID) {
    if (Game::current) Game::current->requestAPI("get-parents.php?id=" + id(nHorseID), parentsReturned);
}

void Horse::parentsReturned(const ReplyVars& vars) {
    Game* game = Game::current;
    // Here success must be exactly 1; unlike in the care replies, it is not a horse id.
    if (!game || number(vars, "success") != 1) return;
    std::vector<HorseData*> parents;
    if (number(vars, "horses") > 0) parents = HorseData::fillHorseList(vars, *game);
    // Covers both a reply that counts no horses and one whose list yields none.
    if (parents.empty()) {
        Messages::displayMessage("No parent data found for this horse.  Only player bred horses have a lineage.",
                                 "No Data");
        return;
    }
    // Picking a parent asks for that horse's own parents, and the reply comes back through this
    // method until a horse without lineage is reached.
    HorseSelect::init(
        parents, [](double nHorseID) { viewParent(nHorseID); }, "Parentage", "Parentage for " + vars.get("childName"));
}

}  // namespace sendrix
