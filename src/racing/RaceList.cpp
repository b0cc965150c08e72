/*
 * Fetches the races, lists them and turns a tap into betting, results, entry or scratching.
 * Everything is static and moves through server replies: init sends the request, racesReturned
 * fills aRaces and draws, and clickList stores the tapped race in oCurrentRace for the steps that
 * follow. Questions put to the player park their ids in nTempHorseID and nTempRaceID, which the
 * Yes handlers read later. Entry and scratch replies change the shared horse and race records and
 * then rebuild the rows from them.
 */
#include "racing/RaceList.h"

#include "horses/Horse.h"
#include "horses/HorseSelect.h"
#include "platform/kit/Label.h"
#include "platform/kit/List.h"
#include "platform/layout/AnchorLayout.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/scene/Quad.h"
#include "platform/scene/Stage.h"
#include "racing/Betting.h"
#include "racing/RaceOverlay.h"
#include "racing/RaceResults.h"
#include "records/HorseData.h"
#include "records/RaceData.h"
#include "rows/RaceListItem.h"
#include "shell/Game.h"
#include "shell/Map.h"
#include "shell/Messages.h"
#include "shell/PageFX.h"
#include "shell/ScreenParts.h"
#include "shell/Sounds.h"
#include "shell/Tutorial.h"
#include "shell/Utils.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

namespace {

double number(const ReplyVars& vars, const std::string& key) { return Utils::toNumber(vars.get(key)); }

// Changes A to Z only; bytes of accented letters pass through as they are.
std::string lowerCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

std::string id(double value) { return Utils::numberToText(value); }

// For horse 12 and race 34 this asks for enter-horse.php?h=12&r=34, with c=1& put before the h
// once the player has agreed to a warning.
void sendEntry(double horseID, double raceID, bool confirmed) {
    if (!Game::current) return;
    Game::current->requestAPI(
        std::string("enter-horse.php?") + (confirmed ? "c=1&" : "") + "h=" + id(horseID) + "&r=" + id(raceID),
        RaceList::enterRaceReturned);
}

}  // namespace

void RaceList::init(platform::TapEvent*, bool bEntering) {
    Game* game = Game::current;
    if (!game) return;
    bUpcoming = bEntering;
    game->requestAPI(bUpcoming ? "get-races.php?u=1" : "get-races.php", racesReturned, {.modal = false});
    // The back entry is added before the reply comes, so close has one to remove even if the list
    // was never drawn.
    game->addBack([] { close(); });
    Tutorial::triggerStep("Racelist");
}

// Takes off the back entry that init added, so each init needs one close; undraw leaves that entry
// alone.
void RaceList::close() {
    if (Game::current) Game::current->removeBack();
    undraw();
    if (Horse::onStage) Horse::showButtons();
}

void RaceList::undraw() {
    if (!onStage) return;
    ScreenParts::dispose(container_);
    list_.reset();
    onStage = false;
}

void RaceList::racesReturned(const ReplyVars& vars) {
    Game* game = Game::current;
    if (!game) return;
    // Cleared before success is checked, so a failed reply leaves no rows of an earlier country.
    // The pointers refer to records obtained from Game and are not owned here.
    aRaces.clear();
    sCountryName = lowerCase(vars.get("cn"));
    if (number(vars, "success") == 1) {
        int count = Utils::toInt32(number(vars, "races"));
        for (int i = 0; i < count; ++i) {
            std::string prefix = "r" + std::to_string(i);
            RaceData& race = game->getRace(std::string_view(vars.get(prefix + "raceid")));
            race.populate(vars, prefix);
            aRaces.push_back(&race);
        }
    }
    // This leaves before draw, so the player gets the message and no empty list.
    if (number(vars, "fail") == 1) {
        Messages::displayMessage("You must first visit a country via the airport to see races", "No Races",
                                 {{"OK", [] { Map::init(); }}});
        close();
        return;
    }
    if (!onStage) draw();
    displayRaces();
}

void RaceList::draw() {
    // The spacing unit u is 4 % of the stage height: 40 on a stage 1000 high.
    const float W = ScreenParts::stageWidth(), H = ScreenParts::stageHeight(), u = 0.04f * H;
    container_ = RaceOverlay::make(0.8f);
    onStage = true;

    auto title = container_->add(ScreenParts::label("RACE LIST - " + sCountryName, {"header-white", "centered"}));
    title->setWidth(W);
    title->setPosition(0, u);
    // The title has to be measured first, because its height decides where the list starts.
    ScreenParts::measure();

    list_ = container_->add(std::make_shared<platform::List>());
    list_->setName("race-list");
    list_->setScrollBarDisplayMode(platform::ScrollBarDisplayMode::None);
    list_->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    const float padding = float(20 * SendrixTheme::nTextureScale);
    // The padding is captured by value, as the list makes rows after draw has returned.
    list_->itemRendererFactory = [padding] {
        auto row = std::make_shared<RaceListItem>();
        row->tlName = "header2";
        row->trName = "header2";
        row->blName = "item-grey";
        row->brName = "item-grey";
        row->numName = "race-no";
        row->setPadding(padding);
        return row;
    };
    const float top = title->y() + title->height() + u / 2;
    list_->setPosition(4 * u, top);
    // The list starts 4u from the left, and taking 8u off the width leaves the same margin on the
    // right.
    list_->setSize(W - 8 * u, H - top);
    list_->onChange.connect([] { clickList(); }, list_->life());

    PageFX::addBackButton(*container_, [] { close(); });
    PageFX::delayDraw(container_, false);
    Messages::bringToTop();
}

