/*
 * Builds the page for betting on one race: a tile per runner above a bottom bar with the bet type,
 * the player's cash and a button on to the amount. init keeps a pointer to the race, clears the
 * selections and draws; later handlers work on that race and on the widgets draw stored. A tap on
 * a tile flips its selection, and a new bet type rewrites the odds labels. makeBet turns
 * selections, type and amount into a request, and betMade handles the reply by closing the page.
 * The bet type is read from the live picker, so it must be read before undraw drops it.
 */
#include "racing/Betting.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "horses/Horse.h"
#include "horses/HorsePortraitImage.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/PickerList.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/kit/ToggleButton.h"
#include "platform/layout/AnchorLayout.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/scene/Image.h"
#include "platform/render/TextureAtlas.h"
#include "platform/scene/Stage.h"
#include "racing/BettingAmount.h"
#include "racing/RaceList.h"
#include "records/HorseData.h"
#include "records/RaceData.h"
#include "shell/Game.h"
#include "shell/PageFX.h"
#include "shell/ScreenParts.h"
#include "shell/Sounds.h"
#include "shell/Utils.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

namespace {

// Indexed by bet type minus one, as betType counts from 1.
const char* const TypeNames[] = {"Win: ", "Place: ", "Show: "};

// NaN marks a horse with no entry for this race, which oddsText turns into an empty string, so the
// label then reads just "Win: ". Types other than 1 and 2 get the third odds.
double oddsOf(const RaceData& race, const HorseData& horse, int type) {
    auto facts = horse.aRaceHorses.find("race" + std::to_string(race.nRaceID));
    if (facts == horse.aRaceHorses.end()) return std::nan("");
    return type == 1 ? facts->second.nOdds1 : type == 2 ? facts->second.nOdds2 : facts->second.nOdds3;
}

std::string oddsText(double odds) { return std::isfinite(odds) ? Utils::numberToText(odds) : ""; }

}  // namespace

// Only the address of the race is kept, so the caller's RaceData must outlive the page and its
// pending request. An older page is undrawn first, since draw overwrites the stored widgets.
void Betting::init(RaceData& race) {
    oRace = &race;
    aCurrentSelections.fill(false);
    undraw();
    if (Game::current) Game::current->addBack([] { close(); });
    draw();
}

void Betting::close() {
    if (Game::current) Game::current->removeBack();
    undraw();
}

// Does nothing unless draw got past its guards. The amount dialog goes with the page. odds_ has to
// be emptied because draw appends to it and populateOdds matches labels to runners by index.
void Betting::undraw() {
    if (!onStage) return;
    BettingAmount::close();
    ScreenParts::dispose(root_);
    container_.reset();
    picker_.reset();
    odds_.clear();
    onStage = false;
}

// Gives 1 for Win, 2 for Place, 3 for Show. A picker with no selection (a negative index) or no
// picker at all counts as Win.
int Betting::betType() { return picker_ ? std::max(0, picker_->selectedIndex()) + 1 : 1; }

