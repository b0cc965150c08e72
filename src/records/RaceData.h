#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "records/HorseData.h"
#include "records/ReplyVars.h"

namespace sendrix {

class RecordRegistry;

// One race as the client knows it, kept in the registry for the run. Its runners are fresh horse records
// made anew by every fill; a screen that still holds an earlier runner keeps it alive on its own.
class RaceData {
public:
    int32_t nRaceID = 0;
    int32_t nShortID = 0;
    int32_t nTimeToRace = 0;  // seconds to the start, as of the reply
    int32_t nRaceLength = 0;
    int32_t nStatus = 0;  // 1 Entering, 2 Betting, 3 Closed, 4 Ended
    int32_t nTrackCondition = 0;  // 1 Fast, 2 Good, 3 Dead, 4 Slow, 5 Heavy
    int32_t nSpecial1 = 0;
    int32_t nSpecial2 = 0;
    double nPrize1 = 0;
    double nPrize2 = 0;
    double nPrize3 = 0;
    double nPReq1 = 0;  // entrants' prize money from
    double nPReq2 = 0;  // up to; 0 open
    std::string sWinnerText;
    std::string sLoserText;
    std::vector<std::shared_ptr<HorseData>> aHorses;  // runners in reply order
    int32_t nHorses = 0;
    double nHasHorse = 0;  // the player's horse entered here, 0 none

    // Fills the race from the keys under prefix and makes its runners from prefix + "h0" .. "h9".
    void populate(const ReplyVars& vars, const std::string& prefix = "", RecordRegistry* game = nullptr);

    std::string OutputSpecials() const;  // "Mares, Century"
    std::string OutputStatus() const;  // "Betting"
    std::string OutputConditions() const;  // "Good / 1200"
    std::string OutputReqs() const;  // " / $5K - $250K"
    // Neutralises the player's own links in both bet texts and sorts their lines for the results board.
    // Preparing a prepared text changes nothing.
    void sortWinnersLosers(double playerID);

    static std::string getRequirementsName(int32_t level);  // "Beginners" ... "Grand Ascendant"
};

}  // namespace sendrix
