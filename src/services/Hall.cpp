/*
 * Runs a token shop as one side panel with two lists: a menu, and a price list refilled for each
 * price page. init asks the server, and initReturned stores the seconds left on each pass, draws
 * the screen and shows the start page. Taps then switch pages, start a renaming or send a
 * purchase; a successful purchase reads the seconds again and goes back to the menu. The state is
 * shared by all calls, so there is one hall at a time. Replies carry the opening_ number they were
 * asked under and are dropped once it has changed.
 */
#include "services/Hall.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "horses/HorseSelect.h"
#include "platform/app/Browser.h"
#include "platform/kit/Label.h"
#include "platform/kit/List.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/layout/AnchorLayout.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/layout/VerticalLayout.h"
#include "platform/scene/Container.h"
#include "platform/scene/Image.h"
#include "records/HorseData.h"
#include "rows/FourLabelListItem.h"
#include "rows/IconLabelOverListItem.h"
#include "services/HorseNamer.h"
#include "shell/Assets.h"
#include "shell/Config.h"
#include "shell/Game.h"
#include "shell/Map.h"
#include "shell/Messages.h"
#include "shell/PageFX.h"
#include "shell/PlayerProfilePopup.h"
#include "shell/ScreenParts.h"
#include "shell/Sounds.h"
#include "shell/Utils.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

