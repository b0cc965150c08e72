#pragma once

#include <memory>
#include <string>

#include "records/ReplyVars.h"

namespace platform {
class LayoutGroup;
class List;
}  // namespace platform

namespace sendrix {

class PlayerProfilePopup;

// The science lab of the town map: ten paid treatments for one of the player's horses. Entry needs the lab
// pass; without it the city hall opens instead. A treatment lists the horses it may be given to, the picker
// chooses one, the server quotes a price and "Yes" buys it at that price; the server decides the outcome.
class ScienceLab {
public:
    static inline bool onStage = false;
    static inline std::shared_ptr<platform::LayoutGroup> container;
    static inline std::string currentPage = "ShopItems";
    static inline std::shared_ptr<platform::List> options;
    static inline std::shared_ptr<PlayerProfilePopup> playerProfile;
    // The row last tapped (0 to 9); the treatment sent is nSelection + 1.
    static inline int nSelection = 0;
    // The horse being treated: first the picker's choice, then the quote's horseid.
    static inline double nHorseID = 0;
    // The quoted price of one treatment, and the treatment that quote was for.
    static inline double nCost = 0;
    static inline int nCurrentServiceID = 0;
    static inline int nAmount = 1;

    static void init();
    static void back();
    static void close();
    static void undraw();
    // The picker's handler, and the confirmation's step: asks for a quote (cost 0) or buys at cost.
    static void horseSelected(double horseID, double cost = 0, int amount = 1);

    // What a row and a quote say for treatment i (1 to 10).
    static std::string rowLabel(int i);
    static std::string quoteText(int i, double quote, const std::string& chance, double horseID);
    static std::string quoteIcon(int i);
    static std::string boosterPriceText(int count);

private:
    static void initReturned(const ReplyVars& vars);
    static void draw();
    static void clickList();
    static void horsesReturned(const ReplyVars& vars, int treatment);
    static void scienceReturn(const ReplyVars& vars);
    static void sliderConfirm();
    static void confirmBuy();
};

}  // namespace sendrix
