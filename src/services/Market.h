#pragma once

#include <memory>
#include <string>

#include "records/ReplyVars.h"

namespace platform {
class Button;
class Slider;
class TextInput;
}  // namespace platform

namespace sendrix {

class SidebarPlace;

// The horse market: buy a newborn from a breeder (by rating, gender and breeder) or another player's horse
// from an age band, or list an own horse for sale. Pages are switched in the sidebar; horses are chosen in
// the horse picker; every purchase and listing is quoted by the server first and confirmed with c=1.
class Market {
public:
    static inline bool onStage = false;
    // "BuyOrSell", "HorseAge", "Rating", "Gender" or "Breeder".
    static inline std::string currentPage;
    static inline int buyType = 0;
    // The newborn's choices; after a quote, the values the quote echoed.
    static inline int nRating = 1, nGender = 1, nBreeder = 1;
    static inline double nHorseID = 0;

    // The breeders a newborn may come from, in the order the server numbers them from 1.
    static constexpr int BreederCount = 13;
    static const char* const Breeders[BreederCount];

    static void init();
    // Page-wise: from the first page it closes the market.
    static void back();
    static void close();
    static void undraw();
    static void showPage(const std::string& page);
    // A reply's gender code as a word: 1 "Mare", 2 "Gelding", 3 "Stallion", anything else "".
    static std::string GetGender(const std::string& code);

    // The picker's answers; "Yes" on a question calls the same handler with no id and confirm set.
    static void buyHorsePicked(double horseId = 0, bool confirm = false);
    static void sellPicked(double horseId = 0, bool confirm = false);

private:
    static void draw();
    static void clickRow(int row);
    static void clickNext();
    static void requestNewborn(bool confirm);
    static void marketHorsesReturned(const ReplyVars& vars);
    static void sellableReturned(const ReplyVars& vars);
    static void buyReturned(const ReplyVars& vars);
    static void sellReturned(const ReplyVars& vars);
    static void newbornQuoted(const ReplyVars& vars);
    static void newbornBought(const ReplyVars& vars);
    static void showRating();

    static inline std::shared_ptr<SidebarPlace> place_;
    static inline std::shared_ptr<platform::Slider> slider_;
    static inline std::shared_ptr<platform::TextInput> ratingField_;
    static inline std::shared_ptr<platform::Button> next_;
};

}  // namespace sendrix
