/*
 * Carries the player from entry to purchase through server replies, with the drawn screen and the
 * pending purchase kept in static members. A tapped row stores nSelection and fetches the horses
 * for that treatment; the picker's choice goes to horseSelected, which asks for a quote. The quote
 * comes back to scienceReturn, which stores price, horse and treatment and puts the question;
 * confirmBuy then calls horseSelected again with that price. One request and one reply handler
 * thus serve both quote and purchase, and confirmBuy relies on the fields a quote has filled.
 */
#include "services/ScienceLab.h"

#include <cmath>
#include <vector>

#include "horses/HorseSelect.h"
#include "platform/kit/List.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/layout/AnchorLayout.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/scene/Image.h"
#include "records/HorseData.h"
#include "services/Hall.h"
#include "services/ServiceScreens.h"
#include "shell/Assets.h"
#include "shell/Game.h"
#include "shell/Map.h"
#include "shell/Messages.h"
#include "shell/PageFX.h"
#include "shell/PlayerProfilePopup.h"
#include "shell/QueryId.h"
#include "shell/ScreenParts.h"
#include "shell/Sounds.h"
#include "shell/Utils.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

namespace {

// The first three texts serve the row and the request for horses, the last three the quote dialog.
// added is appended to the quote except for steroids, whose death warning takes its place.
struct Treatment {
    const char* label;
    const char* icon;
    const char* list;
    const char* quoteName;
    const char* quoteIcon;
    const char* added;
};

const char* const Raceable = "get-raceable-horses.php";
const char* const Mares = "get-breedable-mares.php";
const char* const Frozen = "get-frozen-horses.php";
const char* const SteroidNote = "NOTE: Steroided horses cannot be sold in the market";

// A treatment's number is its position here plus one. That number goes to the server and is tested
// further down (2 to 4 steroids, 5 and 6 pills, 9 and 10 freezing), so moving or inserting a row
// changes what is bought. Boosters need no quote texts because their quote opens the slider
// dialog.
const Treatment Treatments[10] = {
    {"Boosters", "icon-booster", Raceable, "", "", ""},
    {"Balanced Steroids", "icon-steroid", Raceable, "Balanced Steroids", "mcIcon46", ""},
    {"Strength Steroids", "icon-steroid", Raceable, "Strength Steroids", "mcIcon46", ""},
    {"Endurance Steroid", "icon-steroid", Raceable, "Endurance Steroids", "mcIcon46", ""},
    {"Mare Pill", "icon-mare-pill", Mares, "A Mare Pill", "mcIcon47",
     "\n\nThis will give your mare an 80% chance to breed a Mare as it's next foal"},
    {"Stallion Pill", "icon-stallion-pill", Mares, "A Stallion Pill", "mcIcon48",
     "\n\nThis will give your mare an 80% chance to breed a Stallion as it's next foal"},
    {"Leg Rotation Surgery", "icon-rotation", Raceable, "Leg Rotation Surgery", "mcIcon50",
     "\n\nThis proceedure will switch your horse's Strength and Endurance"},
    {"Leg Balance Surgery", "icon-balance", Raceable, "Leg Balance Surgery", "mcIcon49",
     "\n\nThis proceedure will balance your horse's Strength and Endurance"},
    {"Cryogenic Freeze", "icon-freeze", Raceable, "Cryogenic Freezing", "mcIcon51", ""},
    {"Cryogenic Unfreeze", "icon-unfreeze", Frozen, "Unfreezing", "mcIcon52", ""},
};

constexpr int Boosters = 1, Freeze = 9, Unfreeze = 10;

// Takes the number counted from 1: 1 gives Treatments[0] and 10 gives Treatments[9], while 0 or 11
// gives null, which callers have to test.
const Treatment* treatment(int i) { return i >= 1 && i <= 10 ? &Treatments[i - 1] : nullptr; }

bool isSteroid(int i) { return i >= 2 && i <= 4; }

// A value that converts to NaN or infinity counts as 0, so it fails the tests for a positive quote
// or success and can be cast to int.
double number(const ReplyVars& vars, const char* key) {
    const double n = Utils::toNumber(vars.get(key));
    return std::isfinite(n) ? n : 0;
}

// Both ends of the id range count as invites, and one such item is enough.
bool carriesCupInvite(const HorseData& horse) {
    for (const Item& item : horse.oItems.aItems)
        if (item.nItemID >= 501 && item.nItemID <= 509) return true;
    return false;
}

}  // namespace

