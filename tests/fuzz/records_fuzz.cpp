// Feeds reply variables made from arbitrary bytes to every record's fill and every text a record makes.
// Most keys are drawn from the real reply forms so the fills go deep; the rest are raw bytes.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "records/HorseData.h"
#include "records/Items.h"
#include "records/RaceData.h"
#include "records/RecordRegistry.h"
#include "records/ReplyForms.h"
#include "records/ReplyVars.h"
#include "records/UserData.h"
#include "shell/Utils.h"

namespace {

using namespace sendrix;

// Stands in for the game as the keeper of horses and races. A lookup makes an empty record for an
// id not met before, so it has no way to fail, and a std::map leaves its elements in place, so a
// reference handed out stays valid while later lookups add more records.
class FuzzRegistry : public RecordRegistry {
public:
    // The same 7 is among Values and is passed to sortWinnersLosers and FindItem below, so a
    // decoded reply can carry a number that matches the player.
    double nUserID = 7;
    std::map<std::string, HorseData> horses;
    std::map<std::string, RaceData> races;
    double playerID() const override { return nUserID; }
    // The key is text because a NaN id used as a double key would break the map's ordering. Ids
    // that numberToText writes alike share one record.
    HorseData& getHorse(double id) override { return horses["horse" + Utils::numberToText(id)]; }
    RaceData& getRace(double id) override { return races["race" + Utils::numberToText(id)]; }
};

// A cursor over the fuzz input that never reads past the end. Once the input is used up next()
// gives 0, so a case cut short in the middle of a pair still decodes.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool done() const { return pos_ >= size_; }
    uint8_t next() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::string text(size_t length) {
        // Stops at the end of the input instead of padding with zeros, so the text may be shorter
        // than asked for.
        std::string s;
        while (length-- > 0 && !done()) s += static_cast<char>(next());
        return s;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// Holds every prefix the target hands to a populate call, so keys built from this table can meet
// the fills.
const char* const Prefixes[] = {"",     "h0",   "h1",   "h2",   "h9",   "h10",  "u0", "r0", "r1",     "r0h0",   "r0h1",
                                "r0h3", "r0h9", "r1h0", "itm0", "itm1", "itm2", "a0", "a1", "u0ach0", "u0ach1", "ach0"};
// Counts are drawn apart from the rows they count, so a reply may claim 999 horses and hold none.
const char* const Counts[] = {"horses", "items", "races", "activities", "u0ach", "ach"};
// Edge cases for number and text reading: empty, negative, padded and fractional values, one past
// the largest 32-bit signed number (2147483648), powers beyond a double's range (1e400), plain
// words, markup and bare line breaks.
const char* const Values[] = {"",
                              "0",
                              "1",
                              "2",
                              "3",
                              "5",
                              "-1",
                              "7",
                              "12",
                              "150",
                              "155",
                              "406",
                              "999",
                              "1e9",
                              "1e400",
                              "-1e400",
                              "NaN",
                              "abc",
                              "0x7fffffff",
                              "2147483648",
                              "4294967296",
                              "3.5",
                              "-2.5",
                              " 12 ",
                              "1800000000",
                              "<a href=\"7\">x</a>\nb\n",
                              "\n\n",
                              "*",
                              "99999999999999999999"};

// Joins the form lists into one table. decode() picks by position modulo the table's size, so
// adding or moving a key changes what a saved input decodes to.
std::vector<std::string> keyNames() {
    std::vector<std::string> names;
    auto add = [&](const auto& list) {
        for (std::string_view k : list) names.emplace_back(k);
    };
    add(forms::HorseKeys);
    add(forms::HorseSlotKeys);
    add(forms::ItemKeys);
    add(forms::RaceKeys);
    add(forms::RunnerKeys);
    add(forms::UserKeys);
    add(forms::UserHorseKeys);
    add(forms::ActivityKeys);
    add(forms::AchievementKeys);
    return names;
}

// Turns the input into key and value pairs until the bytes run out. The first byte of a pair picks
// the kind of key: below 160 a prefix and a form key, 160 to 199 a count, from 200 up to 15 raw
// bytes. The bytes 0, 1, 0, 7 give "h0" followed by the first form key, with the value "7".
ReplyVars decode(const uint8_t* data, size_t size) {
    static const std::vector<std::string> names = keyNames();
    Bytes in(data, size);
    ReplyVars vars;
    while (!in.done()) {
        uint8_t pick = in.next();
        std::string key;
        if (pick < 160) {
            key = Prefixes[in.next() % std::size(Prefixes)];
            key += names[in.next() % names.size()];
        } else if (pick < 200)
            key = Counts[in.next() % std::size(Counts)];
        else
            key = in.text(in.next() % 16);
        uint8_t v = in.next();
        // From 160 up the value is raw: 200 asks for 200 % 48 = 8 bytes. When the input ends right
        // after a key, v is 0 and the value is empty.
        std::string value = v < 160 ? Values[v % std::size(Values)] : in.text(v % 48);
        vars.set(std::move(key), std::move(value));
    }
    return vars;
}

// The sum of the lengths means nothing in itself; it gives the caller something to use, so that
// each text really is made.
size_t horseTexts(const HorseData& h) {
    size_t n = h.GetGender().size() + h.GetHorseInfo().size() + h.GetHorseInfoShort().size() +
        h.getPillsStatus().size() + h.DisplayConditionsNew(0).size() + h.DisplayConditionsNew(1).size() +
        h.GetEffects().size();
    for (const Item& item : h.oItems.aItems)
        n += item.GetItemName().size() + item.GetEffect().size() + item.GetDescription().size() +
            item.LevelText().size() + item.GetNameAndLevel().size();
    return n;
}

size_t raceTexts(RaceData& race) {
    size_t n = race.OutputSpecials().size() + race.OutputStatus().size() + race.OutputConditions().size() +
        race.OutputReqs().size() + RaceData::getRequirementsName(race.nSpecial1).size();
    // Sorted twice so that the second call starts from the order and texts the first one left
    // behind.
    race.sortWinnersLosers(7);
    race.sortWinnersLosers(7);
    for (const auto& runner : race.aHorses) n += horseTexts(*runner);
    return n + race.sWinnerText.size() + race.sLoserText.size();
}

}  // namespace

// Compares no result with an expected one: a case fails only by a crash, an escaping exception, a
// sanitizer report or a libFuzzer limit.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ReplyVars vars = decode(data, size);
    // Made anew for each input, so horses and races from one case don't leak into the next.
    FuzzRegistry game;
    size_t sink = 0;

