/*
 * Offers three ways into the game and stands guard for other screens against temporary players.
 * The buttons either switch straight to the registration or login screen, or post a temporary
 * login whose reply sets account mode 1 and opens the stables. That same mode is what
 * tempPlayerCheck looks for later, when it replaces the asking screen with AccountNag. The
 * container and the onStage flag are static and change together in init and undraw.
 */
#include "shell/AccountSelection.h"

#include "horses/Stables.h"
#include "services/Hall.h"
#include "services/Market.h"
#include "services/Studfarm.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/layout/AnchorLayout.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/net/UrlVars.h"
#include "shell/AccountNag.h"
#include "shell/Game.h"
#include "shell/Login.h"
#include "shell/Main.h"
#include "shell/Messages.h"
#include "shell/Register.h"
#include "shell/PageFX.h"
#include "shell/ScreenParts.h"
#include "shell/Utils.h"

namespace sendrix {

namespace {

// Without a game the mode reads as 0, so the screen gets the wording for a player who has no
// temporary account yet.
int accountMode() { return Game::current ? Game::current->nAccountMode : 0; }

}  // namespace

void AccountSelection::init() {
    if (Game::current) Game::current->addBack([] { close(); });
    if (!onStage) draw();
    onStage = true;
}

void AccountSelection::close() {
    PageFX::switchScreen(container, undraw, [] { Main::init(); });
}

void AccountSelection::undraw() {
    // Makes the call harmless when this screen is not up, which tempPlayerPrompt depends on.
    if (!onStage) return;
    ScreenParts::dispose(container);
    onStage = false;
}

void AccountSelection::draw() {
    const float W = ScreenParts::stageWidth(), H = ScreenParts::stageHeight(), unit = H * 0.04f;
    // Two equal columns, cut to a whole number. With W = 1000 and unit = 40 the buttons are 380
    // wide from x = 80, and the texts are 380 wide from x = 540, leaving two units at each edge
    // and between them.
    const float buttonWidth = float(int((W - 6 * unit) / 2));
    container = ScreenParts::screen("dark");
    container->setLayout(std::make_shared<platform::AnchorLayout>());

    auto header = container->add(ScreenParts::label("Account Selection", {"header-white", "glow", "centered"}));
    header->setWidth(W);
    header->setPosition(0, unit);
    // Changes the wording only; the buttons do the same in either case.
    bool temporary = accountMode() == 1;
    auto play = container->add(ScreenParts::button(
        "PLAY NOW", [] { clickAnonPlay(); }, Sounds::soundClick3));
    auto playText = container->add(ScreenParts::label(
        temporary ? "Continue playing anonymously" : "Don't register an account and play anonymously",
        {"account-page-description"}));
    auto reg = container->add(ScreenParts::button(
        temporary ? "ACTIVATE ACCOUNT" : "CREATE ACCOUNT", [] { clickRegister(); }, Sounds::soundClick3));
    auto regText = container->add(
        ScreenParts::label("We just need to send you an email to register your account", {"account-page-description"}));
    auto login = container->add(ScreenParts::button(
        "I already have an account", [] { clickLogin(); }, Sounds::soundClick));
    for (auto* b : {play.get(), reg.get(), login.get()}) b->setWidth(buttonWidth);
    for (auto* l : {playText.get(), regText.get()}) {
        l->setWidth(W - buttonWidth - 6 * unit);
        l->setWordWrap(true);
    }
    PageFX::addBackButton(*container, [] { close(); });
    // Must follow the widths and word wrap set above, because the rows below are stacked and
    // centred by measured heights.
    ScreenParts::measure();

    // Each button hangs from the bottom of the one before it, so this order of placing matters.
    play->setPosition(2 * unit, header->y() + header->actualHeight() + unit);
    reg->setPosition(2 * unit, play->y() + play->actualHeight() + unit * 0.5f);
    login->setPosition((W - buttonWidth) / 2, reg->y() + reg->actualHeight() + 2 * unit);
    // Centres the text on its button's height, even when it wraps to several lines.
    playText->setPosition(4 * unit + buttonWidth, play->y() + (play->actualHeight() - playText->actualHeight()) / 2);
    regText->setPosition(4 * unit + buttonWidth, reg->y() + (reg->actualHeight() - regText->actualHeight()) / 2);
    PageFX::fadeIn(container);
}

void AccountSelection::clickAnonPlay() {
    if (!Game::current) return;
    platform::UrlVars form;
    form.set("macs", Utils::getMacAddresses());
    Game::current->requestAPI("login-temporary.php", loginReturned, {.modal = false, .postData = form});
}

// A reply with neither success nor fail equal to 1 changes nothing, and the player stays on this
// screen.
void AccountSelection::loginReturned(const ReplyVars& vars) {
    if (Utils::toNumber(vars.get("success")) == 1) {
        if (!Game::current) return;
        // Set before the switch, so the stables already open for a temporary player and
        // tempPlayerCheck answers true from there on.
        Game::current->setAccountMode(1);
        PageFX::switchScreen(container, undraw, [] { Stables::init(); });
    } else if (Utils::toNumber(vars.get("fail")) == 1) {
        Messages::displayMessage(
            "Cannot login as an anonymous player.\n\nIf you have registered your account please click 'I already have "
            "an account'.",
            "", {{"OK", {}}});
    }
}

void AccountSelection::clickRegister() { PageFX::switchScreen(container, undraw, Register::init); }

void AccountSelection::clickLogin() { PageFX::switchScreen(container, undraw, Login::init); }

bool AccountSelection::tempPlayerCheck(const std::string& sFrom) {
    // The game root is preferred and the current game is the fallback; with neither, the answer is
    // false and the caller carries on with its action.
    auto* root = Utils::getGameRoot() ? Utils::getGameRoot() : Game::current;
    if (!root || root->nAccountMode != 1) return false;
    tempPlayerPrompt(sFrom);
    return true;
}

void AccountSelection::tempPlayerPrompt(const std::string&) {
    // The asking screen's back entry goes, so the back key leaves the register-to-access screen rather than
    // reaching the screen under it. The asking screen goes too, so that it is drawn afresh when it is next
    // opened: a screen that skips drawing while its flag is set would otherwise never show again.
    auto undrawAll = [] {
        // The asking screen is not known here, so the whole set is taken down. This undraw returns
        // early when its flag is clear, and the stud farm's copes with having no place.
        undraw();
        Stables::undraw();
        Market::undraw();
        Studfarm::undraw();
        Hall::undraw();
    };
    PageFX::switchScreen(container, undrawAll, AccountNag::init);
}

}  // namespace sendrix
