/*
 * Runs the equipment page that sits inside the horse screen: it fills two lists, the horse's slot
 * tiles and the player's inventory, and turns taps on them into dialogs and server requests. A
 * visit starts in getItems, which empties the page's state and asks for the item list; gotItems
 * then fills both lists. A tap copies the chosen item, a dialog option sends a script, and the
 * matching return function changes the local records only after the server reports success, then
 * rebuilds the lists. Everything is static state shared with Horse, which draws the lists first
 * and owns them, while this code holds them weakly. Row positions must match the item vectors,
 * since taps are resolved by index.
 */
#include "horses/Equip.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "horses/Horse.h"
#include "horses/Saddle.h"
#include "platform/kit/Label.h"
#include "platform/kit/List.h"
#include "platform/kit/RowObject.h"
#include "platform/layout/TiledRowsLayout.h"
#include "platform/render/Texture.h"
#include "records/HorseData.h"
#include "rows/EquipListItem.h"
#include "rows/ItemSlotListItem.h"
#include "shell/Game.h"
#include "shell/Messages.h"
#include "shell/Sounds.h"
#include "shell/Utils.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

namespace {

// Sets the tile count, the list's fixed width and the padding in popuplateHorseItemList, so the
// three stay in step.
constexpr int SlotTiles = 6;

double number(const ReplyVars& vars, const std::string& key) { return Utils::toNumber(vars.get(key)); }
bool present(const ReplyVars& vars, const std::string& key) { return !vars.get(key).empty(); }
std::string id(double value) { return Utils::numberToText(value); }

// A cond of -1 is the same value the lists use for items that show no wear.
platform::RowObject emptyTile() { return {{"icon", std::string()}, {"cond", -1.0}}; }

// A saddle's picture 48 units wide, centred on a canvas of the atlas's item pictures (64 units square), so its
// row and tile match the other items; drawn at the icon scale, so it stays sharp on dense screens.
std::shared_ptr<platform::Texture> saddleIcon(const Item& item) {
    constexpr int Width = 48, Canvas = 64;
    // Never below 1, so the bitmap is never drawn smaller than its size in units.
    float scale = std::max(1.0f, float(SendrixTheme::iconScale));
    platform::Bitmap saddle =
        Saddle::createBitmap(int(std::lround(Width * scale)),
                             SaddleStyle{double(item.nItemID), item.nSpecial1, item.nSpecial2, item.nSpecial3});
    if (saddle.empty()) return Saddle::create(Width, item);
    // At scale 2 the saddle is asked for at 96 pixels and the canvas is 128, leaving 16 on the
    // left when the bitmap is 96 wide. Taking the maximum with the bitmap's real size keeps both
    // offsets at 0 or more, so the copy below can't write outside the square.
    int side = std::max({int(std::lround(Canvas * scale)), saddle.width, saddle.height});
    platform::Bitmap square(side, side);
    int left = (side - saddle.width) / 2, top = (side - saddle.height) / 2;
    for (int y = 0; y < saddle.height; ++y)
        for (int x = 0; x < saddle.width; ++x) square.at(x + left, y + top) = saddle.at(x, y);
    return platform::Texture::fromBitmap(std::move(square), scale, false);
}

// Reads the list's selection once and clears it, so the same row can be tapped again.
int takeSelection(const std::weak_ptr<platform::List>& weak) {
    auto list = weak.lock();
    if (!list || list->selectedIndex() < 0) return -1;
    int index = list->selectedIndex();
    // Clearing may report another change; that second call would find an index below 0 and stop at
    // the check above, so one tap is handled once.
    list->setSelectedIndex(-1);
    return index;
}

}  // namespace

