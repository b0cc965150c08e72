/*
 * Runs two conversations with the server from a two-page menu: breeding a pair and listing a
 * stallion. A row tap sends a request, its reply fills the horse picker, the picked horse goes
 * into a static field, and the next request is built from those fields. The server's price comes
 * back as a yes/no question, and Yes sends a confirming request whose answer lands in the same
 * reply handler. Each step therefore relies on what the step before it stored, and one flow runs
 * at a time.
 */
#include "services/Studfarm.h"

#include <cmath>
#include <vector>

#include "horses/HorseSelect.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/scene/Container.h"
#include "platform/scene/Image.h"
#include "records/HorseData.h"
#include "services/SidebarPlace.h"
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

namespace {

const char* const Title = "Stud Farm";
// clickRow goes by position: row 0 breeds, another row studs out. Reordering these texts means
// changing clickRow too.
const std::vector<std::string> BreedOrStudRows{"BREED HORSES", "STUD YOUR HORSE"};
const std::vector<std::string> StudTypeRows{"OWN HORSE", "PLAYER", "PRIVATE STUD"};
const char* const StudTypeInfo = "Private studs are listed by your friends.  They have an additional cost of 2 tokens";
// Indexed by the row tapped in StudTypeRows, so both lists must keep the same order. The r
// parameter is not the row: row 0 sends r=-1, row 1 sends r=2 and row 2 sends r=0.
const char* const StallionQueries[3] = {"get-stud-horses.php?r=-1", "get-stud-horses.php?all=1&r=2",
                                        "get-stud-horses.php?r=0"};

double number(const ReplyVars& vars, const std::string& key) { return Utils::toNumber(vars.get(key)); }

// No carries an empty handler, so declining sends nothing and the stored ids simply wait to be
// overwritten.
void ask(const std::string& question, std::function<void()> yes) {
    Messages::displayMessage(question, Title, {{"Yes", std::move(yes)}, {"No", {}}});
}

// The picker on a list's horses, or the list's own dialog when it has none.
void pick(const std::vector<HorseData*>& horses, HorseSelect::Handler handler, const std::string& mode,
          const std::string& title, const std::string& none, const std::string& noneTitle) {
    if (horses.empty()) {
        Messages::displayMessage(none, noneTitle);
        return;
    }
    HorseSelect::init(horses, std::move(handler), mode, title);
}

}  // namespace

void Studfarm::init() {
    // close() takes this entry off again with removeBack, so the two calls belong together.
    if (Game::current) Game::current->addBack([] { close(); });
    if (!onStage) draw();
}

void Studfarm::back() {
    if (currentPage == "StudType")
        showPage("BreedOrStud");
    else
        close();
}

void Studfarm::close() {
    if (Game::current) Game::current->removeBack();
    // The stud farm is taken down before the map opens. With no place to fade, the same step runs
    // at once, so closing still ends on the map.
    auto next = [] {
        undraw();
        Map::init();
    };
    if (place_ && place_->container)
        PageFX::fadeOut(place_->container, next);
    else
        next();
}

// Also works when nothing is drawn, which lets AccountSelection call it without knowing whether
// this screen is up.
void Studfarm::undraw() {
    if (place_) place_->undraw();
    place_.reset();
    onStage = false;
}

void Studfarm::draw() {
    const float W = ScreenParts::stageWidth();
    place_ = std::make_shared<SidebarPlace>();
    // Made again when the art cache has lost it.
    auto background = Assets::getAsset("StudBG");
    // Puts the picture's right edge on the stage's right edge: 700 wide on a stage of 1000 gives x
    // = 300.
    if (background) background->setX(W - background->localBounds().width);
    place_->draw(
        background, [](int row) { clickRow(row); }, [] { back(); });
    // The place must exist before showPage, which returns without one, and clickRow ignores taps
    // until this flag is set.
    onStage = true;
    showPage("BreedOrStud");
    PageFX::fadeIn(place_->container);
    PageFX::animateSidePanel(place_->panel);
}

// The page must be one of the two known names. Another name would show the first page's rows, yet
// clickRow would read taps on them as stud types.
void Studfarm::showPage(const std::string& page) {
    if (!place_) return;
    currentPage = page;
    if (page == "StudType")
        place_->show("SELECT\nSTUD TYPE", StudTypeRows, StudTypeInfo);
    else
        place_->show("BREED\nOR STUD?", BreedOrStudRows);
}

void Studfarm::clickRow(int row) {
    Game* game = Game::current;
    if (!game || !onStage) return;
    if (currentPage == "BreedOrStud") {
        if (row == 0) {
            Sounds::playSound(Sounds::soundClick);
            showPage("StudType");
        } else {
            Sounds::playSound(Sounds::soundClick3);
            game->requestAPI("get-studdable-horses.php", studdableReturned);
        }
        return;
    }
    // The row indexes the three StallionQueries below, so anything outside 0 to 2 stops here.
    if (row < 0 || row > 2) return;
    Sounds::playSound(row == 1 ? Sounds::soundClick : Sounds::soundClick3);
    // Stored before the request because stallionsReturned reads it to choose the picker's mode:
    // row 0 gives "Stud", rows 1 and 2 give "StudPlayer".
    studType = row;
    game->requestAPI(StallionQueries[row], stallionsReturned);
}

