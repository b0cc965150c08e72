#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit/RowObject.h"
#include "records/ReplyVars.h"

namespace platform {
class Container;
class Image;
class Label;
class LayoutGroup;
class List;
}  // namespace platform

namespace sendrix {

class PlayerProfilePopup;

// The city hall, where tokens are spent: the performance analyzer, the horse seller licence and the science lab
// pass for 7 or 30 days, a stable hand for 3 days, game cash, a paid renaming through the picker and the namer,
// and the site's token purchase page in the browser. It opens as a place (closing leads to the town map) or as a
// pop-up over the screen beneath on one of its pages (closing just removes it). The prices on the rows are the
// client's own texts; what a purchase costs and gives is the server's answer.
class Hall {
public:
    static inline bool onStage = false;
    static inline bool bPopup = false;
    // "ShopItems" (the first page), "BuyTokens", "PerformanceAnalyzer", "Seller", "ScienceLab", "GameCash",
    // "StableHand".
    static inline std::string sStartPage = "ShopItems";
    static inline std::string currentPage = "ShopItems";
    // Seconds left of the analyzer, the seller licence, the lab pass and the stable hand; not a number when the
    // server left one out.
    static inline double nHPA = std::numeric_limits<double>::quiet_NaN();
    static inline double nHSL = std::numeric_limits<double>::quiet_NaN();
    static inline double nSLP = std::numeric_limits<double>::quiet_NaN();
    static inline double nSTH = std::numeric_limits<double>::quiet_NaN();
    // The price row tapped last, from 0.
    static inline int sublistSelection = -1;
    static inline std::shared_ptr<platform::LayoutGroup> container;

    // Asks for the passes' times; the city hall draws on the start page when they arrive.
    static void init(bool bPopup = false, const std::string& startPage = "ShopItems");
    static void initReturned(const ReplyVars& vars);
    // A price page goes back to the first page; the first page closes.
    static void back();
    static void close();
    static void undraw();
    static void showPage(const std::string& page);
    // The picker's RENAME: the namer in custom mode, over the city hall.
    static void renameHorse(double nHorseID);
    static void buyReturn(const ReplyVars& vars);

    // The purchase page of a pack for a one-time code; empty when the code is anything but letters, digits,
    // '-' and '_', so that nothing of the server's answer can change where the browser goes.
    static std::string purchaseAddress(int amountCode, const std::string& code);

    // The lists as shown (for the screen's own tests).
    static const std::shared_ptr<platform::List>& menuList() { return menu_; }
    static const std::shared_ptr<platform::List>& priceList() { return prices_; }

private:
    static void draw();
    // Places the info text and the price list under the header, for a page of that many rows.
    static void layoutPanel(int rowCount);
    static void fitMenuRows(std::vector<platform::RowObject> rows);
    static void menuTapped();
    static void priceTapped();
    static void buy(const std::string& query);
    static void askGameCash(int row);
    static void buyTokens(int amountCode);
    static void tokenCodeReturned(const ReplyVars& vars, int amountCode);
    static void clickRename();
    static void horsesReturned(const ReplyVars& vars);
    static void openingFailed();

    static inline std::shared_ptr<platform::List> menu_, prices_;
    static inline std::shared_ptr<platform::Label> header_, info_;
    static inline std::shared_ptr<platform::Container> panel_;
    static inline std::shared_ptr<PlayerProfilePopup> tokens_;
    static inline float priceRowHeight_ = 0, menuRowHeight_ = 0;
    // Whether the drawn city hall has its back entry, so a second opening does not push another.
    static inline bool hasBack_ = false;
    // Counts the openings, so that a reply meant for an earlier one leaves this one alone.
    static inline unsigned opening_ = 0;
};

}  // namespace sendrix
