/*
 * Shows a full-screen search by e-mail address, posts what was typed and turns the reply into
 * either a profile or a miss message. init() draws the page and registers back(), clickFind()
 * sends the request, and searchReturned() ends the search. opening_ goes up on opening and on
 * closing, and a request remembers the number it was sent under, so its reply counts only while
 * the two still agree.
 */
#include "community/SocialSearch.h"

#include "community/User.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/TextInput.h"
#include "platform/layout/AnchorLayout.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/net/UrlVars.h"
#include "shell/Game.h"
#include "shell/PageFX.h"
#include "shell/QueryId.h"
#include "shell/ScreenParts.h"
#include "shell/Sounds.h"
#include "shell/Utils.h"

namespace sendrix {

void SocialSearch::init() {
    ++opening_;
    if (onStage) undraw();
    if (Game::current) Game::current->addBack([] { back(); });
    draw();
}

void SocialSearch::back() { close(); }

void SocialSearch::close() {
    // Raised before the page comes down, so a search still under way no longer matches.
    // removeBack() answers the addBack() made in init().
    ++opening_;
    if (Game::current) Game::current->removeBack();
    undraw();
}

void SocialSearch::undraw() {
    if (!onStage) return;
    input_.reset();
    notFound_.reset();
    ScreenParts::dispose(container);
    onStage = false;
}

void SocialSearch::draw() {
    const float W = ScreenParts::stageWidth(), H = ScreenParts::stageHeight(), s = H * 0.04f;
    container = ScreenParts::screen("dark");
    container->setLayout(std::make_shared<platform::AnchorLayout>());

    auto header = container->add(ScreenParts::label("FRIEND SEARCH", {"header-white-big", "glow", "centered"}));
    header->setWidth(W);
    header->setPosition(0, s);
    auto prompt = container->add(ScreenParts::label("Enter friend's email address below", {"info-white", "centered"}));
    prompt->setWidth(W);
    input_ = std::make_shared<platform::TextInput>();
    input_->addStyleName("left");
    container->add(input_);
    input_->setWidth(W * 0.7f);
    input_->setMaxChars(254);
    auto find = container->add(ScreenParts::button(
        "FIND PLAYER", [] { clickFind(); }, Sounds::soundClick3));
    find->setWidth(W * 0.35f);
    notFound_ =
        container->add(ScreenParts::label("No players found with that email address", {"info-white", "centered"}));
    notFound_->setWidth(W);
    notFound_->setVisible(false);
    PageFX::addBackButton(*container, [] { back(); })->setName("back");
    ScreenParts::measure();

    const float inputX = (W - input_->actualWidth()) / 2;
    // The field's bottom edge sits at half height, with the prompt above and the button below.
    // Sizes are read only after measure(). With W = 1000 and the widths as set, the field runs
    // from 150 to 850 and the button from 500 to 850.
    const float middle = H / 2 - input_->actualHeight();
    input_->setPosition(inputX, middle);
    prompt->setPosition(0, middle - prompt->actualHeight() - s * 0.75f);
    find->setPosition(inputX + input_->actualWidth() - find->actualWidth(), middle + input_->actualHeight() + s);
    notFound_->setPosition(0, H - notFound_->actualHeight() - 2 * s);
    onStage = true;
    PageFX::delayDraw(container, false, true);
}

void SocialSearch::clickFind() {
    if (!input_ || !Game::current) return;
    const std::string email = input_->text();
    if (platform::utf8Length(email) <= 4) return;
    notFound_->setVisible(false);
    platform::UrlVars form;
    form.set("em", email);
    unsigned opening = opening_;
    Game::current->requestAPI("search-user.php",
                              [opening](const ReplyVars& vars) {
                                  if (opening == opening_) searchReturned(vars);
                              },
                              {.modal = false, .postData = form});
}

void SocialSearch::searchReturned(const ReplyVars& vars) {
    if (!onStage) return;
    // Any success, "0" too, is a match; one without a player's id to open is treated as a miss.
    auto uid = queryId(std::string_view(vars.get("uid")));
    if (!vars.get("success").empty() && uid && *uid != "0") {
        // Closing first also raises opening_, so a second reply from the same opening is dropped
        // and cannot open another profile.
        close();
        User::init(nullptr, Utils::toNumber(*uid), false, "SocialSearch");
        return;
    }
    if (notFound_) notFound_->setVisible(true);
}

}  // namespace sendrix
