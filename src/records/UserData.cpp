/*
 * Turns a player reply into the fields of one UserData, in one pass from the reply's pairs to
 * plain members. The clock is read once per fill and handed down, so the ages in the activity log
 * and the achievements count from the same moment. The three lists are rebuilt only when their
 * count is above 0; otherwise the entries of an earlier fill stay. An achievements reply can enter
 * through its own method, which a full fill also runs as its last step.
 */
#include "records/UserData.h"

#include <cmath>

#include "records/ReplyFields.h"
#include "records/ReplyForms.h"

namespace sendrix {

namespace {

double nowInSeconds() { return Numbers::getTime(false) / 1000; }

// Whole minutes are rounded down: 150 seconds give 2. A time ahead of the clock gives a negative
// count, 30 seconds ahead being -1.
std::string ageSince(double unixSeconds, double nowSeconds) {
    return Numbers::howLongUntil(std::floor((nowSeconds - unixSeconds) / 60));
}

// The server ends each activity line in the Unix time it happened; that final run of digits becomes an age.
std::string rewriteTimes(const std::string& message, double nowSeconds) {
    std::string out;
    size_t start = 0;
    while (true) {
        size_t end = message.find('\n', start);
        std::string line = message.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Scanning back from the end takes only the last run of digits: in "Won race 5 1700000000"
        // the 5 stays in the text. A line that ends in anything else passes unchanged.
        size_t digits = line.size();
        while (digits > 0 && line[digits - 1] >= '0' && line[digits - 1] <= '9') --digits;
        if (digits < line.size()) {
            // The number must be read before line is reassigned, because the view points into its
            // text.
            double when = Numbers::toNumber(std::string_view(line).substr(digits));
            line = line.substr(0, digits) + "*^*(" + ageSince(when, nowSeconds) + " ago)";
        }
        out += line;
        // Leaving before the newline is added keeps the line breaks as they came, including one at
        // the very end.
        if (end == std::string::npos) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

}  // namespace

void UserData::populate(const ReplyVars& vars, const std::string& prefix) { populate(vars, prefix, nowInSeconds()); }

void UserData::populate(const ReplyVars& vars, const std::string& prefix, double nowSeconds) {
    auto value = [&](const char* key) { return vars.get(prefix + key); };

    nUserID = readReal(value("id"));
    nCash = readReal(value("cash"));
    sName = value("name");
    nStableSize = readInteger(value("stablesize"));
    sPic = value("pic");
    sBigPic = value("big_pic");
    nWagered = readReal(value("wagered"));
    nRaces = readInteger(value("races"));
    nWins = readInteger(value("wins"));
    nPlaces = readInteger(value("places"));
    nShows = readInteger(value("shows"));
    nCups = readInteger(value("cups"));
    nPrizeMoney = readReal(value("prizemoney"));
    // Kept as text, a long id loses no digits; a double is exact for whole numbers only up to
    // 2^53.
    nFacebookID = value("fbid");
    nSyndicateID = readReal(value("synid"));
    sSyndicateName = value("synname");
    nSyndicateRank = readReal(value("synrank"));

    addParam(nBrush, value("brush"));
    addParam(nTokens, value("zbucks"));
    addParam(nActive, value("active"));
    addParam(nHSL, value("hsl"));
    addParam(nHPA, value("hpa"));
    addParam(nSLP, value("slp"));
    // Assigned directly, unlike the fields around it: a reply without a country empties it.
    sCountry = value("country");
    addParam(nFriend, value("friend"));

    auto horseRows = countedRows(vars, std::string(forms::UserHorseCount), std::string(forms::UserHorseRowPrefix),
                                 forms::UserHorseKeys);
    // A count above 0 with no row behind it gives an empty list here, not a missing one, so the
    // old horses are still cleared.
    if (horseRows) {
        aHorses.clear();
        for (const std::string& row : *horseRows) {
            auto rowValue = [&](const char* key) { return vars.get(row + key); };
            // Each row starts from a new record, so a key it lacks leaves the HorseData default,
            // not a value from the previous list.
            auto horse = std::make_shared<HorseData>();
            addParam(horse->nHorseID, rowValue("id"));
            addParam(horse->sHorseName, rowValue("horsename"));
            addParam(horse->nStud, rowValue("stud"));
            addParam(horse->nStudFarm, rowValue("studfarm"));
            addParam(horse->nEntered, rowValue("rid"));
            addParam(horse->nEnteredShort, rowValue("srid"));
            addParam(horse->nGender, rowValue("gender"));
            addParam(horse->nPrize, rowValue("prize"));
            addParam(horse->nGroup, rowValue("group"));
            addParam(horse->nCol1, rowValue("color1"));
            addParam(horse->nCol2, rowValue("color2"));
            aHorses.push_back(std::move(horse));
        }
    }

    auto activityRows = countedRows(vars, std::string(forms::ActivityCount), std::string(forms::ActivityRowPrefix),
                                    forms::ActivityKeys);
    if (activityRows) {
        aRecent.clear();
        for (const std::string& row : *activityRows)
            aRecent.push_back({rewriteTimes(vars.get(row + "message"), nowSeconds)});
    }

    populateAchievements(vars, prefix, nowSeconds);
}

void UserData::populateAchievements(const ReplyVars& vars, const std::string& prefix) {
    populateAchievements(vars, prefix, nowInSeconds());
}

void UserData::populateAchievements(const ReplyVars& vars, const std::string& prefix, double nowSeconds) {
    // Count and rows share one stem: under "u0" the count is "u0ach" and the first title
    // "u0ach0title".
    auto rows = countedRows(vars, prefix + std::string(forms::AchievementCount),
                            prefix + std::string(forms::AchievementRowPrefix), forms::AchievementKeys);
    if (!rows) return;
    aAchievements.clear();
    for (const std::string& row : *rows) {
        Achievement entry;
        entry.sTitle = vars.get(row + "title");
        entry.nIcon = readInteger(vars.get(row + "icon"));
        entry.sDate = "(" + ageSince(Numbers::toNumber(vars.get(row + "date")), nowSeconds) + " ago)";
        entry.sText = vars.get(row + "text");
        aAchievements.push_back(std::move(entry));
    }
}

// Text that is not a number reads as NaN, which fails the comparison, so it counts as no id.
bool UserData::hasFacebookID() const { return Numbers::toNumber(nFacebookID) > 0; }

std::string UserData::getBrushName() const {
    switch (nBrush) {
        case 0: return "Regular";
        case 1: return "Star";
        case 2: return "Sonic";
        default: return "";
    }
}

}  // namespace sendrix
