#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "records/Item.h"
#include "records/Items.h"
#include "records/ReplyVars.h"

namespace platform {
class List;
class Texture;
}  // namespace platform

namespace sendrix {

class HorseData;

// The horse screen's equipment page: the horse's six slot tiles (saddle, horseshoe, the active treat and
// whatever else it carries) and the player's inventory with the equips left this hour. A tap on a slot item
// offers to take it off (or only names it); a tap on an inventory item offers Equip or Feed to Horse, Repair
// after a quote, and Destroy. The horse screen owns the lists and the switch to and from this page.
class Equip {
public:
    // The horse whose screen hosts the page: a record of Game's registry.
    static inline HorseData* oHorse = nullptr;
    // The inventory: what the last item list assigned to no horse, in the reply's order.
    static inline Items oItems;
    static inline int32_t nEquips = 0;
    // The repair cost a repair request sends: 0 asks for a quote; the quote once the player accepts it.
    static inline double nQuoteCost = 0;
    static inline std::optional<Item> oSelectedItem, oSelectedHorseItem;
    static inline int itemIndex = -1, horseItemIndex = -1;

    // The six empty slot tiles, tileWidth wide with gap between them; keeps the horse.
    static std::shared_ptr<platform::List> drawHorseBoxes(HorseData& horse, float tileWidth, float gap = 0);
    // The inventory list, empty.
    static std::shared_ptr<platform::List> drawItemBoxes();
    // Each visit of the page: an empty inventory until the server's item list arrives.
    static void getItems();
    static void gotItems(const ReplyVars& vars);
    static void updateEquipText();
    static void popuplateItemList();
    static void popuplateHorseItemList();
    // A saddle's own picture; "item-500" for the ids 500 to 509; otherwise "item-" and the id.
    static std::shared_ptr<platform::Texture> getItemTexture(const Item& item);

    static void clickHorseItem();
    static void unequipReturn(const ReplyVars& vars);
    static void clickItem();
    static void equipItem(const Item& item);
    static void equipReturn(const ReplyVars& vars);
    static void equipTreat(const Item& item, int confirm);
    static void feedTreatReturn(const ReplyVars& vars);
    static void repairItem(const Item& item);
    static void repairReturn(const ReplyVars& vars);
    static void clearQuote() { nQuoteCost = 0; }
    static void destroyItem(const Item& item);
    static void destroyReturn(const ReplyVars& vars, double sentEquipID);

private:
    static void describeItem(const Item& item);
    static void confirmQuote(double cost);
    // Sends a script for this visit of the page; a reply for an earlier visit or another horse is dropped.
    static void send(const std::string& url, std::function<void(const ReplyVars&)> handler);

    static inline std::weak_ptr<platform::List> horseList_, itemList_;
    static inline int visit_ = 0;
};

}  // namespace sendrix
