/*
 * Builds the title menu and turns its taps into actions. init draws it once, and draw places the
 * art, icons and header on the left two thirds and the logo, version, name and rows in the right
 * third. A tap on a row goes through clickList, which picks the handler by the row's action text.
 * The handlers share the static container, options and muteButton, which undraw clears.
 */
#include "shell/Main.h"

#include "platform/app/Activity.h"
#include "platform/app/Browser.h"
#include "platform/kit/Button.h"
#include "platform/scene/Image.h"
#include "platform/kit/Label.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/kit/List.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/kit/ToggleButton.h"
#include "platform/anim/Tween.h"
#include "platform/anim/Tweens.h"
#include "horses/Stables.h"
#include "shell/AccountSelection.h"
#include "shell/Assets.h"
#include "shell/Config.h"
#include "shell/DataStore.h"
#include "shell/Game.h"
#include "shell/Login.h"
#include "shell/Map.h"
#include "shell/PageFX.h"
#include "shell/ScreenParts.h"
#include "shell/Settings.h"
#include "shell/Sounds.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

namespace {

// Both parts are needed: a registered player whose token is empty does not count as logged in,
// gets no LOGOUT row and is led by PLAY to the login form.
bool loggedIn() { return Game::current && !Game::current->sToken.empty() && Game::current->nAccountMode == 2; }

}  // namespace

void Main::init(platform::TapEvent*) {
    // onStage is set only when a stage was there to draw on, so an early call leaves the menu to a
    // later init.
    if (!onStage && Game::current && Game::current->stage()) {
        draw();
        onStage = true;
    }
    if (Game::current) Game::current->removeAllBack();
}

void Main::close() { undraw(); }

void Main::undraw() {
    ScreenParts::dispose(container);
    options.reset();
    muteButton.reset();
    onStage = false;
}

