/*
 * Builds the hub screen from which the player reaches the stables, races, shop and other places,
 * and takes it down again. init draws it once and makes closing it the only entry on the back
 * stack. draw fills shared static pointers to the container and the two lists, and undraw lets
 * them go, so the next init builds everything afresh. Taps on the place list run through
 * clickMenu, which calls undraw before the chosen screen's init. Name, layout and icons are fixed
 * here, while picture, cash and tokens are read from Game::current during draw.
 */
#include "shell/Map.h"

#include <algorithm>

#include "community/Chat.h"
#include "community/Leaderboard.h"
#include "community/Social.h"
#include "community/User.h"
#include "horses/Stables.h"
#include "platform/app/Browser.h"
#include "platform/kit/Button.h"
#include "platform/scene/DropShadowFilter.h"
#include "platform/scene/GlowFilter.h"
#include "platform/scene/Image.h"
#include "platform/kit/Label.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/kit/List.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/layout/TiledRowsLayout.h"
#include "racing/Airport.h"
#include "rows/IconLabelListItem.h"
#include "racing/Races.h"
#include "services/Hall.h"
#include "services/Market.h"
#include "services/ScienceLab.h"
#include "services/Shop.h"
#include "services/Studfarm.h"
#include "shell/Config.h"
#include "shell/Game.h"
#include "shell/Main.h"
#include "shell/PageFX.h"
#include "shell/ScreenParts.h"
#include "shell/Sounds.h"
#include "shell/Utils.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

namespace {

// The icon is a pointer to the theme's own texture variable, not a copy of it. The table is set up
// before the theme is built, so the texture is looked up only when draw dereferences the pointer.
struct Place {
    const char* text;
    const char* action;
    std::shared_ptr<platform::Texture>* icon;
    const char* altText;
};

// Rows appear in this order. Each action must match a test in clickMenu: STUD has none of its own
// and is reached by the last else, so a new action without a test would open the stud farm too. An
// empty altText leaves the row without a second text.
const Place places[] = {
    {"MY STABLES", "STABLES", &SendrixTheme::iconStables, ""},
    {"RACES", "RACES", &SendrixTheme::iconRaces, ""},
    {"CITYHALL", "HALL", &SendrixTheme::iconCityhall, "Upgrades and passes"},
    {"SHOP", "SHOP", &SendrixTheme::iconShop, "Accessories and horse treats"},
    {"AIRPORT", "AIRPORT", &SendrixTheme::iconAirport, "Change your racing location"},
    {"SOCIAL", "SOCIAL", &SendrixTheme::iconSocial, "Friends and syndicates"},
    {"SCIENCE LAB", "SCIENCE", &SendrixTheme::iconSciencelab, "Treatments for your horses"},
    {"MARKET", "MARKET", &SendrixTheme::iconMarket, "Buy and sell horses"},
    {"STUD FARM", "STUD", &SendrixTheme::iconStudfarm, "Breed your horses"},
    {"LEADERBOARD", "LEADERBOARD", &SendrixTheme::iconLeaderboard, "Take on the world!"},
};

std::shared_ptr<platform::Button> topButton(const char* text, const std::shared_ptr<platform::Texture>& icon,
                                            std::function<void()> action) {
    auto b = ScreenParts::button(text, std::move(action), Sounds::soundClick3, {"invisible"});
    b->setDefaultIcon(ScreenParts::picture(icon, ScreenParts::stageHeight() * 0.1f));
    return b;
}

// nCash is NaN until a reply brings an amount, so an unknown balance, like a missing game, is
// formatted as 0.
std::string cashText() {
    double cash = Game::current ? Game::current->nCash : 0;
    return "$" + Utils::niceNumber(std::isnan(cash) ? 0 : cash);
}

}  // namespace

void Map::init() {
    if (!onStage && Game::current && Game::current->stage()) {
        draw();
        onStage = true;
    }
    // Done even when the map is already up. Emptying the stack first drops handlers of screens
    // left behind, so the back key leads from here to close and nowhere else.
    if (Game::current) {
        Game::current->removeAllBack();
        Game::current->addBack([] { close(); });
    }
}

