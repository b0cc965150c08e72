/*
 * Turns a record into one text so that a test can compare whole records with a single string
 * comparison. The functions build on each other: a user or race adds the text of each of its
 * horses, and a horse adds its items and its facts per race. A field that is not listed here
 * cannot show up as a difference, so a new field filled from a reply has to be added here too.
 */
#pragma once

#include <string>

#include "records/HorseData.h"
#include "records/Item.h"
#include "records/RaceData.h"
#include "records/UserData.h"
#include "shell/Utils.h"

// Every reply-filled field of a record in one text, so two records can be compared whole.
namespace snapshots {

// The closing bar keeps neighbours apart: without it 1 and 23 would read the same as 12 and 3.
inline std::string n(double v) { return sendrix::Utils::numberToText(v) + "|"; }

inline std::string item(const sendrix::Item& i) {
    return n(i.nItemID) + i.sItemName + "|" + n(i.nItemType) + n(i.nItemLevel) + n(i.nCondition) + n(i.nEquipItemID) +
        n(i.nStackItemID) + n(i.nSpecial1) + n(i.nSpecial2) + n(i.nSpecial3) + n(i.nQty) + n(i.nTreatLeft) + n(i.nSlot);
}

inline std::string horse(const sendrix::HorseData& h) {
    std::string s = n(h.nHorseID) + h.sHorseName + "|" + n(h.nOwnerID) + h.sOwnerName + "|" + n(h.bMine);
    // A braced list in a range loop needs one element type, so the double fields and the int
    // fields go through separate loops.
    for (double v : {h.nCol1, h.nCol2, h.nCol3, h.nCol4, h.nCol5, h.nPrize, h.nFatigue, h.nStudCost}) s += n(v);
    for (int v : {h.nSaddleType, h.nAge,       h.nGender, h.nGroup,    h.nRating,       h.nRaces,     h.nWins,
                  h.nPlaces,     h.nShows,     h.nCups,   h.nEntered,  h.nEnteredShort, h.nColored,   h.nStrength,
                  h.nEndurance,  h.nHealth,    h.nHappy,  h.nFeed,     h.nTrain,        h.nBrush,     h.nFeedTime,
                  h.nTrainTime,  h.nBrushTime, h.nStud,   h.nStudFarm, h.nBoosters,     h.nNextBirth, h.nCond1,
                  h.nCond2,      h.nCond3,     h.nCond4,  h.nCond5,    h.nTreat,        h.nTreatLeft})
        s += n(v);
    s += h.sCurrentForm + "|";
    for (const auto& i : h.oItems.aItems) s += item(i);
    // The key goes into the text as well, so equal facts stored for different races still differ.
    for (const auto& [key, f] : h.aRaceHorses)
        s += key + n(f.nBarrier) + n(f.nTime) + n(f.nOdds1) + n(f.nOdds2) + n(f.nOdds3);
    return s;
}

inline std::string race(const sendrix::RaceData& r) {
    std::string s;
    // The int fields are converted to double to share one list with the prizes; a double holds any
    // 32-bit int exactly.
    for (double v : {double(r.nRaceID), double(r.nShortID), double(r.nTimeToRace), double(r.nRaceLength),
                     double(r.nStatus), double(r.nTrackCondition), double(r.nSpecial1), double(r.nSpecial2), r.nPrize1,
                     r.nPrize2, r.nPrize3, r.nPReq1, r.nPReq2, r.nHasHorse})
        s += n(v);
    s += r.sWinnerText + "|" + r.sLoserText + "|";
    for (const auto& h : r.aHorses) s += horse(*h);
    return s;
}

inline std::string user(const sendrix::UserData& u) {
    // nFacebookID is added without n() because it is a string, despite its number-like name.
    std::string s = n(u.nUserID) + u.sName + "|" + u.sPic + "|" + u.sBigPic + "|" + u.nFacebookID + "|" + u.sCountry +
        "|" + u.sSyndicateName + "|";
    for (double v : {u.nCash, u.nWagered, u.nPrizeMoney, u.nActive, u.nTokens, u.nSLP, u.nHSL, u.nHPA, u.nSyndicateID,
                     u.nSyndicateRank})
        s += n(v);
    for (int v : {u.nStableSize, u.nRaces, u.nWins, u.nPlaces, u.nShows, u.nCups, u.nBrush, u.nFriend}) s += n(v);
    for (const auto& h : u.aHorses) s += horse(*h);
    for (const auto& a : u.aRecent) s += a.sMessage + "|";
    for (const auto& a : u.aAchievements) s += a.sTitle + n(a.nIcon) + a.sDate + a.sText;
    return s;
}

}  // namespace snapshots