// Must run before the page is used: it binds the horse that the other methods read and change, and
// the list they fill. The caller receives the owning pointer; only a weak one is kept, so the fill
// methods do nothing once the list is gone.
std::shared_ptr<platform::List> Equip::drawHorseBoxes(HorseData& horse, float tileWidth, float gap) {
    oHorse = &horse;
    auto list = std::make_shared<platform::List>();
    list->setName("equip-slots");
    list->setVerticalScrollPolicy(platform::ScrollPolicy::Off);
    list->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    list->setScrollBarDisplayMode(platform::ScrollBarDisplayMode::None);
    auto layout = std::make_shared<platform::TiledRowsLayout>();
    layout->setGap(gap);
    layout->setHorizontalAlign(platform::HorizontalAlign::Left);
    layout->setTileHorizontalAlign(platform::HorizontalAlign::Left);
    list->setLayout(layout);
    list->itemRendererFactory = [tileWidth] {
        auto tile = std::make_shared<ItemSlotListItem>();
        tile->iconScale = float(SendrixTheme::iconScale);
        tile->size = tileWidth;
        return tile;
    };
    list->setDataProvider(std::vector<platform::RowObject>(SlotTiles, emptyTile()));
    // Six tiles have five gaps between them: tiles of 100 with a gap of 10 need 650. A narrower
    // list would wrap the last tile onto a second row.
    list->setWidth(SlotTiles * tileWidth + (SlotTiles - 1) * gap);
    list->onChange.connect([] { clickHorseItem(); }, list->life());
    horseList_ = list;
    return list;
}

std::shared_ptr<platform::List> Equip::drawItemBoxes() {
    auto list = std::make_shared<platform::List>();
    list->setName("equip-inventory");
    list->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    list->setScrollBarDisplayMode(platform::ScrollBarDisplayMode::None);
    list->itemRendererFactory = [] {
        auto row = std::make_shared<EquipListItem>();
        row->setPadding(float(15 * SendrixTheme::nTextureScale));
        row->labelName = "strong-small";
        row->altLabelName = "results-content";
        // Without a theme instance the row keeps whatever skin it has by default.
        if (SendrixTheme::instance) {
            row->setBackgroundSkin(
                SendrixTheme::instance->scale9Image(SendrixTheme::buttonTexture, SendrixTheme::buttonTextureRect));
            row->setDownBackgroundSkin(SendrixTheme::instance->scale9Image(SendrixTheme::buttonDownTexture,
                                                                           SendrixTheme::buttonDownTextureRect));
        }
        return row;
    };
    list->onChange.connect([] { clickItem(); }, list->life());
    itemList_ = list;
    return list;
}

void Equip::send(const std::string& url, std::function<void(const ReplyVars&)> handler) {
    if (!Game::current) return;
    // The visit number is captured when the request leaves and compared when the reply comes. A
    // getItems in between raises visit_, so the old reply can't change a newly loaded inventory; a
    // reply that finds the horse screen closed is dropped as well.
    int ticket = visit_;
    Game::current->requestAPI(url,
                              [ticket, handler = std::move(handler)](const ReplyVars& vars) {
                                  if (ticket == visit_ && Horse::onStage) handler(vars);
                              },
                              {.modal = false});
}

void Equip::getItems() {
    // Raised before the request goes out, so that this request carries the new number and all
    // earlier ones are stale.
    ++visit_;
    oItems.ClearItems();
    oSelectedItem.reset();
    oSelectedHorseItem.reset();
    itemIndex = horseItemIndex = -1;
    nQuoteCost = 0;
    // Shows the emptied inventory at once. The horse's tiles are left as they are until gotItems.
    popuplateItemList();
    send("get-items.php", gotItems);
}

void Equip::gotItems(const ReplyVars& vars) {
    oItems.LoadItemsFromString(vars, Game::current);
    // The active treat is added from the horse's own record after the list is loaded, and before
    // the tiles are built so that it gets one.
    if (oHorse) oHorse->addTreatItem();
    nEquips = Utils::toInt32(number(vars, "equips"));
    updateEquipText();
    popuplateItemList();
    popuplateHorseItemList();
}

void Equip::updateEquipText() {
    if (Horse::equipsLeftLabel) Horse::equipsLeftLabel->setText(std::to_string(nEquips) + " equips left this hour");
}

