#include <gtest/gtest.h>

#include "ShellTest.h"
#include "platform/scene/Quad.h"

using sendrix::Loading;
using sendrix::LoadingAlt;

namespace {

class LoadingTest : public ShellTest {
protected:
    // A screen beneath the busy screens that counts the taps reaching it.
    int* screenBeneath() {
        auto screen = stage().make<platform::Quad>(float(stage().stageWidth()), float(stage().stageHeight()), 0x2E6B9E);
        screen->onTap.connect([this](platform::TapEvent&) { ++taps_; });
        return &taps_;
    }

private:
    int taps_ = 0;
};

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
    Loading::hide();
    EXPECT_FALSE(Loading::onStage);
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
    driver.tapAt(100, 100);
    EXPECT_EQ(*taps, 1);
}

TEST_F(LoadingTest, VeilLetsTheScreenShowButTakesEveryTouch) {
    int* taps = screenBeneath();
    LoadingAlt::show();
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
