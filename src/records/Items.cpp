/*
 * Keeps the item list and its count in step, and fills the list from an item list reply. Loading
 * walks the rows in order, turns each into an Item and appends it here or, through the registry,
 * to the horse it names. Changes to the vector made outside these methods leave the count stale.
 */
#include "records/Items.h"

#include <algorithm>

#include "records/HorseData.h"
#include "records/RecordRegistry.h"
#include "records/ReplyFields.h"
#include "records/ReplyForms.h"

namespace sendrix {

void Items::ClearItems() {
    aItems.clear();
    syncCount();
}

void Items::AddItem(const Item& item) {
    aItems.push_back(item);
    syncCount();
}

std::optional<Item> Items::RemoveItem(int32_t slot, double equipID) {
    for (auto it = aItems.begin(); it != aItems.end(); ++it) {
        bool slotMatches = slot != -1 && it->nSlot == slot;
        bool equipMatches = equipID != -1 && it->nEquipItemID == equipID;
        if (slotMatches || equipMatches) {
            // Copied before the erase, which invalidates the iterator; returning at once means the
            // loop never advances it.
            Item removed = *it;
            aItems.erase(it);
            syncCount();
            return removed;
        }
    }
    return std::nullopt;
}

void Items::RemoveTreats() {
    // Type or id is enough: an item with id 160 goes even if its type is 0.
    std::erase_if(aItems, [](const Item& item) { return item.isTreat(); });
    syncCount();
}

void Items::RemoveZeroQuantity() {
    std::erase_if(aItems, [](const Item& item) { return item.nQty == 0; });
    syncCount();
}

// Items start with both ids at 0, so looking up 0 finds the first item whose id was never set.
Item* Items::FindItem(double id, bool bEquippable) {
    for (Item& item : aItems)
        if ((bEquippable ? item.nEquipItemID : item.nStackItemID) == id) return &item;
    return nullptr;
}

std::vector<std::string> Items::GetItemEffects() const {
    std::vector<std::string> effects;
    // One entry per item in list order, so an effect's index is also its item's index.
    for (const Item& item : aItems) effects.push_back(item.GetEffect());
    return effects;
}

void Items::LoadItemsFromString(const ReplyVars& vars, RecordRegistry* game) {
    ClearItems();
    // Only ids above 0 are compared with this, so the first horse row always clears. Rows for
    // horses 7, 7, 9, 7 leave horse 7 with just the last one.
    double lastHorse = 0;
    // Without rows this list stays empty, while horses keep their items.
    auto rows = countedRows(vars, std::string(forms::ItemCount), std::string(forms::ItemRowPrefix), forms::ItemKeys);
    for (const std::string& prefix : rows.value_or(std::vector<std::string>{})) {
        // An hid that is 0 or not a number fails the test below, so its row joins this list.
        double horseID = Numbers::toNumber(vars.get(prefix + "hid"));
        if (horseID > 0) {
            if (!game) continue;
            Items& carried = game->getHorse(horseID).oItems;
            // A new run of rows for a horse replaces what it carried, its slot and treat items included.
            if (horseID != lastHorse) carried.ClearItems();
            lastHorse = horseID;
            carried.AddItem(LoadItemFromString(vars, prefix));
        } else {
            AddItem(LoadItemFromString(vars, prefix));
        }
    }
}

Item Items::LoadItemFromString(const ReplyVars& vars, const std::string& prefix) {
    Item item;
    item.nItemID = readInteger(vars.get(prefix + "id"));
    item.sItemName = vars.get(prefix + "name");
    addParam(item.nCondition, vars.get(prefix + "cond"));
    item.nItemType = readInteger(vars.get(prefix + "type"));
    addParam(item.nItemLevel, vars.get(prefix + "level"));
    addParam(item.nSpecial1, vars.get(prefix + "spec1"));
    addParam(item.nSpecial2, vars.get(prefix + "spec2"));
    addParam(item.nSpecial3, vars.get(prefix + "spec3"));
    addParam(item.nQty, vars.get(prefix + "qty"));
    addParam(item.nEquipItemID, vars.get(prefix + "eid"));
    addParam(item.nStackItemID, vars.get(prefix + "sid"));
    addParam(item.nSlot, vars.get(prefix + "slt"));
    return item;
}

}  // namespace sendrix
