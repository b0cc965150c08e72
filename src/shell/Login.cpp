/*
 * Shows the login form, sends the typed pair to the server and, on success, replaces the account
 * screens with the stable. init draws the form once and fills it in, clickLogin posts it, and
 * loginReturned handles the answer. The three share the static text fields. undraw sets those to
 * null, so code that can run without a form tests them first.
 */
#include "shell/Login.h"

#include "horses/Stables.h"
#include "platform/app/Browser.h"
#include "platform/kit/Button.h"
#include "platform/app/Device.h"
#include "platform/kit/Label.h"
#include "platform/layout/AnchorLayout.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/kit/TextInput.h"
#include "platform/net/UrlVars.h"
#include "shell/AccountNag.h"
#include "shell/AccountSelection.h"
#include "shell/Config.h"
#include "shell/DataStore.h"
#include "shell/Game.h"
#include "shell/Main.h"
#include "shell/Messages.h"
#include "shell/Register.h"
#include "shell/PageFX.h"
#include "shell/ScreenParts.h"
#include "shell/Utils.h"

namespace sendrix {

void Login::init() {
    if (Game::current) Game::current->addBack([] { close(); });
    if (!onStage) draw();
    onStage = true;
    // A saved address takes precedence over the developer account. storedPassword starts out empty
    // in each run, so the address can be filled in while the password stays blank.
    if (!DataStore::emailAddress.empty()) {
        emailText->setText(DataStore::emailAddress);
        passwordText->setText(storedPassword);
    } else if (Config::isDev) {
        // A developer build's test account comes from the developer's own settings.
        emailText->setText(Config::devEmail());
        passwordText->setText(Config::devPassword());
    }
}

void Login::close() {
    PageFX::switchScreen(container, undraw, [] { Main::init(); });
}

void Login::undraw() {
    // Several callers take this screen down without knowing whether it is up; for them the call
    // then does nothing.
    if (!onStage) return;
    ScreenParts::dispose(container);
    emailText.reset();
    passwordText.reset();
    onStage = false;
}

void Login::draw() {
    const float W = ScreenParts::stageWidth(), H = ScreenParts::stageHeight(), unit = H * 0.04f;
    // Two buttons, one unit between them and margins fit across the stage, rounded down to whole
    // pixels. On a 1000 by 500 stage unit is 20, buttonWidth is (1000 - 120) / 2 = 440 and right
    // is 960.
    const float buttonWidth = float(int((W - 6 * unit) / 2)), right = W - 2 * unit;
    container = ScreenParts::screen("dark");
    container->setLayout(std::make_shared<platform::AnchorLayout>());
    auto header = container->add(ScreenParts::label("LOGIN TO PLAY", {"header-white-big", "glow", "centered"}));
    header->setWidth(W);
    header->setPosition(0, unit);
    auto emailLabel = container->add(ScreenParts::label("Email:", {"text-input-label", "right"}));
    emailText = container->add(std::make_shared<platform::TextInput>());
    emailText->addStyleName("left");
    emailText->setName("email");
    emailText->setWidth(W * 0.65f);
    auto passwordLabel = container->add(ScreenParts::label("Password:", {"text-input-label", "right"}));
    passwordText = container->add(std::make_shared<platform::TextInput>());
    passwordText->addStyleName("left");
    passwordText->setName("password");
    if (Config::isIOS()) passwordText->addStyleName("noembed");
    passwordText->setDisplayAsPassword(true);
    passwordText->setWidth(W * 0.65f);
    auto lost = container->add(ScreenParts::button("I have forgotten my password", [] { clickLostPassword(); },
                                                   Sounds::soundClick, {"text-link"}));
    auto login = container->add(ScreenParts::button(
        "LOGIN", [] { clickLogin(); }, Sounds::soundClick3));
    auto reg = container->add(ScreenParts::button(
        "REGISTER NEW", [] { clickRegister(); }, Sounds::soundClick3));
    login->setWidth(buttonWidth);
    reg->setWidth(buttonWidth);
    PageFX::addBackButton(*container, [] { close(); });
    // Everything is added first and placed afterwards, because the positions below are worked out
    // from actual widths and heights.
    ScreenParts::measure();

    // From here y is the top edge of the next row and moves down by the height of each row plus a
    // gap.
    float y = header->y() + header->actualHeight() + 2 * unit;
    emailText->setPosition(right - emailText->actualWidth(), y);
    // The label ends half a unit left of its field and is centred on the field's height: a label
    // 40 high beside a field 60 high starts 10 lower.
    emailLabel->setPosition(emailText->x() - unit * 0.5f - emailLabel->actualWidth(),
                            y + (emailText->actualHeight() - emailLabel->actualHeight()) / 2);
    y += emailText->actualHeight() + unit;
    passwordText->setPosition(right - passwordText->actualWidth(), y);
    passwordLabel->setPosition(passwordText->x() - unit * 0.5f - passwordLabel->actualWidth(),
                               y + (passwordText->actualHeight() - passwordLabel->actualHeight()) / 2);
    y += passwordText->actualHeight() + unit * 0.5f;
    // This sum is the left edge of the password field again, so the link lines up under it.
    lost->setPosition(passwordLabel->x() + passwordLabel->actualWidth() + unit * 0.5f, y);
    y += lost->actualHeight() + unit * 0.5f;
    login->setPosition(right - buttonWidth, y);
    reg->setPosition(right - buttonWidth, y + login->actualHeight() + unit * 0.5f);
    // On a wide, short screen the two would leave the bottom: they then stand side by side.
    if (reg->y() + reg->actualHeight() > H - unit * 0.5f) {
        // With the numbers above, REGISTER NEW spans 520 to 960 and LOGIN 60 to 500, which leaves
        // the one unit of 20 between them.
        reg->setPosition(right - buttonWidth, y);
        login->setPosition(right - 2 * buttonWidth - unit, y);
    }
    PageFX::fadeIn(container);
}

void Login::clickLogin() {
    if (!emailText || !passwordText || !Game::current) return;
    const std::string un = emailText->text(), pw = passwordText->text();
    if (platform::utf8Length(un) < 5 || platform::utf8Length(pw) < 3) return;
    platform::UrlVars form;
    form.set("un", un);
    form.set("pw", pw);
    Game::current->requestAPI("login.php", loginReturned, {.modal = false, .postData = form});
}

void Login::loginReturned(const ReplyVars& vars) {
    // A reply with neither success nor fail equal to 1 leaves the form as it is.
    if (Utils::toNumber(vars.get("success")) == 1) {
        // Both texts must be copied before undraw, which drops the fields. If the form was closed
        // while the request was under way, the stored values are used instead.
        const std::string email = emailText ? emailText->text() : DataStore::emailAddress;
        const std::string password = passwordText ? passwordText->text() : storedPassword;
        undraw();
        Register::undraw();
        AccountSelection::undraw();
        AccountNag::undraw();
        DataStore::emailAddress = email;
        storedPassword = password;
        // The new address is already in DataStore when this runs, so the save works with the
        // account that has just logged in.
        DataStore::saveLoggedIn();
        Game::sLoggedInVersion = Config::sVersion;
        // Mode 2 is the value the title menu tests, together with the token, to decide whether
        // PLAY may go straight to the stable.
        if (Game::current) Game::current->setAccountMode(2);
        Stables::init();
    } else if (Utils::toNumber(vars.get("fail")) == 1) {
        Messages::displayMessage("Your username/password are incorrect", "Error", {{"OK", {}}});
    }
}

void Login::clickLostPassword() {
    // The typed address goes into the page's query, so it is percent-encoded: an "&" or "#" in it must not
    // end the parameter or add others.
    const std::string typed = emailText ? emailText->text() : "";
    platform::Browser::open(Config::sSiteURL + "lostpassword.php?u=" + platform::urlEncode(typed));
}

void Login::clickRegister() {
    undraw();
    Register::init();
}

}  // namespace sendrix
