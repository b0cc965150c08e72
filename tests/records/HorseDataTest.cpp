#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RecordSnapshots.h"
#include "TestRegistry.h"
#include "records/HorseData.h"
#include "records/ReplyVars.h"

using sendrix::HorseData;
using sendrix::Item;
using sendrix::ReplyVars;

namespace {

using snapshots::horse;

// One full row under "h0". The fractions in fat and prize survive a fill, since those fields are
// reals.
ReplyVars stableRow() {
    return {{"h0id", "42"},      {"h0uid", "7"},        {"h0name", "Dusty"},       {"h0col1", "255"},
            {"h0col2", "65280"}, {"h0age", "12"},       {"h0gender", "2"},         {"h0group", "1"},
            {"h0rating", "55"},  {"h0fat", "80.5"},     {"h0prize", "1200.5"},     {"h0str", "123"},
            {"h0uname", "Ann"},  {"h0studcost", "500"}, {"h0currentform", "1-2-3"}};
}

}  // namespace

// A missing key and an empty one both keep the old value, while "0" is a value and is written: the
// rating goes from 55 to 0. The second fill uses the prefix "h3", as a horse can sit in another
// row of the next list.
TEST(HorseData, CopyRuleKeepsWhatALaterReplyLeavesOut) {
    HorseData horse;
    horse.populate(stableRow(), "h0");
    EXPECT_EQ(horse.nHorseID, 42);
    EXPECT_EQ(horse.sHorseName, "Dusty");
    EXPECT_EQ(horse.nFatigue, 80.5);

    // The second list leaves out fat and the name, sends rating as "0" and the name as empty text.
    horse.populate({{"h3id", "42"}, {"h3rating", "0"}, {"h3name", ""}, {"h3age", "13"}, {"h3str", "7.9"}}, "h3");
    EXPECT_EQ(horse.nFatigue, 80.5);
    EXPECT_EQ(horse.sHorseName, "Dusty");
    EXPECT_EQ(horse.nRating, 0);
    EXPECT_EQ(horse.nAge, 13);
    EXPECT_EQ(horse.nStrength, 7);  // an integer field drops the fraction
    EXPECT_EQ(horse.nPrize, 1200.5);
    EXPECT_EQ(horse.sOwnerName, "Ann");
    EXPECT_EQ(horse.sCurrentForm, "1-2-3");
}

// The id has to be looked at before anything is written. The last fill carries a new name, an item
// list without slots and treat 0, which would otherwise rename the horse and take away both its
// shoe and its treat.
TEST(HorseData, IdZeroLeavesTheRecordUntouchedItemsIncluded) {
    HorseData h;
    h.populate(stableRow(), "h0");
    h.populate({{"h0id", "42"}, {"h0itemslots", "1"}, {"h0itemslot2id", "104"}, {"h0treat", "2"}}, "h0");
    // The snapshot is a text of the record, so one comparison covers its fields and items
    // together.
    std::string before = horse(h);
    h.populate({{"h0id", "0"}, {"h0name", "Other"}, {"h0itemslots", "1"}, {"h0treat", "0"}}, "h0");
    EXPECT_EQ(horse(h), before);
}

// An empty prefix reads the bare key names. The id stays NaN, which does not equal 0, so the check
// that stops a fill for id 0 lets this one through.
TEST(HorseData, MissingIdDoesNotStopTheFill) {
    HorseData horse;
    horse.populate({{"name", "Nameless"}, {"age", "3"}}, "");
    EXPECT_TRUE(std::isnan(horse.nHorseID));
    EXPECT_EQ(horse.sHorseName, "Nameless");
    EXPECT_EQ(horse.nAge, 3);
}