namespace {

// A row of the first page: what it shows and the page a tap opens ("" for the renaming).
struct MenuRow {
    const char* icon;
    const char* title;
    double* secondsLeft;  // the pass whose time left it shows, or none
    const char* price;
    const char* page;
};

// The order counts: a tapped row's index picks its entry here. The passes are held by address, so
// the menu prints their values as they are when it is shown, not as they were at start-up.
const MenuRow MenuRows[] = {
    {"icon-token-blank", "Buy Tokens", nullptr, " ", "BuyTokens"},
    {"icon-keyboard", "Name/Recolor Horse", nullptr, "1 Token", ""},
    {"icon-analyser-colour", "Performance Analyzer", &Hall::nHPA, "10 Tokens", "PerformanceAnalyzer"},
    {"icon-seller-license", "Horse Seller License", &Hall::nHSL, "10 Tokens", "Seller"},
    {"icon-labpass-colour", "Science Lab Pass", &Hall::nSLP, "10 Tokens", "ScienceLab"},
    {"icon-cash-colour", "Get Gamecash", nullptr, "100 Tokens", "GameCash"},
    {"icon-stablehand", "Hire Stable Hand", &Hall::nSTH, "3 Tokens", "StableHand"},
};

// A row of a price page: its label, the tokens written over the token icon, and what a tap sends (a query of
// buy-cityhall-item.php, or for a token pack its amount code).
struct PriceRow {
    const char* label;
    const char* tokens;
    const char* query;
    // Above 0 marks a token pack, which priceTapped buys by this code without looking at query.
    int amountCode = 0;
};

struct PricePage {
    const char* name;
    const char* header;
    const char* info;
    std::vector<PriceRow> rows;
};

// Built at the first call and kept for the run, so pointers and references into it stay valid. The
// amount codes do not follow the order of the rows: the first token pack sends 5, the second 1.
const std::vector<PricePage>& pricePages() {
    static const std::vector<PricePage> pages = {
        {"BuyTokens",
         "BUY TOKENS",
         "",
         {{"TOKENS", "30", "", 5},
          {"TOKENS", "100", "", 1},
          {"TOKENS", "250", "", 2},
          {"TOKENS", "600", "", 3},
          {"TOKENS", "1500", "", 4}}},
        {"PerformanceAnalyzer",
         "Performance Analyzer",
         "The analyzer will show you your horses Strength, Endurance and track condition preferences.",
         {{"for 7 days", "10", "i=4&d=7"}, {"for 30 days", "40", "i=4&d=30"}}},
        {"Seller",
         "Horse Seller License",
         "The license allows you to sell your horses in the horse market.",
         {{"for 7 days", "10", "i=5&d=7"}, {"for 30 days", "40", "i=5&d=30"}}},
        {"ScienceLab",
         "Science Lab Pass",
         "The pass gives you access to the science lab where you may pay for various treatments to improve your "
         "horses.",
         {{"for 7 days", "10", "i=6&d=7"}, {"for 30 days", "40", "i=6&d=30"}}},
        {"GameCash",
         "Get Gamecash",
         "",
         {{"for $30,000", "100", "i=7&i2=1"},
          {"for $100,000", "250", "i=7&i2=2"},
          {"for $300,000", "600", "i=7&i2=3"},
          {"for $1,000,000", "1500", "i=7&i2=4"}}},
        {"StableHand",
         "Hire Stable Hand",
         "The Stable Hand will keep your currently stabled horses fed for 3 days.",
         {{"for 3 days", "3", "i=2&d=3"}}},
    };
    return pages;
}

// The web build sells one pack; it sends the code of its row's place, as the five-row page does.
const std::vector<PriceRow> WebBuildPacks = {{"TOKENS", "100", "", 5}};

// Finds a page by its exact name. Null is a normal answer, as for "ShopItems" or an empty start
// page, and showPage takes it to mean the menu.
const PricePage* findPage(const std::string& name) {
    for (const auto& page : pricePages())
        if (name == page.name) return &page;
    return nullptr;
}

// Both the drawing and the tap handling take their rows from here, so a tapped index is looked up
// in the same list that was shown.
const std::vector<PriceRow>& rowsOf(const PricePage& page) {
    return Config::nPlatform == 4 && std::string(page.name) == "BuyTokens" ? WebBuildPacks : page.rows;
}

// Indexed by the row on the GameCash page, so the order and the sums must be kept in step with
// that page's rows.
const char* const GameCashQuestions[4] = {
    "Convert 100 tokens into $30,000 Gamecash?",
    "Convert 250 tokens into $100,000 Gamecash?",
    "Convert 600 tokens into $300,000 Gamecash?",
    "Convert 1500 tokens into $1,000,000 Gamecash?",
};

const char* const NoConnection = "This application requires a working data connection.";

// The spacing unit is 4% of the stage's height: 40 on a stage 1000 high.
float unit() { return ScreenParts::stageHeight() * 0.04f; }
float panelWidth() { return std::floor(ScreenParts::stageWidth() * 0.4f); }

// The common base of both lists. The caller still has to add the row factory, the size and the
// change handler.
std::shared_ptr<platform::List> plainList() {
    auto list = std::make_shared<platform::List>();
    auto rows = std::make_shared<platform::VerticalLayout>();
    rows->setHorizontalAlign(platform::HorizontalAlign::Justify);
    rows->setGap(0);
    list->setLayout(rows);
    list->setScrollBarDisplayMode(platform::ScrollBarDisplayMode::None);
    list->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    return list;
}

// An empty value gives NaN rather than 0, which keeps it apart from a pass with no seconds left.
// NaN compares unequal even to itself, so test for it with std::isnan.
double secondsFrom(const ReplyVars& vars, const char* key) {
    const std::string& value = vars.get(key);
    return value.empty() ? std::numeric_limits<double>::quiet_NaN() : Utils::toNumber(value);
}

}  // namespace

// Nothing new is drawn here; the screen appears once the reply is in. popup decides what closing
// or failing leaves behind: a pop-up just goes away, otherwise the map is shown.
void Hall::init(bool popup, const std::string& startPage) {
    bPopup = popup;
    sStartPage = startPage;
    // Opened again while shown: it draws anew when the reply comes, keeping its one back entry.
    if (onStage) {
        // undraw clears the flag but leaves the entry with Game. Putting the flag back stops
        // initReturned from adding a second entry.
        const bool keep = hasBack_;
        undraw();
        hasBack_ = keep;
    }
    // Both callbacks keep this number. If opening 3 is still waiting when init runs again,
    // opening_ becomes 4 and the reply to 3 is ignored.
    const unsigned opening = ++opening_;
    if (!Game::current) return;
    Game::current->requestAPI("buy-cityhall-item.php",
                              [opening](const ReplyVars& vars) {
                                  if (opening == opening_) initReturned(vars);
                              },
                              {.failCallback = [opening] {
                                  if (opening != opening_) return;
                                  Messages::displayMessage(NoConnection, "Error");
                                  openingFailed();
                              }});
}