// The back entry is not popped here: Main::init empties the whole stack.
void Map::close() {
    PageFX::switchScreen(container, undraw, [] { Main::init(); });
}

void Map::clickHelp(platform::TapEvent*) { platform::Browser::open(Config::sHelpURL); }

void Map::undraw() {
    // The picture belongs to Game, which shows it again on the next draw.
    if (Game::current && Game::current->avatar) Game::current->avatar->removeFromParent();
    ScreenParts::dispose(container);
    menuList.reset();
    moneyList.reset();
    onStage = false;
}

// The top buttons come first because their measured height gives top, where the left panel and the
// place list begin. The left column takes 30% of the width and the list the rest; unit, 2% of the
// height, is the common spacing.
void Map::draw() {
    const float W = ScreenParts::stageWidth(), H = ScreenParts::stageHeight(), unit = H * 0.02f;
    container = ScreenParts::screen("brown");

    auto back = container->add(topButton("BACK", SendrixTheme::iconBack, [] { close(); }));
    auto help = container->add(topButton("HELP", SendrixTheme::iconHelp, [] { clickHelp(); }));
    auto shout = container->add(topButton("SHOUTBOX", SendrixTheme::iconShoutbox, [] { Chat::instance().init(); }));
    ScreenParts::measure();
    // The labels under the icons stand apart by most of a letter's height, so the three read as three words on
    // any screen, not as one line.
    float x = W - unit;
    // Placed from the right edge leftwards, so BACK ends up rightmost. With W 1000, unit 12 and a
    // label size of 20, a BACK 90 wide sits at 898 and HELP ends at 883, as the gap is max(12,
    // 15).
    for (auto* b : {back.get(), help.get(), shout.get()}) {
        x -= b->actualWidth();
        b->setPosition(x, unit * 0.5f);
        x -= std::max(unit, 0.75f * b->labelFormat().size);
    }
    const float top = back->y() + back->actualHeight();

    auto panel = std::make_shared<platform::ScrollContainer>();
    panel->addStyleName("left");
    panel->setVerticalScrollPolicy(platform::ScrollPolicy::Off);
    panel->setSize(W * 0.3f, H - top);
    panel->setPosition(0, top);
    // The glow is drawn once into a texture, not every frame.
    panel->setFilter(std::make_shared<platform::GlowFilter>(0x000000, 0.6f, 12.0f, 2));
    container->add(panel);

    float y = top + unit * 4;
    if (Game::current && Game::current->avatar) {
        auto& avatar = Game::current->avatar;
        // A player without a picture of their own (or whose picture is still on its way) gets the stand-in.
        if (!avatar->texture())
            if (auto stand = SendrixTheme::texture("no-avatar")) avatar->setTexture(stand);
        float side = std::min(W * 0.18f, H * 0.3f);
        // Scales to fit a square without distortion. On a 1000 by 500 stage side is 150, so a 200
        // by 300 picture gets min(0.75, 0.5) and becomes 100 by 150. An empty picture is not
        // scaled, which avoids dividing by zero.
        if (auto size = avatar->localBounds(); size.width > 0 && size.height > 0)
            avatar->setScale(std::min(side / size.width, side / size.height));
        avatar->setPosition((W * 0.3f - std::min(side, avatar->width())) / 2, y);
        container->add(avatar);
        // Advances by the full square even for a lower picture, so the money list keeps its place.
        y += side + unit;
    }

    moneyList = std::make_shared<platform::List>();
    moneyList->setVerticalScrollPolicy(platform::ScrollPolicy::Off);
    auto tiles = std::make_shared<platform::TiledRowsLayout>();
    tiles->setGap(unit);
    moneyList->setLayout(tiles);
    moneyList->itemRendererFactory = [] {
        auto row = std::make_shared<IconLabelListItem>();
        row->labelName = "info";
        row->setIconMinWidth(45);
        return row;
    };
    moneyList->setDataProvider({{{"label", cashText()},
                                 {"icon", SendrixTheme::texture("icon-cash-sml")},
                                 {"caption", "Current cash you have"}},
                                {{"label", Utils::numberToText(Game::current ? Game::current->nTokens : 0)},
                                 {"icon", SendrixTheme::texture("icon-tokens-sml")},
                                 {"caption", "Tokens you have"}}});
    moneyList->setWidth(W * 0.3f - 2 * unit);
    moneyList->setPosition(unit, y);
    moneyList->onChange.connect([] { PageFX::showListCaption(moneyList); }, moneyList->life());
    container->add(moneyList);

    auto view = ScreenParts::button(
        "VIEW", [] { clickProfile(); }, Sounds::soundClick3);
    view->setDefaultIcon(ScreenParts::picture(SendrixTheme::iconProfile, H * 0.07f));
    container->add(view);
    // The button was added after the first measuring, and its size is needed to centre it and set
    // it against the bottom edge.
    ScreenParts::measure();
    view->setPosition((W * 0.3f - view->actualWidth()) / 2, H - view->actualHeight() - unit * 2);

    if (SendrixTheme::logo) {
        auto logo = ScreenParts::picture(SendrixTheme::logo, H);
        // Sets the width to the column's and the height in proportion: 400 by 200 becomes 300 by
        // 150 on a stage 1000 wide. The max keeps a logo without width from dividing by zero.
        logo->setSize(W * 0.3f, logo->height() * W * 0.3f / std::max(1.0f, logo->width()));
        logo->setPosition(unit, unit * 0.5f);
        logo->setFilter(std::make_shared<platform::DropShadowFilter>());
        container->add(logo);
    }

    std::vector<platform::RowObject> rows;
    for (const auto& p : places) {
        platform::RowObject row{{"text", p.text}, {"label", p.text}, {"action", p.action}, {"icon", *p.icon}};
        if (*p.altText) row.set("altText", p.altText).set("accessoryLabel", p.altText);
        rows.push_back(std::move(row));
    }
    menuList = std::make_shared<platform::List>();
    menuList->setVerticalScrollPolicy(platform::ScrollPolicy::Auto);
    menuList->setScrollBarDisplayMode(platform::ScrollBarDisplayMode::None);
    menuList->setPadding(0);
    menuList->setDataProvider(std::move(rows));
    menuList->setSize(W * 0.7f - unit, H - top - unit);
    // Half a unit stays free on either side: with W 1000 and unit 10 the list runs from 305 to
    // 995.
    menuList->setPosition(W * 0.3f + unit * 0.5f, top);
    menuList->onChange.connect([] { clickMenu(); }, menuList->life());
    container->add(menuList);

    PageFX::fadeIn(container);
}

