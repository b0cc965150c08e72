/*
 * Gives syndicate pages their common frame and their way out. A page calls drawPage, fills the
 * group from contentGroup, then passes its size to centre, which relies on the header drawn
 * earlier. Drawing and leaving both raise opening_, so a callback that kept the older count can
 * tell it is stale. leaveForSocial tears the page down before it rebuilds the social screen.
 */
#include "community/SyndicatePage.h"

#include "community/CommunityArt.h"
#include "community/Social.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/scene/Image.h"
#include "shell/Game.h"
#include "shell/Messages.h"
#include "shell/ScreenParts.h"

namespace sendrix {

void SyndicatePage::init() {
    pageStyle = PAGE_STYLE_BLANK;
    transitionStyle = TRANSITION_STYLE_NONE;
    BasePage::init();
}

void SyndicatePage::drawPage(const std::string& title) {
    ++opening_;
    BasePage::draw();
    if (!container) return;
    addHeader(title);
    addBackButton()->setName("back");
}

std::shared_ptr<platform::LayoutGroup> SyndicatePage::contentGroup() {
    auto group = std::make_shared<platform::LayoutGroup>();
    container->add(group);
    return group;
}

void SyndicatePage::centre(platform::LayoutGroup& group, float width, float height) {
    ScreenParts::measure();
    const float s = float(nSpacer);
    const float headerBottom = header ? header->y() + header->actualHeight() : s;
    const float left = (float(nStageWidth) - width) / 2;
    // With a stage 750 high, a header ending at 90 and content 400 high, top is 90 + (750 - 90 -
    // 400) / 2 = 220.
    const float top = headerBottom + (float(nStageHeight) - headerBottom - height) / 2;
    if (auto card = CommunityArt::syndicateCard(width + 2 * s, height + 2 * s)) {
        // The card goes under the content: just above the page's background.
        container->addAt(card, 1);
        card->setPosition(left - s, top - s);
    }
    group.setPosition(left, top);
}

void SyndicatePage::leaveForSocial(const std::string& text, const std::string& title) {
    ++opening_;
    Game* game = Game::current;
    if (game) game->removeBack();
    undraw();
    // The social screen beneath starts again, with its own back entry in place of the old one.
    if (Social::onStage && game) game->removeBack();
    Social::init();
    // The dialog comes last, once the rebuilt social screen is in place beneath it.
    Messages::displayMessage(text, title);
}

void SyndicatePage::showFail(const std::map<std::string, std::string>& texts, const std::string& fail) {
    auto text = texts.find(fail);
    if (text != texts.end()) Messages::displayMessage(text->second, "ERROR");
}

}  // namespace sendrix
