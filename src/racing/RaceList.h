#pragma once

#include <memory>
#include <string>
#include <vector>

#include "records/ReplyVars.h"

namespace platform {
class LayoutGroup;
class List;
struct TapEvent;
}  // namespace platform

namespace sendrix {

class RaceData;

// The races of the player's racing country as a full-stage overlay, one row a race. A tap enters a horse in a
// race taking entries (or offers to scratch the one already there), opens betting on a race taking bets and
// the results board of an ended one. Opened from the horse screen it is in the entering mode: a tap on a race
// taking entries enters that screen's horse, and a successful entry closes the list.
class RaceList {
public:
    static inline bool onStage = false;
    static inline bool bUpcoming = false;
    static inline std::vector<RaceData*> aRaces;
    static inline std::string sCountryName;
    static inline RaceData* oCurrentRace = nullptr;
    static inline double nTempHorseID = 0, nTempRaceID = 0;

    static void init(platform::TapEvent* event = nullptr, bool bEntering = false);
    static void close();
    static void undraw();
    // Rebuilds the rows from aRaces (a bet may have closed a race).
    static void displayRaces();
    // The picker's handler: enters the chosen horse in the race last tapped.
    static void enterRace(double nHorseID);

    static void racesReturned(const ReplyVars& vars);
    static void horsesReturned(const ReplyVars& vars);
    static void enterRaceReturned(const ReplyVars& vars);
    static void scratchedRace(const ReplyVars& vars);
    static void confirmEnterRace();

    static const std::shared_ptr<platform::List>& list() { return list_; }

private:
    static void draw();
    static void clickList();
    static void confirmEntry();
    static void clickScratch();
    static void scratchRace();
    static void askAgain(const std::string& text);
    // The rows rebuilt, the list back where it was (animated after a scratch).
    static void rebuildKeepingScroll(double duration);

    static inline std::shared_ptr<platform::LayoutGroup> container_;
    static inline std::shared_ptr<platform::List> list_;
};

}  // namespace sendrix