TEST(HorseData, NonNumbersGiveZeroIntegersAndUnsetReals) {
    HorseData horse;
    horse.populate({{"id", "9"},
                    {"age", "old"},
                    {"gender", "x2"},
                    {"col1", "red"},
                    {"fat", "tired"},
                    {"prize", "1e999"},
                    {"rating", "3e10"}},
                   "");
    EXPECT_EQ(horse.nAge, 0);
    EXPECT_EQ(horse.nGender, 0);
    EXPECT_TRUE(std::isnan(horse.nCol1));
    EXPECT_TRUE(std::isnan(horse.nFatigue));
    // 1e999 is a number too large for a double, so it becomes infinity, not the NaN that text
    // gives.
    EXPECT_TRUE(std::isinf(horse.nPrize));
    // 3e10 does not fit in 32 bits. The expected value comes from toInt32 itself, so this pins
    // that the field uses that conversion.
    EXPECT_EQ(horse.nRating, sendrix::Utils::toInt32(3e10));  // wraps, never undefined
    // A text id that is no number leaves the id unset, which is not 0: the fill goes on.
    HorseData odd;
    odd.populate({{"id", "abc"}, {"name", "Odd"}}, "");
    EXPECT_EQ(odd.sHorseName, "Odd");
}

// The age picks the form of the long line: 0 gives "Newborn", a positive age gives "N day old",
// and a negative one gives "Foal" alone, without group or gender. The short line ignores the age.
// An unknown gender is an empty word, so both lines then end in a space.
TEST(HorseData, InfoLinesByAgeGroupAndGender) {
    struct Case {
        int age, group, gender;
        const char* gender_word;
        const char* info;
        const char* info_short;
    };
    const Case cases[] = {
        {0, 3, 1, "Mare", "Newborn Group 3 Mare", "Group 3 Mare"},
        {12, 1, 2, "Gelding", "12 day old Group 1 Gelding", "Group 1 Gelding"},
        {5, 1, 2, "Gelding", "5 day old Group 1 Gelding", "Group 1 Gelding"},
        {1, 2, 3, "Stallion", "1 day old Group 2 Stallion", "Group 2 Stallion"},
        {-2, 4, 1, "Mare", "Foal", "Group 4 Mare"},
        {7, 2, 0, "", "7 day old Group 2 ", "Group 2 "},
        {7, 2, 9, "", "7 day old Group 2 ", "Group 2 "},
    };
    for (const auto& c : cases) {
        HorseData h;
        h.nAge = c.age;
        h.nGroup = c.group;
        h.nGender = c.gender;
        EXPECT_EQ(h.GetGender(), c.gender_word) << c.info;
        EXPECT_EQ(h.GetHorseInfo(), c.info);
        EXPECT_EQ(h.GetHorseInfoShort(), c.info_short);
    }
}

// Values other than 1 and 2, negative ones included, read as no pill.
TEST(HorseData, PillsStatus) {
    const std::pair<int, const char*> cases[] = {
        {0, "No Pill"}, {1, "Mare Pill"}, {2, "Stallion Pill"}, {3, "No Pill"}, {-1, "No Pill"}};
    for (const auto& [pill, text] : cases) {
        HorseData h;
        h.nNextBirth = pill;
        EXPECT_EQ(h.getPillsStatus(), text);
    }
}

// The five conditions run Fast, Good, Dead, Slow, Heavy. A 3 is a liking, shown white with a plus,
// and a 1 a dislike, shown grey with a minus; other values, such as 2 or 99, show nothing. Likings
// come first whatever their place.
TEST(HorseData, TrackPreferencesInBothLayouts) {
    const std::string white = "<font color='#FFFFFF'>", grey = "<font color='#BBBBBB'>", end = "</font>";
    struct Case {
        int conds[5];
        int mode;
        std::string html;
    };
    // Mode 0 breaks the line after the third entry when more follow, counting across both colours:
    // two likings and two dislikes break after the first dislike. Mode 1 keeps one line.
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, 1, "No&nbsp;Preference"},
        {{2, 4, 0, -1, 99}, 0, "No&nbsp;Preference"},
        {{3, 1, 0, 0, 3}, 1, white + "+Fast +Heavy " + end + grey + "-Good " + end},
        {{3, 3, 0, 1, 1}, 0, white + "+Fast +Good " + end + grey + "-Slow <br>-Heavy " + end},
        {{3, 3, 0, 1, 1}, 1, white + "+Fast +Good " + end + grey + "-Slow -Heavy " + end},
        {{3, 3, 1, 0, 0}, 0, white + "+Fast +Good " + end + grey + "-Dead " + end},  // three: no break
        {{0, 0, 0, 0, 3}, 0, white + "+Heavy " + end},
        {{1, 0, 1, 0, 0}, 1, grey + "-Fast -Dead " + end},
        {{3, 3, 3, 3, 3}, 0, white + "+Fast +Good +Dead <br>+Slow +Heavy " + end},
        {{1, 1, 1, 1, 1}, 0, grey + "-Fast -Good -Dead <br>-Slow -Heavy " + end},
    };
    for (const auto& c : cases) {
        HorseData h;
        h.nCond1 = c.conds[0];
        h.nCond2 = c.conds[1];
        h.nCond3 = c.conds[2];
        h.nCond4 = c.conds[3];
        h.nCond5 = c.conds[4];
        EXPECT_EQ(h.DisplayConditionsNew(c.mode), c.html);
    }
    // Fields that were not set, with the default mode, give the same text as five zeros.
    HorseData neutral;
    EXPECT_EQ(neutral.DisplayConditionsNew(), "No&nbsp;Preference");
}