// Stores the times before showPage, which prints them in the menu. They are stored even when the
// server refuses the opening.
void Hall::initReturned(const ReplyVars& vars) {
    // The register prompt has taken over; a lost login has gone back to the title menu.
    if (!vars.get("tempprompt").empty() || vars.get("token") == "0") return;
    nHSL = secondsFrom(vars, "hsl");
    nSLP = secondsFrom(vars, "slp");
    nHPA = secondsFrom(vars, "hpa");
    nSTH = secondsFrom(vars, "sth");
    if (!vars.get("fail").empty()) {
        // Refused: the server's texts say why, and the player is not left before an empty stage.
        openingFailed();
        return;
    }
    if (!hasBack_ && Game::current) Game::current->addBack([] { back(); });
    hasBack_ = true;
    draw();
    // Has to follow draw: without a stage and both lists, showPage only notes the page's name.
    showPage(sStartPage);
    Messages::bringToTop();
}

// A hall opened again while shown has already been undrawn but still holds its back entry, so a
// failure has to remove that entry too.
void Hall::openingFailed() {
    // A pop-up leaves the screen beneath as it was; a place has already taken its opener down.
    if (hasBack_ && Game::current) Game::current->removeBack();
    hasBack_ = false;
    if (!bPopup && !Map::onStage) Map::init();
}

// Serves the back button and the back entry alike. From a price page it returns to the menu; only
// from the menu does it leave the hall.
void Hall::back() {
    if (currentPage == "ShopItems")
        close();
    else
        showPage("ShopItems");
}

void Hall::close() {
    // Replies still on their way now carry an old number, so a late one can neither draw the hall
    // again nor change its page.
    ++opening_;
    if (hasBack_ && Game::current) Game::current->removeBack();
    hasBack_ = false;
    // A pop-up goes at once, and with nothing drawn there is nothing to fade. Otherwise the hall
    // fades first, and the map is drawn only after undraw, when the fade has ended.
    if (bPopup || !onStage || !container) {
        undraw();
        if (!bPopup) Map::init();
        return;
    }
    PageFX::fadeOut(container, [] {
        undraw();
        Map::init();
    });
}

// Takes down only the screen. opening_, the map and the entry held by Game are left to init, close
// and openingFailed. A second call does nothing, as onStage is already false.
void Hall::undraw() {
    if (!onStage) return;
    // Done while the container it was built in still exists.
    if (tokens_) tokens_->undraw();
    tokens_.reset();
    menu_.reset();
    prices_.reset();
    header_.reset();
    info_.reset();
    panel_.reset();
    ScreenParts::dispose(container);
    onStage = false;
    hasBack_ = false;
}