// A reply whose success is not exactly the text "1" is dropped without a message, and the menu
// stays as it was.
void Studfarm::stallionsReturned(const ReplyVars& vars) {
    if (vars.get("success") != "1") return;
    pick(
        SidebarPlace::horseList(vars, vars.get("shuffle") == "1"), [](double id) { studPicked(id); },
        studType == 0 ? "Stud" : "StudPlayer", "Select stallion to stud with",
        "There are no available stallions that match this criteria.", "No Horses");
}

void Studfarm::studPicked(double horseId) {
    // Kept in the field because the mare is chosen only after another request, and marePicked
    // needs both ids.
    nStallionID = horseId;
    if (Game::current) Game::current->requestAPI("get-breedable-mares.php", maresReturned);
}

void Studfarm::maresReturned(const ReplyVars& vars) {
    if (vars.get("success") != "1") return;
    pick(
        SidebarPlace::horseList(vars, false), [](double id) { marePicked(id); }, "BreedableMares",
        "Select mare to breed with", "You have no mares to breed with.", "No Mares");
}

// Serves both rounds of a breeding. With stallion 12 and mare 34 the first call asks for
// breed-horse.php?s=12&h=34; Yes then calls with id 0, which keeps the stored mare, and asks for
// breed-horse.php?c=1&s=12&h=34.
void Studfarm::marePicked(double horseId, bool confirm) {
    if (horseId > 0) nMareID = horseId;
    auto stallion = queryId(nStallionID), mare = queryId(nMareID);
    if (!stallion || !mare || !Game::current) return;
    Game::current->requestAPI(
        std::string(confirm ? "breed-horse.php?c=1&s=" : "breed-horse.php?s=") + *stallion + "&h=" + *mare,
        breedingReturned);
}

// Handles the replies to both rounds. A quote takes precedence over vet fees, and a reply with
// neither above 0 asks nothing, which ends the exchange here.
void Studfarm::breedingReturned(const ReplyVars& vars) {
    double quote = number(vars, "quote"), vet = number(vars, "vet");
    auto yes = [] { marePicked(0, true); };
    if (quote > 0) {
        const bool privateStud = number(vars, "private") == 1;
        ask("Breed these two horses for $" + Utils::niceNumber(quote) + (privateStud ? " and 2 Tokens?" : "?"), yes);
    } else if (vet > 0) {
        ask("Breeding these two horses will cost $" + Utils::niceNumber(vet) + " in vet fees.  Go ahead?", yes);
    }
}

void Studfarm::studdableReturned(const ReplyVars& vars) {
    if (vars.get("success") != "1") return;
    pick(
        SidebarPlace::horseList(vars, false), [](double id) { clickStud(id); }, "StudOut",
        "Select stallion to stud out", "You have no available stallions that can be studded.", "No Horses");
}

void Studfarm::clickStud(double horseId) {
    Game* game = Game::current;
    // Written as a negation so that a NaN id is refused along with zero and negative ones.
    if (!game || !(horseId > 0)) return;
    // This keeps the address of the game's record, not a copy, so the record must stay in place
    // until the listing is confirmed.
    oHorse = &game->getHorse(horseId);
    Messages::displayMessage(
        "If you make this a private stud only your friends will be able to stud with this horse (for 2 Tokens).", Title,
        {{"Private", [] { requestListing(true, false); }}, {"Public", [] { requestListing(false, false); }}});
}

void Studfarm::requestListing(bool privateStud, bool confirm) {
    // Only the first round sets the choice; the confirming round ignores its argument and uses the
    // stored value. Private horse 7 gives horse-stud.php?&p=1&h=7, then
    // horse-stud.php?&p=1&c=1&h=7.
    if (!confirm) bPrivate = privateStud;
    auto id = oHorse ? queryId(oHorse->nHorseID) : std::nullopt;
    if (!id || !Game::current) return;
    std::string query = confirm ? (bPrivate ? "horse-stud.php?&p=1&c=1&h=" : "horse-stud.php?&c=1&h=")
                                : (bPrivate ? "horse-stud.php?&p=1&h=" : "horse-stud.php?&p=0&h=");
    Game::current->requestAPI(query + *id, listingReturned, {.modal = false});
}

void Studfarm::listingReturned(const ReplyVars& vars) {
    double quote = number(vars, "quote");
    if (quote > 0)
        ask("A player breeding with this horse will earn you $" + Utils::niceNumber(quote) +
                ". Go ahead and list as a stud?",
            [] { requestListing(bPrivate, true); });
    // Here success carries the listed horse's id, not a plain 1, so it is parsed as an id and "0"
    // counts as not listed.
    auto listed = queryId(vars.get("success"));
    if (!listed || *listed == "0" || !Game::current) return;
    Game::current->getHorse(Utils::toNumber(*listed)).nStud = 1;
    // The reply may come after the stud farm was closed; then the record is still marked and the
    // message shown, but no page is switched.
    if (onStage) showPage("BreedOrStud");
    Messages::displayMessage("Your stallion is now listed as available for breeding.", Title);
}

}  // namespace sendrix
