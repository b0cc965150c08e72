#pragma once

#include <memory>
#include <string>

#include "records/ReplyVars.h"

namespace sendrix {

class HorseData;
class SidebarPlace;

// The stud farm: breed an own mare with an own stallion (for the vet fees), another player's public stud or
// a friend's private stud, or list an own stallion as a public or private stud. Horses are chosen in the
// horse picker; breedings and listings are quoted by the server first and confirmed with c=1.
class Studfarm {
public:
    static inline bool onStage = false;
    // "BreedOrStud" or "StudType".
    static inline std::string currentPage;
    // The stud type row chosen: 0 own horse, 1 player, 2 private stud.
    static inline int studType = 0;
    static inline double nStallionID = 0, nMareID = 0;
    // The own stallion being listed, and whether as a private stud.
    static inline HorseData* oHorse = nullptr;
    static inline bool bPrivate = false;

    static void init();
    // The on-screen back button: page-wise. The back key closes the stud farm from either page.
    static void back();
    static void close();
    static void undraw();
    static void showPage(const std::string& page);

    // The picker's answers; "Yes" on a breeding question calls marePicked with no id and confirm set.
    static void studPicked(double horseId);
    static void marePicked(double horseId = 0, bool confirm = false);
    static void clickStud(double horseId);

private:
    static void draw();
    static void clickRow(int row);
    static void stallionsReturned(const ReplyVars& vars);
    static void maresReturned(const ReplyVars& vars);
    static void studdableReturned(const ReplyVars& vars);
    static void breedingReturned(const ReplyVars& vars);
    static void requestListing(bool privateStud, bool confirm);
    static void listingReturned(const ReplyVars& vars);

    static inline std::shared_ptr<SidebarPlace> place_;
};

}  // namespace sendrix
