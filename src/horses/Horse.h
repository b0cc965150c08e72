#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "horses/HorseDetails.h"
#include "platform/kit/RowObject.h"
#include "records/ReplyVars.h"

namespace platform {
class Label;
class LayoutGroup;
class List;
class ScrollContainer;
}  // namespace platform

namespace sendrix {

class HorseData;
class StatusBar;

// One horse's screen: name, info line with the prize, portrait with the health, rest and happiness bars, race
// form, race-history tiles, for the own horse the performance stats or the button that unlocks them, the
// effects line, and, full screen, a left column with the actions the horse's state allows. Opened from a
// stall of the own stable, from a friend's stall (friend mode: only feeding and brushing) or as a pop-up that
// loads its horse first. The menu's actions run here too; each asks the server and shows its answer at once.
class Horse {
public:
    static inline bool onStage = false;
    // The horse shown: always a record of Game's registry, so what the actions change shows everywhere.
    static inline HorseData* oHorse = nullptr;
    // A centred panel without menu; closing leaves the screen beneath as it was.
    static inline bool bPopup = false;
    static inline bool bFriendsStable = false;
    // "HORSE", or "EQUIP" while the equipment page is up.
    static inline std::string currentPage = "HORSE";
    static inline std::shared_ptr<StatusBar> healthStatusBar, restedStatusBar, happyStatusBar;
    // The line above the inventory on the equipment page; empty and hidden on the horse page.
    static inline std::shared_ptr<platform::Label> equipsLeftLabel;
    // The equipment page's slot tiles (under the portrait) and inventory (in the left column), hidden on the
    // horse page.
    static inline std::shared_ptr<platform::LayoutGroup> horseBoxes, itemBoxes;
    static inline std::shared_ptr<platform::LayoutGroup> container;
    // The action rows as showButtons last made them: text, action, icon, altText and, locked, isEnabled false.
    static inline std::vector<platform::RowObject> aButtons;

    // popup: the centred panel without menu; friendsStable: friend mode; load: ask the server for the horse
    // first and draw on its reply.
    static void init(HorseData& horse, bool popup = false, bool friendsStable = false, bool load = false);
    static void horseReturned(const ReplyVars& vars);
    static void redraw();
    static void close();
    // The back button and key: from the equipment page back to the horse page, else close.
    static void clickBack();
    // Rebuilds the action rows from the horse's state.
    static void showButtons();
    static void showHorseStats();
    static void updateHorseEffects();
    static void undraw();

    // The rows the menu would show for a horse, in their order (friend mode and own horse as the screen has them).
    static std::vector<platform::RowObject> buttonsFor(const HorseData& horse, bool friendsStable);

    static void clickFeed();
    static void feedReturn(const ReplyVars& vars);
    static void clickTrain();
    static void clickStrengthTraining();
    static void clickEnduranceTraining();
    static void trainingChoose(int type);
    static void trainReturn(const ReplyVars& vars);
    static void clickBrush();
    static void brushReturn(const ReplyVars& vars);
    static void clickRace();
    static void clickGeld();
    static void confirmGeld();
    static void geldReturn(const ReplyVars& vars);
    static void clickSetFree();
    static void confirmSetFree();
    static void setFreeReturn(const ReplyVars& vars);
    static void clickReturnFromStud();
    static void returnedStud(const ReplyVars& vars);
    static void clickScratch();
    static void scratchedRace(const ReplyVars& vars);
    static void clickName();
    static void clickCustomName();
    static void confirmCustomName();
    static void clickEquip();
    static void clickParents();
    // Asks for a horse's parents and opens the picker on them; the picker's choice asks again, a generation up.
    static void viewParent(double nHorseID);
    static void parentsReturned(const ReplyVars& vars);

    // A care reply's new value on its bar: dimmed, then brought back to full strength and the new fraction.
    static void tweenBar(const std::shared_ptr<StatusBar>& bar, double percent);

private:
    static void draw();
    // Shrinks the portrait row of a drawn panel until the panel's rows fit its height; bars takes the value
    // bars of the row that stays.
    static void fitPortrait(platform::ScrollContainer& panel, const std::shared_ptr<platform::LayoutGroup>& portraitRow,
                            HorseDetails::PortraitLook look, float width, float s, HorseDetails::Bars& bars);
    static void clickList();
    static void clickHall();
    static HorseData* changedHorse(const ReplyVars& vars);
    // The care value a reply sends for the horse it names, shown on its bar; the horse, or null without success.
    static HorseData* storeCare(const ReplyVars& vars, const std::string& key, int32_t HorseData::*field,
                                const std::shared_ptr<StatusBar>& bar);
    static bool isOwnHorse(const HorseData& horse);

    static inline std::shared_ptr<platform::List> menu_, statTiles_;
    static inline std::shared_ptr<platform::ScrollContainer> leftColumn_;
    static inline std::shared_ptr<platform::LayoutGroup> statsRow_;
    static inline std::shared_ptr<platform::Label> effectsText_;
    static inline std::vector<std::shared_ptr<platform::LayoutGroup>> horsePageRows_;
};

}  // namespace sendrix
