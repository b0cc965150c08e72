/*
 * Tests the message queue that turns texts and server replies into dialogs shown one at a time.
 * displayMessage settles header, body and buttons and queues the message; when nothing is showing,
 * the next one becomes Messages::alert, with its icon, sound and, for achievements, stars. Closing
 * it opens the next in line. That state is static, so tests call clearMessages between cases to
 * make the next dialog show at once. Tests also cover raising a dialog above a new screen,
 * attaching sliders, and buttons that lead to races or server requests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ThemedShellTest.h"
#include "horses/Stables.h"
#include "platform/scene/Container.h"
#include "platform/scene/Image.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/art/ParticleSystem.h"
#include "platform/kit/Slider.h"
#include "platform/kit/TextInput.h"
#include "racing/Races.h"
#include "shell/MessageAlert.h"
#include "shell/Map.h"
#include "shell/Messages.h"
#include "shell/Tutorial.h"

using sendrix::Message;
using sendrix::MessageAlert;
using sendrix::Messages;
using sendrix::ReplyVars;
using V = std::vector<std::string>;

namespace {

class MessagesTest : public ThemedShellTest {
protected:
    // The flag is static and some tests set it by hand. Left true, it would add a GO RACES button
    // to dialogs in later tests.
    ~MessagesTest() override { sendrix::Stables::onStage = false; }

    // Both values are comma-separated lists, with the icon numbers in msgtype matched to the texts
    // in message.
    static ReplyVars reply(const std::string& message, const std::string& msgtype) {
        return {{"message", message}, {"msgtype", msgtype}};
    }
    // The text column of the showing dialog: what it shows below its header.
    static std::string bodyShown() {
        // Gives an empty string when no dialog is showing, so a comparison fails with a message
        // instead of crashing.
        auto* label = Messages::alert ? Messages::alert->messageTextRenderer() : nullptr;
        return label ? label->text() : std::string();
    }
    static std::string headerShown() {
        // Unlike bodyShown, this needs a showing dialog, because the alert is used without a
        // check.
        auto& header = Messages::alert->header();
        return header ? header->title() : std::string();
    }
    // Presses the showing dialog's button as a player would.
    void press(const std::string& label) {
        // The button needs its final position before it can be tapped, and the frame afterwards
        // lets the close and the next dialog take effect. A failed ASSERT here leaves only this
        // helper, so the calling test carries on.
        platform::Control::validateAll();
        ASSERT_TRUE(driver.tap(label)) << driver.error();
        frame();
    }
};

// The mark ### separates header from body, and a header in the text beats the caller's, even when
// it is empty. Of "Head###Body###Hidden tail" the third part is dropped. The entity &#44; stands
// for a comma, because plain commas split server texts into several messages.
TEST_F(MessagesTest, TextRulesSplitHeaderAndBody) {
    struct Case {
        const char* text;
        const char* callerHeader;
        const char* header;
        const char* body;
    } cases[] = {
        {"Stall 3&#44; Stall 4&#44; done", "", "", "Stall 3, Stall 4, done"},
        {"Race Entered###Good luck!", "Ignored", "Race Entered", "Good luck!"},
        {"###Only a body", "Ignored", "", "Only a body"},
        {"Head###Body###Hidden tail", "", "Head", "Body"},
        {"Plain text", "Caller's header", "Caller's header", "Plain text"},
    };
    for (const Case& c : cases) {
        Messages::displayMessage(c.text, c.callerHeader);
        frame();
        ASSERT_TRUE(Messages::bAlertVisible) << c.text;
        EXPECT_EQ(Messages::oCurrentMessage->header, c.header) << c.text;
        EXPECT_EQ(bodyShown(), c.body) << c.text;
        EXPECT_EQ(headerShown(), c.header) << c.text;
        EXPECT_EQ(buttonsShown(), V{"OK"}) << c.text;
        // Without this the next case would wait behind the dialog still showing.
        Messages::clearMessages();
    }
}

TEST_F(MessagesTest, EmptyTextQueuesNothingButShowsWhatWaits) {
    Messages::displayMessage("", "Header");
    EXPECT_FALSE(Messages::bAlertVisible);
    // The last argument only queues the message, so no dialog opens although none is showing.
    Messages::displayMessage("waiting", "", {}, "mcIcon1", false, true);
    EXPECT_FALSE(Messages::bAlertVisible);
    // An empty text adds nothing itself, but still makes the queue show what waits.
    Messages::displayMessage("");
    ASSERT_TRUE(Messages::bAlertVisible);
    EXPECT_EQ(bodyShown(), "waiting");
    // A message leaves the queue as soon as it is shown.
    EXPECT_TRUE(Messages::aMessages.empty());
}

// Icon 3 gets GO RACES only with the stable on stage, and not at tutorial step 10, though steps 0
// and 16 allow it. Buttons passed by the caller replace the default ones, except with icon 69,
// which turns Sure and Never into Yes and No.
TEST_F(MessagesTest, ButtonsByIconAndWhereThePlayerIs) {
    struct Case {
        const char* icon;
        bool stableShown;
        int tutorialStep;
        std::vector<sendrix::MessageOption> callerButtons;
        V shown;
    } cases[] = {
        {"mcIcon3", false, 0, {}, {"OK"}},
        {"mcIcon3", true, 0, {}, {"GO RACES", "OK"}},
        {"mcIcon3", true, 16, {}, {"GO RACES", "OK"}},
        {"mcIcon3", true, 10, {}, {"OK"}},
        {"mcIcon3", true, 15, {{"Later", {}}}, {"Later"}},
        {"mcIcon69", false, 0, {{"Sure", {}}, {"Never", {}}}, {"Yes", "No"}},
        {"mcIcon5", false, 0, {{"Geld", {}}, {"Cancel", {}}}, {"Geld", "Cancel"}},
    };
    for (const auto& c : cases) {
        // Must be set before displayMessage, since the buttons are chosen at that call.
        sendrix::Stables::onStage = c.stableShown;
        sendrix::Tutorial::nTutorialStep = c.tutorialStep;
        Messages::displayMessage("Text", "", c.callerButtons, c.icon);
        frame();
        EXPECT_EQ(buttonsShown(), c.shown) << c.icon << " stable " << c.stableShown << " step " << c.tutorialStep;
        // Two buttons or more sit side by side; one keeps the theme's column.
        auto direction = Messages::alert->buttonGroupFooter()->direction();
        EXPECT_EQ(direction == platform::Direction::Horizontal, c.shown.size() >= 2) << c.icon;
        Messages::clearMessages();
    }
}

TEST_F(MessagesTest, ButtonsAreDecidedWhenQueuedNotWhenShown) {
    // Keeps the screen occupied, so the message queued next has to wait while the stable flag
    // changes back.
    Messages::displayMessage("Busy");
    sendrix::Stables::onStage = true;
    Messages::displayMessage("Your horse raced", "", {}, "mcIcon3");
    sendrix::Stables::onStage = false;
    press("OK");
    EXPECT_EQ(bodyShown(), "Your horse raced");
    // The stable is gone by now, yet the button chosen at queueing time is still there.
    EXPECT_EQ(buttonsShown(), (V{"GO RACES", "OK"}));
}

TEST_F(MessagesTest, QueueShowsOneDialogAtATimeInOrder) {
    for (const char* text : {"one", "two", "three"}) Messages::displayMessage(text, "", {}, "mcIcon1", false, true);
    EXPECT_FALSE(Messages::bAlertVisible);
    // Starts the queue by hand, because the messages above were only queued.
    Messages::displayNextMessage();
    for (const char* text : {"one", "two", "three"}) {
        ASSERT_TRUE(Messages::bAlertVisible);
        EXPECT_EQ(bodyShown(), text);
        EXPECT_EQ(platform::PopUpManager::popUpCount(), 1) << "only one dialog on the stage";
        press("OK");
        // Reading the sounds also empties the list, so each pass sees just its own click. Icon 1
        // adds no sound.
        EXPECT_EQ(played(), V{"soundClick3"}) << text;
    }
    EXPECT_FALSE(Messages::bAlertVisible);
    // The queue is empty here, and calling it again must be harmless.
    Messages::displayNextMessage();  // nothing waits: nothing happens
    EXPECT_FALSE(Messages::bAlertVisible);
}

TEST_F(MessagesTest, ServerTextsSplitIntoDialogsWithTheirIconsAndSounds) {
    Messages::displayMessages(reply("Raced,You won,Third", "3,64"));
    EXPECT_EQ(messageTexts(), (V{"Raced", "You won", "Third"}));
    auto all = dialogs();
    EXPECT_EQ(all[0].icon, "mcIcon3");
    EXPECT_EQ(all[1].icon, "mcIcon64");
    EXPECT_EQ(all[2].icon, "mcIcon");
    // The first dialog has icon 3, which is silent, and nothing has been pressed yet.
    EXPECT_EQ(played(), V{});
    press("OK");
    // The click belongs to the closing dialog, the win sound to the icon of the one that opens
    // after it.
    EXPECT_EQ(played(), (V{"soundClick3", "soundWin"}));
    EXPECT_NE(Messages::alert->icon(), nullptr);
    press("OK");
    // A name that matches no symbol still shows the default icon.
    EXPECT_NE(Messages::alert->icon(), nullptr);
    EXPECT_EQ(played(), V{"soundClick3"});

    Messages::clearMessages();
    Messages::displayMessages(reply("a,,b,", "1,1,1,1,1"), true);
    // Empty pieces, in the middle or at the end, make no dialog, even though five icon numbers
    // were sent.
    EXPECT_EQ(messageTexts(), (V{"a", "b"}));
}

TEST_F(MessagesTest, EachIconPlaysItsSoundWhenItsDialogShows) {
    struct Case {
        const char* icon;
        V sounds;
    } cases[] = {
        {"mcIcon1", {}},
        {"mcIcon6", {"soundDied"}},
        {"mcIcon62", {"soundNeigh1"}},
        {"mcIcon64", {"soundWin"}},
        {"mcIcon65", {"soundBonus"}},
        {"mcIcon66", {"soundBonus"}},
        {"mcIcon40", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        Messages::displayMessage("Text", "", {}, c.icon);
        frame();
        EXPECT_EQ(played(), c.sounds) << c.icon;
        // Only an empty name means no icon; a name without a sound of its own, such as mcIcon40,
        // still shows a picture.
        EXPECT_EQ(Messages::alert->icon() != nullptr, std::string(c.icon) != "") << c.icon;
        Messages::clearMessages();
    }
}

// A name without its own drawing falls back to mcIcon1. The name must match exactly: mcIcon03 is
// not taken for icon 3.
TEST_F(MessagesTest, IconNamesWithoutArtDrawTheDefault) {
    struct Case {
        const char* name;
        const char* symbol;
    } cases[] = {{"mcIcon70", "mcIcon70"}, {"mcIcon34", "mcIcon1"}, {"mcIcon", "mcIcon1"},
                 {"mcIcon72", "mcIcon1"},  {"mcIcon03", "mcIcon1"}, {"mcIcon32", "mcIcon32"}};
    for (const auto& c : cases) EXPECT_EQ(Messages::getIcon(c.name), c.symbol) << c.name;
}

TEST_F(MessagesTest, AchievementOpensCongratulationsClosedByATapAnywhere) {
    Messages::displayMessages(reply("Ten wins!,Next text", "23,1"));
    frame();
    ASSERT_TRUE(Messages::bAlertVisible);
    EXPECT_TRUE(shows("Congratulations!"));
    EXPECT_TRUE(shows("Ten wins!"));
    // The second text waits its turn and must not show through.
    EXPECT_FALSE(shows("Next text"));
    EXPECT_EQ(played(), V{"soundAchieve"});
    // There is nothing to press, so the tap further down has to close the dialog by itself.
    EXPECT_TRUE(buttonsShown().empty());
    ASSERT_NE(Messages::starFX, nullptr);
    // The stars burst behind everything the dialog shows.
    EXPECT_EQ(Messages::alert->getChildIndex(Messages::starFX.get()), 0);
    frame(0.5);
    ASSERT_TRUE(driver.screenshot("achievement-mid-burst")) << driver.error();

    // Messages drops its own pointer on closing, so a copy is kept to check that the stars were
    // disposed.
    auto stars = Messages::starFX;
    ASSERT_TRUE(driver.tapAt(40, 650)) << driver.error();
    frame();
    EXPECT_TRUE(stars->isDisposed());
    EXPECT_EQ(Messages::starFX, nullptr);
    EXPECT_FALSE(shows("Congratulations!"));
    EXPECT_EQ(bodyShown(), "Next text");
    EXPECT_EQ(played(), V{"soundClick3"});
}

// The caller's header gives way to "Congratulations!" for these icons. Icon 34 is included
// although it has no drawing of its own and shows the default one.
TEST_F(MessagesTest, EveryAchievementIconOpensTheAchievementDialog) {
    for (const char* icon : {"mcIcon23", "mcIcon32", "mcIcon34", "mcIcon35", "mcIcon71"}) {
        Messages::displayMessage("Well done", "Own header", {}, icon);
        frame();
        EXPECT_EQ(headerShown(), "Congratulations!") << icon;
        EXPECT_TRUE(Messages::alert->hasStyleName("achievement")) << icon;
        EXPECT_NE(Messages::alert->icon(), nullptr) << icon;
        Messages::closeAlert();
        EXPECT_FALSE(Messages::bAlertVisible) << icon;
    }
    // 36 lies just past 35 and must give an ordinary dialog.
    Messages::displayMessage("Not one", "", {}, "mcIcon36");
    EXPECT_FALSE(Messages::alert->hasStyleName("achievement"));
}

TEST_F(MessagesTest, BringToTopRaisesTheSameDialogSilently) {
    Messages::displayMessage("Won the cup", "", {}, "mcIcon64");
    Messages::displayMessage("waiting", "", {}, "mcIcon1", false, true);
    frame();
    // Throws away the sounds of opening, so that the later check sees only what raising the dialog
    // plays.
    played();
    // Added after the dialog, so it lies above it until bringToTop is called.
    auto screen = stage().make<platform::LayoutGroup>();
    auto before = Messages::alert;
    Messages::bringToTop();
    frame();
    // Raising does not move the old dialog: it is disposed and a new one is built from the same
    // message.
    EXPECT_TRUE(before->isDisposed());
    ASSERT_TRUE(Messages::bAlertVisible);
    EXPECT_EQ(bodyShown(), "Won the cup");
    EXPECT_GT(stage().getChildIndex(Messages::alert.get()), stage().getChildIndex(screen.get()));
    // No click; the icon's own sound comes again with the icon.
    EXPECT_EQ(played(), V{"soundWin"});
    // The raised message is neither lost nor doubled, and the waiting one stays behind it.
    EXPECT_EQ(messageTexts(), (V{"Won the cup", "waiting"}));

    // An achievement comes back with new stars and its fanfare.
    Messages::clearMessages();
    Messages::displayMessage("Hundred races", "", {}, "mcIcon24");
    // Held on to so that the old stars can be compared with the new ones after the raise.
    auto firstStars = Messages::starFX;
    played();
    Messages::bringToTop();
    EXPECT_TRUE(firstStars->isDisposed());
    ASSERT_NE(Messages::starFX, nullptr);
    EXPECT_NE(Messages::starFX, firstStars);
    EXPECT_EQ(played(), V{"soundAchieve"});

    Messages::clearMessages();
    Messages::bringToTop();  // nothing showing: nothing happens
    EXPECT_FALSE(Messages::bAlertVisible);
}

// A button that opens a screen: the screen raises any open dialog above itself, but not the one just answered.
TEST_F(MessagesTest, AnsweringADialogThatOpensAScreenClosesIt) {
    int opened = 0;
    Messages::displayMessage("Custom naming costs 1 Token.", "Custom Name",
                             {{"Okay",
                               [&] {
                                   ++opened;
                                   // Runs inside the button's action, while its dialog still
                                   // counts as showing. Rebuilding the dialog here would leave it
                                   // on the stage after it was answered.
                                   Messages::bringToTop();
                               }},
                              {"Cancel", {}}});
    Messages::displayMessage("waiting", "", {}, "", false, true);
    frame();
    press("Okay");
    EXPECT_EQ(opened, 1);
    ASSERT_TRUE(Messages::bAlertVisible);
    EXPECT_EQ(bodyShown(), "waiting") << "the answered dialog stays closed; the next one shows";
    EXPECT_EQ(messageTexts(), V{"waiting"});
    press("OK");
    EXPECT_FALSE(Messages::bAlertVisible);
}

TEST_F(MessagesTest, ClearMessagesLetsTheNextDialogShowAtOnce) {
    // The fifth argument gives the dialog a close button in its corner, which clearMessages must
    // remove as well.
    Messages::displayMessage("one", "", {}, "mcIcon1", true);
    Messages::displayMessage("two");
    auto shown = Messages::alert;
    Messages::clearMessages();
    EXPECT_TRUE(shown->isDisposed());
    EXPECT_EQ(Messages::closeButton, nullptr);
    // Clearing is silent: no click, and no sound from the second message, which was dropped
    // without being shown.
    EXPECT_EQ(played(), V{});
    Messages::displayMessage("Your session has been lost, please login again");
    EXPECT_EQ(messageTexts(), V{"Your session has been lost, please login again"});
    EXPECT_TRUE(Messages::bAlertVisible);
}

TEST_F(MessagesTest, CornerCloseButtonOpensTheWaitingMessage) {
    Messages::displayMessage("Item info", "", {}, "", true);
    Messages::displayMessage("waiting");
    frame();
    ASSERT_NE(Messages::closeButton, nullptr);
    auto dialog = Messages::alert;
    auto corner = Messages::closeButton->bounds();
    // It straddles the dialog's top-right corner.
    auto box = dialog->bounds();
    EXPECT_LT(corner.x, box.x + box.width);
    EXPECT_GT(corner.x + corner.width, box.x + box.width);
    EXPECT_LT(corner.y, box.y);
    ASSERT_TRUE(driver.tapName("close")) << driver.error();
    frame();
    EXPECT_TRUE(dialog->isDisposed());
    ASSERT_TRUE(Messages::bAlertVisible);
    EXPECT_EQ(bodyShown(), "waiting");
    // The tap that closes the first dialog must not also close the one that opens in its place.
    EXPECT_FALSE(Messages::alert->isDisposed());
    EXPECT_EQ(played(), V{"soundClick3"});
}

// Covers an action that closes its own dialog. The button closes the dialog after its action too,
// so the count proves that the two together give one close and one click.
TEST_F(MessagesTest, ButtonActionsRunWhileTheirDialogShows) {
    int closesSeen = 0;
    bool showingDuringAction = false;
    Messages::displayMessage("Leave?", "", {{"Go", [&] {
                                                 showingDuringAction = Messages::bAlertVisible;
                                                 Messages::closeAlert();
                                             }}});
    // Possible only after displayMessage, which has created the dialog by then.
    Messages::alert->onClose.connect([&](const sendrix::MessageAlertClose&) { ++closesSeen; });
    press("Go");
    EXPECT_TRUE(showingDuringAction);
    EXPECT_EQ(closesSeen, 1);
    EXPECT_EQ(played(), V{"soundClick3"});
    EXPECT_FALSE(Messages::bAlertVisible);

    // An action that asks for another dialog: it waits for this one to close, then opens.
    Messages::displayMessage("First", "", {{"Next", [] { Messages::displayMessage("Second"); }}});
    press("Next");
    ASSERT_TRUE(Messages::bAlertVisible);
    EXPECT_EQ(bodyShown(), "Second");
    // The second message was queued during the action and left the queue when the first dialog
    // closed.
    EXPECT_TRUE(Messages::aMessages.empty());
}

TEST_F(MessagesTest, SliderGoesToTheDialogItWasAskedFor) {
    Messages::displayMessage("Already showing");
    auto first = Messages::alert;
    Messages::displayMessage("How many boosters?", "", {{"Buy", [] {}}, {"Cancel", {}}}, "");
    // Belongs to the message queued just before, not to the dialog on the stage. The function
    // turns the slider's value into the text beside it: 7 becomes "7 for $700".
    Messages::addSlider(1, 50, [](int n) { return std::to_string(n) + " for $" + std::to_string(n * 100); });
    frame();
    auto hasSlider = [](MessageAlert& d) {
        for (const auto& child : d.contentColumn().children())
            if (dynamic_cast<platform::Slider*>(child.get())) return true;
        return false;
    };
    // The dialog already showing must not receive a slider meant for the waiting one.
    EXPECT_FALSE(hasSlider(*first));
    press("OK");
    ASSERT_EQ(bodyShown(), "How many boosters?");
    EXPECT_TRUE(hasSlider(*Messages::alert));
    ASSERT_NE(Messages::textInput, nullptr);
    EXPECT_EQ(Messages::textInput->text(), "1 for $100");
    Messages::slider->setValue(7);
    EXPECT_EQ(Messages::textInput->text(), "7 for $700");

    // Raised above a new screen the dialog is built anew without its slider; the value chosen stays.
    Messages::bringToTop();
    frame();
    EXPECT_EQ(bodyShown(), "How many boosters?");
    EXPECT_FALSE(hasSlider(*Messages::alert));
    // The value is still readable although the new dialog has no slider, so the Buy action would
    // still see the 7 chosen before.
    EXPECT_EQ(Messages::sliderValue(), 7);
}

TEST_F(MessagesTest, SliderOnTheShowingDialogIsReadByItsAction) {
    int chosen = 0;
    // The action reads the value when pressed, not when the message is created, so the slider can
    // be added afterwards.
    Messages::displayMessage("Rate the stud", "", {{"Rate", [&] { chosen = Messages::sliderValue(); }}}, "");
    Messages::addSlider();
    frame();
    ASSERT_NE(Messages::slider, nullptr);
    EXPECT_EQ(Messages::textInput->text(), "1");
    EXPECT_FALSE(Messages::textInput->isEditable());
    Messages::slider->setValue(60);  // beyond its maximum of 50
    press("Rate");
    // The slider limits 60 to its maximum, and the action receives 50.
    EXPECT_EQ(chosen, 50);

    // An empty text opened no dialog: its slider lands nowhere.
    Messages::displayMessage("Shown");
    // Nothing is queued for an empty text. The slider asked for next must not fall to "Shown",
    // which is a different message.
    Messages::displayMessage("", "", {}, "", false, true);
    auto before = Messages::slider;
    Messages::addSlider();
    EXPECT_EQ(Messages::slider, before);
}

TEST_F(MessagesTest, GoRacesLeavesTheStableForTheRaceDay) {
    sendrix::Stables::onStage = true;
    // Two entries stand for the screens behind the stable; going to the races has to drop both.
    game->addBack([] {});
    game->addBack([] {});
    Messages::displayMessage("Your race starts soon", "", {}, "mcIcon3");
    press("GO RACES");
    EXPECT_EQ(game->backStack.size(), 1u) << "only the race-day screen's own close";
    EXPECT_TRUE(sendrix::Races::onStage);
    EXPECT_FALSE(Messages::bAlertVisible);
    // Both screens keep static state, so they are taken down before the next test.
    sendrix::Races::close();
    sendrix::Map::undraw();
}

TEST_F(MessagesTest, UnfreezeAnswerAsksTheServer) {
    server.answer("res-horse.php", "success=1");
    Messages::displayMessage("Unfreeze your horse?", "", {}, "mcIcon69");
    press("No");
    ASSERT_TRUE(settle());
    // Answering No must not send a request.
    EXPECT_TRUE(server.seen().empty());

    Messages::displayMessage("Unfreeze your horse?", "", {}, "mcIcon69");
    press("Yes");
    ASSERT_TRUE(settle());
    auto seen = server.seen();
    // One request for the horse, then one that loads the stables again after success.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[0].target.find("/app/res-horse.php"), std::string::npos);
    EXPECT_NE(seen[1].target.find("/app/get-stables.php?uid=0"), std::string::npos) << "the stable opens again";
    // The answer reopened the stable screen, so it is removed here.
    sendrix::Stables::undraw();
}

TEST_F(MessagesTest, ServerTagsShowOnlyThroughTheSafeSubset) {
    Messages::displayMessage("<font color='#8B3417'>Red</font> <script>alert(1)</script><b>bold</b>");
    frame();
    auto* label = Messages::alert->messageTextRenderer();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isHtml());
    // The tag must be read as markup: its characters may not appear on screen, while the word
    // inside it does.
    EXPECT_FALSE(shows("<font"));
    EXPECT_TRUE(shows("Red"));
}

TEST_F(MessagesTest, ScreenshotsOfAPlainAndATwoButtonDialog) {
    Messages::displayMessage("Your horse has been fed and watered.", "Stable");
    frame(0.2);
    ASSERT_TRUE(driver.screenshot("dialog-plain")) << driver.error();
    // Makes room for the second dialog, which would otherwise wait in the queue and miss its
    // screenshot.
    Messages::clearMessages();
    Messages::displayMessage("Do you want to geld this horse? <font color='#8B3417'>This cannot be undone.</font>",
                             "Geld Horse", {{"Yes", {}}, {"No", {}}}, "mcIcon5");
    frame(0.2);
    ASSERT_TRUE(driver.screenshot("dialog-two-buttons-icon")) << driver.error();
}

}  // namespace