    for (const char* prefix : {"", "h0", "h1", "r0h0"}) {
        HorseData horse;
        horse.populate(vars, prefix, 0, &game);
        // Fills the same horse again, this time with no registry, so the fill also runs over
        // fields that already hold values.
        horse.populate(vars, prefix, 12, nullptr);
        horse.getItems(vars, prefix);
        horse.addTreatItem();
        sink += horseTexts(horse);
    }
    for (HorseData* horse : HorseData::fillHorseList(vars, game, true)) sink += horseTexts(*horse);
    if (HorseData* single = HorseData::fillSingleHorse(vars, game, true)) sink += horseTexts(*single);

    for (const char* prefix : {"r0", "r1", ""}) {
        // Two prefixes may carry the same race id. The later pass then fills a race that is
        // already full, while the fresh one below starts empty each time.
        RaceData& race = game.getRace(Utils::toNumber(vars.get(std::string(prefix) + "raceid")));
        race.populate(vars, prefix, &game);
        sink += raceTexts(race);
        RaceData fresh;
        fresh.populate(vars, prefix);
        sink += raceTexts(fresh);
    }

    Items inventory;
    inventory.LoadItemsFromString(vars, &game);
    // Loads the same reply a second time without clearing, so the removals below work on whatever
    // two loads leave.
    inventory.LoadItemsFromString(vars, nullptr);
    inventory.RemoveItem(1);
    inventory.RemoveItem(-1, 7);
    inventory.RemoveZeroQuantity();
    if (Item* found = inventory.FindItem(7, false)) sink += found->GetItemName().size();
    for (const Item& item : inventory.aItems) sink += item.GetDescription().size() + item.GetNameAndLevel().size();
    // Comes after the fills and loads above, so it also reaches the horses they created in the
    // registry.
    for (auto& [key, horse] : game.horses) sink += horseTexts(horse);

    for (const char* prefix : {"u0", ""}) {
        UserData user;
        // A fixed time instead of the clock keeps a saved case repeatable. It lies half a unit
        // above the "1800000000" in Values.
        user.populate(vars, prefix, 1800000000.5);
        user.populateAchievements(vars, prefix, 1800000000.5);
        sink += user.getBrushName().size() + user.hasFacebookID();
        for (const auto& horse : user.aHorses) sink += horseTexts(*horse);
    }

    // The helpers the screens put reply values through.
    for (const char* value : Values) {
        double number = Utils::toNumber(value);
        sink += Utils::formatAsDollars(number, true).size() + Utils::niceNumber(number).size() +
            Utils::niceNumberLonger(number).size() + Utils::howLongUntilSecs(number, true).size() +
            Utils::howLongUntil(number).size() + Utils::timerText(number).size() +
            Utils::showFutureTime(number, 0).size() + Utils::isBright(number);
    }
    // The volatile store makes the sum count as used, so the optimiser can't drop the work behind
    // it.
    volatile size_t keep = sink;
    (void)keep;
    return 0;
}
