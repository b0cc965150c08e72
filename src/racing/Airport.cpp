/*
 * Lets the player choose where to race, on one list whose rows are replaced for each step.
 * currentPage names the step: showPage() fills the list for it, or hides the list and sends a
 * request, and clickList() turns the pressed row into the next step. Replies arrive in static
 * handlers that reach the screen through instance(). A successful change of country is stored in
 * the current game and leads on to Races.
 */
#include "racing/Airport.h"

#include <algorithm>
#include <string>

#include "platform/app/Browser.h"
#include "platform/kit/Button.h"
#include "platform/kit/DefaultListRow.h"
#include "platform/kit/Label.h"
#include "platform/kit/List.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/scene/Image.h"
#include "racing/Races.h"
#include "shell/Assets.h"
#include "shell/Config.h"
#include "shell/Game.h"
#include "shell/Map.h"
#include "shell/PageFX.h"
#include "shell/ScreenParts.h"
#include "shell/Sounds.h"
#include "shell/Utils.h"

namespace sendrix {

namespace {

struct Level {
    const char* label;
    const char* alt;
};

// The order matters: clickList() takes the row's index plus one as nGameLevel, so PRO at index 2
// is sent as ct=3.
const Level Levels[] = {
    {"BEGINNER", "Rating 1-9 Horses"},        {"INTERMEDIATE", "Rating 7-19 Horses"},
    {"PRO", "Rating 17-29 Horses"},           {"CHAMPIONS", "Rating 27-39 Horses"},
    {"ELITE", "Rating 37-49 Horses"},         {"LEGENDARY", "Rating 47-59 Horses"},
    {"MYTHIC", "Rating 57-69 Horses"},        {"MASTERS", "Rating 67-79 Horses"},
    {"GRAND MASTERS", "Rating 77-89 Horses"}, {"EPIC", "Rating 87-99 Horses"},
    {"GRAND EPIC", "Rating 97-109 Horses"},   {"ASCENDANT", "Rating 107-119 Horses"},
};

// The keys have to match labelField and accessoryLabelField, which draw() sets on each row.
platform::RowObject option(const std::string& text, const std::string& alt = "") {
    return platform::RowObject().set("text", text).set("alt", alt);
}

double number(const ReplyVars& vars, const std::string& key) { return Utils::toNumber(vars.get(key)); }

// Handlers are plain functions and capture nothing. With no current game, nothing is sent and the
// handler isn't called.
void request(const std::string& script, void (*handler)(const ReplyVars&), bool modal) {
    if (Game::current) Game::current->requestAPI(script, handler, {.modal = modal});
}

}  // namespace

void Airport::init() {
    currentPage = "FindCountryOrFriends";
    pageStyle = PAGE_STYLE_CUSTOM;
    transitionStyle = TRANSITION_STYLE_FADE;
    BasePage::init();
}

void Airport::back() {
    // Any later step goes straight back to the first one, not one step up.
    if (currentPage != "FindCountryOrFriends") {
        showPage("FindCountryOrFriends");
        return;
    }
    PageFX::fadeOut(container, [this] {
        if (Game::current) Game::current->removeBack();
        close();
        Map::init();
    });
}

void Airport::draw() {
    BasePage::draw();
    const float W = float(nStageWidth), H = float(nStageHeight), u = float(0.04 * nStageHeight);
    float artLeft = 0, artHeight = H;
    if (auto art = Assets::getAsset("AirportBG")) {
        float scale = H / std::max(1.0f, art->height());
        art->setSize(art->width() * scale, H);
        artHeight = H;
        // Narrower art sits at the right edge. Wider art hides 30% of its excess on the left: 1200
        // on a stage of 1000 starts at -60, leaving 140 over on the right.
        artLeft = art->width() < W ? W - art->width() + 1 : (W - art->width()) * 0.3f;
        art->setPosition(artLeft, 0);
        art->setTouchable(false);
        container->addAt(art, 0);
    }
    drawOptionContainer();
    addHeader("");
    list_ = optionContainer->add(std::make_shared<platform::List>());
    list_->setName("airport-options");
    list_->addStyleName("submenu");
    list_->setScrollBarDisplayMode(platform::ScrollBarDisplayMode::None);
    list_->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    list_->itemRendererFactory = [] {
        auto row = std::make_shared<platform::DefaultListRow>();
        row->labelField = "text";
        row->accessoryLabelField = "alt";
        return row;
    };
    const float columnWidth = float(0.33 * nStageWidth);
    ScreenParts::measure();
    const float top = (header ? header->y() + header->height() : 0) + u;
    list_->setPosition(u / 2, top);
    list_->setSize(columnWidth - u, H - top);
    list_->onChange.connect([this] { clickList(); }, list_->life());
    addBackButton();

    // A button without a label over part of the art. Its size and place are shares of the art's
    // height, counted from artLeft, so it moves and scales with the art: at height 1000 it is 400
    // by 500, starting 550 in.
    auto poster = container->add(ScreenParts::button(
        "", [] { platform::Browser::open(Config::nPlatform == 1 ? Config::sPosterStoreURL : Config::sPosterSiteURL); },
        Sounds::soundClick3, {"invisible"}));
    poster->setName("poster");
    poster->setSize(0.4f * artHeight, 0.5f * artHeight);
    poster->setPosition(artLeft + 0.55f * artHeight, 0);
    // With no name given, currentPage stays as it is and its rows are filled in, now that the list
    // exists.
    showPage();
}

void Airport::showOptions(const std::string& title, std::vector<platform::RowObject> rows) {
    options = std::move(rows);
    if (header) {
        header->setText(title);
        header->setVisible(true);
    }
    if (list_) {
        list_->setDataProvider(options);
        list_->setVisible(true);
        // A title that wraps in the narrow column (a phone's large text) pushes the options down, never under it.
        if (header) {
            // The new title has to be laid out before its height is read.
            header->validate();
            const float H = float(nStageHeight), u = float(0.04 * nStageHeight);
            const float top = header->y() + header->height() + u;
            list_->setPosition(list_->x(), top);
            // The list ends at the stage's bottom; u keeps its height above zero when a tall title
            // leaves no room.
            list_->setHeight(std::max(u, H - top));
        }
    }
}

void Airport::hideOptions() {
    if (header) header->setVisible(false);
    if (list_) list_->setVisible(false);
}

// Manual and Friends hide the list until their reply handlers call showOptions(). LeastBusy brings
// up no list of its own, as a successful reply leaves the screen.
void Airport::showPage(const std::string& page) {
    if (!page.empty()) currentPage = page;
    if (currentPage == "FindCountryOrFriends") {
        showOptions("SELECT DESTINATION", {option("FIND COUNTRY"), option("FRIENDS ONLINE"), option("CUP RACES")});
    } else if (currentPage == "GameLevel") {
        std::vector<platform::RowObject> rows;
        for (const Level& level : Levels) rows.push_back(option(level.label, level.alt));
        showOptions("SELECT GAME LEVEL", std::move(rows));
    } else if (currentPage == "LeastBusyOrManual") {
        showOptions("SELECT DESTINATION", {option("PICK LEAST BUSY"), option("MANUALLY SELECT")});
    } else if (currentPage == "LeastBusy") {
        hideOptions();
        request("change-country.php?a=1&ct=" + std::to_string(nGameLevel), countrySelectReturned, false);
    } else if (currentPage == "Manual") {
        hideOptions();
        request("get-countries.php?ct=" + std::to_string(nGameLevel), countryListReturned, false);
    } else if (currentPage == "Friends") {
        hideOptions();
        request("get-country-friends.php", friendsReturned, true);
    }
}

void Airport::clickList() {
    if (!list_ || list_->selectedIndex() < 0) return;
    const int r = list_->selectedIndex();
    const platform::RowObject* row = list_->selectedItem();
    const double countryID = row ? row->number("nCountryID") : 0;
    // Clearing the selection lets the same row be pressed again. Index and id are read first, and
    // the test at the top ends any call this change may set off.
    list_->setSelectedIndex(-1);
    if (currentPage == "FindCountryOrFriends") {
        Sounds::playSound(Sounds::soundClick);
        if (r == 0)
            showPage("GameLevel");
        else if (r == 1)
            showPage("Friends");
        else {
            hideOptions();
            // Cup races use ct=0, outside the levels' range of 1 to 12.
            request("change-country.php?a=1&ct=0", countrySelectReturned, false);
        }
    } else if (currentPage == "GameLevel") {
        Sounds::playSound(Sounds::soundClick);
        nGameLevel = r + 1;
        showPage("LeastBusyOrManual");
    } else if (currentPage == "LeastBusyOrManual") {
        Sounds::playSound(r == 0 ? Sounds::soundClick3 : Sounds::soundClick);
        showPage(r == 0 ? "LeastBusy" : "Manual");
    } else if (currentPage == "Manual" || currentPage == "Friends") {
        Sounds::playSound(Sounds::soundClick3);
        // Rows of both pages carry nCountryID, set by their reply handlers.
        request("change-country.php?c=" + std::to_string(Utils::toInt32(countryID)), countrySelectReturned, true);
    }
}

void Airport::countrySelectReturned(const ReplyVars& vars) {
    Game* game = Game::current;
    if (!game || number(vars, "success") != 1) return;
    game->nCountryID = Utils::toInt32(number(vars, "cid"));
    game->sCountryName = vars.get("cname");
    game->nCountryReq = Utils::toInt32(number(vars, "creq"));
    Airport& airport = instance();
    // The screen may be gone when the reply comes; the country still counts and Races opens either
    // way.
    if (airport.onStage) airport.close();
    Races::init();
}

void Airport::countryListReturned(const ReplyVars& vars) {
    Airport& airport = instance();
    int count = Utils::toInt32(number(vars, "countries"));
    // A late reply must not replace the rows of another step, so stage and page are tested first.
    // Row 0 is read from c0name, c0users and c0id.
    if (count <= 0 || !airport.onStage || airport.currentPage != "Manual") return;
    std::vector<platform::RowObject> rows;
    for (int i = 0; i < count; ++i) {
        std::string p = "c" + std::to_string(i);
        rows.push_back(option(vars.get(p + "name"), vars.get(p + "users") + " players")
                           .set("nCountryID", Utils::toNumber(vars.get(p + "id"))));
    }
    airport.showOptions("SELECT DESTINATION", std::move(rows));
}

void Airport::friendsReturned(const ReplyVars& vars) {
    Airport& airport = instance();
    if (!airport.onStage || airport.currentPage != "Friends") return;
    // Unlike in the country list, a count of zero is shown, as the title over an empty list.
    int count = Utils::toInt32(number(vars, "friends"));
    std::vector<platform::RowObject> rows;
    for (int i = 0; i < count; ++i) {
        std::string n = std::to_string(i);
        rows.push_back(option(vars.get("friend" + n), vars.get("fcname" + n))
                           .set("nCountryID", Utils::toNumber(vars.get("fcid" + n))));
    }
    airport.showOptions("SELECT DESTINATION", std::move(rows));
}

}  // namespace sendrix