// Builds the whole panel once, with both lists empty. showPage then fills one list and hides the
// other, so changing pages never builds the screen again.
void Hall::draw() {
    const float W = ScreenParts::stageWidth(), H = ScreenParts::stageHeight(), u = unit(), left = panelWidth();
    container = ScreenParts::screen("");
    container->setLayout(std::make_shared<platform::AnchorLayout>());

    if (auto art = Assets::getAsset("HallBG")) {
        container->add(art);
        art->setTouchable(false);
        // Cached for this stage's height; kept to it should the cache have been made for another size.
        if (art->height() > 0 && std::abs(art->height() - (H + 2)) > 1) {
            // The width goes first because the ratio needs the old height. On a stage 640 high,
            // art of 1000 by 321 is scaled by 642 / 321 = 2, to 2000 by 642.
            art->setWidth(art->width() * (H + 2) / art->height());
            art->setHeight(H + 2);
        }
        // Art of height H + 2 placed at -1 reaches one unit past the top and the bottom, and the +
        // 1 here does the same at the right edge.
        art->setX(W - art->width() + 1);
        art->setY(-1);
    }

    panel_ = container->add(std::make_shared<platform::Container>());
    // Holds no children and cannot scroll: it only serves as the panel's styled background.
    auto skin = panel_->add(std::make_shared<platform::ScrollContainer>());
    skin->addStyleName("left");
    skin->setVerticalScrollPolicy(platform::ScrollPolicy::Off);
    skin->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    skin->setSize(left, H);

    header_ = panel_->add(ScreenParts::label("", {"header", "centered"}));
    header_->setWidth(left - u);
    header_->setPosition(u / 2, u);
    // Gets no position here, since that depends on the header's measured height; layoutPanel sets
    // it for each price page.
    info_ = panel_->add(ScreenParts::label("", {"sidebar-info"}));
    info_->setWordWrap(true);
    info_->setWidth(left - 2 * u);

    // Back to 0 for each drawing, so the factory leaves the rows at their natural height until
    // fitMenuRows has measured them.
    menuRowHeight_ = 0;
    menu_ = panel_->add(plainList());
    menu_->setName("hall-menu");
    menu_->itemRendererFactory = [] {
        auto row = FourLabelListItem::itemRow("item-header-sml", 75);
        if (menuRowHeight_ > 0) row->setHeight(menuRowHeight_);
        return row;
    };
    menu_->setSize(left, H);
    menu_->onChange.connect([] { menuTapped(); }, menu_->life());

    prices_ = panel_->add(plainList());
    prices_->setName("hall-prices");
    prices_->itemRendererFactory = [] {
        auto row = std::make_shared<IconLabelOverListItem>();
        row->setPadding(float(30 * SendrixTheme::nTextureScale));
        row->labelName = "item-header";
        row->altName = "text-over-icon";
        if (SendrixTheme::instance) {
            row->setBackgroundSkin(
                SendrixTheme::instance->scale9Image(SendrixTheme::buttonTexture, SendrixTheme::buttonTextureRect));
            row->setDownBackgroundSkin(SendrixTheme::instance->scale9Image(SendrixTheme::buttonDownTexture,
                                                                           SendrixTheme::buttonDownTextureRect));
        }
        row->setIconMinWidth(float(50 * SendrixTheme::iconScale));
        row->xOffset = float(-3 * SendrixTheme::iconScale);
        // layoutPanel works this height out for each page, so rows made afterwards start with the
        // right one.
        if (priceRowHeight_ > 0) row->setHeight(priceRowHeight_);
        return row;
    };
    prices_->onChange.connect([] { priceTapped(); }, prices_->life());

    PageFX::addBackButton(*container, [] { back(); })->setName("back");
    tokens_ = PlayerProfilePopup::init(*container, "BR", true);
    // Set once every part that showPage uses exists, as showPage checks this flag before touching
    // them.
    onStage = true;
    PageFX::delayDraw(container, true);
    PageFX::animateSidePanel(panel_);
}

// A name without a price page shows the menu, and currentPage then becomes "ShopItems", the name
// that back tests for. An empty start page therefore opens the menu.
void Hall::showPage(const std::string& page) {
    currentPage = page;
    if (!onStage || !menu_ || !prices_) return;
    const PricePage* prices = findPage(page);
    if (!prices) {
        currentPage = "ShopItems";
        header_->setVisible(false);
        info_->setText("");
        prices_->setVisible(false);
        std::vector<platform::RowObject> rows;
        for (const MenuRow& row : MenuRows)
            rows.push_back({{"icon", SendrixTheme::texture(row.icon)},
                            {"tlLabel", row.title},
                            {"blLabel", row.secondsLeft ? Utils::howLongUntilSecsLeft(*row.secondsLeft) : ""},
                            {"brLabel", row.price}});
        menu_->setSelectedIndex(-1);
        // The rows are copied here, not moved, because fitMenuRows may have to hand them to the
        // list again.
        menu_->setDataProvider(rows);
        menu_->setVisible(true);
        fitMenuRows(std::move(rows));
        return;
    }
    menu_->setVisible(false);
    header_->setText(prices->header);
    header_->setVisible(true);
    info_->setText(prices->info);
    const auto& offers = rowsOf(*prices);
    // Runs after the texts are set, whose heights it measures, and before the rows are filled, so
    // that the factory already knows the height for this number of rows.
    layoutPanel(int(offers.size()));
    std::vector<platform::RowObject> rows;
    rows.reserve(offers.size());
    for (const PriceRow& row : offers)
        rows.push_back(
            {{"label", row.label}, {"altLabel", row.tokens}, {"icon", SendrixTheme::texture("icon-token-blank")}});
    prices_->setSelectedIndex(-1);
    prices_->setDataProvider(std::move(rows));
    prices_->setVisible(true);
}

