/*
 * Fills horse records from the variables of a server reply and turns their fields into display
 * text. The two fill functions look a horse up in the registry by id and pass it to populate,
 * which reads keys under a row prefix and finishes by updating the horse's items. Facts that
 * depend on a race are kept per race id, apart from the horse's own fields. The text functions
 * change nothing and show whatever the last fill left, so they belong after it.
 */
#include "records/HorseData.h"

#include "records/RaceData.h"
#include "records/RecordRegistry.h"
#include "records/ReplyFields.h"
#include "records/ReplyForms.h"

namespace sendrix {

namespace {

std::string raceKey(int32_t raceID) { return "race" + std::to_string(raceID); }

// Keys are built from prefix and slot: "h0" and 2 give "h0itemslot2id", "h0itemslot2level" and
// "h0itemslot2cond". The id is set before the name, because GetItemName is asked on the item
// itself.
Item slotItem(const ReplyVars& vars, const std::string& prefix, int slot) {
    std::string key = prefix + "itemslot" + std::to_string(slot);
    Item item;
    item.nItemID = readInteger(vars.get(key + "id"));
    item.sItemName = item.GetItemName();
    item.nItemLevel = readInteger(vars.get(key + "level"));
    item.nItemType = slot;
    item.nSlot = slot;
    double condition = Numbers::toNumber(vars.get(key + "cond"));
    // A condition that is not above zero leaves the item's default in place.
    if (condition > 0) item.nCondition = Numbers::toInt32(condition);
    return item;
}

}  // namespace

// The game may be null: the horse then counts as not the player's own and no race is marked. The
// race id is 0 when the reply is not about one race.
void HorseData::populate(const ReplyVars& vars, const std::string& prefix, int32_t raceID, RecordRegistry* game) {
    auto value = [&](const char* key) { return vars.get(prefix + key); };

    // A row whose id is 0 is no horse and changes nothing, not even the id; an id never sent leaves the
    // record's id as it was (unset on a new record, which is not 0) and the fill goes on.
    double id = nHorseID;
    // Read into a local copy, so a row with id 0 can be left before the record is touched.
    addParam(id, value("id"));
    if (id == 0) return;
    nHorseID = id;

    addParam(nOwnerID, value("uid"));
    // Must follow the owner id, which the same reply may have changed.
    bMine = game && game->playerID() == nOwnerID;

    addParam(sHorseName, value("name"));
    addParam(nCol1, value("col1"));
    addParam(nCol2, value("col2"));
    addParam(nCol3, value("col3"));
    addParam(nCol4, value("col4"));
    addParam(nCol5, value("col5"));
    addParam(nAge, value("age"));
    addParam(nRating, value("rating"));
    addParam(nGender, value("gender"));
    addParam(nGroup, value("group"));
    addParam(nWins, value("wins"));
    addParam(nPlaces, value("places"));
    addParam(nShows, value("shows"));
    addParam(nCups, value("cups"));
    addParam(nRaces, value("races"));
    addParam(nPrize, value("prize"));
    addParam(sCurrentForm, value("currentform"));
    addParam(nEntered, value("entered"));

    // An own horse entered in a race marks that race, even one never fetched; only entering and
    // scratching clear the mark.
    double enteredRace = Numbers::toNumber(value("entered"));
    // Tests the value in this reply and not nEntered, which could still hold an earlier one. bMine
    // is true only with a game, so the pointer needs no test of its own.
    if (bMine && enteredRace > 0) game->getRace(enteredRace).nHasHorse = nHorseID;

    addParam(nEnteredShort, value("enteredshort"));
    addParam(nColored, value("colored"));
    addParam(nStrength, value("str"));
    addParam(nEndurance, value("end"));
    addParam(nHealth, value("health"));
    addParam(nTrain, value("train"));
    addParam(nFeed, value("feed"));
    addParam(nBrush, value("brush"));
    addParam(nTrainTime, value("traint"));
    addParam(nFeedTime, value("feedt"));
    addParam(nBrushTime, value("brusht"));
    addParam(nStud, value("stud"));
    addParam(nHappy, value("happy"));
    addParam(nFatigue, value("fat"));
    addParam(nBoosters, value("boosters"));
    addParam(nNextBirth, value("nbirth"));
    addParam(nSaddleType, value("sad"));
    addParam(nTreat, value("treat"));
    addParam(nTreatLeft, value("treatleft"));
    addParam(nCond1, value("cond1"));
    addParam(nCond2, value("cond2"));
    addParam(nCond3, value("cond3"));
    addParam(nCond4, value("cond4"));
    addParam(nCond5, value("cond5"));
    addParam(nStudFarm, value("studfarm"));
    addParam(nStudCost, value("studcost"));
    addParam(sOwnerName, value("uname"));

    if (raceID > 0) {
        // Screens read every runner's facts without testing for them, so the record exists even when the
        // reply carries none.
        raceFacts(raceID);
        addRaceHorseParam(&RaceHorseData::nTime, value("time"), raceID);
        addRaceHorseParam(&RaceHorseData::nBarrier, value("barrier"), raceID);
        addRaceHorseParam(&RaceHorseData::nOdds1, value("winodds"), raceID);
        addRaceHorseParam(&RaceHorseData::nOdds2, value("placeodds"), raceID);
        addRaceHorseParam(&RaceHorseData::nOdds3, value("showodds"), raceID);
    }

    // Has to come after the treat fields are filled, since the treat item is built from them.
    getItems(vars, prefix);
}

// Existing items are dropped only when the reply carries "itemslots"; a reply without it keeps
// them.
void HorseData::getItems(const ReplyVars& vars, const std::string& prefix) {
    if (!vars.get(prefix + "itemslots").empty()) oItems.ClearItems();

    if (Numbers::toNumber(vars.get(prefix + "itemslot1id")) > 0) {
        // The item in slot 1 also carries three values that the reply sends under the horse's own
        // colour keys, col3 to col5.
        Item saddle = slotItem(vars, prefix, 1);
        saddle.nSpecial1 = readReal(vars.get(prefix + "col3"));
        saddle.nSpecial2 = readReal(vars.get(prefix + "col4"));
        saddle.nSpecial3 = readReal(vars.get(prefix + "col5"));
        oItems.AddItem(saddle);
    }
    if (Numbers::toNumber(vars.get(prefix + "itemslot2id")) > 0) oItems.AddItem(slotItem(vars, prefix, 2));

    addTreatItem();
}

// The old treat is removed first, so repeated fills do not pile up treats, and a horse whose treat
// has dropped to 0 loses the item.
void HorseData::addTreatItem() {
    oItems.RemoveTreats();
    if (nTreat <= 0) return;
    Item treat;
    // Treat ids start above 150: an nTreat of 3 becomes item 153. The name is asked for only after
    // the id is set.
    treat.nItemID = static_cast<int32_t>(int64_t{nTreat} + 150);  // wraps instead of overflowing
    treat.sItemName = treat.GetItemName();
    treat.nTreatLeft = nTreatLeft;
    treat.nItemLevel = -1;
    treat.nCondition = -1;
    treat.nItemType = 3;
    oItems.AddItem(treat);
}

// Creates the race's record on first use, so even a plain read through here adds an entry.
RaceHorseData& HorseData::raceFacts(int32_t raceID) { return aRaceHorses[raceKey(raceID)]; }

// An empty value returns before raceFacts is called and keeps the stored fact. The overload is
// picked by the member's type, whole number or real.
void HorseData::addRaceHorseParam(int32_t RaceHorseData::*field, const std::string& value, int32_t raceID) {
    if (!value.empty()) addParam(raceFacts(raceID).*field, value);
}

void HorseData::addRaceHorseParam(double RaceHorseData::*field, const std::string& value, int32_t raceID) {
    if (!value.empty()) addParam(raceFacts(raceID).*field, value);
}

// Any other code gives an empty text, and GetHorseInfoShort then ends in a blank.
std::string HorseData::GetGender() const {
    switch (nGender) {
        case 1: return "Mare";
        case 2: return "Gelding";
        case 3: return "Stallion";
        default: return "";
    }
}

// A negative age gives "Foal" alone, without group or gender. Age 0 reads "Newborn Group 2 Mare",
// age 5 "5 day old Group 2 Mare".
std::string HorseData::GetHorseInfo() const {
    if (nAge < 0) return "Foal";
    std::string age = nAge == 0 ? "Newborn " : std::to_string(nAge) + " day old ";
    return age + GetHorseInfoShort();
}

std::string HorseData::GetHorseInfoShort() const { return "Group " + std::to_string(nGroup) + " " + GetGender(); }

std::string HorseData::getPillsStatus() const {
    if (nNextBirth == 1) return "Mare Pill";
    if (nNextBirth == 2) return "Stallion Pill";
    return "No Pill";
}

// Returns HTML text. A preference of 3 is a like and 1 a dislike; other values are not listed.
// Likes come before dislikes, each in the order of Names.
std::string HorseData::DisplayConditionsNew(int nAlignMode) const {
    static const char* const Names[] = {"Fast", "Good", "Dead", "Slow", "Heavy"};
    const int32_t prefs[] = {nCond1, nCond2, nCond3, nCond4, nCond5};
    std::string likes, dislikes;
    for (int i = 0; i < 5; ++i) {
        if (prefs[i] == 3) likes += std::string("+") + Names[i] + "*";
        if (prefs[i] == 1) dislikes += std::string("-") + Names[i] + "*";
    }
    if (likes.empty() && dislikes.empty()) return "No&nbsp;Preference";
    if (!likes.empty()) likes = "<font color='#FFFFFF'>" + likes + "</font>";
    if (!dislikes.empty()) dislikes = "<font color='#BBBBBB'>" + dislikes + "</font>";

    // Each entry ends in "*"; the pieces between them are joined with blanks, and the narrow layout starts
    // a second line at the fourth entry.
    std::vector<std::string> pieces(1);
    // The closing tag follows the last "*", so n entries give n + 1 pieces. Likes of Fast and a
    // dislike of Heavy split into "+Fast", "-Heavy" and a final closing tag, the first two with
    // their font tags in front.
    for (char c : likes + dislikes) {
        if (c == '*')
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    // Five pieces mean at least four entries, and index 3 is the fourth.
    if (nAlignMode == 0 && pieces.size() >= 5) pieces[3] = "<br>" + pieces[3];
    std::string text;
    for (size_t i = 0; i < pieces.size(); ++i) text += (i ? " " : "") + pieces[i];
    return text;
}

// Item effects come first, then boosters, then the birth pill. The separator stands between
// entries only, not after the last.
std::string HorseData::GetEffects(const std::string& separator) const {
    std::vector<std::string> entries = oItems.GetItemEffects();
    if (nBoosters > 0) entries.push_back("Boosted (" + std::to_string(nBoosters) + " races)");
    if (nNextBirth == 1) entries.push_back("Mare Birth Pill");
    if (nNextBirth == 2) entries.push_back("Stallion Birth Pill");
    if (entries.empty()) return "No Special Effects";
    std::string text;
    for (size_t i = 0; i < entries.size(); ++i) text += (i ? separator : "") + entries[i];
    return text;
}

// One shared object: all holders of the pointer see the same blank record, so it must not be used
// to store anything.
HorseData& HorseData::noHorse() {
    static HorseData none;
    // Blank again at every read: whatever a screen did to it before does not carry over.
    none = HorseData();
    // A new record's id is unset rather than 0, so the mark for no horse is written explicitly.
    none.nHorseID = 0;
    return none;
}

// The result has one entry per row, so an index in it matches the row's place in the reply. If
// countedRows yields no value, the list is empty. The pointers refer to registry records or the
// shared blank one, and the caller does not own them.
std::vector<HorseData*> HorseData::fillHorseList(const ReplyVars& vars, RecordRegistry& game, bool passGame) {
    std::vector<HorseData*> horses;
    auto rows = countedRows(vars, std::string(forms::HorseCount), std::string(forms::HorseRowPrefix), forms::HorseKeys);
    for (const std::string& prefix : rows.value_or(std::vector<std::string>{})) {
        double id = Numbers::toNumber(vars.get(prefix + "id"));
        // Written as a negation so that an id that is not a number also counts as no horse.
        if (!(id > 0)) {
            // No horse, but the row keeps its place (a stall stays empty); the registry is left alone.
            horses.push_back(&noHorse());
            continue;
        }
        HorseData& horse = game.getHorse(id);
        // Without passGame the null pointer makes bMine false and leaves the races unmarked.
        horse.populate(vars, prefix, 0, passGame ? &game : nullptr);
        horses.push_back(&horse);
    }
    return horses;
}

// Unlike the list, a missing horse gives a null pointer here, which callers have to test for.
HorseData* HorseData::fillSingleHorse(const ReplyVars& vars, RecordRegistry& game, bool passGame) {
    std::string prefix(forms::SingleHorsePrefix);
    double id = Numbers::toNumber(vars.get(prefix + "id"));
    if (!(id > 0)) return nullptr;
    HorseData& horse = game.getHorse(id);
    horse.populate(vars, prefix, 0, passGame ? &game : nullptr);
    return &horse;
}

}  // namespace sendrix
