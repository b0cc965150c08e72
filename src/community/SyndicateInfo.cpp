#include "community/SyndicateInfo.h"

#include "community/CommunityArt.h"
#include "community/Social.h"
#include "platform/app/Clipboard.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/kit/ToggleButton.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/scene/Image.h"
#include "shell/Config.h"
#include "shell/Game.h"
#include "shell/ScreenParts.h"
#include "shell/Sounds.h"

namespace sendrix {

void SyndicateInfo::draw() {
    drawPage("syndicate invites");
    if (!container) return;
    const float W = float(nStageWidth), H = float(nStageHeight), s = float(nSpacer), width = W - 2 * s;

    content_ = std::make_shared<platform::ScrollContainer>();
    content_->addStyleName("invisible");
    content_->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    content_->setScrollBarDisplayMode(platform::ScrollBarDisplayMode::None);
    container->add(content_);
    content_->setWidth(width);

    auto code =
        ScreenParts::label("Syndicate Invite Code: " + Social::sSyndicateCode, {"text-input-label", "centered"});
    content_->add(code);
    // Clear of the card's corner ribbons (they lie 4 % to 7 % of its width in from each side); a code line
    // longer than that room shrinks to fit it.
    code->setWidth(0.84f * width);
    code->setX(0.08f * width);
    const std::string aboutText =
        "Invite players to join and help your Syndicate dominate the Syndicate weekly and total prize money "
        "leaderboards.\n\nPlayers that use your invite code to join their first Syndicate will earn you 3 tokens (up "
        "to a maximum of 9 tokens).\n\nPlayers joining their first Syndicate also earn themselves 3 tokens.";
    auto makeAbout = [&](bool small) {
        auto label = small ? ScreenParts::label(aboutText, {"account-page-description", "left", "small"})
                           : ScreenParts::label(aboutText, {"account-page-description", "left"});
        content_->add(label);
        label->setWidth(width - 2 * s);
        return label;
    };
    auto about = makeAbout(false);
    shareButton = std::make_shared<platform::ToggleButton>();
    shareButton->setLabel(Config::isDesktop() ? "COPY CODE TO CLIPBOARD" : "SHARE IN A REVIEW");
    shareButton->setName("share");
    content_->add(shareButton);
    shareButton->setWidth(0.35f * W);
    const bool desktop = Config::isDesktop();
    ScreenParts::onTriggered(
        *shareButton,
        [desktop] {
            if (!desktop && Game::current) Game::current->clickReviewApp();
        },
        Sounds::soundClick3);
    if (desktop) shareButton->onChange.connect([this] { shareChanged(); }, shareButton->life());
    ScreenParts::measure();

    // 0.1 of the stage width from the stage's right edge, which lies one spacing unit beyond the content's.
    auto place = [&] {
        about->setPosition(s, code->actualHeight() + s);
        shareButton->setPosition(W - 0.1f * W - shareButton->actualWidth() - s, about->y() + about->actualHeight() + s);
        ScreenParts::measure();
        return shareButton->y() + shareButton->actualHeight();
    };
    float height = place();
    // A short screen (a phone on its side) takes the theme's smaller text before it resorts to scrolling.
    if (height >= 0.75f * H) {
        about->removeFromParent(true);
        about = makeAbout(true);
        ScreenParts::measure();
        height = place();
    }
    const float headerBottom = header ? header->y() + header->actualHeight() : s;
    if (height < 0.75f * H) {
        content_->setHeight(height);
        content_->setPosition(s, headerBottom + (H - headerBottom - height) / 2);
        if (auto card = CommunityArt::syndicateCard(width, height + 2 * s)) {
            container->addAt(card, 1);
            card->setPosition(s, content_->y() - s);
        }
    } else {
        content_->setPosition(s, headerBottom + s / 2);
        content_->setHeight(H - s / 2 - content_->y());
        content_->setVerticalScrollPolicy(platform::ScrollPolicy::Auto);
    }
}

// Copied only when the tap left the toggle down; it springs back up at once, so every tap copies again.
void SyndicateInfo::shareChanged() {
    if (!shareButton || !shareButton->isSelected()) return;
    // Should this reset raise another change, that call finds the button up and returns, so the
    // code is copied once per tap.
    shareButton->setSelected(false);
    platform::Clipboard::setText(Social::sSyndicateCode);
}

void SyndicateInfo::undraw() {
    ++opening_;
    shareButton.reset();
    content_.reset();
    SyndicatePage::undraw();
}

}  // namespace sendrix