// Slot items come first, then the treat, with boosters or a birth pill after them. The treat's
// time left is sent in seconds: 18000 / 3600 gives "5h".
TEST(HorseData, EffectsLine) {
    struct Case {
        const char* name;
        ReplyVars reply;
        const char* separator;
        const char* effects;
    };
    const Case cases[] = {
        {"nothing", {{"id", "1"}}, ", ", "No Special Effects"},
        {"saddle shoe boosters",
         {{"id", "1"}, {"itemslot1id", "401"}, {"itemslot2id", "104"}, {"boosters", "2"}},
         ", ",
         "Saddle (+Training), Horseshoe (+Fast Conditions), Boosted (2 races)"},
        {"treat and mare pill",
         {{"id", "1"}, {"treat", "1"}, {"treatleft", "18000"}, {"nbirth", "1"}},
         " / ",
         "Carrot (5h) / Mare Birth Pill"},
        {"stallion pill", {{"id", "1"}, {"nbirth", "2"}}, ", ", "Stallion Birth Pill"},
        // An item without an effect line still takes its place in the line.
        {"brush", {{"id", "1"}, {"itemslot2id", "200"}, {"boosters", "1"}}, ", ", ", Boosted (1 races)"},
    };
    for (const auto& c : cases) {
        HorseData h;
        h.populate(c.reply, "");
        EXPECT_EQ(h.GetEffects(c.separator), c.effects) << c.name;
    }
}

// Follows one record through three fills, as slot items, the treat item and the itemslots key each
// change the list in their own way.
TEST(HorseData, SlotItemsFromTheHorseKeys) {
    HorseData h;
    h.populate({{"h0id", "5"},
                {"h0itemslots", "1"},
                {"h0itemslot1id", "406"},
                {"h0itemslot1level", "3"},
                {"h0itemslot1cond", "80"},
                {"h0col3", "16711680"},
                {"h0col5", "255"},
                {"h0itemslot2id", "101"},
                {"h0itemslot2cond", "0"},
                {"h0treat", "5"},
                {"h0treatleft", "3600"}},
               "h0");
    // Two slot items and the treat. The saddle takes its three specials from the horse's own
    // colour keys col3, col4 and col5.
    ASSERT_EQ(h.oItems.nItems, 3);
    const Item& saddle = h.oItems.aItems[0];
    EXPECT_EQ(saddle.nItemID, 406);
    EXPECT_EQ(saddle.sItemName, "Star Saddle");
    EXPECT_EQ(saddle.nItemLevel, 3);
    EXPECT_EQ(saddle.nItemType, 1);
    EXPECT_EQ(saddle.nSlot, 1);
    EXPECT_EQ(saddle.nCondition, 80);
    EXPECT_EQ(saddle.nSpecial1, 16711680);
    EXPECT_TRUE(std::isnan(saddle.nSpecial2));  // col4 not in the reply
    EXPECT_EQ(saddle.nSpecial3, 255);
    const Item& shoe = h.oItems.aItems[1];
    EXPECT_EQ(shoe.sItemName, "Gold Plated Shoe");
    EXPECT_EQ(shoe.nSlot, 2);
    EXPECT_EQ(shoe.nItemLevel, 0);  // level absent
    EXPECT_EQ(shoe.nCondition, -1);  // "0" does not make it broken: it does not wear
    EXPECT_TRUE(std::isnan(shoe.nSpecial1));
    const Item& treat = h.oItems.aItems[2];
    // The treat's item id is 150 plus the treat kind, so kind 5 is item 155.
    EXPECT_EQ(treat.nItemID, 155);
    EXPECT_EQ(treat.sItemName, "Birthday Cake Slice");
    EXPECT_EQ(treat.GetEffect(), "Birthday Cake (1h)");
    EXPECT_EQ(treat.nItemType, 3);
    EXPECT_EQ(treat.nItemLevel, -1);

    // Without itemslots the list is kept and the reply's slot items join the end; "0" adds no saddle.
    h.populate({{"h0id", "5"}, {"h0itemslot1id", "0"}, {"h0itemslot2id", "999"}}, "h0");
    ASSERT_EQ(h.oItems.nItems, 4);
    EXPECT_EQ(h.oItems.aItems[2].sItemName, "Unknown Item");
    EXPECT_EQ(h.oItems.aItems[3].nItemID, 155);  // the treat item is always made last

    // Treat 0 takes the treat item away; itemslots with no slots empties the rest.
    h.populate({{"h0id", "5"}, {"h0treat", "0"}, {"h0itemslots", "0"}}, "h0");
    EXPECT_EQ(h.oItems.nItems, 0);
}

