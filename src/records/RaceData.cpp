/*
 * Fills a race record from a reply and turns its number codes into display texts. Plain values go
 * through addParam and so outlive replies that omit them, while the runner list is rebuilt whole
 * by every fill. The Output methods look the stored codes up in fixed tables by position.
 * sortWinnersLosers rewrites the two stored bet texts in place, so it has to run again after a
 * populate that brings new ones.
 */
#include "records/RaceData.h"

#include <algorithm>
#include <iterator>

#include "records/RecordRegistry.h"
#include "records/ReplyFields.h"
#include "records/ReplyForms.h"

namespace sendrix {

namespace {

// The special code is the position here, so the blanks at 0 and 12 to 19 keep the later names in
// place: 20 is "Hot Streak" and 42 is "Grand Ascendant".
const char* const Specials[] = {"",
                                "Open",
                                "Group 1",
                                "Group 2",
                                "Group 3",
                                "No Wins",
                                "Mares",
                                "Geldings",
                                "Stallions",
                                "Newborns",
                                "4-8 Days",
                                "9+ Days",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "Hot Streak",
                                "Century",
                                "Steady",
                                "Breeders",
                                "Stud",
                                "Enhanced",
                                "Snippy",
                                "Unknown",
                                "Unknown",
                                "Unknown",
                                "Beginner Cup",
                                "Intermediate Cup",
                                "Pro Cup",
                                "Champions Cup bg",
                                "Elite Cup",
                                "Legendary Cup",
                                "Mythic Cup",
                                "Masters Cup",
                                "Grand Masters Cup",
                                "Epic Cup",
                                "Grand Epic Cup",
                                "Ascendant",
                                "Grand Ascendant"};
// An entry added or dropped by accident would shift the names behind it; the count catches that,
// though not two names swapped.
static_assert(std::size(Specials) == 43);

const char* const Levels[] = {"Cup",       "Beginners",      "Intermediate", "Pro",           "Champions", "Elite",
                              "Legendary", "Mythic",         "Masters",      "Grand Masters", "Epic",      "Grand Epic",
                              "Ascendant", "Grand Ascendant"};

template <std::size_t N>
std::string lookup(const char* const (&table)[N], int32_t index) {
    // Codes come straight from replies, so one outside the table gives an empty text instead of
    // reading past the end.
    if (index < 0 || static_cast<std::size_t>(index) >= N) return "";
    return table[index];
}

std::string neutraliseAndSort(std::string text, const std::string& ownLink) {
    // The player's own name in the bet lines should not link to their own profile. Only the first ten are
    // neutralised, as the results board always did; an eleventh stays a link.
    const std::string neutral = "<a href=\"#\">";
    // Each search starts from the front again and still moves on, because the replacement holds
    // "#" and no longer matches ownLink.
    for (int n = 0; n < 10; ++n) {
        size_t at = text.find(ownLink);
        if (at == std::string::npos) break;
        text.replace(at, ownLink.size(), neutral);
    }

    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    // A text without a line break returns here unsorted; with one, blank lines are dropped, so
    // "b", a blank line and "a" become "a" and "b".
    if (lines.size() < 2) return text;
    std::sort(lines.begin(), lines.end());
    std::string sorted;
    for (const std::string& line : lines) {
        if (line.empty()) continue;
        if (!sorted.empty()) sorted += '\n';
        sorted += line;
    }
    return sorted;
}

}  // namespace

void RaceData::populate(const ReplyVars& vars, const std::string& prefix, RecordRegistry* game) {
    auto value = [&](const char* key) { return vars.get(prefix + key); };
    // The id is read before the runners because each of them is filled with it; a reply without
    // the key leaves the earlier id in use.
    addParam(nRaceID, value("raceid"));
    addParam(nShortID, value("sraceid"));
    addParam(nTimeToRace, value("timetorace"));
    addParam(nRaceLength, value("racelength"));
    addParam(nTrackCondition, value("trackcondition"));
    addParam(nStatus, value("status"));
    addParam(nSpecial1, value("spec1"));
    addParam(nSpecial2, value("spec2"));
    addParam(nPrize1, value("prize1"));
    addParam(nPrize2, value("prize2"));
    addParam(nPrize3, value("prize3"));
    addParam(sWinnerText, value("winnerstext"));
    addParam(sLoserText, value("loserstext"));
    addParam(nPReq1, value("preq1"));
    addParam(nPReq2, value("preq2"));

    // Runners are probed by number without a count; a missing number is a gap, not the end.
    std::vector<std::shared_ptr<HorseData>> runners;
    for (int j = 0; j < forms::MaxRunners; ++j) {
        std::string runnerPrefix = prefix + forms::rowPrefix(forms::RunnerPrefix, j);
        // The negated comparison also skips NaN, which a text that is no number gives, along with
        // 0 and a missing id. With prefix "r0", runner 3 is looked up as "r0h3id".
        if (!(Numbers::toNumber(vars.get(runnerPrefix + "id")) > 0)) continue;
        auto runner = std::make_shared<HorseData>();
        runner->populate(vars, runnerPrefix, nRaceID, game);
        runners.push_back(std::move(runner));
    }
    // Unlike the fields above, the list does not survive a reply without runners: it becomes
    // empty, and nHorses follows it.
    aHorses = std::move(runners);
    nHorses = static_cast<int32_t>(aHorses.size());
}

std::string RaceData::OutputSpecials() const {
    std::string text = lookup(Specials, nSpecial1);
    if (nSpecial2 > 0) text += ", " + lookup(Specials, nSpecial2);
    return text;
}

std::string RaceData::OutputStatus() const {
    static const char* const States[] = {"", "Entering", "Betting", "Closed", "Ended"};
    return lookup(States, nStatus);
}

std::string RaceData::OutputConditions() const {
    static const char* const Conditions[] = {"", "Fast", "Good", "Dead", "Slow", "Heavy"};
    return lookup(Conditions, nTrackCondition) + " / " + std::to_string(nRaceLength);
}

std::string RaceData::OutputReqs() const {
    if (nPReq2 == 0 && nPReq1 == 0) return "";
    // An upper bound of 0 leaves the range open: 5000 and 0 give " / $5K - ", while 5000 and
    // 250000 give " / $5K - $250K".
    if (nPReq2 == 0) return " / $" + Numbers::niceNumber(nPReq1) + " - ";
    return " / $" + Numbers::niceNumber(nPReq1) + " - $" + Numbers::niceNumber(nPReq2);
}

void RaceData::sortWinnersLosers(double playerID) {
    // The closing quote and bracket make the id match whole, so player 12 does not match a link to
    // 123.
    const std::string ownLink = "<a href=\"" + Numbers::numberToText(playerID) + "\">";
    sWinnerText = neutraliseAndSort(sWinnerText, ownLink);
    sLoserText = neutraliseAndSort(sLoserText, ownLink);
}

std::string RaceData::getRequirementsName(int32_t level) { return lookup(Levels, level); }

}  // namespace sendrix
