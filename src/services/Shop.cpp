/*
 * Fetches the shop's listings, draws them in a left-hand column and takes a purchase from a tap to
 * the server's answer. init asks for the listings, initReturned stores them in aItems and draws,
 * and showPage swaps between the item rows and the quantity controls, which share one screen. Each
 * purchase passes through clickItem, which keeps the listing, quantity and colours in static
 * fields until buy sends them. bought then corrects the stock in aItems and shows the rows again
 * without asking for a new list.
 */
#include "services/Shop.h"

#include <algorithm>
#include <cmath>

#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/List.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/kit/Slider.h"
#include "platform/kit/TextInput.h"
#include "platform/layout/AnchorLayout.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/scene/Image.h"
#include "services/SaddlePainter.h"
#include "services/ServiceScreens.h"
#include "shell/Assets.h"
#include "shell/Game.h"
#include "shell/Map.h"
#include "shell/Messages.h"
#include "shell/PageFX.h"
#include "shell/QueryId.h"
#include "shell/ScreenParts.h"
#include "shell/Sounds.h"
#include "shell/Utils.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

namespace {

// A type 3 item needs a quantity before the Buy question and a type 1 item needs colours; any
// other type goes straight to the question with a quantity of 1.
constexpr int ConsumableType = 3, SaddleType = 1;

// Fractions are cut towards zero, and NaN or infinity becomes 0, because casting either to int is
// undefined.
int wholeNumber(const std::string& value) {
    const double n = Utils::toNumber(value);
    return std::isfinite(n) ? int(n) : 0;
}

std::string dollars(double amount) { return Utils::formatAsDollars(amount, false); }

std::shared_ptr<platform::ScrollContainer> leftPanel(float width, float height) {
    auto panel = std::make_shared<platform::ScrollContainer>();
    panel->addStyleName("left");
    panel->setVerticalScrollPolicy(platform::ScrollPolicy::Off);
    panel->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    panel->setSize(width, height);
    return panel;
}

}  // namespace

// The back entry is added before the request, so the player can leave while the reply is still
// awaited. A failed request goes through close, which takes that entry away again.
void Shop::init() {
    undraw();
    if (!Game::current) return;
    Game::current->addBack([] { back(); });
    Game::current->requestAPI("buy-shop-item.php", [](const ReplyVars& vars) { initReturned(vars); },
                              {.failCallback = [] { close(); }});
}

// The listings are read before the fail text is checked, so aItems is replaced even when the
// player is sent to the map with no shop drawn.
void Shop::initReturned(const ReplyVars& vars) {
    getItems(vars);
    if (!vars.get("fail").empty()) {
        Map::init();
        return;
    }
    draw();
}

// Listing i is spread over keys that start with "si" and its number, such as si0id and si0cost for
// the first. aItems is emptied first, so positions kept from an earlier reply no longer hold.
void Shop::getItems(const ReplyVars& vars) {
    aItems.clear();
    const int count = wholeNumber(vars.get("sitems"));
    for (int i = 0; i < count; ++i) {
        const std::string p = "si" + std::to_string(i);
        Item item;
        item.nItemID = wholeNumber(vars.get(p + "id"));
        item.sItemName = vars.get(p + "name");
        item.nItemCost = Utils::toNumber(vars.get(p + "cost"));
        item.nItemType = wholeNumber(vars.get(p + "type"));
        item.nItemLevel = wholeNumber(vars.get(p + "level"));
        item.nShopItemID = Utils::toNumber(vars.get(p + "sid"));
        item.nZBuckCost = wholeNumber(vars.get(p + "zbcost"));
        const std::string stock = vars.get(p + "stock");
        if (!stock.empty()) item.nStockLevel = wholeNumber(stock);
        // Earlier purchases are keyed by the listing's sid, not by its position: with sid 41, a
        // stock of 5 and pp41=2, 3 are left.
        const std::string bought = vars.get("pp" + vars.get(p + "sid"));
        if (!bought.empty()) item.nStockLevel -= wholeNumber(bought);
        aItems.push_back(std::move(item));
    }
}

// A count above 1 hides the level: stock 3 at level 2 gives "3 Left", while stock 1 at level 2
// gives the level text followed by "(L2)".
std::string Shop::stockText(const Item& item) {
    if (item.nStockLevel > 1) return std::to_string(item.nStockLevel) + " Left";
    if (item.nItemLevel > 1) return item.LevelText() + " (L" + std::to_string(item.nItemLevel) + ")";
    return "";
}