TEST(HorseData, TreatItemForHugeTreatKindDoesNotOverflow) {
    HorseData h;
    // Adding 150 to the largest int would overflow. The horse must still get exactly one item,
    // under the name for ids that are not known.
    h.populate({{"id", "1"}, {"treat", "2147483647"}}, "");
    ASSERT_EQ(h.oItems.nItems, 1);
    EXPECT_EQ(h.oItems.aItems[0].sItemName, "Unknown Item");
}

// A horse is the player's when its uid equals the game's nUserID. If it is also entered in a race,
// the race record keyed "race" plus that number gets the horse's id in nHasHorse.
TEST(HorseData, OwnEnteredHorseMarksItsRace) {
    TestRegistry game;
    game.nUserID = 7;
    const ReplyVars own = {{"h0id", "42"}, {"h0uid", "7"}, {"h0entered", "12"}};

    HorseData horse;
    horse.populate(own, "h0", 0, &game);
    EXPECT_TRUE(horse.bMine);
    ASSERT_EQ(game.races.count("race12"), 1u);  // made by the mark, never fetched
    EXPECT_EQ(game.races["race12"].nHasHorse, 42);

    // A later fill that says the horse is not entered does not clear the mark.
    horse.populate({{"h0id", "42"}, {"h0entered", "0"}}, "h0", 0, &game);
    EXPECT_EQ(game.races["race12"].nHasHorse, 42);

    struct Case {
        const char* name;
        ReplyVars reply;
        bool passGame;
    };
    // Each case lacks one thing the mark needs: the game, the right owner, an owner at all, or a
    // usable race number. No race record may be made as a side effect.
    const Case unmarked[] = {
        {"without the game", own, false},
        {"another owner", {{"h0id", "43"}, {"h0uid", "8"}, {"h0entered", "13"}}, true},
        {"no owner sent", {{"h0id", "44"}, {"h0entered", "14"}}, true},
        {"entered not a number", {{"h0id", "45"}, {"h0uid", "7"}, {"h0entered", "soon"}}, true},
    };
    for (const auto& c : unmarked) {
        TestRegistry other;
        other.nUserID = 7;
        HorseData h;
        h.populate(c.reply, "h0", 0, c.passGame ? &other : nullptr);
        EXPECT_TRUE(other.races.empty()) << c.name;
        // The last case still sets bMine, because ownership depends on the uid and the game and
        // not on the race number.
        EXPECT_EQ(h.bMine, c.passGame && c.reply.get("h0uid") == "7") << c.name;
    }
}