// Builds one row per inventory item in the same order, because clickItem uses the row's index
// directly in oItems.aItems. Sorting or filtering here would make taps act on the wrong item.
void Equip::popuplateItemList() {
    auto list = itemList_.lock();
    if (!list) return;
    std::vector<platform::RowObject> rows;
    for (const Item& item : oItems.aItems) {
        std::string label = item.GetItemName();
        double cond = -1;
        // Only single items show a level and wear; a stack keeps cond at -1. A level 3 item gets
        // \" lv3\" after its name, a level 1 item gets nothing.
        if (item.nStackItemID == 0) {
            if (item.nItemLevel > 1) label += " lv" + std::to_string(item.nItemLevel);
            cond = item.nCondition;
        }
        rows.push_back({{"label", label},
                        {"icon", getItemTexture(item)},
                        {"altLabel", "x" + std::to_string(item.nQty)},
                        {"cond", cond}});
    }
    list->setDataProvider(std::move(rows));
}

void Equip::popuplateHorseItemList() {
    auto list = horseList_.lock();
    if (!list || !oHorse) return;
    std::vector<platform::RowObject> tiles;
    for (Item& item : oHorse->oItems.aItems) {
        // A pristine item never wears: it shows no wear and is named rather than taken off.
        if (item.nItemLevel == 6) item.nCondition = -1;
        tiles.push_back({{"icon", getItemTexture(item)}, {"cond", double(item.nCondition)}});
    }
    while (tiles.size() < SlotTiles) tiles.push_back(emptyTile());
    // Tiles follow the order of the horse's items, with empty ones at the end. With two items,
    // indexes 2 to 5 are empty tiles, which clickHorseItem recognises as past the end of the
    // vector.
    list->setDataProvider(std::move(tiles));
}

std::shared_ptr<platform::Texture> Equip::getItemTexture(const Item& item) {
    if (item.nItemType == 1) return saddleIcon(item);
    if (item.nItemID >= 500 && item.nItemID <= 509) return SendrixTheme::texture("item-500");
    return SendrixTheme::texture("item-" + std::to_string(item.nItemID));
}

void Equip::clickHorseItem() {
    int index = takeSelection(horseList_);
    if (index < 0) return;
    Sounds::playSound(Sounds::soundClick);
    if (!oHorse || index >= int(oHorse->oItems.aItems.size())) return;
    // Worked on as a copy, so the dialog doesn't depend on the vector staying unchanged.
    Item item = oHorse->oItems.aItems[std::size_t(index)];
    oSelectedHorseItem = item;
    horseItemIndex = index;
    if (item.nCondition > -1) {
        std::string slot = std::to_string(item.nSlot), horse = id(oHorse->nHorseID);
        // The slot and horse id are turned into text now, so Yes sends what was tapped even if the
        // selection or horse changes while the dialog is open.
        Messages::displayMessage(
            "Do you wish to unequip the " + item.GetItemName() + "?", "Unequip?",
            {{"Yes", [slot, horse] { send("unequip-item.php?s=" + slot + "&h=" + horse, unequipReturn); }},
             {"No", {}}});
    } else if (item.nItemID > 0) {
        describeItem(item);
    }
}

void Equip::describeItem(const Item& item) {
    // Only the dialog's icon depends on this range, which lies inside the 500 to 509 that share
    // one picture.
    bool cupInvite = item.nItemID >= 501 && item.nItemID <= 507;
    Messages::displayMessage(item.GetItemName(), "", {{"Ok", {}}}, cupInvite ? "mcIcon70" : "mcIcon1");
}

void Equip::unequipReturn(const ReplyVars& vars) {
    if (number(vars, "success") != 1 || !oHorse) return;
    int slot = Utils::toInt32(number(vars, "slot"));
    // Only slots 1 and 2 can be emptied here; for another slot the lists are merely redrawn.
    if (slot == 1 || slot == 2) {
        if (auto item = oHorse->oItems.RemoveItem(slot)) {
            if (slot == 1) oHorse->nSaddleType = 0;
            if (slot == 2) oHorse->nShoe = 0;
            // The reply's id becomes the item's equip id in the inventory, the one later requests
            // send. Without a positive id the item leaves the horse but is not added to the
            // inventory.
            double itemID = number(vars, "itemid");
            if (itemID > 0) {
                item->nEquipItemID = itemID;
                item->nSlot = 0;
                oItems.AddItem(*item);
            }
            Horse::updateHorseEffects();
        }
    }
    popuplateHorseItemList();
    popuplateItemList();
}

