/*
 * Runs the market as a chain of sidebar pages, where currentPage decides what a tapped row means
 * and where back leads. The newborn path collects rating, gender and breeder in static fields; the
 * other paths fetch a list and hand it to HorseSelect. Every deal then takes two requests: one
 * without c=1 that brings a quote, and, after "Yes", the same one with c=1. The choices and the
 * picked horse's id stay in the static fields between the two, so nothing may change them while
 * the question is open.
 */
#include "services/Market.h"

#include <cmath>
#include <vector>

#include "horses/HorseSelect.h"
#include "horses/Stables.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/List.h"
#include "platform/kit/Slider.h"
#include "platform/kit/TextInput.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/scene/Container.h"
#include "platform/scene/Image.h"
#include "records/HorseData.h"
#include "services/SidebarPlace.h"
#include "shell/AccountSelection.h"
#include "shell/Assets.h"
#include "shell/Game.h"
#include "shell/Map.h"
#include "shell/Messages.h"
#include "shell/PageFX.h"
#include "shell/QueryId.h"
#include "shell/ScreenParts.h"
#include "shell/Sounds.h"
#include "shell/Utils.h"

namespace sendrix {

// A row's place is its number less one: ASHCOMBE is row 0 and is sent as 1. Keep the count of
// names equal to BreederCount, since a missing name would be a null pointer from which showPage
// cannot build a string.
const char* const Market::Breeders[BreederCount] = {"ASHCOMBE",    "BRAMLEY",   "CALDWELL", "DUNMORE",  "ELLERBY",
                                                    "FAIRWEATHER", "GREAVES",   "HARTWELL", "KINGSLEY", "LOCKHART",
                                                    "MERRIMAN",    "PEMBERTON", "THORNBURY"};

namespace {

const char* const Title = "Horse Market";
// In these three lists the position carries the meaning, as clickRow looks only at the row number.
// Reordering or inserting a row changes what is sent.
const std::vector<std::string> BuyOrSellRows{"BUY HORSE", "SELL HORSE"};
const std::vector<std::string> HorseAgeRows{"NEWBORN", "ALL PLAYER", "1-3 DAYS", "4-6 DAYS", "7+ DAYS"};
const std::vector<std::string> GenderRows{"MARE", "GELDING", "STALLION"};

// Callers test the result with "> 0", which is false for zero, for negatives and for not-a-number
// alike.
double number(const ReplyVars& vars, const std::string& key) { return Utils::toNumber(vars.get(key)); }

// "No" carries an empty handler, so declining sends nothing.
void ask(const std::string& question, std::function<void()> yes) {
    Messages::displayMessage(question, Title, {{"Yes", std::move(yes)}, {"No", {}}});
}

// A quote's echo as the whole number it must be, or nothing.
std::optional<int> echoed(const ReplyVars& vars, const std::string& key) {
    // The length limit is checked before the conversion: six characters give at most 999999, so
    // stoi cannot overflow and throw.
    auto id = queryId(vars.get(key));
    if (!id || id->size() > 6) return std::nullopt;
    return std::stoi(*id);
}

}  // namespace

// The back entry gets the same function as the sidebar in draw, so both step back page by page.
void Market::init() {
    if (!onStage) draw();
    if (Game::current) Game::current->addBack([] { back(); });
}

// Retraces the newborn path: Breeder, Gender, Rating, HorseAge, BuyOrSell. Any other page name
// closes the market.
void Market::back() {
    if (currentPage == "HorseAge")
        showPage("BuyOrSell");
    else if (currentPage == "Rating")
        showPage("HorseAge");
    else if (currentPage == "Gender")
        showPage("Rating");
    else if (currentPage == "Breeder")
        showPage("Gender");
    else
        close();
}

// The back entry goes at once, but the teardown waits for the end of the fade, because undraw lets
// go of the container being faded. Without a container the teardown runs directly.
void Market::close() {
    if (Game::current) Game::current->removeBack();
    auto next = [] {
        undraw();
        // Opened over an empty stall, the market leaves for the town map all the same.
        Stables::undraw();
        Map::init();
    };
    if (place_ && place_->container)
        PageFX::fadeOut(place_->container, next);
    else
        next();
}

// Leaves the back entry in place; whoever calls this to leave the market must remove it too.
void Market::undraw() {
    if (place_) place_->undraw();
    place_.reset();
    slider_.reset();
    ratingField_.reset();
    next_.reset();
    onStage = false;
}

void Market::draw() {
    const float W = ScreenParts::stageWidth(), H = ScreenParts::stageHeight();
    place_ = std::make_shared<SidebarPlace>();
    auto background = Assets::getAsset("MarketBG");
    if (background) SidebarPlace::cover(*background, std::ceil(W * 0.33f));
    place_->draw(
        background, [](int row) { clickRow(row); }, [] { back(); });
    const float u = place_->unit, width = place_->width;

    // The rating entry: the slider's value, the slider and NEXT, shown on the page "Rating" alone.
    ratingField_ = place_->panel->add(std::make_shared<platform::TextInput>());
    // Only the slider sets the rating; the field just displays it.
    ratingField_->setEditable(false);
    ratingField_->setName("rating");
    ratingField_->setWidth(width - 4 * u);
    slider_ = place_->panel->add(std::make_shared<platform::Slider>());
    slider_->setMinimum(1);
    slider_->setMaximum(7);
    slider_->setStep(1);
    slider_->setValue(1);
    slider_->setName("rating slider");
    slider_->setWidth(width - 4 * u);
    // Connected after the starting value is set, so the first text comes from showPage, which
    // calls showRating itself.
    slider_->onChange.connect([] { showRating(); }, slider_->life());
    next_ = place_->panel->add(ScreenParts::button(
        "NEXT", [] { clickNext(); }, Sounds::soundClick));
    ScreenParts::measure();
    float top = H * 0.3f;
    ratingField_->setPosition(2 * u, top);
    slider_->setPosition(2 * u, top + ratingField_->actualHeight() + u);
    next_->setPosition((width - next_->actualWidth()) / 2, H - u - next_->actualHeight());

    onStage = true;
    // Besides filling the rows, this hides the three rating parts created above.
    showPage("BuyOrSell");
    PageFX::fadeIn(place_->container);
    PageFX::animateSidePanel(place_->panel);
}

// Rounds rather than cuts, so a slider value of 2.9999 reads 3 and not 2. clickNext rounds the
// same way, so the rating sent is the one displayed.
void Market::showRating() {
    if (ratingField_ && slider_) ratingField_->setText(std::to_string(int(std::lround(slider_->value()))));
}

// Pass only the page names listed in Market.h. Another name would show the first page's rows, but
// currentPage would hold that name and clickRow would have no branch for it.
void Market::showPage(const std::string& page) {
    if (!place_) return;
    currentPage = page;
    std::vector<std::string> breeders(Breeders, Breeders + BreederCount);
    if (page == "HorseAge")
        place_->show("SELECT\nHORSE AGE", HorseAgeRows);
    else if (page == "Rating")
        place_->show("SELECT\nHORSE RATING", {});
    else if (page == "Gender")
        place_->show("SELECT\nHORSE GENDER", GenderRows);
    else if (page == "Breeder")
        place_->show("SELECT\nBREEDER", breeders);
    else
        place_->show("BUY OR SELL A HORSE", BuyOrSellRows);
    const bool rating = page == "Rating";
    // The three parts have different types, so they are cast to their common base to share one
    // loop.
    for (platform::DisplayObject* part :
         {static_cast<platform::DisplayObject*>(ratingField_.get()),
          static_cast<platform::DisplayObject*>(slider_.get()), static_cast<platform::DisplayObject*>(next_.get())})
        if (part) part->setVisible(rating);
    showRating();
}

// Taps are ignored once the market is off the stage. The page "Rating" has no branch here, since
// it has no rows and moves on through NEXT.
void Market::clickRow(int row) {
    Game* game = Game::current;
    if (!game || !onStage) return;
    if (currentPage == "BuyOrSell") {
        if (row == 0) {
            Sounds::playSound(Sounds::soundClick);
            showPage("HorseAge");
        } else {
            Sounds::playSound(Sounds::soundClick3);
            game->requestAPI("get-sellable-horses.php", sellableReturned);
        }
    } else if (currentPage == "HorseAge") {
        // Only NEWBORN leads to further pages; the other ages go straight to the list of players'
        // horses.
        if (row == 0) {
            Sounds::playSound(Sounds::soundClick);
            showPage("Rating");
            return;
        }
        // A temporary player meets the register screen instead; the market is taken down meanwhile.
        if (AccountSelection::tempPlayerCheck("Market")) return;
        Sounds::playSound(Sounds::soundClick);
        buyType = row;
        // The server counts the ages from 0 without NEWBORN: "ALL PLAYER" is row 1 and sends a=0,
        // "7+ DAYS" is row 4 and sends a=3.
        game->requestAPI("get-market-horses.php?a=" + std::to_string(row - 1), marketHorsesReturned);
    } else if (currentPage == "Gender") {
        Sounds::playSound(Sounds::soundClick);
        // MARE is row 0 and becomes 1, matching the codes GetGender reads.
        nGender = row + 1;
        showPage("Breeder");
    } else if (currentPage == "Breeder") {
        Sounds::playSound(Sounds::soundClick);
        nBreeder = row + 1;
        // The breeder is the last choice, so the quote is requested now; false means nothing is
        // bought yet.
        requestNewborn(false);
    }
}

void Market::clickNext() {
    if (!slider_) return;
    nRating = int(std::lround(slider_->value()));
    showPage("Gender");
}

std::string Market::GetGender(const std::string& code) {
    double gender = Utils::toNumber(code);
    if (gender == 1) return "Mare";
    if (gender == 2) return "Gelding";
    if (gender == 3) return "Stallion";
    return "";
}

// Any "success" other than "1" ends here without a message. An empty list is reported in words
// instead of opening a picker with nothing in it.
void Market::marketHorsesReturned(const ReplyVars& vars) {
    if (vars.get("success") != "1") return;
    auto horses = SidebarPlace::horseList(vars, true);
    if (horses.empty()) {
        Messages::displayMessage("There are no player horses currently being sold.", "No Horses");
        return;
    }
    HorseSelect::init(
        horses, [](double id) { buyHorsePicked(id); }, "Buy", "Select a horse");
}

void Market::sellableReturned(const ReplyVars& vars) {
    if (vars.get("success") != "1") return;
    auto horses = SidebarPlace::horseList(vars, true);
    if (horses.empty()) {
        Messages::displayMessage("You have no horses that are eligible to be sold.", "No Horses");
        return;
    }
    HorseSelect::init(
        horses, [](double id) { sellPicked(id); }, "Sell", "Select horse to list for sale");
}

// Called twice for one purchase. The picker passes an id, say 42, which is stored and sent as
// "h=42"; "Yes" passes 0 with confirm, so the stored 42 is sent again as "c=1&h=42".
void Market::buyHorsePicked(double horseId, bool confirm) {
    if (horseId > 0) nHorseID = horseId;
    auto id = queryId(nHorseID);
    if (!id || !Game::current) return;
    Game::current->requestAPI(std::string(confirm ? "buy-player-horse.php?c=1&h=" : "buy-player-horse.php?h=") + *id,
                              buyReturned);
}

// Receives both replies. A positive quote is looked at first and leads to the question; only
// without one does "success" count.
void Market::buyReturned(const ReplyVars& vars) {
    double quote = number(vars, "quote");
    if (quote > 0) {
        ask("Buy this horse for $" + Utils::niceNumber(quote) + "?", [] { buyHorsePicked(0, true); });
    } else if (vars.get("success") == "1") {
        Messages::bringToTop();
    }
}

// Uses the same two calls and the same nHorseID as buyHorsePicked, so just one deal can be pending
// at a time.
void Market::sellPicked(double horseId, bool confirm) {
    if (horseId > 0) nHorseID = horseId;
    auto id = queryId(nHorseID);
    if (!id || !Game::current) return;
    Game::current->requestAPI(std::string(confirm ? "horse-sell.php?c=1&h=" : "horse-sell.php?&h=") + *id,
                              sellReturned);
}

// Only a quote leads further; any other reply, such as one to the confirmed listing, needs nothing
// done here.
void Market::sellReturned(const ReplyVars& vars) {
    double quote = number(vars, "quote");
    if (quote > 0)
        ask("List this horse for sale?  You will receive $" + Utils::niceNumber(quote) + " for the sale.",
            [] { sellPicked(0, true); });
}

void Market::requestNewborn(bool confirm) {
    if (!Game::current) return;
    // A gelding rated 5 from CALDWELL gives "g=2&r=5&b=3"; confirming puts "c=1&" in front.
    std::string query =
        "g=" + std::to_string(nGender) + "&r=" + std::to_string(nRating) + "&b=" + std::to_string(nBreeder);
    if (confirm)
        Game::current->requestAPI("buy-market-horse.php?c=1&" + query, newbornBought);
    else
        Game::current->requestAPI("buy-market-horse.php?" + query, newbornQuoted);
}

void Market::newbornQuoted(const ReplyVars& vars) {
    double quote = number(vars, "quote");
    // Written as a negation so that not-a-number stops here too, which "quote <= 0" would let
    // through.
    if (!(quote > 0)) return;
    // The confirmation sends what the server priced; an echo that is no plain number leaves nothing to send.
    auto breeder = echoed(vars, "breeder"), gender = echoed(vars, "gender"), rating = echoed(vars, "rating");
    if (!breeder || !gender || !rating) return;
    ask("A newborn rating " + vars.get("rating") + " " + GetGender(vars.get("gender")) + " will cost $" +
            Utils::niceNumber(quote) + ".  Would you like to purchase this horse?",
        [] { requestNewborn(true); });
    // The "Yes" handler captures nothing and reads these fields when it is tapped. They can
    // therefore be stored after the question is put up, and the confirmed request still carries
    // the echoed values.
    nBreeder = *breeder;
    nGender = *gender;
    nRating = *rating;
}

// A failed purchase returns to the first page, if the market is still shown. A successful one
// leaves the market for the stable.
void Market::newbornBought(const ReplyVars& vars) {
    if (vars.get("success") != "1") {
        if (onStage) showPage("BuyOrSell");
        return;
    }
    Sounds::playSound(Sounds::soundSpentMoney);
    Game* game = Game::current;
    // The market's own entry goes first; undraw does not touch it, and the stable's entry may
    // still lie beneath.
    if (game) game->removeBack();
    undraw();
    // Opened over the stable, the stable's own back entry goes too: the stable is loaded afresh.
    if (Stables::onStage && game) game->removeBack();
    Stables::init();
}

}  // namespace sendrix