TEST(HorseData, RunnerFactsPerRace) {
    HorseData runner;
    // The fourth argument is the race id; it files the barrier, time and odds under "race77"
    // instead of in the horse's own fields. Odds that were not sent stay NaN.
    runner.populate({{"r0h1id", "3"}, {"r0h1barrier", "4"}, {"r0h1time", "61.25"}, {"r0h1winodds", "2.5"}}, "r0h1", 77);
    const auto& facts = runner.aRaceHorses.at("race77");
    EXPECT_EQ(facts.nBarrier, 4);
    EXPECT_EQ(facts.nTime, 61.25);
    EXPECT_EQ(facts.nOdds1, 2.5);
    EXPECT_TRUE(std::isnan(facts.nOdds2));

    // The same horse in another race keeps both, and a fill without facts still makes the entry.
    runner.populate({{"id", "3"}}, "", 78);
    EXPECT_EQ(runner.aRaceHorses.size(), 2u);
    EXPECT_TRUE(std::isnan(runner.aRaceHorses.at("race78").nTime));
    // Without a race id no facts are made.
    HorseData plain;
    plain.populate({{"id", "3"}, {"barrier", "2"}}, "");
    EXPECT_TRUE(plain.aRaceHorses.empty());
}

TEST(HorseData, HorseListFillsRegistryRecordsInRowOrder) {
    TestRegistry game;
    game.nUserID = 7;
    game.getHorse(11).nFatigue = 33;  // known from an earlier list
    const ReplyVars reply = {{"horses", "4"},        {"h0id", "11"}, {"h0uid", "7"},  {"h0name", "A"}, {"h1id", "0"},
                             {"h1name", "no horse"}, {"h3id", "13"}, {"h3name", "C"}, {"h3uid", "8"}};
    auto horses = HorseData::fillHorseList(reply, game, true);
    // Every row below the count keeps its place: the one of id 0 and the one the reply left out hold no horse.
    ASSERT_EQ(horses.size(), 4u);
    EXPECT_EQ(horses[0], &game.getHorse(11));
    EXPECT_EQ(horses[0]->sHorseName, "A");
    EXPECT_EQ(horses[0]->nFatigue, 33);
    EXPECT_TRUE(horses[0]->bMine);
    for (int empty : {1, 2}) {
        EXPECT_EQ(horses[empty]->nHorseID, 0) << empty;
        EXPECT_EQ(horses[empty]->sHorseName, "") << "row " << empty << " fills nothing";
    }
    EXPECT_EQ(horses[3], &game.getHorse(13));
    EXPECT_EQ(horses[3]->sHorseName, "C");
    EXPECT_FALSE(horses[3]->bMine);
    EXPECT_EQ(game.horses.size(), 2u);  // rows without a horse make no records

    // Only the own stable passes the game: other lists never mark a horse as the player's.
    auto market = HorseData::fillHorseList(reply, game, false);
    EXPECT_FALSE(market[0]->bMine);

    // A count far beyond the rows the reply holds reads only those, not blank horses up to the reply's size;
    // a row left out before the last one there keeps its place.
    EXPECT_EQ(HorseData::fillHorseList({{"horses", "1e9"}, {"h0id", "11"}}, game).size(), 1u);
    EXPECT_EQ(HorseData::fillHorseList({{"horses", "1e9"}, {"h0id", "11"}, {"h2name", "Third"}}, game).size(), 3u);
    EXPECT_TRUE(HorseData::fillHorseList({{"horses", "lots"}, {"h0id", "11"}}, game).empty());
    EXPECT_EQ(game.horses.size(), 2u);
}

// The single form reads the prefix "h0" and returns the registry's record. Unlike populate, which
// goes on without an id, it gives null both for a missing id and for id 0, so callers must check
// the result.
TEST(HorseData, SingleHorseForm) {
    TestRegistry game;
    HorseData* horse = HorseData::fillSingleHorse({{"h0id", "21"}, {"h0name", "Solo"}, {"h0health", "90"}}, game);
    ASSERT_NE(horse, nullptr);
    EXPECT_EQ(horse, &game.getHorse(21));
    EXPECT_EQ(horse->nHealth, 90);
    EXPECT_EQ(HorseData::fillSingleHorse({{"h0name", "no id"}}, game), nullptr);
    EXPECT_EQ(HorseData::fillSingleHorse({{"h0id", "0"}}, game), nullptr);
}
