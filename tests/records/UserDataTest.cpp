/*
 * Checks how a UserData record takes its fields from a flat reply of text keys and text values.
 * populate() reads the player's own fields under a prefix such as "u0", while horse and activity
 * rows have keys without it, and populateAchievements() refills just the achievement list. A
 * record keeps its state between fills, so several tests fill one object repeatedly, and their
 * later expectations rest on what the earlier replies left in it. Ages are worked out from a time
 * the test passes in, so results do not depend on the real clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "records/UserData.h"

using sendrix::ReplyVars;
using sendrix::UserData;

namespace {

// Times built below by casting this to long long lose the half second, so a time written as Now -
// 3600 is really 3600.5 seconds old.
constexpr double Now = 1800000000.5;  // a fixed moment, with a fraction as the clock gives it

// Every key here starts with "u0", so the calls that use this reply must pass that same prefix.
ReplyVars fullPlayer() {
    return {{"u0id", "77"},           {"u0cash", "1500.5"},
            {"u0name", "Ann"},        {"u0stablesize", "6"},
            {"u0pic", "p.png"},       {"u0big_pic", "b.png"},
            {"u0wagered", "300"},     {"u0races", "40"},
            {"u0wins", "5"},          {"u0places", "6"},
            {"u0shows", "7"},         {"u0cups", "1"},
            {"u0prizemoney", "9000"}, {"u0fbid", "123456789012345678"},
            {"u0synid", "4"},         {"u0synname", "Night Riders"},
            {"u0synrank", "2"},       {"u0brush", "1"},
            {"u0zbucks", "50"},       {"u0active", "1"},
            {"u0hsl", "3600"},        {"u0hpa", "0"},
            {"u0slp", "7200"},        {"u0country", "Ireland"},
            {"u0friend", "1"}};
}

}  // namespace

// Two fills of one record show which fields a short reply clears and which it leaves alone. The
// second reply has just a name and a friend flag: id and cash turn into NaN, stable size and races
// into 0, but brush, tokens and SLP stay at 1, 50 and 7200.
TEST(UserData, MainFieldsOnEveryFillOthersByTheCopyRule) {
    UserData user;
    user.populate(fullPlayer(), "u0", Now);
    EXPECT_EQ(user.nUserID, 77);
    EXPECT_EQ(user.nCash, 1500.5);
    EXPECT_EQ(user.sName, "Ann");
    EXPECT_EQ(user.nStableSize, 6);
    // The id lies above 2^53, where a double can no longer hold every whole number: it would come
    // back as 123456789012345680.
    EXPECT_EQ(user.nFacebookID, "123456789012345678");  // kept as text: no digits lost
    EXPECT_TRUE(user.hasFacebookID());
    EXPECT_EQ(user.sSyndicateName, "Night Riders");
    EXPECT_EQ(user.nTokens, 50);
    EXPECT_EQ(user.nHSL, 3600);
    EXPECT_EQ(user.sCountry, "Ireland");
    EXPECT_EQ(user.nFriend, 1);
    EXPECT_EQ(user.getBrushName(), "Star");

    // A reply with only a few keys clears the main fields and keeps the others.
    user.populate({{"u0name", "Ann"}, {"u0friend", "0"}}, "u0", Now);
    // NaN is not equal even to itself, so these fields need isnan() instead of EXPECT_EQ. It also
    // keeps an absent id apart from an id of 0.
    EXPECT_TRUE(std::isnan(user.nUserID));
    EXPECT_TRUE(std::isnan(user.nCash));
    EXPECT_TRUE(std::isnan(user.nSyndicateID));
    EXPECT_EQ(user.sSyndicateName, "");
    EXPECT_EQ(user.nStableSize, 0);
    EXPECT_EQ(user.nRaces, 0);
    EXPECT_EQ(user.nFacebookID, "");
    EXPECT_FALSE(user.hasFacebookID());
    EXPECT_EQ(user.sCountry, "");  // country is emptied when absent
    EXPECT_EQ(user.nFriend, 0);  // "0" is taken
    EXPECT_EQ(user.nBrush, 1);
    EXPECT_EQ(user.nTokens, 50);
    EXPECT_EQ(user.nSLP, 7200);
    EXPECT_EQ(user.nHPA, 0);

    user.populate({}, "u0", Now);
    EXPECT_EQ(user.nFriend, 0);
    // The record above already held 0, which looks the same whether an absent key keeps or clears
    // the flag. Starting a new record from 1 tells the two apart.
    UserData friendly;
    friendly.populate({{"u0friend", "1"}}, "u0", Now);
    friendly.populate({}, "u0", Now);
    EXPECT_EQ(friendly.nFriend, 1);  // absent keeps it
}

TEST(UserData, NonNumbers) {
    UserData user;
    // Text that is no number ends as NaN in the id but as 0 in the stable size and the brush
    // level. A Facebook id of "0" counts as having none.
    user.populate({{"u0id", "abc"}, {"u0stablesize", "six"}, {"u0fbid", "0"}, {"u0brush", "many"}}, "u0", Now);
    EXPECT_TRUE(std::isnan(user.nUserID));
    EXPECT_EQ(user.nStableSize, 0);
    EXPECT_FALSE(user.hasFacebookID());
    EXPECT_EQ(user.nBrush, 0);
}

TEST(UserData, BrushNames) {
    // Levels on both sides of the named range 0 to 2 give an empty name.
    const std::pair<int, const char*> cases[] = {{0, "Regular"}, {1, "Star"}, {2, "Sonic"}, {3, ""}, {-1, ""}};
    for (const auto& [level, name] : cases) {
        UserData user;
        user.nBrush = level;
        EXPECT_EQ(user.getBrushName(), name) << level;
    }
}

TEST(UserData, HorseRowsAreFreshRecordsFromTheirOwnKeys) {
    UserData user;
    // The count comes from "horses" and each row's keys from "h" plus its index, none of them
    // under "u0". "h0name" and "h0age" are there to catch a wrong key: the name must come from
    // "h0horsename", and the age stays 0.
    user.populate({{"horses", "2"},
                   {"h0id", "5"},
                   {"h0horsename", "Dusty"},
                   {"h0stud", "1"},
                   {"h0studfarm", "60"},
                   {"h0rid", "12"},
                   {"h0srid", "3"},
                   {"h0gender", "3"},
                   {"h0prize", "250.5"},
                   {"h0group", "2"},
                   {"h0color1", "255"},
                   {"h0color2", "0"},
                   {"h0name", "not this key"},
                   {"h0age", "9"},
                   {"h1id", "6"}},
                  "u0", Now);
    ASSERT_EQ(user.aHorses.size(), 2u);
    const auto& horse = *user.aHorses[0];
    EXPECT_EQ(horse.nHorseID, 5);
    EXPECT_EQ(horse.sHorseName, "Dusty");
    EXPECT_EQ(horse.nStud, 1);
    EXPECT_EQ(horse.nStudFarm, 60);
    EXPECT_EQ(horse.nEntered, 12);
    EXPECT_EQ(horse.nEnteredShort, 3);
    EXPECT_EQ(horse.nPrize, 250.5);
    EXPECT_EQ(horse.nCol1, 255);
    EXPECT_EQ(horse.nCol2, 0);
    EXPECT_EQ(horse.nAge, 0);  // the list's other keys are not read
    EXPECT_EQ(horse.GetHorseInfoShort(), "Group 2 Stallion");

    // No rows, or a count of 0, keeps the earlier list; a count beyond the reply is cut at its size, and a
    // row the reply left out keeps its place as an empty horse.
    for (const ReplyVars& none : {ReplyVars{}, ReplyVars{{"horses", "0"}}, ReplyVars{{"horses", "x"}}}) {
        // The count "x" is no number and is treated like 0. The two horses from the first fill
        // must outlast all three replies.
        user.populate(none, "u0", Now);
        EXPECT_EQ(user.aHorses.size(), 2u);
    }
    // "1e9" reads as a thousand million rows, but this reply has three entries, so the list stops
    // at three. Index 1 has no key and becomes the empty horse, and "h2id" still lands at index 2.
    user.populate({{"horses", "1e9"}, {"h0id", "8"}, {"h2id", "9"}}, "u0", Now);
    ASSERT_EQ(user.aHorses.size(), 3u);
    EXPECT_TRUE(std::isnan(user.aHorses[1]->nHorseID));
    EXPECT_EQ(user.aHorses[1]->sHorseName, "");
    EXPECT_EQ(user.aHorses[2]->nHorseID, 9);
}

TEST(UserData, ActivityLinesEndInTheirAge) {
    struct Case {
        const char* name;
        std::string message;
        std::string entry;
    };
    // This gives 1799994600, an age of 5400.5 seconds or about an hour and a half, which is shown
    // as 2 hours.
    const std::string ninetyMinutesAgo = std::to_string(static_cast<long long>(Now) - 90 * 60);
    // Digits count as a time only at the end of a line, so the 12 in "Won race 12" stays. For "A
    // 1799999880" the age is 120.5 seconds, hence 2 mins. A time ahead of Now gives 0 mins and not
    // a negative age, and so does the run of 400 nines, which is larger than any finite double.
    const Case cases[] = {
        {"race number kept, time rewritten", "Won race 12 " + ninetyMinutesAgo, "Won race 12 *^*(2 hours ago)"},
        {"a time in the future", "Entered 1900000000", "Entered *^*(0 mins ago)"},
        {"no time at the end", "Joined 12 friends", "Joined 12 friends"},
        {"each line rewritten", "A 1799999880\nB\nC 1799913600", "A *^*(2 mins ago)\nB\nC *^*(1 day ago)"},
        {"only digits", "1799999999", "*^*(0 mins ago)"},
        {"a huge digit run", std::string(400, '9'), "*^*(0 mins ago)"},
        {"long ago", "Old 0", "Old *^*(20834 days ago)"},
    };
    for (const auto& c : cases) {
        UserData user;
        user.populate({{"activities", "1"}, {"a0message", c.message}}, "u0", Now);
        ASSERT_EQ(user.aRecent.size(), 1u) << c.name;
        EXPECT_EQ(user.aRecent[0].sMessage, c.entry) << c.name;
    }

    UserData user;
    // "a1message" is left out on purpose, so "z" must stay at index 2 and not move up.
    user.populate({{"activities", "3"}, {"a0message", "x 1799999880"}, {"a2message", "z"}}, "u0", Now);
    ASSERT_EQ(user.aRecent.size(), 3u);  // the row left out is an empty line in its place
    EXPECT_EQ(user.aRecent[1].sMessage, "");
    EXPECT_EQ(user.aRecent[2].sMessage, "z");
    // The count decides, not the rows: with 0 the message is not read and the three earlier lines
    // remain.
    user.populate({{"activities", "0"}, {"a0message", "ignored"}}, "u0", Now);
    EXPECT_EQ(user.aRecent.size(), 3u);
}

TEST(UserData, AchievementsUnderThePrefixAndAlone) {
    const std::string hourAgo = std::to_string(static_cast<long long>(Now) - 3600);
    UserData user;
    // With the prefix "u0" the count is "u0ach" and a title is "u0ach0title". The bare "ach" of 5
    // must be passed over, or the list would not have two entries.
    user.populate({{"u0id", "77"},
                   {"u0ach", "2"},
                   {"u0ach0title", "First Win"},
                   {"u0ach0icon", "23"},
                   {"u0ach0date", hourAgo},
                   {"u0ach0text", "Won a race"},
                   {"u0ach1title", "Breeder"},
                   {"ach", "5"}},
                  "u0", Now);
    ASSERT_EQ(user.aAchievements.size(), 2u);
    EXPECT_EQ(user.aAchievements[0].sTitle, "First Win");
    EXPECT_EQ(user.aAchievements[0].nIcon, 23);
    // The date is the age in brackets alone, without the *^* mark that activity lines carry.
    EXPECT_EQ(user.aAchievements[0].sDate, "(1 hour ago)");
    EXPECT_EQ(user.aAchievements[0].sText, "Won a race");
    EXPECT_EQ(user.aAchievements[1].sTitle, "Breeder");

    // The achievements reply has no prefix and touches nothing else.
    user.populateAchievements({{"ach", "1"}, {"ach0title", "Trainer"}, {"ach0date", hourAgo}, {"id", "5"}}, "", Now);
    // The new list replaces the old one, so two entries become one.
    ASSERT_EQ(user.aAchievements.size(), 1u);
    EXPECT_EQ(user.aAchievements[0].sTitle, "Trainer");
    // With an empty prefix the bare "id" of 5 would be the player's id if main fields were read
    // here, so 77 shows that they are not.
    EXPECT_EQ(user.nUserID, 77);
    user.populateAchievements({{"ach", "0"}}, "", Now);
    EXPECT_EQ(user.aAchievements.size(), 1u);

    // A row left out keeps its place as an empty entry.
    user.populateAchievements({{"ach", "3"}, {"ach0title", "One"}, {"ach2title", "Three"}, {"ach2icon", "24"}}, "",
                              Now);
    ASSERT_EQ(user.aAchievements.size(), 3u);
    EXPECT_EQ(user.aAchievements[1].sTitle, "");
    EXPECT_EQ(user.aAchievements[1].nIcon, 0);
    EXPECT_EQ(user.aAchievements[2].sTitle, "Three");
}
