/*
 * Checks how a race is filled from prefixed reply keys and which texts it then shows. populate
 * treats its two parts differently: race fields missing from a reply keep their old values, while
 * the runner list is built anew on each fill. Each runner keeps its facts for this race under a
 * key made from the race id, so the id matters to the runners too. The later tests set fields
 * directly, or fill a few keys, to pin the status texts, the entry range and the sorted winner and
 * loser texts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TestRegistry.h"
#include "records/RaceData.h"

using sendrix::RaceData;
using sendrix::ReplyVars;

TEST(RaceData, RaceKeysByTheCopyRule) {
    RaceData race;
    race.populate({{"r0raceid", "12"},
                   {"r0sraceid", "3"},
                   {"r0timetorace", "95"},
                   {"r0racelength", "1200"},
                   {"r0status", "2"},
                   {"r0trackcondition", "4"},
                   {"r0spec1", "6"},
                   {"r0spec2", "21"},
                   {"r0prize1", "5000"},
                   {"r0prize2", "2500.5"},
                   {"r0prize3", "1000"},
                   {"r0preq1", "5000"},
                   {"r0winnerstext", "w"},
                   {"r0loserstext", "l"}},
                  "r0");
    EXPECT_EQ(race.nRaceID, 12);
    EXPECT_EQ(race.nShortID, 3);
    EXPECT_EQ(race.nTimeToRace, 95);
    EXPECT_EQ(race.nRaceLength, 1200);
    EXPECT_EQ(race.nTrackCondition, 4);
    EXPECT_EQ(race.nPrize2, 2500.5);
    EXPECT_EQ(race.sWinnerText, "w");

    // A reply that leaves out the state keeps it; "0" is taken.
    race.populate({{"r0raceid", "12"}, {"r0spec2", "0"}, {"r0timetorace", "soon"}}, "r0");
    EXPECT_EQ(race.nStatus, 2);
    EXPECT_EQ(race.nSpecial2, 0);
    // A key that is present but unreadable still overwrites, so "soon" turns 95 into 0, while the
    // absent prize1 keeps its 5000.
    EXPECT_EQ(race.nTimeToRace, 0);  // not a number
    EXPECT_EQ(race.nPrize1, 5000);
}

// Ten places, h0 to h9, are tried and a gap does not end the search. A place counts only if its id
// is a number above 0, so other runner keys without an id create nothing.
TEST(RaceData, RunnersAreProbedBehindTheRacePrefix) {
    struct Case {
        const char* name;
        ReplyVars reply;
        std::vector<double> ids;
    };
    const Case cases[] = {
        {"gap at h2", {{"r0h0id", "5"}, {"r0h1id", "6"}, {"r0h3id", "8"}}, {5, 6, 8}},
        {"id 0 and non-numbers skipped", {{"r0h0id", "0"}, {"r0h1id", "x"}, {"r0h2id", "-4"}, {"r0h9id", "9"}}, {9}},
        {"beyond h9 ignored", {{"r0h9id", "19"}, {"r0h10id", "20"}, {"r0h11id", "21"}}, {19}},
        {"runner keys without ids", {{"r0h0name", "Ghost"}, {"r0h0barrier", "1"}}, {}},
        {"no runners", {}, {}},
    };
    for (const auto& c : cases) {
        RaceData race;
        race.populate(c.reply, "r0");
        // nHorses is stored apart from aHorses, so both are checked. They are asserts because the
        // loop below indexes by the expected size.
        ASSERT_EQ(race.nHorses, static_cast<int>(c.ids.size())) << c.name;
        ASSERT_EQ(race.aHorses.size(), c.ids.size()) << c.name;
        for (size_t i = 0; i < c.ids.size(); ++i) EXPECT_EQ(race.aHorses[i]->nHorseID, c.ids[i]) << c.name;
    }
}

TEST(RaceData, EachFillMakesFreshRunnersWithTheirFacts) {
    RaceData race;
    race.populate({{"r3raceid", "40"},
                   {"r3h0id", "5"},
                   {"r3h0name", "First"},
                   {"r3h0barrier", "2"},
                   {"r3h0winodds", "3.5"},
                   {"r3h0time", "62.1"},
                   {"r3h1id", "6"}},
                  "r3");
    ASSERT_EQ(race.nHorses, 2);
    auto kept = race.aHorses[0];  // a screen that still shows the old runner keeps it alive
    // The key is "race" followed by the race id. The reference points into the runner's own map
    // and stays valid because kept holds the runner.
    const auto& facts = kept->aRaceHorses.at("race40");
    EXPECT_EQ(facts.nBarrier, 2);
    EXPECT_EQ(facts.nOdds1, 3.5);
    EXPECT_EQ(facts.nTime, 62.1);
    // The second runner sent no odds. NaN marks them as unknown, which a 0 could not do.
    EXPECT_TRUE(std::isnan(race.aHorses[1]->aRaceHorses.at("race40").nOdds1));  // facts made without odds

    // The new runner sits in the same place h0 but must be another object with an empty name, so
    // nothing of the old runner shines through and the kept one is not changed.
    race.populate({{"r3h0id", "7"}}, "r3");
    ASSERT_EQ(race.nHorses, 1);
    EXPECT_NE(race.aHorses[0], kept);
    EXPECT_EQ(race.aHorses[0]->nHorseID, 7);
    EXPECT_EQ(race.aHorses[0]->sHorseName, "");
    EXPECT_EQ(kept->sHorseName, "First");
}

TEST(RaceData, RunnersWithTheGameMarkTheOwnEntry) {
    TestRegistry game;
    game.nUserID = 3;
    RaceData& race = game.getRace(40);
    // Both runners are entered in race 40, but only the first has the uid of the player, 3. That
    // marks the runner as own and puts its horse id, 5, into nHasHorse.
    race.populate({{"r0raceid", "40"},
                   {"r0h0id", "5"},
                   {"r0h0uid", "3"},
                   {"r0h0entered", "40"},
                   {"r0h1id", "6"},
                   {"r0h1uid", "4"},
                   {"r0h1entered", "40"}},
                  "r0", &game);
    EXPECT_EQ(race.nHasHorse, 5);
    EXPECT_TRUE(race.aHorses[0]->bMine);
    EXPECT_FALSE(race.aHorses[1]->bMine);
    // The race list fills without the game: nothing is the player's.
    RaceData listed;
    // The uid would match the player here as well; it is the missing game argument that leaves
    // bMine false.
    listed.populate({{"r1raceid", "41"}, {"r1h0id", "5"}, {"r1h0uid", "3"}, {"r1h0entered", "41"}}, "r1");
    EXPECT_FALSE(listed.aHorses[0]->bMine);
    // count looks the race up without creating it, so the check cannot add the entry it is testing
    // for.
    EXPECT_EQ(game.races.count("race41"), 0u);
}

TEST(RaceData, SpecialsStatusConditionsAndLevels) {
    struct Case {
        int spec1, spec2, status, condition, length;
        const char* specials;
        const char* state;
        const char* conditions;
    };
    // The separator in the specials depends on spec2 being above 0, not on either name being
    // known: 12 and 20 give ", Hot Streak", and 43 and 99 give just ", ". Status and condition
    // numbers outside their range give empty text, though the length is still shown. The smallest
    // int is written as a subtraction because 2147483648 does not fit an int.
    const Case cases[] = {
        {6, 21, 1, 2, 1200, "Mares, Century", "Entering", "Good / 1200"},
        {6, 0, 2, 1, 800, "Mares", "Betting", "Fast / 800"},
        {33, 0, 3, 5, 2000, "Champions Cup bg", "Closed", "Heavy / 2000"},
        {42, 1, 4, 3, 1000, "Grand Ascendant, Open", "Ended", "Dead / 1000"},
        {0, 0, 0, 0, 0, "", "", " / 0"},
        {12, 20, 5, 6, 1, ", Hot Streak", "", " / 1"},
        {43, 99, -1, -1, 1, ", ", "", " / 1"},
        {-5, -1, 2147483647, -2147483647 - 1, 4, "", "", " / 4"},
    };
    for (const auto& c : cases) {
        RaceData race;
        race.nSpecial1 = c.spec1;
        race.nSpecial2 = c.spec2;
        race.nStatus = c.status;
        race.nTrackCondition = c.condition;
        race.nRaceLength = c.length;
        EXPECT_EQ(race.OutputSpecials(), c.specials) << c.spec1 << "," << c.spec2;
        EXPECT_EQ(race.OutputStatus(), c.state) << c.status;
        EXPECT_EQ(race.OutputConditions(), c.conditions) << c.condition;
    }
    // Names run from 0 to 13; 14 and -1 are the first values outside and must give an empty text.
    const std::pair<int, const char*> levels[] = {
        {0, "Cup"}, {1, "Beginners"}, {9, "Grand Masters"}, {13, "Grand Ascendant"}, {14, ""}, {-1, ""}};
    for (const auto& [level, name] : levels) EXPECT_EQ(RaceData::getRequirementsName(level), name) << level;
}

TEST(RaceData, RequirementsRange) {
    struct Case {
        const char* name;
        ReplyVars reply;
        const char* text;
    };
    // The range is left out only when neither end is set. With preq1 alone the upper end stays
    // blank after the dash. Amounts are shortened from a thousand up: 1500 becomes $1.5K and
    // 2000000 becomes $2M, while 999 and 12.5 are shown as they are.
    const Case cases[] = {
        {"never sent", {}, ""},
        {"both 0", {{"preq1", "0"}, {"preq2", "0"}}, ""},
        {"open range", {{"preq1", "5000"}}, " / $5K - "},
        {"from nothing", {{"preq1", "0"}, {"preq2", "250000"}}, " / $0 - $250K"},
        {"closed range", {{"preq1", "1500"}, {"preq2", "2000000"}}, " / $1.5K - $2M"},
        {"small amounts", {{"preq1", "12.5"}, {"preq2", "999"}}, " / $12.5 - $999"},
    };
    for (const auto& c : cases) {
        RaceData race;
        // No prefix is passed, so the keys are read bare.
        race.populate(c.reply);
        EXPECT_EQ(race.OutputReqs(), c.text) << c.name;
    }
}

TEST(RaceData, WinnersAndLosersSorted) {
    auto link = [](const std::string& id) { return "<a href=\"" + id + "\">"; };
    struct Case {
        const char* name;
        std::string text;
        std::string sorted;
    };
    // The player's id is 77 and a link is replaced only when the whole quoted id matches, so 770
    // is left alone. Lines are compared by character code, which puts B (66) before _ (95) and a
    // (97). The joined result has no line break at its end.
    const Case cases[] = {
        {"sorted, empty lines dropped", "b line\na line\n\nc line\n", "a line\nb line\nc line"},
        {"own link neutralised", link("77") + "Me</a> won\n" + link("8") + "You</a> won\n",
         link("#") + "Me</a> won\n" + link("8") + "You</a> won"},
        {"one line without a break stays", "zeta " + link("77") + "x</a>", "zeta " + link("#") + "x</a>"},
        {"a longer id is not the player's", link("770") + "x</a>\n", link("770") + "x</a>"},
        {"character order", "b\nB\na\n_\n", "B\n_\na\nb"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        RaceData race;
        race.sWinnerText = c.text;
        race.sLoserText = c.text;
        race.sortWinnersLosers(77);
        EXPECT_EQ(race.sWinnerText, c.sorted) << c.name;
        EXPECT_EQ(race.sLoserText, c.sorted) << c.name;
        // Running again on its own result must change nothing.
        race.sortWinnersLosers(77);  // the board prepares again each time it opens
        EXPECT_EQ(race.sWinnerText, c.sorted) << c.name;
    }
}

TEST(RaceData, OnlyTenOwnLinksAreNeutralised) {
    std::string text;
    // Makes twelve lines, lettered a to l, each with the player's own link.
    for (int i = 0; i < 12; ++i) text += "<a href=\"77\">" + std::string(1, char('a' + i)) + "</a>\n";
    RaceData race;
    race.sWinnerText = text;
    race.sortWinnersLosers(77);
    size_t neutral = 0, kept = 0;
    // find returns the start of a match, and the step of one moves past it, so each link is
    // counted once.
    for (size_t at = 0; (at = race.sWinnerText.find("<a href=\"#\">", at)) != std::string::npos; ++at) ++neutral;
    for (size_t at = 0; (at = race.sWinnerText.find("<a href=\"77\">", at)) != std::string::npos; ++at) ++kept;
    // The first ten links, a to j, are replaced and the remaining two keep their id.
    EXPECT_EQ(neutral, 10u);
    EXPECT_EQ(kept, 2u);
    EXPECT_NE(race.sWinnerText.find("<a href=\"77\">k</a>"), std::string::npos);  // the 11th and 12th
    EXPECT_NE(race.sWinnerText.find("<a href=\"77\">l</a>"), std::string::npos);
}