void RaceList::displayRaces() {
    if (!list_) return;
    std::vector<platform::RowObject> rows;
    // Index of the first race with a status below 4, which the list scrolls to. Statuses 4, 4, 2,
    // 1 give index 2; if there is none it stays -1 and the list goes to the top.
    int firstOpen = -1;
    for (std::size_t i = 0; i < aRaces.size(); ++i) {
        const RaceData& race = *aRaces[i];
        std::string bottom = race.OutputConditions() + race.OutputReqs();
        // Races of status 2 or lower show the time left before their conditions; later ones show
        // the conditions alone.
        if (race.nStatus <= 2) bottom = Utils::showFutureTime(race.nTimeToRace).append(" / ").append(bottom);
        platform::RowObject row;
        row.set("state", double(race.nStatus));
        row.set("numLabel", "#" + std::to_string(race.nShortID));
        row.set("tlLabel", race.OutputSpecials());
        row.set("trLabel", race.OutputStatus());
        row.set("blLabel", "$" + Utils::niceNumber(race.nPrize1));
        row.set("brLabel", bottom);
        row.set("value", double(race.nRaceID));
        row.set("hasHorse", race.nHasHorse);
        rows.push_back(std::move(row));
        if (firstOpen < 0 && race.nStatus < 4) firstOpen = int(i);
    }
    list_->setDataProvider(std::move(rows));
    ScreenParts::measure();
    list_->scrollToDisplayIndex(std::max(0, firstOpen));
}

void RaceList::rebuildKeepingScroll(double duration) {
    if (!list_) return;
    // Read before the rebuild, because displayRaces scrolls to the first open race and would lose
    // the player's place.
    float at = list_->verticalScrollPosition();
    displayRaces();
    list_->scrollToPosition(list_->horizontalScrollPosition(), at, duration);
}

void RaceList::clickList() {
    if (!list_ || list_->selectedIndex() < 0 || !Game::current) return;
    const platform::RowObject* row = list_->selectedItem();
    double raceID = row ? row->number("value") : 0;
    // The race id is read first, since clearing the selection drops the selected row. Clearing
    // lets the same row be tapped again, and should it fire onChange once more, the index check
    // above ends that call.
    list_->setSelectedIndex(-1);
    oCurrentRace = &Game::current->getRace(raceID);
    RaceData& race = *oCurrentRace;
    // A race of another status, such as 3, ignores the tap without a sound.
    switch (race.nStatus) {
        case 2:
            Sounds::playSound(Sounds::soundClick3);
            Betting::init(race);
            break;
        case 4:
            Sounds::playSound(Sounds::soundClick3);
            RaceResults::init(race);
            break;
        case 1:
            Sounds::playSound(Sounds::soundClick3);
            // The entering mode is checked first: there the horse is already known, so neither the
            // scratch question nor the picker comes up, even if the race holds one of the player's
            // horses.
            if (bUpcoming)
                confirmEntry();
            else if (race.nHasHorse != 0)
                clickScratch();
            else
                Game::current->requestAPI("get-raceable-horses.php", horsesReturned);
            break;
        default: break;
    }
}

void RaceList::horsesReturned(const ReplyVars& vars) {
    Game* game = Game::current;
    // The reply belongs to the race last tapped, so oCurrentRace must be set by then.
    if (!game || number(vars, "success") != 1 || !oCurrentRace) return;
    int count = Utils::toInt32(number(vars, "horses"));
    if (count <= 0) {
        Messages::displayMessage("You have no horses available to race.", "No Horses");
        return;
    }
    std::vector<HorseData*> horses;
    for (int i = 0; i < count; ++i) {
        std::string prefix = "h" + std::to_string(i);
        HorseData& horse = game->getHorse(std::string_view(vars.get(prefix + "id")));
        horse.populate(vars, prefix);
        horses.push_back(&horse);
    }
    const RaceData& race = *oCurrentRace;
    HorseSelect::init(horses, enterRace, "RaceEntry",
                      "Race #" + std::to_string(race.nShortID) + " - " + race.OutputSpecials() + "\n",
                      race.OutputConditions() + race.OutputReqs());
}

