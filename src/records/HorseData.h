#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "records/Items.h"
#include "records/RaceHorseData.h"
#include "records/ReplyVars.h"

namespace sendrix {

class RecordRegistry;

// One horse as the client knows it. Registry records (one per id for the run) are filled again in place by
// every reply that carries the horse; a reply leaving a key out keeps what an earlier reply said.
class HorseData {
public:
    static constexpr double Unset = std::numeric_limits<double>::quiet_NaN();

    double nHorseID = Unset;
    std::string sHorseName;
    double nOwnerID = Unset;  // 0: no owner
    std::string sOwnerName;
    bool bMine = false;
    double nCol1 = Unset;  // hair
    double nCol2 = Unset;  // body
    double nCol3 = 0;  // saddle background
    double nCol4 = 16777216;  // saddle number; one above the largest colour, so it draws black
    double nCol5 = Unset;  // saddle pattern
    int32_t nSaddleType = 0;
    int32_t nShoe = 0;  // the equipment page sets 0 when the horseshoe comes off; no reply sends it
    int32_t nAge = 0;  // days; negative: a foal not yet born
    int32_t nGender = 0;  // 1 mare, 2 gelding, 3 stallion
    int32_t nGroup = 0;
    int32_t nRating = 0;
    int32_t nRaces = 0;
    int32_t nWins = 0;
    int32_t nPlaces = 0;
    int32_t nShows = 0;
    int32_t nCups = 0;
    double nPrize = 0;
    std::string sCurrentForm;
    int32_t nEntered = 0;  // the race entered, 0 none
    int32_t nEnteredShort = 0;
    double nEnteredTime = Unset;  // local start time (ms), set by the race list
    double nTotalTime = Unset;  // set by the results board to sort runners
    int32_t nColored = 0;
    int32_t nStrength = 0;  // tenths
    int32_t nEndurance = 0;  // tenths
    int32_t nHealth = 0;
    int32_t nHappy = 0;
    double nFatigue = 0;  // rested level, 100 fully rested
    int32_t nFeed = 0;
    int32_t nTrain = 0;
    int32_t nBrush = 0;
    int32_t nFeedTime = 0;
    int32_t nTrainTime = 0;
    int32_t nBrushTime = 0;
    int32_t nStud = 0;  // 0 home, 1-2 stud, 3 for sale
    int32_t nStudFarm = 0;  // seconds until back from the stud farm
    double nStudCost = Unset;
    int32_t nBoosters = 0;
    int32_t nNextBirth = 0;  // 0 none, 1 mare pill, 2 stallion pill
    int32_t nCond1 = 0;  // Fast, Good, Dead, Slow, Heavy: 3 likes, 1 dislikes
    int32_t nCond2 = 0;
    int32_t nCond3 = 0;
    int32_t nCond4 = 0;
    int32_t nCond5 = 0;
    int32_t nTreat = 0;  // the active treat's catalogue id less 150
    int32_t nTreatLeft = 0;
    double nRandomIndex = Unset;
    std::map<std::string, RaceHorseData> aRaceHorses;  // under "race" + race id
    Items oItems;

    // Fills the record from the keys under prefix. A race id above 0 also stores the runner facts; with the
    // game, an own horse entered in a race marks that race's record with this horse.
    void populate(const ReplyVars& vars, const std::string& prefix, int32_t raceID = 0, RecordRegistry* game = nullptr);
    // Rebuilds the saddle, horseshoe and treat items from the slot keys under prefix.
    void getItems(const ReplyVars& vars, const std::string& prefix);
    void addTreatItem();
    void addRaceHorseParam(int32_t RaceHorseData::*field, const std::string& value, int32_t raceID);
    void addRaceHorseParam(double RaceHorseData::*field, const std::string& value, int32_t raceID);
    // The runner facts for a race; made empty on first use.
    RaceHorseData& raceFacts(int32_t raceID);

    std::string GetGender() const;  // "Mare", "Gelding", "Stallion"
    std::string GetHorseInfo() const;  // "12 day old Group 1 Gelding"
    std::string GetHorseInfoShort() const;  // "Group 2 Stallion"
    std::string getPillsStatus() const;  // "Mare Pill", "Stallion Pill", "No Pill"
    std::string DisplayConditionsNew(int nAlignMode = 1) const;  // track preferences in simple HTML
    std::string GetEffects(const std::string& separator = ", ") const;

    // The horse-list form: `horses` rows under "h" + i, each filling the registry record of its id, in row
    // order. A row without an id above 0 gives `noHorse()`, so every row keeps its place. Only the own stable
    // passes the game to populate.
    static std::vector<HorseData*> fillHorseList(const ReplyVars& vars, RecordRegistry& game, bool passGame = false);
    // The entry of a list row that names no horse: `nHorseID` 0 and otherwise blank, in no registry.
    static HorseData& noHorse();
    // The single-horse form: the registry record of h0id filled from "h0"; null when the id is missing.
    static HorseData* fillSingleHorse(const ReplyVars& vars, RecordRegistry& game, bool passGame = false);
};

}  // namespace sendrix