void Main::draw() {
    const float W = ScreenParts::stageWidth(), H = ScreenParts::stageHeight();
    container = ScreenParts::screen("");

    // The title art covers the stage; what is too much is cut at the top or on the right.
    if (auto art = Assets::getAsset("TitleBG")) {
        auto size = art->localBounds();
        // Art without a size is left out, since both dimensions are divisors below.
        if (size.width > 0 && size.height > 0) {
            // The larger of the two possible scales is taken, so no edge stays bare. Art of 800 by
            // 600 on a 1000 by 500 stage is scaled by 1.25 to 1000 by 750 and placed at y -250,
            // which cuts the top. Art of 1000 by 500 on an 800 by 600 stage is scaled by 1.2, and
            // 400 of its width run off on the right.
            float scale = size.width / size.height < W / H ? W / size.width : H / size.height;
            art->setScale(scale);
            art->setPosition(0, H - size.height * scale);
            container->add(art);
        }
    }

    // This is only the backdrop of the right third. The logo, labels and rows are added to the
    // container after it, at stage coordinates, and not inside it.
    auto column = std::make_shared<platform::ScrollContainer>();
    column->addStyleName("right");
    column->setSize(W * 0.33f, H);
    column->setVerticalScrollPolicy(platform::ScrollPolicy::Off);
    column->setPosition(W - W * 0.33f, 0);
    container->add(column);

    // The four icon buttons along the bottom of the left area.
    const float iconHeight = H * 0.1f, gap = H * 0.02f;
    muteButton = std::make_shared<platform::ToggleButton>();
    muteButton->addStyleName("invisible");
    muteButton->setDefaultIcon(ScreenParts::picture(SendrixTheme::iconSoundOn, iconHeight));
    muteButton->setDefaultSelectedIcon(ScreenParts::picture(SendrixTheme::iconSoundOff, iconHeight));
    // Selected means muted, which is why the selected icon is the sound-off one.
    muteButton->setSelected(Sounds::muted);
    muteButton->setName("sound");
    // The kit reports the tap before it flips the switch, so the flag takes the opposite of what it shows.
    muteButton->onTriggered.connect([] { toggleSound(); }, muteButton->life());
    auto settings = ScreenParts::button("", [] { Settings::init(); }, Sounds::soundClick3, {"invisible"});
    settings->setDefaultIcon(ScreenParts::picture(SendrixTheme::texture("icon-settings"), iconHeight));
    settings->setName("settings");
    auto help = ScreenParts::button("", [] { Map::clickHelp(); }, Sounds::soundClick3, {"invisible"});
    help->setDefaultIcon(ScreenParts::picture(SendrixTheme::iconHelp, iconHeight));
    help->setName("help");
    auto more = ScreenParts::button("", [] { clickMoreGames(); }, Sounds::soundClick3, {"invisible"});
    more->setDefaultIcon(ScreenParts::picture(SendrixTheme::texture("more-games"), iconHeight));
    more->setName("more-games");
    std::shared_ptr<platform::Button> icons[] = {muteButton, settings, help, more};
    for (auto& b : icons) container->add(b);
    // The row of icons is built from actual sizes, so they are all in the container before this
    // call.
    ScreenParts::measure();
    float x = gap;
    for (auto& b : icons) {
        // Each icon is set by its bottom edge, so icons of different heights still stand on one
        // line, a gap above the stage's end.
        b->setPosition(x, H - b->actualHeight() - gap);
        x += b->actualWidth() + gap;
    }
    if (auto logo = SendrixTheme::tessalyLogo) {
        auto image = ScreenParts::picture(logo, muteButton->actualHeight());
        // The right edge ends one gap short of the column, whose border lies at 0.67 of the width.
        image->setPosition(W * 0.67f - image->width() - gap, H - image->height() - gap);
        container->add(image);
    }

    // The right column, from the top: the maker's logo, the version, the name labels, the rows.
    const float colX = W * 0.67f, colW = W * 0.33f;
    float y = H * 0.04f;
    if (SendrixTheme::zqLogo) {
        auto maker = ScreenParts::picture(SendrixTheme::zqLogo, H * 0.18f);
        // Too wide a logo is shrunk in proportion; the arguments are worked out before the size
        // changes. With a column 330 wide the limit is 264, so a logo of 400 by 90 becomes 264 by
        // 59.4.
        if (maker->width() > colW * 0.8f) maker->setSize(colW * 0.8f, maker->height() * colW * 0.8f / maker->width());
        maker->setPosition(colX + (colW - maker->width()) / 2, y);
        container->add(maker);
        // y moves on only when there is a logo; without one the version takes its place at the
        // top.
        y += maker->height() + H * 0.02f;
    }
    auto version = ScreenParts::label("GALDRUN SENDRIX v" + Config::sVersion, {"header5", "grey", "centered"});
    version->setWidth(colW);
    version->setPosition(colX, y);
    container->add(version);

    // The action text is what clickList compares, so a new row also needs a branch there. The rows
    // are chosen once per draw and follow a later login or logout only when the menu is drawn
    // again.
    std::vector<platform::RowObject> rows{{{"text", "PLAY"}, {"label", "PLAY"}, {"action", "PLAY"}}};
    if (loggedIn()) rows.push_back({{"text", "LOGOUT"}, {"label", "LOGOUT"}, {"action", "LOGOUT"}});
    if (Config::isAndroid()) rows.push_back({{"text", "QUIT"}, {"label", "QUIT"}, {"action", "QUIT"}});
    options = std::make_shared<platform::List>();
    options->addStyleName("submenu");
    options->setVerticalScrollPolicy(platform::ScrollPolicy::Off);
    options->setWidth(colW);
    options->setDataProvider(rows);
    options->onChange.connect([] { clickList(); }, options->life());
    container->add(options);
    ScreenParts::measure();
    // The list is set from the bottom up: each extra row raises its top, and the name labels above
    // follow, as they are placed from listTop.
    float listTop = H - options->actualHeight();
    options->setPosition(colX, listTop);

    if (Game::current && !Game::current->sUsername.empty()) {
        bool named = loggedIn();
        auto who = ScreenParts::label(named ? "You are logged in as:" : "", {"header4", "centered"});
        auto name = ScreenParts::label(named ? Game::current->sUsername : "", {"header3", "white", "centered"});
        who->setWidth(colW);
        name->setWidth(colW);
        name->setWordWrap(true);
        container->add(who);
        container->add(name);
        ScreenParts::measure();
        // Empty labels still take their place, so the rows stand where they stand for a named player.
        float line = std::max(who->actualHeight(), H * 0.05f);
        float nameHeight = std::max(name->actualHeight(), H * 0.06f);
        // Placing upwards from the list lets a name that wraps onto more lines grow away from the
        // rows. With H 500, listTop 350 and both labels at their minimum heights, the name is at
        // 350 - 30 - 10 = 310 and the line above it at 285.
        name->setPosition(colX, listTop - nameHeight - H * 0.02f);
        who->setPosition(colX, name->y() - line);
    }

    // The title header drops in from above and lies over everything else.
    auto header = std::make_shared<platform::ScrollContainer>();
    header->addStyleName("title-header");
    header->setVerticalScrollPolicy(platform::ScrollPolicy::Off);
    header->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    header->setWidth(W * 0.67f);
    header->setHeight(H * 0.3f);
    container->add(header);
    if (SendrixTheme::logo) {
        auto logo = ScreenParts::picture(SendrixTheme::logo, H * 0.24f);
        // The same proportional shrinking as for the maker's logo, here to 0.6 of the stage width.
        if (logo->width() > W * 0.6f) logo->setSize(W * 0.6f, logo->height() * W * 0.6f / logo->width());
        logo->setPosition((W * 0.67f - logo->width()) / 2, (H * 0.3f - logo->height()) / 2);
        header->add(logo);
    }
    // The header is 0.3 of the stage high, so its lower edge starts at -0.2 of the height, fully
    // out of sight.
    header->setY(-0.5f * H);
    // The tween is given the header's life because it works on a raw pointer to it.
    auto drop = platform::Tweens::main().tween(header.get(), header->life(), 0.7);
    drop->to(platform::TweenProperty::of(header.get(), &platform::DisplayObject::y, &platform::DisplayObject::setY), 0)
        .ease(platform::easing::bounceOut);
    // Screens are read and shot once the header has landed.
    platform::Activity::begin();
    // The delay equals the length of the drop, so keep the two in step. The call is not given the
    // header's life, since the begin above needs its end even if the menu is closed during the
    // drop.
    platform::Tweens::main().delayedCall(0.7, [] { platform::Activity::end(); });

    PageFX::fadeIn(container);
}

