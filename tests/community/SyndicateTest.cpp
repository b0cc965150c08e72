/*
 * Drives the syndicate join, create and invite pages over a live social screen, with server
 * replies that are either real or handed straight to a page's reply handler. The pages are single
 * shared instances and the social screen keeps its state in statics, so a test builds its own
 * screen object, whose destructor closes the pages again. Tests usually enter through the social
 * screen, act by taps and typing, wait for things to settle, and then compare dialogs, the static
 * syndicate fields and database rows. The last tests open the pages directly at several sizes and
 * check layout, scrolling and screenshots.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommunityScreen.h"
#include "community/SyndicateCreate.h"
#include "community/SyndicateInfo.h"
#include "community/SyndicateJoin.h"
#include "platform/app/Browser.h"
#include "platform/app/Clipboard.h"
#include "platform/kit/Label.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/kit/TextInput.h"
#include "platform/kit/ToggleButton.h"
#include "platform/scene/Image.h"

namespace sendrix::testing {
namespace {

// The syndicate pages over the social screen; the page objects outlive each test, so they are taken down first.
struct SyndicateScreen : CommunityScreen {
    using CommunityScreen::CommunityScreen;
    // A derived destructor's body runs before the base destructor, so the pages close while the
    // CommunityScreen part they were opened over is still whole.
    ~SyndicateScreen() {
        SyndicateInfo::instance().close();
        SyndicateJoin::instance().close();
        SyndicateCreate::instance().close();
    }
    // The social screen as it opens, then one of its syndicate buttons, or the invisible one over a text.
    void openFromSocial(const std::string& button) {
        // An ASSERT in this helper returns only from the helper and the calling test runs on,
        // which is why several callers check onStage of the page right afterwards.
        Social::init();
        ASSERT_TRUE(settle());
        ASSERT_TRUE(Social::onStage);
        // A name that no button answers to is looked up as plain text instead, and the tap lands
        // on the middle of that text. This is how the invite code, which is only a label to the
        // eye, gets pressed.
        if (!tap(button)) {
            auto* text = find(stage(), button);
            ASSERT_TRUE(text) << button;
            auto b = text->boundsIn(nullptr);
            ASSERT_TRUE(driver().tapAt(b.x + b.width / 2, b.y + b.height / 2));
        }
        ASSERT_TRUE(settle());
    }
    // Dereferences the stage pointer unchecked, so it may be called only while a stage exists.
    platform::Stage& stage() { return *PageFX::stage(); }
    // Depth-first search that tests an object before its children and returns the first exact
    // match. A hidden object ends the search of its whole branch, so text inside a hidden box is
    // not found even if the text itself is visible.
    static platform::DisplayObject* find(platform::DisplayObject& from, const std::string& text) {
        if (!from.visible()) return nullptr;
        if (from.ownText() == text) return &from;
        if (auto* box = dynamic_cast<platform::Container*>(&from))
            for (int i = 0; i < box->numChildren(); ++i)
                if (auto* hit = find(*box->childAt(i), text)) return hit;
        return nullptr;
    }
};

// The first half goes through the real server, the second feeds replies to the handler, so that
// refusals can be covered without setting up the database for them.
TEST(SyndicatePages, JoinSendsBothHalvesAndShowsEachRefusal) {
    SyndicateScreen screen;
    screen.openFromSocial("JOIN");
    auto& join = SyndicateJoin::instance();
    ASSERT_TRUE(join.onStage);
    EXPECT_TRUE(screen.shows("Enter an invite code below to join a syndicate"));
    // Ten and nine characters are typed on purpose: both exceed the seven a field holds, so
    // "ABCDEFGHIJ" must end at G and "123456789" at 7.
    ASSERT_TRUE(screen.driver().input(1, "ABCDEFGHIJ"));
    ASSERT_TRUE(screen.driver().input(2, "123456789"));
    EXPECT_EQ(join.txtSyn1->text(), "ABCDEFG") << "seven characters a half";
    EXPECT_EQ(join.txtSyn2->text(), "1234567");

    // Empty halves are sent too; the server judges them.
    join.txtSyn1->setText("");
    join.txtSyn2->setText("");
    ASSERT_TRUE(screen.tap("JOIN"));
    ASSERT_TRUE(screen.settle());
    // One request proves that the page sent the empty halves and did not refuse them by itself.
    EXPECT_EQ(screen.requested("join-syndicate.php"), 1);
    EXPECT_EQ(screen.dialogText(), "The invite code you entered is invalid.");
    EXPECT_EQ(Messages::oCurrentMessage->header, "ERROR");
    ASSERT_TRUE(screen.answer("OK"));

    // A marker text: if a refusal cleared or rebuilt the page, the check for "KEEP" at the end of
    // each round would show it.
    join.txtSyn1->setText("KEEP");
    struct Case {
        const char* fail;
        const char* text;
    } cases[] = {{"1", "You are already a member of a syndicate."},
                 {"2", "The invite code you entered is invalid."},
                 {"3", "The player who invited you is not a member of that syndicate anymore."},
                 {"4", ""},
                 {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fail);
        // The reply goes directly into the handler, with no request before it. A code without a
        // message of its own, such as "4", and an empty code must both leave the dialog text
        // empty.
        join.joinReturned(ReplyVars{{"fail", c.fail}});
        ASSERT_TRUE(screen.settle());
        EXPECT_EQ(screen.dialogText(), c.text);
        // Rows with an empty text put up no message to answer, so OK is tapped only for the
        // others. Leaving a dialog open would let its text leak into the next round's comparison.
        if (*c.text) {
            ASSERT_TRUE(screen.answer("OK"));
        }
        EXPECT_TRUE(join.onStage);
        EXPECT_EQ(join.txtSyn1->text(), "KEEP");
    }
    // None of the refusals above may leave a syndicate code behind in the shared social state.
    EXPECT_TRUE(Social::sSyndicateCode.empty());
}

TEST(SyndicatePages, CreateShowsEachRefusalAndKeepsTheName) {
    SyndicateScreen screen;
    // Four is one short of the price of 5, so the real CREATE tap near the end is refused. The
    // balance is set before the social screen opens.
    screen.sql("UPDATE players SET zbucks = 4 WHERE id = " + screen.me.id);
    screen.openFromSocial("CREATE OWN");
    auto& create = SyndicateCreate::instance();
    ASSERT_TRUE(create.onStage);
    EXPECT_TRUE(screen.shows("Creating a syndicate costs 5 tokens."));
    ASSERT_TRUE(screen.driver().input(1, "Night Riders"));
    // Reply codes paired with the dialog each must raise. "12" and "0" lie outside the codes that
    // have a message and expect an empty text.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"1", "Your syndicate name is inappropriate."},
        {"2", "Your syndicate tag is inappropriate."},
        {"3", "Your syndicate name is too long (must 40 characters max)."},
        {"4", "Your syndicate tag is too long (must 5 characters max)."},
        {"5", "Your syndicate name is already taken."},
        {"6", "Your syndicate tag is already taken."},
        {"7", "Sorry you do not have enough tokens."},
        {"8", "You are already are admin of a syndicate, please leave it first."},
        {"9", "You are already in a syndicate, please leave it first."},
        {"10", "Your syndicate name is too short (must be at least 4 characters long)."},
        {"11", "Your syndicate tag is too short (must be at least 3 characters long)."},
        {"12", ""},
        {"0", ""},
    };
    for (const auto& [fail, text] : cases) {
        SCOPED_TRACE(fail);
        // Calling the handler directly reaches every refusal in turn on one open page, and the
        // typed name has to survive all of them.
        create.createReturned(ReplyVars{{"fail", fail}});
        ASSERT_TRUE(screen.settle());
        EXPECT_EQ(screen.dialogText(), text);
        if (*text) {
            ASSERT_TRUE(screen.answer("OK"));
        }
        EXPECT_EQ(create.txtSynName->text(), "Night Riders");
    }
    // The player has no tokens: the server refuses, and the page stays with the name.
    ASSERT_TRUE(screen.tap("CREATE"));
    // This refusal comes from the server itself, so it also shows that the real reply leads to the
    // same text as code "7" in the table.
    ASSERT_TRUE(screen.settle());
    EXPECT_EQ(screen.dialogText(), "Sorry you do not have enough tokens.");
    ASSERT_TRUE(screen.answer("OK"));
    EXPECT_EQ(create.txtSynName->text(), "Night Riders");

    // Back shows the social screen, still drawn beneath.
    ASSERT_TRUE(screen.tapName("back"));
    ASSERT_TRUE(screen.settle());
    // Closing takes only the create page off; the social screen must have stayed on stage
    // throughout, with its button for creating a syndicate still there.
    EXPECT_FALSE(create.onStage);
    EXPECT_TRUE(Social::onStage);
    EXPECT_TRUE(screen.shows("CREATE OWN"));
}

TEST(SyndicatePages, CreatingThenAnotherPlayerJoiningWithTheCode) {
    SyndicateScreen screen;
    // Twelve tokens less the price of 5 leaves the 7 checked below, and the joiner's bonus of 3
    // later brings the row to 10.
    screen.sql("UPDATE players SET zbucks = 12 WHERE id = " + screen.me.id);
    screen.openFromSocial("CREATE OWN");
    ASSERT_TRUE(screen.driver().input(1, "Night Riders"));
    ASSERT_TRUE(screen.tap("CREATE"));
    ASSERT_TRUE(screen.settle());
    EXPECT_FALSE(SyndicateCreate::instance().onStage);
    EXPECT_TRUE(Social::bSyndicateAdmin);
    EXPECT_EQ(Social::sSyndicateName, "Night Riders");
    EXPECT_EQ(screen.game().nTokens, 7);
    // Copied out of the static field, since the later steps need the creator's code whatever the
    // social screen does to its state.
    const std::string code = Social::sSyndicateCode;
    // Fifteen characters are two halves of seven and one separator, as in "NR5AB12-Q7ZZ901". An
    // ASSERT, because the substr calls below depend on this length.
    ASSERT_EQ(code.size(), 15u);
    EXPECT_EQ(screen.dialogText(), "Your syndicate was created");
    EXPECT_EQ(Messages::oCurrentMessage->header, "SYNDICATE CREATED");
    // The first request belongs to opening the social screen, the second to the fresh one that
    // follows the creation.
    EXPECT_EQ(screen.requested("get-friends.php"), 2) << "the social screen fetched afresh";
    ASSERT_TRUE(screen.answer("OK"));
    EXPECT_TRUE(Social::onStage);
    EXPECT_TRUE(screen.shows("Night Riders"));
    EXPECT_TRUE(screen.shows("INVITE CODE\n" + code));
    EXPECT_EQ(screen.game().backStack.size(), 1u) << "one entry for the social screen, none for the page";
    screen.screenshot("syndicate-social-1280");

    // Bob joins with Ann's code on his own device; both earn their tokens; Bob shows under the members.
    Account bob = screen.player("bob@example.com", "Bob");
    const int64_t bobBefore = screen.count("SELECT zbucks FROM players WHERE id = " + bob.id);
    // The request is sent as Bob without this client's pages. substr(0, 7) is the first half and
    // substr(8) the second, which skips the separator at index 7.
    auto joined = screen.as(bob, "join-syndicate.php", "", {{"syn1", code.substr(0, 7)}, {"syn2", code.substr(8)}});
    EXPECT_EQ(joined["bonus"], "1");
    EXPECT_EQ(screen.count("SELECT zbucks FROM players WHERE id = " + bob.id), bobBefore + 3);
    // Ann's balance is read from the database because the join happened outside her client, whose
    // own token count is not compared here.
    EXPECT_EQ(screen.count("SELECT zbucks FROM players WHERE id = " + screen.me.id), 7 + 3);
    EXPECT_EQ(screen.as(screen.me, "get-stats.php", "t=9")["synname0"], "Night Riders");
    EXPECT_EQ(screen.as(screen.me, "get-stats.php", "t=9")["score0"], "2");
}

TEST(SyndicatePages, JoiningOpensAFreshSocialScreenWithTheDialog) {
    SyndicateScreen screen;
    Account bob = screen.player("bob@example.com", "Bob");
    // Ten tokens cover the price of 5, so Bob's creation by direct request goes through. The roles
    // are the reverse of the previous test: here the screen's player is the one who joins.
    screen.sql("UPDATE players SET zbucks = 10 WHERE id = " + bob.id);
    std::string code = screen.as(bob, "create-syndicate.php", "", {{"name", "Bob's Racers"}})["syncode"];
    ASSERT_EQ(code.size(), 15u);
    // Read before the join, so that the bonus can be checked as a difference and not as a fixed
    // balance.
    const double before = double(screen.count("SELECT zbucks FROM players WHERE id = " + screen.me.id));
    screen.openFromSocial("JOIN");
    ASSERT_TRUE(screen.driver().input(1, code.substr(0, 7)));
    ASSERT_TRUE(screen.driver().input(2, code.substr(8)));
    ASSERT_TRUE(screen.tap("JOIN"));
    ASSERT_TRUE(screen.settle());
    EXPECT_FALSE(SyndicateJoin::instance().onStage);
    EXPECT_FALSE(Social::bSyndicateAdmin);
    EXPECT_EQ(Social::sSyndicateName, "Bob's Racers");
    EXPECT_EQ(screen.dialogText(), "You have joined the syndicate and have received 3 bonus tokens.");
    EXPECT_EQ(Messages::oCurrentMessage->header, "SYNDICATE");
    EXPECT_EQ(screen.game().nTokens, before + 3);
    ASSERT_TRUE(screen.answer("OK"));
    EXPECT_TRUE(screen.shows("Bob's Racers"));
    // The first eight characters, one half and the separator, are common to the syndicate, while
    // the rest differs from member to member. A joiner therefore shares a code that begins like
    // Bob's but is not equal to it.
    EXPECT_EQ(Social::sSyndicateCode.substr(0, 8), code.substr(0, 8)) << "the joiner's own code to share";
    EXPECT_NE(Social::sSyndicateCode, code);

    // Without a bonus, the plain text.
    for (const char* bonus : {"0", ""}) {
        // Emptied first, so that the value compared below can only have come from the reply given
        // to the handler.
        Social::sSyndicateCode.clear();
        Social::showPage("Friends");
        SyndicateJoin::instance().init();
        ASSERT_TRUE(screen.settle());
        // The handler sets the code at once, and it has to be compared before settle(), which lets
        // the social screen's own reply in and overwrites it. Both "0" and an empty bonus count as
        // no bonus.
        SyndicateJoin::instance().joinReturned(
            ReplyVars{{"success", "0"}, {"syncode", "AAAA-BBB"}, {"synname", "X"}, {"synid", "9"}, {"bonus", bonus}});
        EXPECT_EQ(Social::sSyndicateCode, "AAAA-BBB") << "until the fresh social screen's reply sets it again";
        ASSERT_TRUE(screen.settle());
        EXPECT_EQ(screen.dialogText(), "You have joined the syndicate.") << bonus;
        ASSERT_TRUE(screen.answer("OK"));
    }
}

TEST(SyndicatePages, TheInviteCodeIsCopiedOnDesktopOnly) {
    SyndicateScreen screen;
    platform::Clipboard::setRecording(true);
    platform::Browser::setRecording(true);
    // The result is dropped on purpose: taking the list empties it, so copies from earlier tests
    // cannot count here.
    platform::Clipboard::takeCopied();
    const std::string code = screen.as(screen.me, "create-syndicate.php", "", {{"name", "Night Riders"}})["syncode"];
    ASSERT_EQ(code.size(), 15u);
    // The invite code is text on the social screen with a line break in it, and the string must
    // match the whole label exactly for the search to find it.
    screen.openFromSocial("INVITE CODE\n" + code);
    auto& info = SyndicateInfo::instance();
    ASSERT_TRUE(info.onStage);
    EXPECT_TRUE(screen.shows("Syndicate Invite Code: " + code));
    EXPECT_TRUE(screen.shows("COPY CODE TO CLIPBOARD"));
    EXPECT_TRUE(platform::Clipboard::takeCopied().empty()) << "nothing before a tap";
    // Tapped twice because a toggle that stayed selected could pass the first round. Each take
    // must yield exactly one entry, so neither tap may copy double or not at all.
    for (int tap = 0; tap < 2; ++tap) {
        ASSERT_TRUE(screen.tap("COPY CODE TO CLIPBOARD"));
        ASSERT_TRUE(screen.settle());
        EXPECT_EQ(platform::Clipboard::takeCopied(), (std::vector<std::string>{code}));
        EXPECT_FALSE(info.shareButton->isSelected()) << "it springs back up";
    }
    // Uses the label above the button as a place on the same page where a tap must have no effect.
    auto* label = SyndicateScreen::find(screen.stage(), "Syndicate Invite Code: " + code);
    ASSERT_TRUE(label);
    auto b = label->boundsIn(nullptr);
    ASSERT_TRUE(screen.driver().tapAt(b.x + b.width / 2, b.y + b.height / 2));
    EXPECT_TRUE(platform::Clipboard::takeCopied().empty()) << "a click elsewhere copies nothing";
    screen.screenshot("syndicate-invite-1280");
    ASSERT_TRUE(screen.tapName("back"));
    ASSERT_TRUE(screen.settle());
    EXPECT_FALSE(info.onStage);
    // The page drops its button on closing, so the pointer must be null and not refer to a
    // destroyed object.
    EXPECT_FALSE(info.shareButton);
    EXPECT_TRUE(Social::onStage);
    // On a desktop the whole visit, both copies included, opens no browser page.
    EXPECT_TRUE(platform::Browser::takeOpened().empty());
    // Recording is a setting of the whole process, so it is switched off again for the tests that
    // follow.
    platform::Clipboard::setRecording(false);
    platform::Browser::setRecording(false);
}

TEST(SyndicatePages, OnAPhoneTheInvitePageOpensTheRatingPageAndScrollsWhenTall) {
    for (Size size : {Size{2340, 1080, 400, "android"}, Size{640, 300, 96, "android"}}) {
        SCOPED_TRACE(size.width);
        // Built inside the loop, so its destructor closes the page before the next size begins.
        SyndicateScreen screen(size);
        platform::Clipboard::setRecording(true);
        platform::Browser::setRecording(true);
        platform::Clipboard::takeCopied();
        platform::Browser::takeOpened();
        // The code is planted in the social state and the page opened directly, so the test needs
        // no syndicate on the server.
        Social::sSyndicateCode = "NR5AB12-Q7ZZ901";
        SyndicateInfo::instance().init();
        ASSERT_TRUE(screen.settle());
        auto& content = *SyndicateInfo::instance().content();
        // Four percent of the stage height, of which half is the margin below the content. At a
        // height of 1080 that is 43.2, so the content ends near 1058.4; at 300 it is 12 and the
        // end is near 294.
        const float s = screen.height() * 0.04f;
        // Only the low stage is required to scroll. The larger one may or may not, and its bottom
        // edge is checked only if it does.
        if (size.width == 640) {
            EXPECT_GT(content.maxVerticalScrollPosition(), 0) << "a tall page scrolls";
        }
        if (content.maxVerticalScrollPosition() > 0) {
            EXPECT_NEAR(content.y() + content.height(), screen.height() - s / 2, 1) << "down to the bottom";
        }
        screen.screenshot("syndicate-invite-" + std::to_string(size.width));
        ASSERT_TRUE(SyndicateInfo::instance().shareButton);
        // Scrolled to the end first, so that the button is inside the visible part when it is
        // tapped.
        SyndicateInfo::instance().content()->setVerticalScrollPosition(content.maxVerticalScrollPosition());
        ASSERT_TRUE(screen.tap("SHARE IN A REVIEW"));
        ASSERT_TRUE(screen.settle());
        // The phone button does the opposite of the desktop one: nothing is copied and exactly one
        // page opens.
        EXPECT_TRUE(platform::Clipboard::takeCopied().empty());
        EXPECT_EQ(platform::Browser::takeOpened().size(), 1u) << "the store's rating page";
        platform::Clipboard::setRecording(false);
        platform::Browser::setRecording(false);
    }
}

// The smallest picture narrower than the stage under the middle of a part: the card it stands on.
const platform::DisplayObject* cardUnder(const platform::DisplayObject& from, const platform::Rect& part, float stageW,
                                         const platform::DisplayObject* best = nullptr) {
    // Returns the candidate found so far and not null, so that a hidden branch does not lose a
    // card already met elsewhere.
    if (!from.visible()) return best;
    if (dynamic_cast<const platform::Image*>(&from)) {
        const platform::Rect r = from.boundsIn(nullptr);
        // Pictures at least 99 % as wide as the stage count as background: on a 1280 stage the
        // limit is 1267.2. Among the rest the narrowest one containing the middle of the part
        // wins, and of two equal widths the one visited first.
        if (r.width < 0.99f * stageW && r.contains({part.x + part.width / 2, part.y + part.height / 2}) &&
            (!best || r.width < best->boundsIn(nullptr).width))
            best = &from;
    }
    // The best so far is passed into each child and taken back, so one candidate is carried
    // through the entire tree.
    if (auto* box = dynamic_cast<const platform::Container*>(&from))
        for (const auto& child : box->children()) best = cardUnder(*child, part, stageW, best);
    return best;
}

// The line at the top of each syndicate card stands whole between the card's corner ribbons (4 % to 7 % of the
// card's width in from each side), shrinking where it is longer than that room.
TEST(SyndicatePages, TheLineAtTheCardsTopStandsClearOfItsRibbons) {
    for (const Size& size : {Size{1280, 720, 96}, Size{2340, 1080, 400, "android"}}) {
        for (bool join : {false, true}) {
            SCOPED_TRACE(std::to_string(size.width) + (join ? " join" : " invite"));
            SyndicateScreen screen(size);
            // W is among the widest letters, so fourteen of them make the invite line long enough
            // to put the shrinking to the test.
            Social::sSyndicateCode = "WWWWWWW-WWWWWWW";
            if (join)
                SyndicateJoin::instance().init();
            else
                SyndicateInfo::instance().init();
            ASSERT_TRUE(screen.settle());
            const std::string text =
                join ? "Enter an invite code below to join a syndicate" : "Syndicate Invite Code: WWWWWWW-WWWWWWW";
            // The cast is needed for the text renderer, which knows how wide the letters are
            // drawn; the object's bounds give only the box.
            auto* line = dynamic_cast<platform::Label*>(screen.find(screen.stage(), text));
            ASSERT_NE(line, nullptr);
            const platform::Rect box = line->boundsIn(nullptr);
            const auto* card = cardUnder(screen.stage(), box, float(screen.width()));
            ASSERT_NE(card, nullptr);
            const platform::Rect under = card->boundsIn(nullptr);
            const float drawn = line->textRenderer()->textWidth();
            // Takes the text as centred in its box. With a box at 100, 600 wide, and 400 of drawn
            // text, the line runs from 200 to 600.
            const float left = box.x + (box.width - drawn) / 2, right = left + drawn;
            // The margin of 7.2 % lies just beyond the ribbons' inner edge. On a card 1000 wide at
            // x = 140 the text must stay between 212 and 1068.
            EXPECT_GE(left, under.x + 0.072f * under.width) << "clear of the left ribbon";
            EXPECT_LE(right, under.right() - 0.072f * under.width) << "clear of the right ribbon";
        }
    }
}

TEST(SyndicatePages, Screenshots) {
    for (Size size : {Size{1280, 720, 96}, Size{2340, 1080, 400, "android"}}) {
        SyndicateScreen screen(size);
        // The width goes into the file names, so the two sizes do not overwrite each other's
        // pictures.
        std::string tag = std::to_string(size.width);
        SyndicateJoin::instance().init();
        ASSERT_TRUE(screen.settle());
        EXPECT_TRUE(screen.screenshot("syndicate-join-" + tag));
        // Closed by hand so that it is not in the picture of the create page; that one is closed
        // by the screen's destructor at the end of the round.
        SyndicateJoin::instance().close();
        SyndicateCreate::instance().init();
        ASSERT_TRUE(screen.settle());
        EXPECT_TRUE(screen.screenshot("syndicate-create-" + tag));
    }
}

}  // namespace
}  // namespace sendrix::testing
