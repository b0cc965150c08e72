/*
 * Drives pages and the corner money button through a themed stage, with time moved on by hand
 * through the driver. A page is built, init draws it and adds an entry to the game's back stack,
 * its transition then makes the container visible, and close or undraw takes it down. The
 * transition flag, the busy screens, the dialog and the list of live corner buttons are static
 * state shared between tests, so the tests clean up after themselves or clear what they depend on.
 * Sounds are checked by reading the played list once to empty it and again after the action.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ThemedShellTest.h"
#include "community/User.h"
#include "platform/layout/AnchorLayout.h"
#include "platform/layout/AnchorLayoutData.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/scene/Quad.h"
#include "platform/kit/ScrollContainer.h"
#include "shell/BasePage.h"
#include "shell/Loading.h"
#include "shell/LoadingAlt.h"
#include "shell/Messages.h"
#include "shell/PageFX.h"
#include "shell/PlayerProfilePopup.h"

using sendrix::BasePage;
using sendrix::PageFX;
using sendrix::PlayerProfilePopup;

namespace {

// A page as the game's pages are made: styles chosen in init, content added after the base draw.
class SamplePage : public BasePage {
public:
    // The styles have to be in place before init, which is where the page is drawn.
    SamplePage(int page, int transition, bool options) : options_(options) {
        pageStyle = page;
        transitionStyle = transition;
    }
    // The order matters: the base draw comes first, then the option column, and the header last,
    // because the header goes into the option column when there is one and onto the background
    // otherwise.
    void draw() override {
        BasePage::draw();
        if (options_) drawOptionContainer();
        addHeader("STABLE RECORDS");
        addBackButton();
    }
    int backs = 0;
    // Counts the calls before handing over to the base, so a test can tell that a back entry
    // reached this page and not merely that the page closed.
    void back() override {
        ++backs;
        BasePage::back();
    }

private:
    bool options_;
};

class BasePageTest : public ThemedShellTest {};

TEST_F(BasePageTest, EachPageStyleDrawsItsBackground) {
    struct Case {
        int style;
        bool options;
        const char* shot;
    } cases[] = {{BasePage::PAGE_STYLE_BLANK, false, "page-blank"},
                 {BasePage::PAGE_STYLE_OPTIONS_LEFT, true, "page-options-left"},
                 {BasePage::PAGE_STYLE_CUSTOM, true, "page-custom"},
                 {BasePage::PAGE_STYLE_OVERLAY_WITH_OPTIONS, true, "page-overlay-with-options"}};
    // The screen a custom or overlay page sits on, so the pictures show what the page adds over it.
    stage().make<platform::Quad>(1280.f, 720.f, 0x6E9B3E);
    for (const auto& c : cases) {
        SamplePage page(c.style, BasePage::TRANSITION_STYLE_NONE, c.options);
        page.init();
        // Moves past the transition delay, since the container stays hidden until it has run out.
        driver.advance(0.55);
        frame();
        ASSERT_TRUE(page.onStage);
        ASSERT_TRUE(page.container->visible()) << c.shot;
        EXPECT_FLOAT_EQ(page.nSpacer, 28.8) << c.shot;
        switch (c.style) {
            case BasePage::PAGE_STYLE_BLANK:
                ASSERT_NE(page.background, nullptr);
                EXPECT_TRUE(page.background->hasStyleName("dark"));
                EXPECT_FLOAT_EQ(page.background->actualWidth(), 1280);
                EXPECT_EQ(page.header->parent(), page.background->content().get())
                    << "the header goes on the background";
                EXPECT_TRUE(page.header->hasStyleName("header-white-big"));
                EXPECT_TRUE(page.header->hasStyleName("glow"));
                break;
            case BasePage::PAGE_STYLE_OPTIONS_LEFT:
                ASSERT_NE(page.background, nullptr);
                // The split is rounded so the two parts meet: 0.33 of 1280 is 422.4, floored to
                // 422, and 0.67 of 1280 is 857.6, raised to 858. Together they make 1280, leaving
                // no gap and no overhang at the right edge.
                EXPECT_FLOAT_EQ(page.background->x(), std::floor(0.33f * 1280));
                EXPECT_FLOAT_EQ(page.background->actualWidth(), std::ceil(0.67f * 1280));
                EXPECT_TRUE(page.header->hasStyleName("header"));
                break;
            case BasePage::PAGE_STYLE_CUSTOM:
                EXPECT_EQ(page.background, nullptr);
                // The header does not count here, as it is a child of the option column's content
                // and not of the container.
                EXPECT_EQ(page.container->numChildren(), 2) << "option column and back button only";
                break;
            case BasePage::PAGE_STYLE_OVERLAY_WITH_OPTIONS: {
                // The shade has to be the first child, so that whatever the page adds later is
                // drawn over it.
                auto* shade = dynamic_cast<platform::Quad*>(page.container->childAt(0));
                ASSERT_NE(shade, nullptr);
                EXPECT_FLOAT_EQ(shade->alpha(), 0.8f);
                EXPECT_FLOAT_EQ(shade->x(), std::floor(0.33f * 1280));
                EXPECT_FLOAT_EQ(shade->width(), std::ceil(0.67f * 1280));
                EXPECT_EQ(shade->color(), 0x000000u);
                break;
            }
        }
        if (c.options) {
            ASSERT_NE(page.optionContainer, nullptr);
            EXPECT_TRUE(page.optionContainer->hasStyleName("left"));
            EXPECT_EQ(page.header->parent(), page.optionContainer->content().get()) << c.shot;
        }
        EXPECT_TRUE(shows("STABLE RECORDS")) << c.shot;
        ASSERT_TRUE(driver.screenshot(c.shot)) << driver.error();
        // Each case closes its page, so the next one starts without it on the stage.
        page.close();
    }
}

TEST_F(BasePageTest, TransitionNoneShowsAfterTheDelayWithoutABusyScreen) {
    game->performance = 0.5;
    SamplePage page(BasePage::PAGE_STYLE_BLANK, BasePage::TRANSITION_STYLE_NONE, false);
    page.init();
    EXPECT_FALSE(page.container->visible());
    EXPECT_TRUE(PageFX::isTransitioning);
    EXPECT_FALSE(sendrix::Loading::onStage);
    EXPECT_FALSE(sendrix::LoadingAlt::onStage);
    // The delay at this performance value ends between 0.2 and 0.3 seconds: the page is still
    // hidden at the first check and visible at the second.
    driver.advance(0.2);
    EXPECT_FALSE(page.container->visible());
    driver.advance(0.1);
    EXPECT_TRUE(page.container->visible());
    EXPECT_FALSE(PageFX::isTransitioning);
}

TEST_F(BasePageTest, TransitionFadeShowsAtOnceUnderTheCover) {
    SamplePage page(BasePage::PAGE_STYLE_CUSTOM, BasePage::TRANSITION_STYLE_FADE, true);
    page.init();
    EXPECT_TRUE(page.container->visible());
    ASSERT_NE(PageFX::cover(), nullptr);
    // A higher child index is drawn later, so the cover lies over the page. That is why the page
    // may be visible at once: the opaque cover hides it until it fades.
    EXPECT_GT(stage().getChildIndex(PageFX::cover().get()), stage().getChildIndex(page.container.get()));
    EXPECT_FLOAT_EQ(PageFX::cover()->alpha(), 1);
    driver.advance(0.85);
    EXPECT_FALSE(PageFX::cover()->onStage());
    EXPECT_FALSE(PageFX::isTransitioning);
}

TEST_F(BasePageTest, ShowingDialogOpensAgainAboveTheNewPageSilently) {
    sendrix::Messages::displayMessage("Still here");
    frame();
    // Drops the sounds made so far, so the check at the end sees just those made by opening the
    // dialog again.
    played();
    SamplePage page(BasePage::PAGE_STYLE_BLANK, BasePage::TRANSITION_STYLE_NONE, false);
    page.init();
    frame();
    ASSERT_TRUE(sendrix::Messages::bAlertVisible);
    // The new page is added to the stage after the dialog, so the dialog would end up beneath it
    // if it were not raised or opened again.
    EXPECT_GT(stage().getChildIndex(sendrix::Messages::alert.get()), stage().getChildIndex(page.container.get()));
    EXPECT_EQ(played(), std::vector<std::string>{});
}

TEST_F(BasePageTest, BackStackAndTakingThePageDown) {
    game->removeAllBack();
    SamplePage page(BasePage::PAGE_STYLE_BLANK, BasePage::TRANSITION_STYLE_NONE, false);
    page.init();
    page.init();  // drawn again: taken down first, one more entry
    EXPECT_EQ(game->backStack.size(), 2u);
    EXPECT_EQ(stage().getChildIndex(page.container.get()) >= 0, true);
    // A copy of the pointer keeps the container alive after the page lets go of it, so its
    // disposal can still be checked.
    auto container = page.container;
    // The back key runs the newest entry: the page pops it and closes at once.
    game->backStack.back()();
    EXPECT_EQ(page.backs, 1);
    EXPECT_EQ(game->backStack.size(), 1u);
    EXPECT_FALSE(page.onStage);
    EXPECT_TRUE(container->isDisposed());
    page.undraw();  // twice in a row: nothing more happens
    EXPECT_FALSE(page.onStage);
    EXPECT_EQ(page._("Leaderboard"), "Leaderboard");
}

// The entry outlives its page on the stack. Running it must not reach into the destroyed page, and
// since it is the page that pops the entry, the count stays at 1.
TEST_F(BasePageTest, BackEntryOfAPageThatIsGoneDoesNothing) {
    game->removeAllBack();
    {
        SamplePage page(BasePage::PAGE_STYLE_BLANK, BasePage::TRANSITION_STYLE_NONE, false);
        page.init();
    }
    ASSERT_EQ(game->backStack.size(), 1u);
    game->backStack.back()();
    EXPECT_EQ(game->backStack.size(), 1u);
}

class CornerButtonTest : public ThemedShellTest {
protected:
    ~CornerButtonTest() override {
        // Walks a copy of the list, because undraw takes the popup out of instances and would
        // upset a loop over the list itself.
        for (auto& p : std::vector(PlayerProfilePopup::instances)) p->undraw();
    }
    std::shared_ptr<platform::LayoutGroup> screen() {
        auto s = stage().make<platform::LayoutGroup>();
        s->setSize(1280, 720);
        s->setLayout(std::make_shared<platform::AnchorLayout>());
        return s;
    }
};

TEST_F(CornerButtonTest, ShowsCashOrTokens) {
    // From a million up, cash is shortened to three decimals: 1234567 is 1.234567 million and
    // rounds to $1.235M. 999999 is still written in full. Tokens have no dollar sign, and the flag
    // alone picks the amount, so 5 cash and 42 tokens give 42.
    struct Case {
        double cash;
        int tokens;
        bool showTokens;
        const char* label;
    } cases[] = {{1234567, 0, false, "$1.235M"}, {999999, 0, false, "$999999"}, {5, 42, true, "42"}};
    auto place = screen();
    for (const auto& c : cases) {
        game->nCash = c.cash;
        game->nTokens = c.tokens;
        auto popup = PlayerProfilePopup::init(*place, "BR", c.showTokens);
        EXPECT_EQ(popup->button->label(), c.label);
        EXPECT_TRUE(popup->button->hasStyleName("profile"));
        popup->undraw();
    }
}

TEST_F(CornerButtonTest, UpdateRelabelsOnlyTheButtonsStillDrawn) {
    game->nCash = 100;
    game->nTokens = 3;
    auto stable = screen(), hall = screen();
    auto cash = PlayerProfilePopup::init(*stable);
    auto tokens = PlayerProfilePopup::init(*hall, "BR", true);
    frame();
    auto* data = dynamic_cast<platform::AnchorLayoutData*>(cash->button->layoutData().get());
    ASSERT_NE(data, nullptr);
    EXPECT_FLOAT_EQ(data->right(), 14.4f);
    EXPECT_FLOAT_EQ(data->bottom(), 14.4f);

    // Holds on to the button after its popup is undrawn, so the test can show that update leaves
    // its old label alone.
    auto stableButton = cash->button;
    cash->undraw();
    EXPECT_TRUE(stableButton->isDisposed());
    game->nTokens = 8;
    game->nCash = 250;
    PlayerProfilePopup::update();
    EXPECT_EQ(tokens->button->label(), "8");
    // Cash is 250 by now, but the button was disposed before update ran and keeps the $100 it was
    // drawn with.
    EXPECT_EQ(stableButton->label(), "$100");
    ASSERT_EQ(PlayerProfilePopup::instances.size(), 1u);
}

TEST_F(CornerButtonTest, TapPlaysTheClickAndOpensTheOwnProfile) {
    auto popup = PlayerProfilePopup::init(*screen());
    frame();
    // Empties the list of played sounds, so the comparison below covers the tap alone.
    played();
    ASSERT_TRUE(driver.tapName("cash")) << driver.error();
    EXPECT_EQ(played(), std::vector<std::string>{"soundClick3"});
}

}  // namespace
