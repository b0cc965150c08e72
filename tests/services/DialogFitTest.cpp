/*
 * Opens message dialogs on two stage sizes and checks that their content is visible, either by the
 * dialog growing or, for very long text, by scrolling. The tests go through open, which replaces
 * the current dialog and lays out the new one, and then compare bounds in stage coordinates. A
 * scroll range of zero shows that the content fits, and expectWhollyShown confirms it from the
 * positions of the parts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesTest.h"
#include "platform/kit/Label.h"
#include "platform/kit/ScrollBar.h"
#include "platform/kit/Slider.h"
#include "platform/kit/TextInput.h"
#include "services/ScienceLab.h"
#include "shell/MessageAlert.h"

using namespace sendrix;

namespace {

// Message dialogs at a desktop and a phone's size: a dialog grows with its text up to the stage's height, so
// the game's longest texts show whole without scrolling; only a text taller than the stage scrolls, beside a
// bar that shows it does.
class DialogFit : public ServicesTest, public ::testing::WithParamInterface<StageSize> {
protected:
    DialogFit() : ServicesTest(GetParam()) {}

    // Clearing first lets a loop open one dialog after another without queueing them. Layout is
    // validated again after the clock moves, so bounds are read from a settled dialog. A missing
    // one throws because ASSERT macros need a function returning void. The reference is to the
    // dialog Messages holds, so use it before the next open.
    MessageAlert& open(const std::string& text, const std::string& header, std::vector<MessageOption> options,
                       const std::string& icon = "mcIcon1") {
        Messages::clearMessages();
        Messages::displayMessage(text, header, std::move(options), icon);
        platform::Control::validateAll();
        driver().advance(0.05);
        platform::Control::validateAll();
        if (!Messages::alert) throw std::runtime_error("no dialog");
        return *Messages::alert;
    }
    // A part of the dialog's scrolled column, whole inside the part of the dialog that shows it.
    void expectWhollyShown(MessageAlert& dialog, platform::DisplayObject& part, const std::string& what) {
        auto d = dialog.boundsIn(nullptr), p = part.boundsIn(nullptr);
        // The visible band lies between header and footer, inside the padding. With the dialog at
        // y 100, a padding of 10 and a header of 50, it starts at 160.
        float top = d.y + dialog.paddingTop() + platform::itemHeight(*dialog.header());
        float bottom = d.bottom() - dialog.paddingBottom() - platform::itemHeight(*dialog.footer());
        EXPECT_GE(p.y, top - 0.5f) << what;
        EXPECT_LE(p.bottom(), bottom + 0.5f) << what;
        // The dialog itself must be on the stage too, or a part could fit the band and still be
        // cut off by the screen. The half unit allows for fractional layout positions.
        EXPECT_GE(d.y, -0.5f) << what;
        EXPECT_LE(d.bottom(), height() + 0.5f) << what;
    }
};

TEST_P(DialogFit, TheGamesLongestTextsShowWholeWithoutScrolling) {
    struct Case {
        const char* header;
        std::string text;
        std::vector<MessageOption> options;
        // Rows that name no icon get this one, so icon has to stay the last member.
        const char* icon = "mcIcon1";
    } cases[] = {
        {"No Data", "No parent data found for this horse.  Only player bred horses have a lineage.", {{"OK", {}}}},
        {"Price Quote",
         "Balanced Steroids for this horse will cost $2.5K?\n\nWARNING: There is a 15% chance your horse will die "
         "from the steroids",
         {{"Yes", {}}, {"No", {}}},
         "mcIcon46"},
        {"Price Quote",
         "Freeze for this horse will cost $1.2K?\n\nWhile frozen your horse does not age or need care.\n\nWARNING! "
         "Your horse will lose it's cup invite if frozen.",
         {{"Yes", {}}, {"No", {}}}},
        {"Warning",
         "Your horse has been raced at a lower level, entering this race will cause it's group to be reclassified. "
         "Continue?",
         {{"Yes", {}}, {"No", {}}}},
        {"Horse Sold",
         "Morning Dew Of The Far Hills was sold in the horse market. You received $1,250,000.",
         {{"OK", {}}}},
        {"",
         "HORSE CUSTOMIZATION###Tap the name to get suggestions, or type your own.\n\nTap the coloured boxes to colour "
         "the body, the mane and the tail.\n\nTap Done when you are happy.",
         {{"OK", {}}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.header);
        auto& dialog = open(c.text, c.header, c.options, c.icon);
        EXPECT_FLOAT_EQ(dialog.maxVerticalScrollPosition(), 0) << "the dialog grew instead of scrolling";
        // The hidden bar is checked apart from the range, since a bar could be drawn with nothing
        // to scroll.
        EXPECT_FALSE(dialog.verticalScrollBar()->visible());
        expectWhollyShown(dialog, *dialog.messageTextRenderer(), "message");
    }
}

TEST_P(DialogFit, ATextTallerThanTheStageScrollsBesideAVisibleBar) {
    std::string text;
    // Sixty lines fit a height of 1080 only at 18 units or less per line, and a height of 720 only
    // at 12.
    for (int i = 1; i <= 60; ++i) text += "Line " + std::to_string(i) + " of a very long notice from the server.\n";
    auto& dialog = open(text, "Notice", {{"OK", {}}});
    EXPECT_NEAR(dialog.actualHeight(), height(), 0.5f) << "as tall as the stage, no taller";
    EXPECT_GT(dialog.maxVerticalScrollPosition(), 0);
    auto& bar = *dialog.verticalScrollBar();
    ASSERT_TRUE(bar.visible());
    auto message = dialog.messageTextRenderer()->boundsIn(nullptr), barBox = bar.boundsIn(nullptr);
    // Compares the text's right edge with the bar's left one, so an overlap fails even though both
    // are visible.
    EXPECT_LE(message.right(), barBox.x + 0.5f) << "the text runs beside the bar, not under it";
}

TEST_P(DialogFit, TheBoosterCountSliderShowsAtItsFullHeight) {
    auto& dialog =
        open("Each booster works for 3 races", "How many boosters?", {{"Yes", {}}, {"Cancel", {}}}, "mcIcon1");
    // The slider joins a dialog that is already laid out, so layout must be validated again before
    // its bounds mean anything.
    Messages::addSlider(1, 50, [](int count) { return ScienceLab::boosterPriceText(count); });
    platform::Control::validateAll();
    ASSERT_NE(Messages::slider, nullptr);
    EXPECT_FLOAT_EQ(dialog.maxVerticalScrollPosition(), 0);
    auto& slider = *Messages::slider;
    // The thumb sets the least height: a slider squeezed below it would pass the scroll check and
    // still look cut.
    EXPECT_GE(slider.actualHeight(), platform::itemHeight(*slider.thumb()) - 0.5f) << "the thumb is not cut";
    expectWhollyShown(dialog, slider, "slider");
    expectWhollyShown(dialog, *Messages::textInput, "count field");
}

// Tests are named by width alone, and names must be unique in a suite, so another size of the same
// width needs the height in its name.
INSTANTIATE_TEST_SUITE_P(Sizes, DialogFit, ::testing::Values(StageSize{1280, 720, 96}, StageSize{2340, 1080, 400}),
                         [](const auto& size) { return std::to_string(size.param.width); });

}  // namespace
