/*
 * Builds the sign-up screen, posts the typed address and turns the server's reply into a message.
 * The screen lives in static members, so there is one at a time, and onStage tells init whether to
 * draw and undraw whether there is something to take down. clickRegister sends the form and
 * registerReturned gets the answer: success leads on to Main, while the known failures leave the
 * screen up for another try.
 */
#include "shell/Register.h"

#include "platform/app/Browser.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/layout/AnchorLayout.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/kit/TextInput.h"
#include "platform/net/UrlVars.h"
#include "shell/Config.h"
#include "shell/Game.h"
#include "shell/Main.h"
#include "shell/Messages.h"
#include "shell/PageFX.h"
#include "shell/ScreenParts.h"
#include "shell/Utils.h"

namespace sendrix {

void Register::init() {
    if (!onStage) draw();
    onStage = true;
    if (Game::current) Game::current->addBack([] { close(); });
}

void Register::close() {
    // undraw is passed on, not called here, so the screen stays up until the cover hides it.
    PageFX::switchScreen(container, undraw, [] { Main::init(); });
}

void Register::undraw() {
    // A second call returns here, before dispose gets a container that was already taken down.
    if (!onStage) return;
    ScreenParts::dispose(container);
    emailText.reset();
    onStage = false;
}

void Register::draw() {
    // The gaps on the screen are multiples of unit, 4% of the stage height: 28.8 on a stage 720
    // high.
    const float W = ScreenParts::stageWidth(), H = ScreenParts::stageHeight(), unit = H * 0.04f;
    container = ScreenParts::screen("dark");
    // Has to be set before addBackButton below, which expects a container with an anchor layout.
    container->setLayout(std::make_shared<platform::AnchorLayout>());
    auto header = container->add(ScreenParts::label("REGISTER NEW ACCOUNT", {"header-white", "glow", "centered"}));
    header->setWidth(W);
    header->setPosition(0, unit);
    auto about = container->add(ScreenParts::label(
        "Enter your email address to register.\nWe won't spam you. Click <font color='#F9F49B'>here</font> for our "
        "privacy policy",
        {"account-page-description", "centered", "html"}));
    about->setWidth(W - 4 * unit);
    about->setWordWrap(true);
    about->setTouchable(true);
    // The tap handler belongs to the whole label, so a tap anywhere on the text opens the privacy
    // page, not just one on the coloured word.
    about->onTap.connect([](platform::TapEvent&) { clickPrivacy(); }, about->life());
    auto emailLabel = container->add(ScreenParts::label("Email:", {"text-input-label", "right"}));
    emailText = container->add(std::make_shared<platform::TextInput>());
    emailText->addStyleName("left");
    emailText->setName("email");
    emailText->setWidth(W * 0.7f);
    auto go = container->add(ScreenParts::button(
        "REGISTER", [] { clickRegister(); }, Sounds::soundClick3));
    go->setWidth(W * 0.3f);
    auto note = container->add(
        ScreenParts::label("Check your email to complete your registration", {"account-page-description", "centered"}));
    note->setWidth(W - 4 * unit);
    PageFX::addBackButton(*container, [] { close(); });
    // The positions below are worked out from actual widths and heights, so the parts must be
    // added, styled and given their widths before this call.
    ScreenParts::measure();

    // From here each row starts at the bottom of the one above plus a gap, so the order of these
    // lines matters: inputY needs the placed about text, and note needs the placed button.
    about->setPosition(2 * unit, header->y() + header->actualHeight() + unit);
    float inputY = about->y() + about->actualHeight() + unit;
    // Right-aligned with a margin of two units: on a 1280 x 720 stage an input 896 wide starts at
    // 1280 - 57.6 - 896 = 326.4.
    emailText->setPosition(W - 2 * unit - emailText->actualWidth(), inputY);
    // The label ends half a unit left of the input and is centred on its height: beside an input
    // 50 high, a label 30 high sits 10 lower than the input's top.
    emailLabel->setPosition(emailText->x() - unit * 0.5f - emailLabel->actualWidth(),
                            inputY + (emailText->actualHeight() - emailLabel->actualHeight()) / 2);
    go->setPosition(W - 2 * unit - go->actualWidth(), inputY + emailText->actualHeight() + unit);
    note->setPosition(2 * unit, go->y() + go->actualHeight() + 2 * unit);
    // ScreenParts::screen made the container invisible, so it is shown only now, with every part
    // in place.
    PageFX::fadeIn(container);
}

void Register::clickRegister() {
    // undraw clears emailText, so a click that arrives after the screen is gone sends nothing.
    if (!emailText || !Game::current) return;
    // A text such as "a@b", three characters long, ends the call below without a message.
    const std::string email = emailText->text();
    // The address itself is the server's to judge; only a text too short to be one is kept back.
    if (platform::utf8Length(email) < 5) return;
    platform::UrlVars form;
    form.set("email", email);
    form.set("macs", Utils::getMacAddresses());
    Game::current->requestAPI("signup.php", registerReturned, {.modal = false, .postData = form});
}

// Compares the reply's fields as numbers and takes the first match, so success=1 wins over any
// fail code. A reply that matches none of the cases changes nothing and shows nothing.
void Register::registerReturned(const ReplyVars& vars) {
    auto is = [&vars](const char* key, double value) { return Utils::toNumber(vars.get(key)) == value; };
    if (is("success", 1)) {
        undraw();
        Main::init();
        Messages::displayMessage(
            "An activation email has now been sent to your email address.\n\nPlease follow the simple instructions in "
            "the email to activate your account.",
            "Email Sent", {{"OK", {}}});
    } else if (is("fail", 3)) {
        Messages::displayMessage(
            "We already have this email address stored.\n\nAnother activation email has now been sent to this email "
            "address.",
            "Error", {{"OK", {}}});
    } else if (is("fail", 2)) {
        Messages::displayMessage("Your email address is already registered.", "Error", {{"OK", {}}});
    } else if (is("fail", 1)) {
        Messages::displayMessage("Your email address is not valid.", "Error", {{"OK", {}}});
    }
}

// The page name is appended as it is, so sSiteURL has to end with a slash.
void Register::clickPrivacy() { platform::Browser::open(Config::sSiteURL + "privacy.php"); }

}  // namespace sendrix