void Main::clickList() {
    // Clearing the selection below may report another change; the index test turns that call away.
    if (!options || options->selectedIndex() < 0) return;
    // The action is copied out first, because the selected item is gone once the selection is
    // cleared. Clearing it lets the same row be tapped again.
    std::string action = options->selectedItem()->text("action");
    options->setSelectedIndex(-1);
    Sounds::playSound(Sounds::soundClick3);
    if (action == "PLAY")
        clickPlay();
    else if (action == "LOGOUT")
        clickLogout();
    else if (action == "QUIT")
        clickQuit();
}

void Main::clickPlay(platform::TapEvent*) {
    // The menu stays up until the fade has ended. Game::current is read inside the callback, so
    // the choice rests on the mode and token at that moment.
    PageFX::fadeOut(container, [] {
        close();
        auto* game = Game::current;
        if (!game) return;
        if (game->nAccountMode == 2 && !game->sToken.empty())
            Stables::init();
        else if (game->nAccountMode == 2)
            Login::init();
        else
            AccountSelection::init();
    });
}

void Main::clickLogout(platform::TapEvent*) {
    // The old menu goes before the login is cleared: init does not redraw a menu that is still up,
    // and its rows would keep LOGOUT.
    undraw();
    if (Game::current) Game::current->clearLogin();
}

void Main::clickQuit(platform::TapEvent*) {
    undraw();
    if (Game::current) Game::current->quitApplication();
}

void Main::toggleSound() {
    if (!muteButton) return;
    // While the button shows sound on it is not selected, so the tap sets muted to true. The flag
    // is set before the click sound is asked for, so that sound already falls under the new
    // setting.
    Sounds::muted = !muteButton->isSelected();
    Sounds::playSound(Sounds::soundClick);
    DataStore::storedMutedSetting(Sounds::muted);
}

void Main::clickMoreGames() { platform::Browser::open(Config::sMoreGamesURL); }

}  // namespace sendrix
