#pragma once

#include <optional>
#include <string>
#include <vector>

#include "records/Item.h"
#include "records/ReplyVars.h"

namespace sendrix {

class RecordRegistry;

// An ordered list of items: a horse's (its saddle, horseshoe and active treat, and what the item list hands
// it) or the player's inventory. nItems always equals the list's length.
class Items {
public:
    std::vector<Item> aItems;
    int nItems = 0;

    void ClearItems();
    void AddItem(const Item& item);
    // Takes out the first item in that slot or with that equip id; -1 matches nothing.
    std::optional<Item> RemoveItem(int32_t slot = -1, double equipID = -1);
    void RemoveTreats();
    void RemoveZeroQuantity();
    // The first item with that equip id (or stack id when bEquippable is false); null when none. The pointer
    // lives until the list next changes.
    Item* FindItem(double id, bool bEquippable = true);
    std::vector<std::string> GetItemEffects() const;

    // The item list reply: rows under "itm" + i. Rows without a horse become this list (the inventory); each
    // run of rows naming a horse replaces that horse's items in the registry. Without a registry, rows that
    // name a horse have nowhere to go and are skipped.
    void LoadItemsFromString(const ReplyVars& vars, RecordRegistry* game);
    static Item LoadItemFromString(const ReplyVars& vars, const std::string& prefix);

private:
    void syncCount() { nItems = static_cast<int>(aItems.size()); }
};

}  // namespace sendrix
