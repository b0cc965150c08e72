#pragma once

#include <memory>
#include <string>
#include <vector>

#include "records/Item.h"
#include "records/ReplyVars.h"

namespace platform {
class Container;
class Label;
class LayoutGroup;
class List;
class Slider;
class TextInput;
}  // namespace platform

namespace sendrix {

// The item shop of the town map: what the server offers, with the stock left for this player and prices in
// cash or tokens. A tap on a row buys it after a Buy/Cancel question; a consumable asks HOW MANY? first and a
// saddle is designed first (SaddlePainter), which hands its three colours back through clickItem.
class Shop {
public:
    static inline bool onStage = false;
    static inline std::string currentPage = "ShopItems";
    // The listings of the last item-list reply, in reply order.
    static inline std::vector<Item> aItems;
    // The listing being bought and its position in aItems.
    static inline Item oTempItem;
    static inline int nTempItemID = -1;
    static inline int nQuantity = 1;
    // The last designed saddle's background, number and pattern colours (-1: none).
    static inline double nCol1 = -1, nCol2 = -1, nCol3 = -1;
    static inline std::shared_ptr<platform::LayoutGroup> container;

    static void init();
    static void back();
    static void close();
    static void undraw();
    // Starts a purchase (position alone) or completes one (a quantity, or a saddle's three colours).
    static void clickItem(int position, int quantity = 0, double col1 = -1, double col2 = -1, double col3 = -1);

    // Reads the listings of a reply into aItems.
    static void getItems(const ReplyVars& vars);
    // The three texts of a listing's row: name, stock or level, price or "Sold Out".
    static std::string stockText(const Item& item);
    static std::string priceText(const Item& item);
    // The dialog's price line for a quantity: "$500", or "$500 x 3 = $1,500".
    static std::string priceText(const Item& item, int quantity);
    static void showPage(const std::string& page);

private:
    static void initReturned(const ReplyVars& vars);
    static void draw();
    static void showItems();
    static void clickList();
    static void buy();
    static void bought(const ReplyVars& vars);

    static inline std::shared_ptr<platform::List> list_;
    static inline std::shared_ptr<platform::Label> header_;
    static inline std::shared_ptr<platform::Container> quantity_;
    static inline std::shared_ptr<platform::Slider> slider_;
    static inline std::shared_ptr<platform::TextInput> amount_;
};

}  // namespace sendrix