void Map::clickMenu() {
    // Also ends a call made with nothing selected, such as one set off by the reset to -1 below.
    if (!menuList || menuList->selectedIndex() < 0) return;
    // Copied before the selection is cleared and the list released, since both the tests and the
    // fade's callback still need it.
    std::string action = menuList->selectedItem()->text("action");
    Sounds::playSound(Sounds::soundClick3);
    menuList->setSelectedIndex(-1);
    // Five places open at once; the rest after the fade, each after the map is gone.
    if (action == "STABLES") {
        undraw();
        Stables::init();
    } else if (action == "RACES") {
        undraw();
        Races::init();
    } else if (action == "HALL") {
        undraw();
        Hall::init();
    } else if (action == "SHOP") {
        undraw();
        Shop::init();
    } else if (action == "SOCIAL") {
        undraw();
        Social::init();
    } else {
        PageFX::fadeOut(container, [action] {
            undraw();
            if (action == "MARKET")
                Market::init();
            else if (action == "SCIENCE")
                ScienceLab::init();
            else if (action == "AIRPORT")
                Airport::instance().init();
            else if (action == "LEADERBOARD")
                Leaderboard::instance().init();
            else
                Studfarm::init();
        });
    }
}

void Map::clickProfile() {
    PageFX::fadeOut(container, [] {
        undraw();
        User::init();
    });
}

}  // namespace sendrix