// Only a stock of exactly 0 reads as sold out, and that goes before either price. A token price
// above 0 goes before the cash price.
std::string Shop::priceText(const Item& item) {
    if (item.nStockLevel == 0) return "Sold Out";
    if (item.nZBuckCost > 0) return std::to_string(item.nZBuckCost) + " Tokens";
    return dollars(item.nItemCost);
}

std::string Shop::priceText(const Item& item, int quantity) {
    const bool tokens = item.nZBuckCost > 0;
    std::string text = tokens ? std::to_string(item.nZBuckCost) + " Tokens" : dollars(item.nItemCost);
    if (quantity > 1) {
        text += " x " + std::to_string(quantity) + " = ";
        // The token total is widened to 64 bits before multiplying, so a large price times a large
        // quantity does not overflow int.
        text += tokens ? std::to_string(std::int64_t(item.nZBuckCost) * quantity) + " Tokens"
                       : dollars(item.nItemCost * quantity);
    }
    return text;
}

void Shop::back() {
    if (currentPage == "Quantity")
        showPage("ShopItems");
    else
        close();
}

// Takes away the entry init added, then leaves the undrawing to fadeToMap, since the screen has to
// exist while it fades.
void Shop::close() {
    if (Game::current) Game::current->removeBack();
    ServiceScreens::fadeToMap(container, [] { undraw(); });
}

// The handlers test these pointers and showPage tests onStage, so a reply that arrives after the
// shop has closed touches no control.
void Shop::undraw() {
    if (container) ScreenParts::dispose(container);
    list_.reset();
    header_.reset();
    quantity_.reset();
    slider_.reset();
    amount_.reset();
    onStage = false;
}

// Sizes derive from the stage: at 1500 by 1000 the unit u is 40, the column is 495 wide and the
// quantity controls are 415 wide. The screen stays hidden until the closing fade-in, after
// everything has its place.
void Shop::draw() {
    const float W = ScreenParts::stageWidth(), H = ScreenParts::stageHeight(), u = H * 0.04f;
    const float panelWidth = std::floor(W * 0.33f);
    container = ScreenParts::screen("");
    container->setLayout(std::make_shared<platform::AnchorLayout>());
    container->setVisible(false);
    if (auto background = Assets::getAsset("ShopBG")) {
        container->add(background);
        // Aligned to the right, with the picture's edge one unit beyond the stage's.
        background->setX(W - background->localBounds().width + 1);
    }
    auto panel = container->add(leftPanel(panelWidth, H));
    // Measured with its text, so the quantity group starts below it.
    header_ = container->add(ScreenParts::label("HOW MANY?", {"header", "centered"}));
    header_->setWidth(panelWidth);
    header_->setY(u);
    auto info = container->add(ScreenParts::label("", {"sidebar-info"}));
    info->setWidth(panelWidth);

    list_ = container->add(ServiceScreens::itemList(panelWidth, H, "shop-list"));
    list_->onChange.connect([] { clickList(); }, list_->life());

    quantity_ = container->add(std::make_shared<platform::Container>());
    amount_ = quantity_->add(std::make_shared<platform::TextInput>());
    // The field only displays the number; the slider is what changes it.
    amount_->setEditable(false);
    amount_->setName("quantity");
    slider_ = quantity_->add(std::make_shared<platform::Slider>());
    slider_->setMinimum(1);
    slider_->setStep(1);
    slider_->setPage(1);
    slider_->setName("quantity-slider");
    slider_->onChange.connect(
        [] {
            if (amount_ && slider_) amount_->setText(std::to_string(int(slider_->value())));
        },
        slider_->life());
    // The slider's minimum of 1 makes this call carry a quantity above 0, which is how clickItem
    // tells it from the first tap on a row.
    auto buyButton = quantity_->add(ScreenParts::button(
        "BUY", [] { clickItem(nTempItemID, slider_ ? int(slider_->value()) : 1); }, Sounds::soundClick3));
    PageFX::addBackButton(*container, [] { back(); })->setName("back");
    // Heights and widths read below depend on this pass. A second one follows once the amount
    // field has its width, because the slider is placed under that field's height.
    ScreenParts::measure();

    info->setY(H - u - info->actualHeight());
    const float top = header_->y() + header_->actualHeight() + u, inner = panelWidth - 2 * u;
    amount_->setWidth(inner);
    amount_->setPosition(u, top);
    slider_->setWidth(inner);
    ScreenParts::measure();
    slider_->setPosition(u, top + amount_->actualHeight() + u);
    buyButton->setPosition((panelWidth - buyButton->actualWidth()) / 2, H - u - buyButton->actualHeight());
    (void)panel;

    // Must be set before showPage, which otherwise records the page name and returns without
    // filling the list.
    onStage = true;
    showPage("ShopItems");
    PageFX::fadeIn(container);
}