void Equip::clickItem() {
    int index = takeSelection(itemList_);
    if (index < 0) return;
    Sounds::playSound(Sounds::soundClick);
    if (index >= int(oItems.aItems.size())) return;
    Item item = oItems.aItems[std::size_t(index)];
    oSelectedItem = item;
    itemIndex = index;
    std::vector<MessageOption> options;
    // A condition of 80 offers Equip, Repair and Destroy; 100 leaves out Repair; -1 offers only
    // Feed to Horse. Each option holds its own copy of the item.
    options.push_back({item.nCondition >= 0 ? "Equip" : "Feed to Horse", [item] { equipItem(item); }});
    if (item.nCondition >= 0 && item.nCondition <= 99) options.push_back({"Repair", [item] { repairItem(item); }});
    if (item.nCondition >= 0) options.push_back({"Destroy", [item] { destroyItem(item); }});
    // Items without a description (licences, cup invites) have nothing to offer: no dialog opens.
    Messages::displayMessage(item.GetDescription(), item.GetNameAndLevel(), std::move(options), "", true);
}

void Equip::equipItem(const Item& item) {
    if (!oHorse) return;
    // Treats go by stack id to a different script. The 0 means the player has not yet agreed to
    // replace an active treat.
    if (item.nItemType == 3) {
        equipTreat(item, 0);
        return;
    }
    send("equip-item.php?i=" + id(item.nEquipItemID) + "&h=" + id(oHorse->nHorseID), equipReturn);
}

void Equip::equipReturn(const ReplyVars& vars) {
    double itemID = number(vars, "itemid");
    // A success without a usable item id is ignored entirely. A refusal goes on, because its count
    // of equips left is still shown before the next check returns.
    if (number(vars, "success") == 1 && !(itemID > 0)) return;
    nEquips = Utils::toInt32(number(vars, "equips"));
    updateEquipText();
    if (number(vars, "success") != 1 || !oHorse) return;
    auto item = oItems.RemoveItem(-1, itemID);
    if (!item) return;
    item->nSlot = Utils::toInt32(number(vars, "slot"));
    // The server put whatever filled that slot back into the inventory: the lists come again from it.
    bool replaced = item->nSlot > 0 && oHorse->oItems.RemoveItem(item->nSlot).has_value();
    // The horse's own fields repeat what its item list says about saddle and shoe, so both must
    // change together; unequipReturn resets them the same way.
    if (item->nSlot == 1) {
        oHorse->nSaddleType = item->nItemID;
        oHorse->nCol3 = item->nSpecial1;
        oHorse->nCol4 = item->nSpecial2;
        oHorse->nCol5 = item->nSpecial3;
    }
    if (item->nSlot == 2) oHorse->nShoe = item->nItemID;
    oHorse->oItems.AddItem(*item);
    popuplateItemList();
    popuplateHorseItemList();
    Horse::updateHorseEffects();
    // Comes last because it starts a new visit, which clears the inventory and makes replies still
    // on their way stale.
    if (replaced) getItems();
}

void Equip::equipTreat(const Item& item, int confirm) {
    if (!oHorse) return;
    send("equip-treat.php?i=" + id(item.nStackItemID) + "&h=" + id(oHorse->nHorseID) +
             "&confirm=" + std::to_string(confirm),
         feedTreatReturn);
}

