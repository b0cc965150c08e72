/*
 * Checks the two busy screens that block input while the game waits. Loading is a full page whose
 * show and hide are counted, while init and close put it up and take it down without touching the
 * count; LoadingAlt is a half-transparent veil without a count. Both keep their state in statics,
 * so the tests read onStage, loadCount and the display objects directly, and use a tap-counting
 * screen underneath to prove that touches are held back.
 */
#include <gtest/gtest.h>

#include "ShellTest.h"
#include "platform/kit/Label.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/scene/Quad.h"

using sendrix::Loading;
using sendrix::LoadingAlt;

namespace {

class LoadingTest : public ShellTest {
protected:
    // A screen beneath the busy screens that counts the taps reaching it.
    int* screenBeneath() {
        // As large as the stage, so a tap at any point is counted unless something above takes it.
        auto screen = stage().make<platform::Quad>(float(stage().stageWidth()), float(stage().stageHeight()), 0x2E6B9E);
        screen->onTap.connect([this](platform::TapEvent&) { ++taps_; });
        return &taps_;
    }

private:
    int taps_ = 0;
};

// Two shows give a count of 2; the first hide leaves 1 with the page still up, and the second
// reaches 0 and removes it.
TEST_F(LoadingTest, CountedShowsHoldThePageUntilTheLastHide) {
    Loading::show();
    Loading::show();
    Loading::hide();
    EXPECT_TRUE(Loading::onStage);
    EXPECT_EQ(Loading::loadCount, 1);
    Loading::hide();
    EXPECT_FALSE(Loading::onStage);
    EXPECT_EQ(Loading::loadCount, 0);

    // An unmatched hide closes whatever page is up and never counts below zero.
    Loading::init();
    Loading::hide();
    EXPECT_FALSE(Loading::onStage);
    EXPECT_EQ(Loading::loadCount, 0);
}

TEST_F(LoadingTest, CloseTakesThePageDownAtOnceAndLeavesTheCount) {
    Loading::show();
    Loading::show();
    Loading::close();
    EXPECT_FALSE(Loading::onStage);
    EXPECT_EQ(Loading::loadCount, 2);
    // Brings the count from 2 down to 1 although the page is already gone.
    Loading::hide();
    EXPECT_FALSE(Loading::onStage);
    // Calling init twice adds no second page and leaves the count at the 1 that remained after the
    // hide.
    Loading::init();
    Loading::init();
    EXPECT_EQ(Loading::loadCount, 1);
    EXPECT_EQ(stage().numChildren(), 2);  // the game object and one page
}

TEST_F(LoadingTest, PageCoversTheScreenAndTakesEveryTouch) {
    int* taps = screenBeneath();
    Loading::init();
    driver.advance(platform::HeadlessDriver::Step);
    EXPECT_TRUE(driver.showsText("LOADING..."));
    ASSERT_TRUE(driver.screenshot("loading"));
    driver.tapAt(100, 100);
    EXPECT_EQ(*taps, 0);
    Loading::close();
    EXPECT_FALSE(driver.showsText("LOADING..."));
    // The same point as before, so the only difference is the page that was taken down.
    driver.tapAt(100, 100);
    EXPECT_EQ(*taps, 1);
}

TEST_F(LoadingTest, PageIsTheBrownSheetWithTheLabelInItsMiddle) {
    Loading::init();
    // Sizes and bounds are read below without running a frame, so the layout has to be finished
    // here.
    platform::Control::validateAll();
    ASSERT_TRUE(Loading::container);
    const float W = float(stage().stageWidth()), H = float(stage().stageHeight());
    platform::ScrollContainer* sheet = nullptr;
    platform::Label* label = nullptr;
    // The parts are found by type, so their order within the container does not matter.
    for (int i = 0; i < Loading::container->numChildren(); ++i) {
        auto* child = Loading::container->childAt(i);
        if (auto* s = dynamic_cast<platform::ScrollContainer*>(child)) sheet = s;
        if (auto* l = dynamic_cast<platform::Label*>(child)) label = l;
    }
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->hasStyleName("brown"));
    EXPECT_FLOAT_EQ(sheet->actualWidth(), W);
    EXPECT_FLOAT_EQ(sheet->actualHeight(), H);
    EXPECT_FALSE(sheet->verticalScrollBar()->visible());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "LOADING...");
    for (const char* style : {"loading", "glow-big", "centered"}) EXPECT_TRUE(label->hasStyleName(style)) << style;
    auto at = label->boundsIn(nullptr);
    EXPECT_NEAR(at.x + at.width / 2, W / 2, 1);
    EXPECT_NEAR(at.y + at.height / 2, H / 2, 1);
    // The page is held in static state and does not go away with the local variables.
    Loading::close();
}

TEST_F(LoadingTest, VeilLetsTheScreenShowButTakesEveryTouch) {
    int* taps = screenBeneath();
    LoadingAlt::show();
    // A second show must not require a second hide.
    LoadingAlt::show();
    ASSERT_TRUE(LoadingAlt::onStage);
    EXPECT_FLOAT_EQ(LoadingAlt::quad->alpha(), 0.5f);
    EXPECT_EQ(LoadingAlt::quad->color(), 0xFFFFFFu);
    driver.advance(platform::HeadlessDriver::Step);
    ASSERT_TRUE(driver.screenshot("veil"));
    driver.tapAt(640, 360);
    EXPECT_EQ(*taps, 0);
    LoadingAlt::hide();  // not counted: one hide is enough
    EXPECT_FALSE(LoadingAlt::onStage);
    driver.tapAt(640, 360);
    EXPECT_EQ(*taps, 1);
}

}  // namespace
