/*
 * Drives the shell's page transitions, side and top panels, status bars and list captions on a
 * headless stage, moving a simulated clock with driver.advance and reading positions, alpha and
 * visibility between steps. PageFX is used through static calls, and its cover, its
 * isTransitioning flag and its panel history outlive a single call, so a test reads them after
 * starting an animation and again after the clock has moved. Times are checked on both sides of a
 * deadline rather than at it, which leaves the exact tween length open. Where a value depends on
 * layout, frame() has to run before it is read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ThemedShellTest.h"
#include "platform/layout/AnchorLayout.h"
#include "platform/layout/AnchorLayoutData.h"
#include "platform/kit/Callout.h"
#include "platform/scene/Image.h"
#include "platform/kit/Label.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/kit/List.h"
#include "platform/scene/Quad.h"
#include "shell/Loading.h"
#include "shell/LoadingAlt.h"
#include "shell/PageFX.h"
#include "shell/StatusBar.h"

using sendrix::PageFX;
using sendrix::StatusBar;

namespace {

class PageFXTest : public ThemedShellTest {
protected:
    // Starts the screen invisible but already on the stage, so that a later visible() can only
    // come from PageFX. The stage holds it too, which is why the loops below remove it at the end
    // of a case.
    std::shared_ptr<platform::LayoutGroup> hiddenScreen() {
        auto screen = std::make_shared<platform::LayoutGroup>();
        screen->setSize(1280, 720);
        screen->setLayout(std::make_shared<platform::AnchorLayout>());
        screen->setVisible(false);
        stage().add(screen);
        return screen;
    }
    // Looks at all three states because a cover object may exist while it is off the stage or
    // invisible. The null check comes first since the other two go through the pointer.
    static bool coverShown() {
        auto cover = PageFX::cover();
        return cover && cover->onStage() && cover->visible();
    }
};

TEST_F(PageFXTest, FadeInKeepsTheCoverForOneDelayUnitThenLiftsIt) {
    // One delay unit is half of performance in seconds: 0.25 gives 0.125 and 1 gives 0.5.
    struct Case {
        double performance, opaqueUntil;
    } cases[] = {{0.25, 0.125}, {1, 0.5}};
    for (const auto& c : cases) {
        game->performance = c.performance;
        auto screen = hiddenScreen();
        PageFX::fadeIn(screen);
        EXPECT_TRUE(PageFX::isTransitioning);
        EXPECT_TRUE(screen->visible());
        ASSERT_TRUE(coverShown());
        EXPECT_EQ(stage().getChildIndex(PageFX::cover().get()), stage().numChildren() - 1) << "on top";
        // For performance 1 the looks fall at 0.45, 0.65 and 0.85 s: still opaque, partly lifted,
        // gone. For 0.25 they fall at 0.075, 0.275 and 0.475 s, so the lifting after the delay
        // fits the same window in both cases.
        driver.advance(c.opaqueUntil - 0.05);
        EXPECT_FLOAT_EQ(PageFX::cover()->alpha(), 1) << c.performance;
        driver.advance(0.2);
        EXPECT_LT(PageFX::cover()->alpha(), 1) << c.performance;
        EXPECT_GT(PageFX::cover()->alpha(), 0) << c.performance;
        EXPECT_TRUE(PageFX::isTransitioning);
        driver.advance(0.2);
        EXPECT_FALSE(coverShown()) << c.performance;
        EXPECT_FALSE(PageFX::isTransitioning) << c.performance;
        screen->removeFromParent(true);
    }
}

TEST_F(PageFXTest, FadeOutLeavesTheStageBlackAndTheNextScreenDrawsAbove) {
    std::shared_ptr<platform::LayoutGroup> next;
    bool closed = false;
    // The callback starts a second transition from inside the end of the first, so the flag does
    // not drop between the two.
    PageFX::fadeOut(nullptr, [&] {
        closed = true;
        next = hiddenScreen();
        PageFX::delayDraw(next, false, true);
    });
    EXPECT_TRUE(PageFX::isTransitioning);
    EXPECT_FLOAT_EQ(PageFX::cover()->alpha(), 0);
    driver.advance(0.2);
    EXPECT_FALSE(closed);
    driver.advance(0.15);
    // Ends the test on failure, because next stays null until the callback has run and is
    // dereferenced below.
    ASSERT_TRUE(closed);
    EXPECT_FLOAT_EQ(PageFX::cover()->alpha(), 1);
    EXPECT_TRUE(coverShown());
    EXPECT_TRUE(PageFX::isTransitioning) << "the delayed show runs now";
    driver.advance(0.55);
    EXPECT_FALSE(PageFX::isTransitioning);
    EXPECT_TRUE(coverShown()) << "only a fade in lifts the cover";
    EXPECT_TRUE(next->visible());
    // A higher child index is drawn later, so the new screen lies over the black cover that stays
    // behind it.
    EXPECT_GT(stage().getChildIndex(next.get()), stage().getChildIndex(PageFX::cover().get()));
}

TEST_F(PageFXTest, DelayDrawShowsItsBusyScreenUntilTheContainerShows) {
    // Without noLoad, modal picks Loading and non-modal picks LoadingAlt; noLoad suppresses both.
    struct Case {
        bool modal, noLoad, loading, veil;
    } cases[] = {{true, false, true, false},
                 {false, false, false, true},
                 {false, true, false, false},
                 {true, true, false, false}};
    // At 0.5 the delay unit is 0.25 s, so the looks at 0.2 s and 0.3 s lie on either side of the
    // moment the screen shows.
    game->performance = 0.5;
    for (const auto& c : cases) {
        auto screen = hiddenScreen();
        PageFX::delayDraw(screen, c.modal, c.noLoad);
        EXPECT_TRUE(PageFX::isTransitioning);
        EXPECT_EQ(sendrix::Loading::onStage, c.loading) << c.modal << c.noLoad;
        EXPECT_EQ(sendrix::LoadingAlt::onStage, c.veil) << c.modal << c.noLoad;
        driver.advance(0.2);
        EXPECT_FALSE(screen->visible());
        driver.advance(0.1);
        EXPECT_TRUE(screen->visible());
        EXPECT_FALSE(PageFX::isTransitioning);
        EXPECT_FALSE(sendrix::Loading::onStage);
        EXPECT_FALSE(sendrix::LoadingAlt::onStage);
        screen->removeFromParent(true);
    }
}

TEST_F(PageFXTest, DelayDrawOfAScreenClosedMeanwhileStillEndsTheWait) {
    auto screen = hiddenScreen();
    PageFX::delayDraw(screen);
    // The screen is disposed and the test's own reference dropped while the delay still runs. The
    // flag and the busy screen must clear all the same, or the shell would go on waiting for a
    // screen that has left the stage.
    screen->removeFromParent(true);
    screen.reset();
    driver.advance(0.6);
    EXPECT_FALSE(PageFX::isTransitioning);
    EXPECT_FALSE(sendrix::Loading::onStage);
}

TEST_F(PageFXTest, SidePanelsSlideIntoPlaceAfterARunningTransition) {
    auto panel = std::make_shared<platform::Quad>(400, 720, 0x404040);
    stage().add(panel);
    bool after = false;
    PageFX::animateSidePanel(panel, [&] { after = true; });
    // The slide starts 320 to the left, less than the panel's width of 400, so a strip of 80 lies
    // right of x = 0 from the first moment.
    EXPECT_FLOAT_EQ(panel->x(), -320);
    driver.advance(0.35);
    EXPECT_FLOAT_EQ(panel->x(), 0);
    EXPECT_TRUE(after);

    // Set by hand to force the waiting path. The edge variant takes the panel's x at the call,
    // 200, as its goal and starts from 0; it has not moved after 0.4 s and has arrived after 0.85
    // s.
    PageFX::isTransitioning = true;
    panel->setX(200);
    PageFX::animateSidePanelEdge(panel);
    EXPECT_FLOAT_EQ(panel->x(), 0);
    driver.advance(0.4);
    EXPECT_FLOAT_EQ(panel->x(), 0) << "waits one delay unit while a transition runs";
    driver.advance(0.45);
    EXPECT_FLOAT_EQ(panel->x(), 200);

    PageFX::animateTopPanel(panel);
    EXPECT_FLOAT_EQ(panel->y(), -360);
    driver.advance(0.75);
    EXPECT_FLOAT_EQ(panel->y(), 0);
}

TEST_F(PageFXTest, BackButtonSitsTopRightAndCallsBackWithAClick) {
    auto screen = hiddenScreen();
    screen->setVisible(true);
    int backs = 0;
    auto button = PageFX::addBackButton(*screen, [&] { ++backs; });
    frame();
    auto* data = dynamic_cast<platform::AnchorLayoutData*>(button->layoutData().get());
    ASSERT_NE(data, nullptr);
    // 14.4 is 2 percent of the screen's height of 720 and serves both edges, so the button's right
    // side ends at 1280 - 14.4 = 1265.6.
    EXPECT_FLOAT_EQ(data->top(), 14.4f);
    EXPECT_FLOAT_EQ(data->right(), 14.4f);
    EXPECT_TRUE(button->hasStyleName("icon-button"));
    EXPECT_NEAR(button->x() + button->actualWidth(), 1280 - 14.4f, 0.5);
    // The result is dropped on purpose, so that the list read after the tap holds the click of
    // that tap alone.
    played();
    ASSERT_TRUE(driver.tapName("back")) << driver.error();
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(played(), std::vector<std::string>{"soundClick3"});
}

TEST_F(PageFXTest, PanelsHideShrinkAndComeBackToTheirFirstStoredSize) {
    // A holder without layout, so the anchor distances stay plain numbers here.
    auto screen = stage().make<platform::LayoutGroup>();
    auto row = std::make_shared<platform::LayoutGroup>();
    row->setSize(300, 80);
    // The distances go in the order top, right, bottom, left.
    row->setLayoutData(std::make_shared<platform::AnchorLayoutData>(20, platform::Unset, 10, 5));
    screen->add(row);
    // The row's layout data owns this object, so the pointer is good only while the row keeps it.
    // Reading through it later shows the distances being changed in place.
    auto* anchors = static_cast<platform::AnchorLayoutData*>(row->layoutData().get());

    // The history is static, so it is emptied first; entries from elsewhere would upset the count
    // of 2 below.
    PageFX::clearPanelHistory();
    PageFX::shrinkRow(row);
    driver.advance(0.35);
    EXPECT_FALSE(row->visible());
    EXPECT_FLOAT_EQ(row->actualHeight(), 0);
    EXPECT_FLOAT_EQ(anchors->top(), 0);
    EXPECT_FLOAT_EQ(anchors->bottom(), 0);
    PageFX::shrinkRow(row);  // stored again, now at no size
    driver.advance(0.35);
    ASSERT_EQ(PageFX::oPanelHistory.size(), 2u);

    // Two entries exist for this row: the first with height 80, the second taken when it was
    // already collapsed. Restoring from the latest would leave the row at no height.
    PageFX::restorePanel(row);
    EXPECT_TRUE(row->visible());
    driver.advance(0.35);
    EXPECT_FLOAT_EQ(row->actualHeight(), 80);
    EXPECT_FLOAT_EQ(row->actualWidth(), 300);
    EXPECT_FLOAT_EQ(row->alpha(), 1);
    EXPECT_FLOAT_EQ(anchors->top(), 20);
    EXPECT_FLOAT_EQ(anchors->bottom(), 10);
    EXPECT_FLOAT_EQ(anchors->left(), 5);

    PageFX::hidePanel(row);
    EXPECT_FALSE(row->visible());
    EXPECT_FLOAT_EQ(row->explicitWidth(), 0);
    EXPECT_FLOAT_EQ(anchors->top(), 0);
    // Unset is a NaN, which equals nothing, not even itself, so an equality check could not prove
    // this.
    EXPECT_TRUE(std::isnan(anchors->right())) << "an unset anchor stays unset";

    PageFX::clearPanelHistory();
    EXPECT_EQ(PageFX::returnDimensions(row.get()), nullptr);
}

TEST_F(PageFXTest, StatusBarRowIsAsHighAsItsIconUnlessTold) {
    auto screen = hiddenScreen();
    auto top = screen->make<platform::LayoutGroup>();
    top->setSize(10, 10);
    auto group = PageFX::statusBar("icon-heart", *screen, nullptr, top, 192.7, 0.5);
    frame();
    // The icon is a child of the screen, not of the group, and sits directly before the group in
    // the child order.
    auto* icon = screen->childAt(screen->getChildIndex(group.get()) - 1);
    ASSERT_NE(icon, nullptr);
    EXPECT_GT(icon->height(), 0);
    EXPECT_FLOAT_EQ(group->actualHeight(), icon->height());
    EXPECT_FLOAT_EQ(group->actualWidth(), 192) << "a fraction of the width is cut off";
    EXPECT_GT(group->x(), icon->x() + icon->width());

    auto told = PageFX::statusBar("icon-bed", *screen, nullptr, group, 100, 0.2, 12);
    frame();
    EXPECT_FLOAT_EQ(told->actualHeight(), 12);
}

TEST_F(PageFXTest, StatusBarDrawsItsFractionInsideAFrame) {
    // The frame takes 2 on each side, so 104 by 20 leaves 100 by 16 inside, and 0.5 fills 50 of
    // those 100.
    auto bar = StatusBar::draw(104, 20, 0.5);
    ASSERT_NE(bar->layoutGroup, nullptr);
    EXPECT_FLOAT_EQ(bar->layoutGroup->explicitWidth(), 104);
    EXPECT_FLOAT_EQ(bar->layoutGroup->explicitHeight(), 20);
    EXPECT_FLOAT_EQ(bar->bar->x(), 2);
    EXPECT_FLOAT_EQ(bar->bar->y(), 2);
    EXPECT_FLOAT_EQ(bar->bar->localBounds().height, 16);
    EXPECT_FLOAT_EQ(bar->bar->localBounds().width, 50);
    auto whole = sendrix::SendrixTheme::texture("horizontal-bar");
    ASSERT_NE(whole, nullptr);
    EXPECT_FLOAT_EQ(bar->bar->texture()->width(), whole->width() * 0.5f) << "the left half of the texture";

    // The fraction is not clamped: 1.2 gives a length of 120, wider than the 100 inside the frame.
    struct Case {
        double percent, length;
    } cases[] = {{0, 0}, {1.2, 120}, {1, 100}};
    for (const auto& c : cases) {
        bar->setPercent(c.percent);
        EXPECT_FLOAT_EQ(bar->bar->localBounds().width, float(c.length)) << c.percent;
        EXPECT_DOUBLE_EQ(bar->percent(), c.percent);
    }
    EXPECT_FLOAT_EQ(StatusBar::draw(104, 20, 0.02)->bar->texture()->width(), whole->width() * 0.1f)
        << "a low value still shows a tenth of the texture";

    bar->setAlpha(0.4);
    EXPECT_FLOAT_EQ(bar->layoutGroup->alpha(), 0.4f);
    // A bar that never went through draw still answers, with full alpha.
    StatusBar bare;
    EXPECT_DOUBLE_EQ(bare.alpha(), 1);
}

TEST_F(PageFXTest, TileCaptionShowsInACallout) {
    auto list = std::make_shared<platform::List>();
    list->setSize(400, 300);
    list->setDataProvider({platform::RowObject{{"label", "Saddle"}, {"caption", "A fine saddle"}},
                           platform::RowObject{{"label", "Plain"}}});
    stage().add(list);
    // Setting an index from code raises onChange too, which is how the calls with 0 and 1 below
    // reach the caption handler.
    list->onChange.connect([&] { PageFX::showListCaption(list); });
    frame();
    int before = platform::PopUpManager::popUpCount();
    list->setSelectedIndex(-1);
    EXPECT_EQ(platform::PopUpManager::popUpCount(), before) << "no selection shows nothing";
    list->setSelectedIndex(0);
    frame();
    EXPECT_TRUE(shows("A fine saddle"));
    EXPECT_EQ(list->selectedIndex(), 0) << "the handler leaves the selection";
    EXPECT_EQ(platform::PopUpManager::popUpCount(), before + 1);
    list->setSelectedIndex(1);
    frame();
    // The first callout is still open here, so moving the selection adds a callout and does not
    // replace the earlier one.
    EXPECT_EQ(platform::PopUpManager::popUpCount(), before + 2) << "a tile without caption: an empty callout";
}

}  // namespace