// Needs the menu filled and visible, as it measures the first row. Once a shared height is found,
// later calls in the same drawing return at once; while the rows fit, the height stays 0 and each
// call measures again.
void Hall::fitMenuRows(std::vector<platform::RowObject> rows) {
    if (menuRowHeight_ > 0) return;
    ScreenParts::measure();
    auto* first = menu_->rowAt(0);
    const float H = ScreenParts::stageHeight(), natural = first ? first->actualHeight() : 0;
    // Rows as tall as their content, unless all seven would not fit the panel: then they share its height.
    if (natural <= 0 || natural * float(rows.size()) <= H) return;
    // With H = 640 and rows 100 high, seven rows would need 700, so each gets floor(640 / 7) = 91,
    // or 637 together.
    menuRowHeight_ = std::floor(H / float(rows.size()));
    // Resizes the rows that already exist; those made later get the height from the factory.
    for (auto* row : menu_->rows()) row->setHeight(menuRowHeight_);
    menu_->setDataProvider(std::move(rows));
}

// Stacks header, text and price list from the top down. Each place depends on the height of the
// part above, hence a measurement before the text is placed and another before its own height is
// read.
void Hall::layoutPanel(int rowCount) {
    const float u = unit(), left = panelWidth(), H = ScreenParts::stageHeight();
    ScreenParts::measure();
    info_->setPosition(u, header_->y() + header_->actualHeight() + u / 2);
    ScreenParts::measure();
    // An empty text takes no height, but both half-unit gaps remain, so the list then starts one
    // unit below the header.
    const float top = info_->y() + (info_->text().empty() ? 0 : info_->actualHeight()) + u / 2;
    prices_->setPosition(0, top);
    // Never lower than one unit, however long the text. With H = 1000, u = 40 and top = 400 the
    // list is 600 high; five rows get min(136, 580 / 5) = 116 each, while a single row stops at
    // 136.
    prices_->setSize(left, std::max(u, H - top));
    // The five packs fit a short phone too: the rows share the height below the text, up to a few units each.
    priceRowHeight_ = std::min(3.4f * u, (H - top - u / 2) / float(std::max(1, rowCount)));
    for (auto* row : prices_->rows()) row->setHeight(priceRowHeight_);
}

void Hall::menuTapped() {
    // A change to no selection is not a tap. This also ends any call that the reset to -1 below
    // sets off.
    if (!menu_ || menu_->selectedIndex() < 0) return;
    const int index = menu_->selectedIndex();
    // Cleared straight away so that tapping the same row again counts as a new selection.
    menu_->setSelectedIndex(-1);
    if (index >= int(std::size(MenuRows))) return;
    Sounds::playSound(Sounds::soundClick);
    const std::string page = MenuRows[index].page;
    if (page.empty())
        clickRename();
    else
        showPage(page);
}

void Hall::priceTapped() {
    if (!prices_ || prices_->selectedIndex() < 0) return;
    const int index = prices_->selectedIndex();
    prices_->setSelectedIndex(-1);
    // The page is looked up by name again and the index checked against its rows, so an index that
    // does not belong to the current page is ignored.
    const PricePage* page = findPage(currentPage);
    if (!page || index >= int(rowsOf(*page).size())) return;
    Sounds::playSound(Sounds::soundClick3);
    sublistSelection = index;
    const PriceRow& row = rowsOf(*page)[std::size_t(index)];
    // The code is tested first, because a token pack's query is empty and must not reach buy. Game
    // cash asks for a confirmation; the other rows buy at the first tap.
    if (row.amountCode > 0)
        buyTokens(row.amountCode);
    else if (currentPage == "GameCash")
        askGameCash(index);
    else
        buy(row.query);
}

// The query is appended as it stands, so it must already be in URL form, such as "i=4&d=7".
void Hall::buy(const std::string& query) {
    if (!Game::current) return;
    const unsigned opening = opening_;
    Game::current->requestAPI("buy-cityhall-item.php?" + query, [opening](const ReplyVars& vars) {
        if (opening == opening_) buyReturn(vars);
    });
}

// Builds the query from the row's place: row 2, the third, sends "i=7&i2=3", the same as that
// row's entry in pricePages.
void Hall::askGameCash(int row) {
    if (row < 0 || row > 3) return;
    const std::string query = "i=7&i2=" + std::to_string(row + 1);
    const unsigned opening = opening_;
    Messages::displayMessage(GameCashQuestions[row], "GET GAMECASH",
                             {{"Yes",
                               [query, opening] {
                                   // The question may still be open when the hall closes or opens
                                   // again; a Yes given then sends nothing.
                                   if (opening == opening_ && onStage) buy(query);
                               }},
                              {"No", {}}});
}

