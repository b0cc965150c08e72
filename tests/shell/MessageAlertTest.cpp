/*
 * Exercises the MessageAlert dialog by itself, without the message queue: its layout with and
 * without a title or an icon, and the order of events when it closes. Dialogs are created with
 * show, laid out with validateAll, and then measured or tapped. A tapped button runs its action
 * first and then triggers onClose with the chosen item, while sendClose closes a dialog from
 * outside.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ThemedShellTest.h"
#include "platform/kit/Header.h"
#include "platform/scene/Quad.h"
#include "shell/MessageAlert.h"

using sendrix::MessageAlert;

namespace {

class MessageAlertTest : public ThemedShellTest {
protected:
    // Where the message's text starts, in the dialog's own space.
    static float messageLeft(MessageAlert& dialog) { return dialog.messageTextRenderer()->boundsIn(&dialog).x; }
};

TEST_F(MessageAlertTest, HeaderTakesNoHeightWithoutATitle) {
    // The two dialogs differ only in their title, so the difference in header height comes from
    // that alone.
    auto titled = MessageAlert::show("Body", "Race Entered", {{"OK", {}}});
    auto untitled = MessageAlert::show("Body", "", {{"OK", {}}});
    platform::Control::validateAll();
    EXPECT_GT(platform::itemHeight(*titled->header()), 0);
    EXPECT_TRUE(untitled->header()->hasStyleName(MessageAlert::NO_HEADER));
    EXPECT_FLOAT_EQ(platform::itemHeight(*untitled->header()), 0);
    EXPECT_TRUE(titled->footer()->hasStyleName(MessageAlert::DEFAULT_CHILD_NAME_BUTTON_GROUP));
    EXPECT_TRUE(titled->messageTextRenderer()->hasStyleName(MessageAlert::DEFAULT_CHILD_NAME_MESSAGE));
}

TEST_F(MessageAlertTest, IconPushesTheMessageColumnRightAndSitsBetweenHeaderAndFooter) {
    auto plain = MessageAlert::show("Body", "Title", {{"OK", {}}});
    auto withIcon = MessageAlert::show("Body", "Title", {{"OK", {}}}, std::make_shared<platform::Quad>(100.f, 60.f));
    platform::Control::validateAll();
    // Compared with the dialog without an icon, the text moves right by the icon's width of 100
    // plus one gap.
    EXPECT_FLOAT_EQ(messageLeft(*withIcon), messageLeft(*plain) + 100 + withIcon->gap());
    float headerH = platform::itemHeight(*withIcon->header()), footerH = platform::itemHeight(*withIcon->footer());
    // The icon is centred in the space between header and footer. For example, a dialog 300 high
    // with a header of 40 and a footer of 60 gives (300 - 60 - 40 - 60) / 2 + 40 = 110, which
    // leaves 70 free above and below the icon.
    EXPECT_FLOAT_EQ(withIcon->icon()->y(), (withIcon->actualHeight() - 60 - headerH - footerH) / 2 + headerH);
}

TEST_F(MessageAlertTest, ButtonRunsItsActionThenClosesWithItsItem) {
    std::vector<std::string> steps;
    auto dialog =
        MessageAlert::show("Sell the horse?", "", {{"Sell", [&] { steps.push_back("action"); }}, {"Keep", {}}});
    dialog->onClose.connect([&](const sendrix::MessageAlertClose& e) {
        // A close without a button carries no item, so the pointer is tested before its label is
        // read.
        steps.push_back("close " + (e.item ? e.item->label : std::string("none")));
        steps.push_back(dialog->onStage() ? "still shown" : "off the stage");
    });
    platform::Control::validateAll();
    ASSERT_TRUE(driver.tap("Sell")) << driver.error();
    // By the time onClose fires the dialog has already left the stage, so a listener may open
    // another one without the two overlapping.
    EXPECT_EQ(steps, (std::vector<std::string>{"action", "close Sell", "off the stage"}));
    EXPECT_TRUE(dialog->isDisposed());
}

TEST_F(MessageAlertTest, DialogWithoutButtonsClosesOnlyFromOutside) {
    int closes = 0;
    auto dialog = MessageAlert::show("Waiting", "");
    dialog->onClose.connect([&](const sendrix::MessageAlertClose&) { ++closes; });
    platform::Control::validateAll();
    EXPECT_TRUE(dialog->buttonGroupFooter()->buttons().empty());
    dialog->sendClose({});
    // The second call must not report another close: the count stays at 1.
    dialog->sendClose({});
    EXPECT_EQ(closes, 1);
}

}  // namespace