std::string ScienceLab::rowLabel(int i) { return treatment(i) ? treatment(i)->label : ""; }
std::string ScienceLab::quoteIcon(int i) { return treatment(i) ? treatment(i)->quoteIcon : ""; }

// The horse is looked up for a freeze alone, and without a current game the invite warning is left
// out. An unknown treatment gives an empty text.
std::string ScienceLab::quoteText(int i, double quote, const std::string& chance, double horseID) {
    const Treatment* t = treatment(i);
    if (!t) return "";
    std::string text = std::string(t->quoteName) + " for this horse will cost $" + Utils::niceNumber(quote) + "?";
    if (isSteroid(i))
        text += "\n\nWARNING: There is a " + chance + "% chance your horse will die from the steroids";
    else
        text += t->added;
    if (i == Freeze && Game::current && carriesCupInvite(Game::current->getHorse(horseID)))
        text += "\n\nWARNING! Your horse will lose it's cup invite if frozen.";
    return text;
}

// nCost is the price of one booster, so a quote of 200 with a count of 3 shows the price of 600.
std::string ScienceLab::boosterPriceText(int count) {
    return std::to_string(count) + " for $" + Utils::niceNumber(nCost * count);
}

// Calls the buy script without parameters; the reply decides whether the player may enter. The old
// screen goes first, so entering again does not leave two.
void ScienceLab::init() {
    if (!Game::current) return;
    Game::current->addBack([] { back(); });
    undraw();
    Game::current->requestAPI("buy-science-item.php", [](const ReplyVars& vars) { initReturned(vars); });
}

void ScienceLab::initReturned(const ReplyVars& vars) {
    if (!vars.get("fail").empty()) {
        // No lab pass: the city hall sells one.
        if (Game::current) Game::current->removeBack();
        // The back handler pushed by init is already gone here, so it cannot act on a lab that was
        // never drawn.
        Hall::init();
        return;
    }
    draw();
    // The new screen may cover a message that is already open, so messages are raised after draw.
    Messages::bringToTop();
}

void ScienceLab::back() { close(); }

void ScienceLab::close() {
    if (Game::current) Game::current->removeBack();
    ServiceScreens::fadeToMap(container, [] { undraw(); });
}

// May run with nothing drawn, as init calls it before the first draw. Once options is released, a
// late clickList returns at once.
void ScienceLab::undraw() {
    if (playerProfile) playerProfile->undraw();
    playerProfile.reset();
    if (container) ScreenParts::dispose(container);
    options.reset();
    onStage = false;
}

void ScienceLab::draw() {
    const float W = ScreenParts::stageWidth(), H = ScreenParts::stageHeight();
    const float columnWidth = std::floor(0.4f * W);
    container = ScreenParts::screen("");
    container->setLayout(std::make_shared<platform::AnchorLayout>());
    if (auto background = Assets::getAsset("ScienceBG")) {
        container->add(background);
        // Aligns the picture to the right and one unit past the edge: on a stage 1000 wide a
        // picture of 700 starts at 301 and ends at 1001.
        background->setX(W - background->localBounds().width + 1);
    }
    auto column = container->add(std::make_shared<platform::ScrollContainer>());
    column->addStyleName("left");
    column->setVerticalScrollPolicy(platform::ScrollPolicy::Off);
    column->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    column->setSize(columnWidth, H);

    options = container->add(ServiceScreens::itemList(columnWidth, H, "treatments"));
    std::vector<platform::RowObject> data;
    // Rows keep the table's order, because clickList turns the row index straight into a treatment
    // number.
    for (const Treatment& t : Treatments) {
        platform::RowObject row;
        row.set("icon", SendrixTheme::texture(t.icon));
        row.set("tlLabel", std::string(t.label));
        row.set("blLabel", std::string());
        row.set("brLabel", std::string("Click for quote"));
        data.push_back(std::move(row));
    }
    options->setDataProvider(std::move(data));
    options->onChange.connect([] { clickList(); }, options->life());

    PageFX::addBackButton(*container, [] { back(); })->setName("back");
    playerProfile = PlayerProfilePopup::init(*container, "BR", false);
    onStage = true;
    PageFX::delayDraw(container, true);
}

// The index is saved before the selection is cleared. Clearing lets the same row be tapped again,
// and a change event with index -1 ends at the first test. Row 4 gives i = 5, the Mare Pill.
void ScienceLab::clickList() {
    if (!options || options->selectedIndex() < 0) return;
    nSelection = options->selectedIndex();
    options->setSelectedIndex(-1);
    Sounds::playSound(Sounds::soundClick3);
    const int i = nSelection + 1;
    const Treatment* t = treatment(i);
    if (!t || !Game::current) return;
    Game::current->requestAPI(t->list, [i](const ReplyVars& vars) { horsesReturned(vars, i); });
}