void RaceList::confirmEntry() {
    HorseData* horse = Horse::oHorse;
    if (!horse) return;
    // A higher nFatigue means a fresher horse: 10 is refused, 30 brings the warning and 50 enters
    // at once.
    if (horse->nFatigue <= 10) {
        Messages::displayMessage("Your horse is too tired to enter the race", "Too Tired");
        return;
    }
    if (horse->nFatigue < 50) {
        // The id is copied for the handler, which runs later and so does not depend on the horse
        // shown by then.
        double horseID = horse->nHorseID;
        Messages::displayMessage(
            "This horse is fatigued and will race poorly.\n\nHorses recover from fatigue over "
            "time, or can be fed rare treats to recover.",
            "Warning", {{"Race It", [horseID] { enterRace(horseID); }}, {"Cancel", {}}});
        return;
    }
    enterRace(horse->nHorseID);
}

void RaceList::enterRace(double nHorseID) {
    if (!oCurrentRace) return;
    // An nSpecial1 from 20 to 29 marks a cup race, which cannot be undone by scratching. The ids
    // are parked and nothing is sent until the player says Yes.
    if (oCurrentRace->nSpecial1 >= 20 && oCurrentRace->nSpecial1 <= 29) {
        nTempHorseID = nHorseID;
        nTempRaceID = oCurrentRace->nRaceID;
        Messages::displayMessage("Horses cannot be scratched from cup races, are you sure you want to enter this race?",
                                 "Warning", {{"Yes", [] { confirmEnterRace(); }}, {"No", {}}});
        return;
    }
    sendEntry(nHorseID, oCurrentRace->nRaceID, false);
}

// Sends the parked ids, not oCurrentRace, so the entry is for the pair the question was about.
void RaceList::confirmEnterRace() { sendEntry(nTempHorseID, nTempRaceID, true); }

void RaceList::askAgain(const std::string& text) {
    Messages::displayMessage(text, "Warning", {{"Yes", [] { confirmEnterRace(); }}, {"No", {}}});
}

void RaceList::enterRaceReturned(const ReplyVars& vars) {
    Game* game = Game::current;
    if (!game) return;
    // On an entry reply, success carries the id of the entered horse, so it is tested for being
    // above 0 and then used for the lookup.
    double entered = number(vars, "success");
    if (entered > 0) {
        RaceData& race = game->getRace(std::string_view(vars.get("raceid")));
        HorseData& horse = game->getHorse(entered);
        horse.nEntered = Utils::toInt32(number(vars, "raceid"));
        horse.nEnteredShort = Utils::toInt32(number(vars, "sraceid"));
        // timetorace is multiplied by 1000 before it is added to the clock: 90 adds 90000.
        horse.nEnteredTime = Utils::getTime(false) + number(vars, "timetorace") * 1000;
        race.nHasHorse = entered;
        rebuildKeepingScroll(0);
        Tutorial::triggerStep("RaceEntered");
        if (bUpcoming && onStage) close();
    }
    double type = number(vars, "confirmType");
    // The server asks for consent here. The ids come from the reply and replace the parked ones,
    // and a Yes sends the entry again with c=1, whose reply returns to this method.
    if (type == 1 || type == 2) {
        nTempHorseID = number(vars, "horse");
        nTempRaceID = number(vars, "race");
        askAgain(type == 1 ? "Entering this higher level race will prevent you from racing this horse at the "
                             "previous level. Continue?"
                           : "Your horse has been raced at a lower level, entering this race will cause it's group "
                             "to be reclassified. Continue?");
    }
}

void RaceList::clickScratch() {
    if (!oCurrentRace) return;
    // nHasHorse is the id of the player's horse in the race, with 0 for none, so it can be parked
    // directly as the horse to scratch.
    nTempHorseID = oCurrentRace->nHasHorse;
    Messages::displayMessage("You have a horse in this race already, do you want to scratch it?", "Scratch Horse?",
                             {{"Yes", [] { scratchRace(); }}, {"No", {}}});
}

void RaceList::scratchRace() {
    if (!Game::current) return;
    // The request names only the horse. nTempHorseID has to keep its value until the reply,
    // because scratchedRace uses it to find the record.
    Game::current->requestAPI("scratch-horse.php?h=" + id(nTempHorseID), scratchedRace, {.modal = false});
}

void RaceList::scratchedRace(const ReplyVars& vars) {
    Game* game = Game::current;
    // An empty success means nothing was scratched, so the records and rows stay untouched.
    if (!game || vars.get("success").empty()) return;
    game->getRace(std::string_view(vars.get("raceid"))).nHasHorse = 0;
    // The horse's own entry goes too, so its stall and its screen no longer show it entered.
    HorseData& horse = game->getHorse(nTempHorseID);
    horse.nEntered = 0;
    horse.nEnteredShort = 0;
    // The empty value for the time is -1, unlike the two ids, which use 0.
    horse.nEnteredTime = -1;
    rebuildKeepingScroll(0.25);
}

}  // namespace sendrix