void Betting::draw() {
    Game* game = Game::current;
    if (!game || !game->stage() || !oRace) return;
    const float W = ScreenParts::stageWidth(), H = ScreenParts::stageHeight(), u = 0.04f * H;
    onStage = true;
    auto root = std::make_shared<platform::LayoutGroup>();
    root->setLayout(std::make_shared<platform::AnchorLayout>());
    root->setSize(W, H);
    // Stays hidden while the parts are measured and moved; delayDraw takes over at the end.
    root->setVisible(false);
    game->stage()->add(root);

    container_ = std::make_shared<platform::ScrollContainer>();
    container_->addStyleName("brown");
    container_->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    container_->setSize(W, H);
    root->add(container_);
    root_ = root;

    auto title = container_->add(ScreenParts::label("Bet on race #" + std::to_string(oRace->nShortID),
                                                    {"header-white", "huge", "centered", "glow"}));
    title->setWidth(W);
    title->setPosition(0, u);
    ScreenParts::measure();

    // The bottom bar, on a brown ground of its own: the runner tiles stand above it, and the race-day screen
    // beneath neither shows through it nor takes its taps.
    auto ground = root->add(std::make_shared<platform::ScrollContainer>());
    ground->addStyleName("brown");
    ground->setVerticalScrollPolicy(platform::ScrollPolicy::Off);
    ground->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    ground->setScrollBarDisplayMode(platform::ScrollBarDisplayMode::None);
    auto bar = root->add(std::make_shared<platform::LayoutGroup>());
    auto typeLabel = bar->add(ScreenParts::label("Bet Type:", {"header2"}));
    picker_ = bar->add(std::make_shared<platform::PickerList>());
    picker_->setName("bet-type");
    picker_->list()->addStyleName("picker-list");
    // The name on the closed picker and on each row, the hint under it.
    picker_->setDataProvider({platform::RowObject().set("label", "Win").set("iconLabel", "(1st only)"),
                              platform::RowObject().set("label", "Place").set("iconLabel", "(1st or 2nd)"),
                              platform::RowObject().set("label", "Show").set("iconLabel", "(1st, 2nd or 3rd)")});
    // Selected before the handler is connected, so this first choice plays no click and does not
    // reach populateOdds while odds_ is still empty.
    picker_->setSelectedIndex(0);
    picker_->onChange.connect(
        [] {
            Sounds::playSound(Sounds::soundClick);
            populateOdds();
        },
        picker_->life());
    auto cashIcon =
        bar->add(ScreenParts::picture(SendrixTheme::atlas ? SendrixTheme::atlas->getTexture("icon-cash-blk") : nullptr,
                                      float(24 * SendrixTheme::iconScale)));
    auto cash = bar->add(ScreenParts::label(Utils::formatAsDollars(game->nCash), {"header2"}));
    std::shared_ptr<platform::Button> next;
    // Without cash there is no NEXT button, so next stays null and each later use tests for it.
    if (game->nCash > 0)
        next = bar->add(ScreenParts::button(
            "NEXT", [] { BettingAmount::init(); }, Sounds::soundClick3));
    ScreenParts::measure();
    // Every part stands inside the bar, a margin above and below: the picker and NEXT, taller than the bar on a
    // phone's short stage, are made as high as it allows rather than reaching up over the tiles.
    const float barH = 0.15f * H, partRoom = barH - u / 2;
    if (picker_->height() > partRoom) picker_->setHeight(partRoom);
    if (next && next->height() > partRoom) next->setHeight(partRoom);
    // Measured again because the heights set above may alter the sizes that the placing below
    // reads.
    ScreenParts::measure();
    ground->setSize(W, barH);
    ground->setPosition(0, H - barH);
    bar->setSize(W, barH);
    bar->setPosition(0, H - barH);
    auto middle = [barH](platform::DisplayObject& o) { return (barH - o.height()) / 2; };
    typeLabel->setPosition(u, middle(*typeLabel));
    picker_->setWidth(std::max(0.3f * W, picker_->width()));
    picker_->setPosition(typeLabel->x() + typeLabel->width() + u / 2, middle(*picker_));
    // Placed from the right edge inwards, cash then icon, because NEXT needs the icon's final x.
    cash->setPosition(W - u - cash->width(), middle(*cash));
    cashIcon->setPosition(cash->x() - u / 2 - cashIcon->width(), middle(*cashIcon));
    if (next) {
        float left = picker_->x() + picker_->width() + u, right = cashIcon->x() - u;
        // Centred in the gap between picker and icon, but never over the picker: with left 400 and
        // right 700, a width of 200 gives x 450, while a width of 360 would give 370 and is held
        // at 400.
        next->setPosition(std::max(left, (left + right - next->width()) / 2), middle(*next));
    }
    // Two tiles a row, the rows between the title and the bar: a tile is a fifth of the stage high where that
    // room allows, less where the title and the bar leave less, so the last row ends above the bar.
    const float top = title->y() + title->height() + u / 2, gap = u / 2, tileW = W / 2 - u;
    // An odd runner takes a row of its own: 5 runners make 3 rows.
    const float tileRows = std::ceil(float(oRace->aHorses.size()) / 2);
    const float room = H - barH - top - gap;
    // With 500 of room, a gap of 20 and 3 rows, (500 - 40) / 3 is rounded down to 153, so rounding
    // cannot push the last row past the room. No runners skips the division by zero.
    const float tileH =
        tileRows > 0 ? std::floor(std::min(0.2f * H, (room - (tileRows - 1) * gap) / tileRows)) : 0.2f * H;
    for (std::size_t i = 0; i < oRace->aHorses.size(); ++i) {
        const HorseData& horse = *oRace->aHorses[i];
        const int number = int(i) + 1;
        const std::size_t tileRow = i / 2;  // two tiles a row
        const float x = (i % 2 == 0) ? u / 2 : W / 2 + u / 2, y = top + float(tileRow) * (tileH + gap);
        auto toggle = container_->add(std::make_shared<platform::ToggleButton>());
        toggle->addStyleName("toggle");
        toggle->setName("horse" + std::to_string(number));
        // The tile's left square, tileH wide, is left to the portrait; the toggle fills the rest.
        toggle->setSize(tileW - tileH, tileH);
        toggle->setPosition(x + tileH, y);
        toggle->onChange.connect(
            [number] {
                Sounds::playSound(Sounds::soundClick);
                if (number <= 6)
                    aCurrentSelections[std::size_t(number - 1)] = !aCurrentSelections[std::size_t(number - 1)];
            },
            toggle->life());

        auto portrait = container_->add(
            HorsePortraitImage::draw(int(tileH), horse.nGender, horse.nCol1, horse.nCol2, true, true, false));
        portrait->setSize(tileH, tileH);
        portrait->setPosition(x, y);
        // An unseen button over the portrait, so a tap there opens the horse instead of selecting
        // it.
        auto portraitButton = container_->add(ScreenParts::button("",
                                                                  [number] {
                                                                      // The handler keeps only the number and looks the
                                                                      // runner up at tap time, so the race and its count
                                                                      // are checked again.
                                                                      if (!oRace || number > int(oRace->aHorses.size()))
                                                                          return;
                                                                      HorseData& runner =
                                                                          *oRace->aHorses[std::size_t(number - 1)];
                                                                      if (runner.nOwnerID > 0)
                                                                          Horse::init(runner, true, false, true);
                                                                  },
                                                                  Sounds::soundClick, {"invisible"}));
        portraitButton->setName("portrait" + std::to_string(number));
        portraitButton->setSize(tileH, tileH);
        portraitButton->setPosition(x, y);

        const float textX = x + tileH + float(20 * SendrixTheme::nTextureScale);
        auto name = container_->add(ScreenParts::label(horse.sHorseName, {"header2"}));
        // The labels lie over the toggle, so they must let taps through to it.
        name->setTouchable(false);
        auto owner = container_->add(ScreenParts::label(horse.sOwnerName, {"button-alt", "nowrap"}));
        owner->setTouchable(false);
        // Starts with the Win odds to match the picker's first row.
        auto odds = container_->add(ScreenParts::label("Win: " + oddsText(oddsOf(*oRace, horse, 1)), {"odds-info"}));
        odds->setTouchable(false);
        odds_.push_back(odds);
        auto numberLabel =
            container_->add(ScreenParts::label("#" + std::to_string(number), {"header-white", "outline"}));
        numberLabel->setTouchable(false);
        numberLabel->setPosition(x, y);
        ScreenParts::measure();
        // The name and owner at the tile's top, the odds at its bottom; where a short tile leaves no room for
        // those margins, the three lines stand together in the tile's middle instead of over each other.
        const float lines = name->height() + owner->height() + odds->height();
        // With u 40 and text heights 40, 30 and 30, a tile of 200 puts the name at 20 and the odds
        // at 150. A tile of 100 would put the odds at 50, above the owner's end at 90, so the
        // lines go to 0, 40 and 70.
        float nameY = y + u / 2, oddsY = y + tileH - odds->height() - u / 2;
        if (oddsY < nameY + name->height() + owner->height()) {
            nameY = y + std::max(0.f, (tileH - lines) / 2);
            oddsY = nameY + name->height() + owner->height();
        }
        name->setPosition(textX, nameY);
        owner->setPosition(textX, nameY + name->height());
        odds->setPosition(textX, oddsY);
    }

    // Cut down from the full stage height so the scrolling area ends where the bar begins.
    container_->setSize(W, H - barH);

    PageFX::addBackButton(*root, [] { close(); });
    PageFX::delayDraw(root, false);
}

