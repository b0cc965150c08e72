/*
 * Takes an invite code in two fields, posts both halves to the server and applies the answer. A
 * success overwrites the syndicate state that Social holds and leaves for the social screen; a
 * known refusal brings up a dialog while the page stays open. A request remembers the value of
 * opening_ at the time it was sent, and undraw() advances that counter, so an answer is applied
 * only to the drawing that asked for it.
 */
#include "community/SyndicateJoin.h"

#include <algorithm>

#include "community/Social.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/TextInput.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/net/UrlVars.h"
#include "shell/Game.h"
#include "shell/ScreenParts.h"
#include "shell/Sounds.h"
#include "shell/Utils.h"

namespace sendrix {

void SyndicateJoin::draw() {
    drawPage("JOIN SYNDICATE");
    if (!container) return;
    const float W = float(nStageWidth), s = float(nSpacer), inputWidth = 0.35f * W;
    auto group = contentGroup();
    auto prompt = group->add(
        ScreenParts::label("Enter an invite code below to join a syndicate", {"text-input-label", "centered"}));
    auto dash = group->add(ScreenParts::label("-", {"text-input-label", "centered"}));
    txtSyn1 = std::make_shared<platform::TextInput>();
    txtSyn2 = std::make_shared<platform::TextInput>();
    for (auto& input : {txtSyn1, txtSyn2}) {
        input->addStyleName("left");
        input->setMaxChars(7);
        group->add(input);
        input->setWidth(inputWidth);
    }
    txtSyn1->setName("syn1");
    txtSyn2->setName("syn2");
    auto join = group->add(ScreenParts::button(
        "JOIN", [this] { clickJoin(); }, Sounds::soundClick3));
    join->setWidth(inputWidth);
    // The positions below are worked out from actual sizes, which must be measured first.
    ScreenParts::measure();

    // The content is as wide as its widest part: the prompt, or the two fields with the dash and a
    // gap on either side of it.
    const float width = std::max(prompt->actualWidth(), 2 * inputWidth + dash->actualWidth() + 2 * s);
    // The card reaches a spacing unit past the content on each side; its corner ribbons lie within 7.5 % of its
    // width from each edge, so the prompt keeps clear of them and shrinks where it is longer than that room.
    const float ribbon = std::max(0.f, 0.075f * (width + 2 * s) - s);
    // With a content width of 600 and s of 20 the card is 640 wide, so ribbon is 48 - 20 = 28 and
    // the prompt gets 544.
    prompt->setWidth(width - 2 * ribbon);
    prompt->setX(ribbon);
    const float row = prompt->actualHeight() + s;
    dash->setPosition((width - dash->actualWidth()) / 2, row);
    // Fields and dash share a middle line, whatever their heights.
    const float dashMiddle = row + dash->actualHeight() / 2;
    txtSyn1->setPosition(dash->x() - s - inputWidth, dashMiddle - txtSyn1->actualHeight() / 2);
    txtSyn2->setPosition(dash->x() + dash->actualWidth() + s, dashMiddle - txtSyn2->actualHeight() / 2);
    // The button goes below whichever reaches lower, the dash or the first field; the second field
    // is set up alike, so it is not measured.
    const float belowDash = std::max(row + dash->actualHeight(), txtSyn1->y() + txtSyn1->actualHeight()) + s;
    join->setPosition(width - inputWidth, belowDash);
    ScreenParts::measure();
    centre(*group, width, belowDash + join->actualHeight());
}

void SyndicateJoin::undraw() {
    ++opening_;
    txtSyn1.reset();
    txtSyn2.reset();
    SyndicatePage::undraw();
}

void SyndicateJoin::clickJoin() {
    if (!txtSyn1 || !txtSyn2 || !Game::current) return;
    platform::UrlVars form;
    form.set("syn1", txtSyn1->text());
    form.set("syn2", txtSyn2->text());
    unsigned opening = opening_;
    Game::current->requestAPI("join-syndicate.php",
                              [this, opening](const ReplyVars& vars) {
                                  if (opening == opening_) joinReturned(vars);
                              },
                              {.postData = form});
}

void SyndicateJoin::joinReturned(const ReplyVars& vars) {
    if (!onStage) return;
    if (!vars.get("success").empty()) {
        // Social is filled in before the page is left, so the new membership is already in place
        // when the social screen opens.
        Social::sSyndicateCode = vars.get("syncode");
        Social::sSyndicateName = vars.get("synname");
        Social::nSyndicateID = Utils::toNumber(vars.get("synid"));
        Social::bSyndicateAdmin = false;
        leaveForSocial(vars.get("bonus") == "1" ? "You have joined the syndicate and have received 3 bonus tokens."
                                                : "You have joined the syndicate.",
                       "SYNDICATE");
        return;
    }
    showFail({{"1", "You are already a member of a syndicate."},
              {"2", "The invite code you entered is invalid."},
              {"3", "The player who invited you is not a member of that syndicate anymore."}},
             vars.get("fail"));
}

}  // namespace sendrix