void Shop::showPage(const std::string& page) {
    currentPage = page;
    if (!onStage) return;
    const bool quantity = page == "Quantity";
    header_->setText(quantity ? "HOW MANY?" : "");
    header_->setVisible(quantity);
    quantity_->setVisible(quantity);
    list_->setVisible(!quantity);
    if (!quantity) showItems();
}

void Shop::showItems() {
    if (!list_) return;
    std::vector<platform::RowObject> rows;
    for (const Item& item : aItems) {
        platform::RowObject row;
        row.set("icon", SendrixTheme::texture("item-" + std::to_string(item.nItemID)));
        row.set("tlLabel", item.sItemName);
        row.set("blLabel", stockText(item));
        row.set("brLabel", priceText(item));
        rows.push_back(std::move(row));
    }
    // The list keeps its scroll position: after a purchase far down, the rows around it show the new stock.
    list_->setDataProvider(std::move(rows));
}

void Shop::clickList() {
    if (!list_ || list_->selectedIndex() < 0) return;
    // The index is read before the selection is cleared; a change reported with nothing selected
    // ends at the check above.
    const int index = list_->selectedIndex();
    Sounds::playSound(Sounds::soundClick);
    list_->setSelectedIndex(-1);
    clickItem(index);
}

// A purchase may come through here twice. Tapping consumable row 4 calls clickItem(4) and opens
// the quantity page; BUY with the slider at 3 calls clickItem(4, 3), which reaches the question. A
// saddle first arrives with col1 at -1 and goes to the painter, then returns with its colours.
// Black is 0, so it still counts as a chosen colour.
void Shop::clickItem(int position, int quantity, double col1, double col2, double col3) {
    if (position < 0 || std::size_t(position) >= aItems.size()) return;
    oTempItem = aItems[std::size_t(position)];
    nTempItemID = position;
    if (oTempItem.nItemType == ConsumableType) {
        if (quantity <= 0) {
            // Stock left below 1 still opens a slider that can be moved: the server answers the purchase.
            const int most = std::max(1, oTempItem.nStockLevel);
            if (slider_) {
                slider_->setMaximum(double(most));
                slider_->setValue(1);
                amount_->setText("1");
            }
            showPage("Quantity");
            return;
        }
        nQuantity = quantity;
    } else if (oTempItem.nItemType == SaddleType && col1 < 0) {
        nQuantity = 1;
        SaddlePainter::instance().initSaddle(oTempItem.nItemID);
        return;
    } else {
        nQuantity = 1;
    }
    // Cleared for each purchase, so an earlier saddle's colours are not sent along with another
    // item.
    nCol1 = -1, nCol2 = -1, nCol3 = -1;
    if (oTempItem.nItemType == SaddleType) nCol1 = col1, nCol2 = col2, nCol3 = col3;
    Item described = oTempItem;
    Messages::displayMessage(described.GetInfo() + "\n" + priceText(oTempItem, nQuantity), described.GetNameAndLevel(),
                             {{"Buy", [] { buy(); }}, {"Cancel", {}}}, "mcIcon1");
}

void Shop::buy() {
    if (!Game::current) return;
    // Nothing is sent when the listing's number gives no usable id.
    auto id = queryId(oTempItem.nShopItemID);
    if (!id) return;
    // Going through a 64-bit integer keeps decimals out of the query: 255 is sent as "255", where
    // to_string on the double would give "255.000000".
    auto colour = [](double c) { return std::to_string(std::int64_t(c)); };
    Game::current->requestAPI("buy-shop-item.php?sid=" + *id + "&q=" + std::to_string(nQuantity) +
                                  "&col3=" + colour(nCol1) + "&col4=" + colour(nCol2) + "&col5=" + colour(nCol3),
                              [](const ReplyVars& vars) { bought(vars); });
}

// The reply's own sid decides which listings change, not the current selection: sid 41 with qty 2
// takes a stock of 5 to 3. The item rows are shown again whether or not the stock changed, which
// also leaves the quantity page.
void Shop::bought(const ReplyVars& vars) {
    const double sid = Utils::toNumber(vars.get("sid"));
    const double qty = Utils::toNumber(vars.get("qty"));
    // Only a whole count above 0 comes off the stock: a garbled reply leaves the rows as they were.
    if (sid > 0 && std::isfinite(qty) && qty >= 1 && qty == std::floor(qty) && qty < 1e9)
        for (Item& item : aItems)
            if (item.nShopItemID == sid) item.nStockLevel -= int(qty);
    showPage("ShopItems");
}

}  // namespace sendrix