// Changes the text of the existing labels only, so the tiles and their selections stay as they
// are.
void Betting::populateOdds() {
    if (!oRace) return;
    int type = betType();
    for (std::size_t i = 0; i < odds_.size() && i < oRace->aHorses.size(); ++i)
        odds_[i]->setText(TypeNames[type - 1] + oddsText(oddsOf(*oRace, *oRace->aHorses[i], type)));
}

// Runners are sent by their place in the race counted from 1, joined by an encoded comma: runners
// 2 and 5 on Place give "&bt=2&s1=2%2C5".
void Betting::makeBet(double amount) {
    if (!Game::current || !oRace) return;
    std::string runners;
    for (std::size_t i = 0; i < aCurrentSelections.size(); ++i)
        if (aCurrentSelections[i]) runners += (runners.empty() ? "" : "%2C") + std::to_string(i + 1);
    Game::current->requestAPI("make-bet.php?bet=1&r=" + std::to_string(oRace->nRaceID) + "&a=" +
                                  Utils::numberToText(amount) + "&bt=" + std::to_string(betType()) + "&s1=" + runners,
                              betMade);
}

void Betting::betMade(const ReplyVars& vars) {
    // Set before the list is drawn again, so displayRaces runs with the new status in place.
    if (Utils::toNumber(vars.get("closed")) > 0 && oRace) oRace->nStatus = 3;
    close();
    if (RaceList::onStage) RaceList::displayRaces();
}

}  // namespace sendrix