void Equip::feedTreatReturn(const ReplyVars& vars) {
    if (!oHorse) return;
    double success = number(vars, "success");
    // A 2 is a question, not a result: nothing has changed yet, and Yes repeats the request with
    // confirm set to 1.
    if (success == 2) {
        Item stack;
        stack.nStackItemID = number(vars, "itemid");
        // The tapped item is preferred; otherwise the stack built from the reply will do, since
        // equipTreat reads only its stack id.
        if (oSelectedItem) stack = *oSelectedItem;
        Messages::displayMessage(
            "Your horse already has a treat, feed it anyway?\n\nNote: Happiness will not increase.", "Feed anyway?",
            {{"Yes", [stack] { equipTreat(stack, 1); }}, {"No", {}}});
        return;
    }
    double stackID = number(vars, "itemid");
    if (success != 1 || !(stackID > 0)) return;
    Item* stack = oItems.FindItem(stackID, false);
    if (!stack) return;
    Sounds::playSound(Sounds::soundApple);
    // The fields are copied before the count goes down, because RemoveZeroQuantity may erase the
    // entry that stack points to. The pointer must not be used after that.
    Item treat;
    treat.nItemID = stack->nItemID;
    treat.sItemName = stack->sItemName;
    treat.nItemType = stack->nItemType;
    treat.nItemLevel = -1;
    treat.nTreatLeft = number(vars, "treatleft");
    if (--stack->nQty <= 0) oItems.RemoveZeroQuantity();
    // Old treats go first, so the horse carries one treat at a time.
    oHorse->oItems.RemoveTreats();
    oHorse->oItems.AddItem(treat);
    // Item 153, for example, is stored as treat 3.
    oHorse->nTreat = treat.nItemID - 150;
    // The next visit rebuilds the treat from these, so they must say what the server now holds.
    oHorse->nTreatLeft = Utils::toInt32(treat.nTreatLeft);
    popuplateHorseItemList();
    popuplateItemList();
    Horse::updateHorseEffects();
    // A reply without the value leaves the horse's figure alone. The bar moves only when the value
    // differs, so the comparison must come before the store; 75 becomes 0.75 of the bar.
    if (present(vars, "happy")) {
        int32_t happy = Utils::toInt32(number(vars, "happy"));
        if (happy != oHorse->nHappy) Horse::tweenBar(Horse::happyStatusBar, happy / 100.0);
        oHorse->nHappy = happy;
    }
    if (present(vars, "fat")) {
        double fat = number(vars, "fat");
        if (fat != oHorse->nFatigue) Horse::tweenBar(Horse::restedStatusBar, fat / 100.0);
        oHorse->nFatigue = fat;
    }
}

// Used twice for one repair. The first call sends a cost of 0 and gets a quote back; after the
// player accepts, say, 250, the second call sends 250. The item is remembered because confirmQuote
// needs it when the quote arrives.
void Equip::repairItem(const Item& item) {
    oSelectedItem = item;
    send("repair-item.php?i=" + id(item.nEquipItemID) + "&c=" + id(nQuoteCost), repairReturn);
}

void Equip::repairReturn(const ReplyVars& vars) {
    if (number(vars, "success") == 1) {
        Item* item = oItems.FindItem(number(vars, "repaireditem"));
        if (!item) return;
        // At 100 the item falls outside the 0 to 99 range for which clickItem offers Repair.
        item->nCondition = 100;
        popuplateItemList();
        Sounds::playSound(Sounds::soundAnvil);
        // Back to 0, so the next repair asks for a quote rather than sending this cost.
        nQuoteCost = 0;
        return;
    }
    if (present(vars, "quote")) confirmQuote(number(vars, "quote"));
}

void Equip::confirmQuote(double cost) {
    if (!oSelectedItem) return;
    // Stored before the dialog opens, since repairItem reads it when Yes is pressed; No sets it
    // back to 0.
    nQuoteCost = cost;
    Item item = *oSelectedItem;
    Messages::displayMessage(
        "Repairs to this item will cost " + Utils::formatAsDollars(cost) + ".\n\nGo ahead with repairs?",
        "Repair Item?", {{"Yes", [item] { repairItem(item); }}, {"No", [] { clearQuote(); }}});
}

void Equip::destroyItem(const Item& item) {
    // The id travels with the handler, because destroyReturn takes the item to remove from the
    // request, not from the reply.
    double sent = item.nEquipItemID;
    Messages::displayMessage("Are you sure you want to destroy your " + item.GetNameAndLevel() + "?", "Really Destroy?",
                             {{"Yes",
                               [sent] {
                                   send("trash-item.php?i=" + id(sent),
                                        [sent](const ReplyVars& vars) { destroyReturn(vars, sent); });
                               }},
                              {"No", {}}});
}

void Equip::destroyReturn(const ReplyVars& vars, double sentEquipID) {
    if (number(vars, "success") != 1) return;
    if (!oItems.RemoveItem(-1, sentEquipID)) return;
    popuplateItemList();
}

}  // namespace sendrix