// Without a success of "1" the page and the times stay as they were. The new times are stored
// before showPage, as the menu prints them.
void Hall::buyReturn(const ReplyVars& vars) {
    if (vars.get("success") != "1") return;
    nHSL = secondsFrom(vars, "hsl");
    nSLP = secondsFrom(vars, "slp");
    nHPA = secondsFrom(vars, "hpa");
    nSTH = secondsFrom(vars, "sth");
    showPage("ShopItems");
    PlayerProfilePopup::update();
}

// Gives an empty string when the code is empty or holds anything but ASCII letters, digits, "-"
// and "_". Those characters need no escaping in a query, so an accepted code is appended
// unchanged, while "a&b" is refused as a whole.
std::string Hall::purchaseAddress(int amountCode, const std::string& code) {
    if (code.empty()) return "";
    for (char c : code) {
        // Plain range comparisons do not depend on the locale and, unlike std::isalnum, are well
        // defined for a negative char.
        const bool safe =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!safe) return "";
    }
    return Config::sSiteURL + "buy-tokens.php?amount=" + std::to_string(amountCode) + "&code=" + code;
}

// The first of two steps: it only asks for the code, and tokenCodeReturned then opens the page in
// the browser. With the setting off, a tap on a pack sends nothing.
void Hall::buyTokens(int amountCode) {
    if (!Config::bUsePaypalForMobile || !Game::current) return;
    // The page is reached with a one-time code the server gives for this pack, never with the login token,
    // which would stay in the browser's history and address bar.
    const unsigned opening = opening_;
    Game::current->requestAPI("buy-tokens-code.php?amount=" + std::to_string(amountCode),
                              [opening, amountCode](const ReplyVars& vars) {
                                  if (opening == opening_) tokenCodeReturned(vars, amountCode);
                              },
                              {.modal = false});
}

void Hall::tokenCodeReturned(const ReplyVars& vars, int amountCode) {
    const std::string address = purchaseAddress(amountCode, vars.get("code"));
    // The empty address is tested first, so the browser is never asked to open one. A refused code
    // and a browser that fails to open end in the same message.
    if (address.empty() || !platform::Browser::open(address))
        Messages::displayMessage("The token purchase page could not be opened. Please try again later.", "Buy Tokens");
}

void Hall::clickRename() {
    if (!Game::current) return;
    const unsigned opening = opening_;
    Game::current->requestAPI("get-raceable-horses.php", [opening](const ReplyVars& vars) {
        // onStage is tested as well, since the reply can open the horse selection, which belongs
        // over a hall still shown.
        if (opening == opening_ && onStage) horsesReturned(vars);
    });
}

void Hall::horsesReturned(const ReplyVars& vars) {
    if (vars.get("success") != "1" || !Game::current) return;
    // The list can turn out empty in two ways, both with the same message: the server counts no
    // horses, or no listed horse has an id above 0.
    if (Utils::toNumber(vars.get("horses")) == 0) {
        Messages::displayMessage("You have no horses available to rename.", "No Horses");
        return;
    }
    // Plain pointers to horses kept elsewhere: nothing here deletes them.
    std::vector<HorseData*> horses;
    for (HorseData* horse : HorseData::fillHorseList(vars, *Game::current))
        if (horse && horse->nHorseID > 0) horses.push_back(horse);
    if (horses.empty()) {
        Messages::displayMessage("You have no horses available to rename.", "No Horses");
        return;
    }
    // The choice comes back as an id, not a pointer, and renameHorse looks the horse up again at
    // that moment.
    HorseSelect::init(
        std::move(horses), [](double id) { renameHorse(id); }, "Rename", "Select horse to rename");
}

void Hall::renameHorse(double nHorseID) {
    // Written as !(id > 0) so that NaN is turned away too; a test for id <= 0 would let it
    // through.
    if (!Game::current || !(nHorseID > 0)) return;
    HorseNamer::init(Game::current->getHorse(nHorseID), true);
}

}  // namespace sendrix
