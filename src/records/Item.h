#pragma once

#include <cstdint>
#include <limits>
#include <string>

namespace sendrix {

// One item a player owns or a horse carries, with the fixed catalogue texts the client knows for every
// catalogue id: 101-108 horseshoes, 151-164 treats, 200-201 brushes, 300-301 selling licences, 302 the treat
// bag, 401-411 saddles, 501-507 cup invitations. Other ids are "Unknown Item".
class Item {
public:
    int32_t nItemID = 0;
    std::string sItemName;
    int32_t nItemType = 0;  // 1 saddle, 2 horseshoe, 3 treat; other kinds as the server sends them
    int32_t nItemLevel = 1;  // 1-6; -1 for a horse's active treat
    int32_t nCondition = -1;  // wear in percent; -1 does not wear, 0 broken
    double nEquipItemID = 0;
    double nStackItemID = 0;
    double nSpecial1 = std::numeric_limits<double>::quiet_NaN();  // saddle background colour
    double nSpecial2 = std::numeric_limits<double>::quiet_NaN();  // saddle number colour
    double nSpecial3 = std::numeric_limits<double>::quiet_NaN();  // saddle pattern colour
    int32_t nQty = 1;
    double nTreatLeft = -1;  // seconds left of a horse's active treat
    int32_t nSlot = 0;  // 1 saddle, 2 horseshoe, 0 none
    double nItemCost = 0;
    double nShopItemID = 0;
    int32_t nStockLevel = 1;
    int32_t nZBuckCost = 0;

    std::string GetItemName() const;
    std::string GetEffect() const;  // a timed treat shows its time left: "Carrot (5h)"
    std::string GetDescription() const;
    std::string GetInfo() const { return GetDescription(); }
    std::string LevelText() const;  // "Regular" ... "Pristine"
    std::string GetNameAndLevel() const;  // "Star Saddle L3"; level 1 shows the name alone

    bool isTreat() const { return nItemType == 3 || (nItemID >= 150 && nItemID <= 199); }
};

}  // namespace sendrix
