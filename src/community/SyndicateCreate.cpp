/*
 * Draws the form for a new syndicate's name, posts the name and, on success, makes the player its
 * admin in the state held by Social. draw() builds on drawPage() and contentGroup() of the shared
 * page, clickCreate() sends, and createReturned() either fills Social and leaves for the social
 * screen or shows the reason for the refusal. Taking the page down raises opening_, which cuts off
 * a reply still on its way.
 */
#include "community/SyndicateCreate.h"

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

void SyndicateCreate::draw() {
    drawPage("CREATE SYNDICATE");
    if (!container) return;
    const float W = float(nStageWidth), s = float(nSpacer), width = 0.7f * W;
    auto group = contentGroup();
    auto prompt = group->add(ScreenParts::label("Enter Syndicate Name", {"text-input-label", "centered"}));
    prompt->setWidth(width);
    txtSynName = std::make_shared<platform::TextInput>();
    txtSynName->addStyleName("left");
    txtSynName->setName("name");
    group->add(txtSynName);
    txtSynName->setWidth(width);
    auto terms =
        group->add(ScreenParts::label("Creating a syndicate costs 5 tokens.\nRecruit new players to your "
                                      "syndicate and earn 3 tokens\n(max 9 tokens per player).",
                                      {"account-page-description", "centered"}));
    terms->setWidth(width);
    auto create = group->add(ScreenParts::button(
        "CREATE", [this] { clickCreate(); }, Sounds::soundClick3));
    create->setWidth(0.35f * W);
    // Measured twice: the first pass gives the heights the stacking below needs, the second takes
    // in the new positions before the group is centred. With W = 1000 the group is 700 wide and
    // the button, 350 wide, starts at 350 to end flush with the field.
    ScreenParts::measure();

    txtSynName->setPosition(0, prompt->actualHeight() + s);
    terms->setPosition(0, txtSynName->y() + txtSynName->actualHeight() + s);
    create->setPosition(width - create->actualWidth(), terms->y() + terms->actualHeight() + s);
    ScreenParts::measure();
    centre(*group, width, create->y() + create->actualHeight());
}

void SyndicateCreate::undraw() {
    // Both steps come before the base class removes the page: the new number drops a pending
    // reply, and the empty field pointer makes clickCreate() return at once.
    ++opening_;
    txtSynName.reset();
    SyndicatePage::undraw();
}

void SyndicateCreate::clickCreate() {
    if (!txtSynName || !Game::current) return;
    // Kept apart from the field, whose text may change or which may be gone by the time the reply
    // comes.
    sentName_ = txtSynName->text();
    platform::UrlVars form;
    form.set("name", sentName_);
    unsigned opening = opening_;
    Game::current->requestAPI("create-syndicate.php",
                              [this, opening](const ReplyVars& vars) {
                                  if (opening == opening_) createReturned(vars);
                              },
                              {.postData = form});
}

void SyndicateCreate::createReturned(const ReplyVars& vars) {
    if (!onStage) return;
    // Any text in "success" counts as success; an empty one leads to the table of refusals.
    if (!vars.get("success").empty()) {
        Social::sSyndicateCode = vars.get("syncode");
        // The reply sends no name: the one typed is the syndicate's.
        Social::sSyndicateName = sentName_;
        Social::nSyndicateID = Utils::toNumber(vars.get("synid"));
        Social::bSyndicateAdmin = true;
        leaveForSocial("Your syndicate was created", "SYNDICATE CREATED");
        return;
    }
    // The page checks no length itself, so a name the server finds too long comes back as "3" and
    // selects that message.
    showFail({{"1", "Your syndicate name is inappropriate."},
              {"2", "Your syndicate tag is inappropriate."},
              {"3", "Your syndicate name is too long (must 40 characters max)."},
              {"4", "Your syndicate tag is too long (must 5 characters max)."},
              {"5", "Your syndicate name is already taken."},
              {"6", "Your syndicate tag is already taken."},
              {"7", "Sorry you do not have enough tokens."},
              {"8", "You are already are admin of a syndicate, please leave it first."},
              {"9", "You are already in a syndicate, please leave it first."},
              {"10", "Your syndicate name is too short (must be at least 4 characters long)."},
              {"11", "Your syndicate tag is too short (must be at least 3 characters long)."}},
             vars.get("fail"));
}

}  // namespace sendrix