// Reads the horses from keys prefixed h0, h1 and so on. The vector holds pointers to records
// obtained from the game, which populate fills in place; it does not own them.
void ScienceLab::horsesReturned(const ReplyVars& vars, int i) {
    if (vars.get("success") != "1" || !Game::current) return;
    const int count = int(number(vars, "horses"));
    if (count <= 0) {
        Messages::displayMessage(
            i == Unfreeze ? "You have no horses that are frozen." : "You have no horses that are able to be treated.",
            "No Horses");
        return;
    }
    std::vector<HorseData*> horses;
    for (int n = 0; n < count; ++n) {
        const std::string prefix = "h" + std::to_string(n);
        const std::string id = vars.get(prefix + "id");
        // An entry whose id is not usable is skipped and the others still count; if none is left,
        // the picker does not open.
        if (!queryId(id)) continue;
        HorseData& horse = Game::current->getHorse(id);
        horse.populate(vars, prefix);
        horses.push_back(&horse);
    }
    if (horses.empty()) return;
    const bool pills = i == 5 || i == 6;
    // The picker passes an id alone, so horseSelected runs with its defaults, cost 0 and amount 1,
    // and asks for a quote.
    HorseSelect::init(
        horses, [](double id) { horseSelected(id); }, pills ? "BirthPills" : "Science", "Quote on which horse?",
        isSteroid(i) ? SteroidNote : "");
}

// Sends the amount as a, the horse as h, the treatment as i and the total price as c: three
// boosters quoted at 200 go out with a=3, i=1 and c=600. An id that queryId rejects sends nothing,
// though nHorseID already holds it.
void ScienceLab::horseSelected(double horseID, double cost, int amount) {
    nHorseID = horseID;
    auto id = queryId(horseID);
    if (!id || !Game::current) return;
    Game::current->requestAPI("buy-science-item.php?a=" + std::to_string(amount) + "&h=" + *id +
                                  "&i=" + std::to_string(nSelection + 1) + "&c=" + Utils::numberToText(cost),
                              [](const ReplyVars& vars) { scienceReturn(vars); });
}

// Receives both kinds of reply. A positive quote replaces the pending purchase and opens the
// question; a reply without one leaves those fields alone, so nCurrentServiceID still tells what
// was bought.
void ScienceLab::scienceReturn(const ReplyVars& vars) {
    const double quote = number(vars, "quote");
    if (quote > 0) {
        nCurrentServiceID = int(number(vars, "itemid"));
        nHorseID = number(vars, "horseid");
        nCost = quote;
        const int i = nCurrentServiceID;
        // The reply's itemid picks the dialog, not the tapped row; a number outside 1 to 10 opens
        // none.
        if (i == Boosters) {
            sliderConfirm();
        } else if (treatment(i)) {
            Messages::displayMessage(quoteText(i, quote, vars.get("chance"), nHorseID), "Price Quote",
                                     {{"Yes", [] { confirmBuy(); }}, {"No", {}}}, quoteIcon(i));
        }
    }
    if (number(vars, "success") > 0 && nCurrentServiceID == Freeze && Game::current) {
        HorseData& horse = Game::current->getHorse(nHorseID);
        horse.oItems.RemoveItem(1);
        horse.oItems.RemoveItem(2);
    }
}

// The slider is added once the message is displayed. Its price text comes from boosterPriceText,
// so nCost must already hold the quote.
void ScienceLab::sliderConfirm() {
    Messages::displayMessage("Each booster works for 3 races", "How many boosters?",
                             {{"Yes", [] { confirmBuy(); }}, {"Cancel", {}}}, "");
    Messages::addSlider(1, 50, [](int count) { return boosterPriceText(count); });
}

// nCost stays the price of one, and the total is worked out at the moment of buying. An amount of
// 0 would make the cost 0, which asks for a quote instead of buying, hence the lower limit of 1.
void ScienceLab::confirmBuy() {
    if (nCurrentServiceID == Boosters) {
        nAmount = Messages::sliderValue();
        if (nAmount < 1) nAmount = 1;
        horseSelected(nHorseID, nCost * nAmount, nAmount);
    } else {
        horseSelected(nHorseID, nCost, 1);
    }
}

}  // namespace sendrix
