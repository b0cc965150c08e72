/*
 * Puts kit controls on a stage, works them with touches or through the driver, and checks their
 * state, geometry and the callbacks they fire. The fixture supplies the stage, the driver and
 * helpers such as tap, skin and settle. The usual path is to configure a control, add it to the
 * stage, call settle(), and then compare sizes, since these are read once the layout has caught
 * up. Callbacks write to local counters or string lists, which show how often and in what order
 * they ran.
 */
#include <string>
#include <vector>

#include "KitFixture.h"
#include "platform/kit/Button.h"
#include "platform/kit/ButtonGroup.h"
#include "platform/kit/Callout.h"
#include "platform/kit/Label.h"
#include "platform/scene/NineSliceImage.h"
#include "platform/kit/Panel.h"
#include "platform/kit/ProgressBar.h"
#include "platform/kit/Slider.h"
#include "platform/kit/TextInput.h"
#include "platform/kit/ToggleButton.h"
#include "platform/kit/ToggleSwitch.h"
#include "platform/text/TextBlock.h"

namespace platform {
namespace {

using KitControls = KitTest;

// Returns a button that has no parent yet; the caller adds it to the stage or hands it to
// PopUpManager. The explicit size outweighs the small 10x10 skin, which gets stretched.
std::shared_ptr<Button> sizedButton(const std::string& label, float w = 200, float h = 80) {
    auto b = std::make_shared<Button>(label);
    b->setDefaultSkin(KitTest::skin(10, 10));
    b->setSize(w, h);
    return b;
}

TEST_F(KitControls, ToggleFiresTriggeredBeforeTheSelectionFlips) {
    auto toggle = std::make_shared<ToggleButton>("Sound");
    toggle->setSize(200, 80);
    std::vector<std::string> seen;
    // The toggle is captured by reference. A copied shared_ptr, stored in the toggle's own signal,
    // would keep the toggle alive for good.
    toggle->onTriggered.connect(
        [&] { seen.push_back(toggle->isSelected() ? "triggered while on" : "triggered while off"); });
    toggle->onChange.connect([&] { seen.push_back(toggle->isSelected() ? "now on" : "now off"); });
    stage().add(toggle);
    tapOn(*toggle);
    tapOn(*toggle);
    // A handler of onTriggered sees the old selection and one of onChange the new one, so code
    // that needs the new state belongs in onChange.
    EXPECT_EQ(seen, (std::vector<std::string>{"triggered while off", "now on", "triggered while on", "now off"}));
}

TEST_F(KitControls, ButtonTriggersOnlyOnAReleaseInsideAndNotWhenDisabled) {
    auto b = sizedButton("GO");
    int triggered = 0;
    b->onTriggered.connect([&] { ++triggered; });
    stage().add(b);
    Point c = centreOf(*b);
    touch(1, TouchPhase::Began, c);
    EXPECT_EQ(b->currentState(), ButtonState::Down);
    // The button is 200 wide, so 400 to the right of its centre is well outside.
    touch(1, TouchPhase::Moved, {c.x + 400, c.y});
    EXPECT_EQ(b->currentState(), ButtonState::Up) << "sliding off drops the pressed look";
    touch(1, TouchPhase::Ended, {c.x + 400, c.y});
    EXPECT_EQ(triggered, 0);
    tap(c);
    EXPECT_EQ(triggered, 1);
    b->setEnabled(false);
    tap(c);
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(b->currentState(), ButtonState::Disabled);
}

TEST_F(KitControls, ButtonSizesExplicitWinsOverMinimumAndSkinsFallBackToUp) {
    auto b = std::make_shared<Button>("A");
    auto up = skin(10, 10, 0x111111), down = skin(10, 10, 0x222222);
    b->setDefaultSkin(up);
    b->setDownSkin(down);
    // Both minimums exceed the 10x10 skin, so they decide the size until setSize is called.
    b->setMinWidth(160);
    b->setMinHeight(110);
    stage().add(b);
    settle();
    EXPECT_EQ(b->actualWidth(), 160);
    EXPECT_EQ(b->actualHeight(), 110);
    // Below both minimums on purpose: an explicit 100x40 must not be raised to 160x110.
    b->setSize(100, 40);
    settle();
    EXPECT_EQ(b->actualWidth(), 100);
    EXPECT_EQ(b->actualHeight(), 40);
    EXPECT_EQ(b->currentSkin(), up.get());
    touch(3, TouchPhase::Hover, centreOf(*b));
    settle();
    EXPECT_EQ(b->currentSkin(), up.get()) << "no hover skin: the up skin shows";
    touch(3, TouchPhase::Began, centreOf(*b));
    settle();
    EXPECT_EQ(b->currentSkin(), down.get());
    // Checked on the up skin although the down skin is showing: it keeps the width it was given
    // while visible.
    EXPECT_EQ(up->width(), 100) << "skins are stretched to the button";
}

TEST_F(KitControls, ButtonPlacesItsIconOnItsSideOfTheLabel) {
    struct Case {
        const char* name;
        IconPosition side;
        HorizontalAlign align;
        float width;  // Unset: as wide as its parts
    };
    const Case cases[] = {
        {"icon left", IconPosition::Left, HorizontalAlign::Center, Unset},
        {"icon right", IconPosition::Right, HorizontalAlign::Center, Unset},
        {"icon on top", IconPosition::Top, HorizontalAlign::Center, Unset},
        {"icon below", IconPosition::Bottom, HorizontalAlign::Center, Unset},
        {"icon left, aligned right in a wide button", IconPosition::Left, HorizontalAlign::Right, 300},
    };
    // With the icon on the left and no set width, the icon sits at 5 and the label at 5 + 20 + 4 =
    // 29, and the button is 34 plus the label's width.
    const float pad = 5, gap = 4, iconSize = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = std::make_shared<Button>("Go");
        auto icon = skin(iconSize, iconSize);
        b->setDefaultIcon(icon);
        b->setPadding(pad);
        b->setGap(gap);
        b->setIconPosition(c.side);
        b->setHorizontalAlign(c.align);
        if (isSet(c.width)) b->setWidth(c.width);
        stage().add(b);
        settle();
        // The label is looked up among the children by type, because its measured size is needed
        // below: text width and height depend on the font and can't be written as constants.
        TextBlock* text = nullptr;
        for (auto& child : b->children())
            if (auto* t = dynamic_cast<TextBlock*>(child.get())) text = t;
        ASSERT_NE(text, nullptr);
        float lw = text->localBounds().width, lh = text->textHeight();
        switch (c.side) {
            case IconPosition::Left:
                EXPECT_FLOAT_EQ(text->x(), icon->x() + iconSize + gap);
                // In the 300 wide button the parts are packed against the right padding, so the
                // icon lands at 300 - 5 - lw - 4 - 20 = 271 - lw.
                EXPECT_FLOAT_EQ(icon->x(), isSet(c.width) ? c.width - pad - lw - gap - iconSize : pad);
                EXPECT_FLOAT_EQ(b->actualWidth(), isSet(c.width) ? c.width : 2 * pad + iconSize + gap + lw);
                break;
            case IconPosition::Right:
                EXPECT_FLOAT_EQ(text->x(), pad);
                EXPECT_FLOAT_EQ(icon->x(), pad + lw + gap);
                break;
            case IconPosition::Top:
                EXPECT_FLOAT_EQ(icon->y(), pad);
                EXPECT_FLOAT_EQ(text->y(), pad + iconSize + gap);
                EXPECT_FLOAT_EQ(b->actualHeight(), 2 * pad + iconSize + gap + lh);
                break;
            case IconPosition::Bottom:
                EXPECT_FLOAT_EQ(text->y(), pad);
                EXPECT_FLOAT_EQ(icon->y(), pad + lh + gap);
                break;
        }
        // Clears the stage for the next case, so that buttons don't pile up on each other.
        b->removeFromParent(true);
    }
    // A skin that is a picture of its own size (an arrow) makes the button at least that big.
    auto arrow = std::make_shared<Button>();
    arrow->setDefaultSkin(skin(60, 50));
    stage().add(arrow);
    settle();
    EXPECT_EQ(arrow->actualWidth(), 60);
    EXPECT_EQ(arrow->actualHeight(), 50);
}

TEST_F(KitControls, ModalOverlaySwallowsTouchesAndLeavesWithItsPopUp) {
    // Covers the stage, so a tap that gets past the overlay is sure to be counted.
    auto below = sizedButton("BELOW", 1280, 720);
    int belowTaps = 0;
    below->onTriggered.connect([&] { ++belowTaps; });
    stage().add(below);
    auto dialog = sizedButton("OK", 300, 200);
    PopUpManager::addPopUp(dialog, true, true);
    settle();
    // Centred on the 1280x720 stage, the dialog lies at 490, 260. The tap at 20, 20 therefore
    // misses it and meets just the overlay.
    EXPECT_EQ(dialog->x(), (1280 - 300) / 2);
    EXPECT_EQ(dialog->y(), (720 - 200) / 2);
    tap({20, 20});
    EXPECT_EQ(belowTaps, 0) << "the overlay takes the touch";
    // Takes a raw pointer. The local shared_ptr keeps the dialog alive, so that it can be shown a
    // second time below.
    PopUpManager::removePopUp(dialog.get());
    EXPECT_EQ(PopUpManager::popUpCount(), 0);
    tap({20, 20});
    EXPECT_EQ(belowTaps, 1);
    // A pop-up taken off the stage by other means also takes its overlay along.
    PopUpManager::addPopUp(dialog, true, true);
    // Goes around PopUpManager. If the overlay stayed behind, it would swallow the next tap and
    // belowTaps would remain 1.
    dialog->removeFromParent();
    tap({20, 20});
    EXPECT_EQ(belowTaps, 2);
}

TEST_F(KitControls, PopUpsAreOrdinaryChildrenInTheOrderAdded) {
    auto dialog = sizedButton("DIALOG", 400, 300);
    int dialogTaps = 0;
    dialog->onTriggered.connect([&] { ++dialogTaps; });
    PopUpManager::addPopUp(dialog, true, true);
    // The close button a message puts over the dialog's corner comes after it and lies above it.
    auto close = sizedButton("X", 60, 60);
    int closeTaps = 0;
    close->onTriggered.connect([&] { ++closeTaps; });
    // Starts 370 into the 400 wide dialog and 20 above its top, so half of the 60 wide button
    // hangs over the right edge.
    close->setPosition(dialog->x() + 370, dialog->y() - 20);
    stage().add(close);
    // The pop-up is modal, but its overlay lies below whatever is added later, so the close button
    // still gets its tap.
    tapOn(*close);
    EXPECT_EQ(closeTaps, 1);
    EXPECT_EQ(dialogTaps, 0);
    // A screen drawn after the dialog covers it.
    auto screen = sizedButton("SCREEN", 1280, 720);
    int screenTaps = 0;
    screen->onTriggered.connect([&] { ++screenTaps; });
    stage().add(screen);
    // Aims at the dialog's centre, yet the screen on top takes the tap. Being modal doesn't keep a
    // pop-up in front.
    tapOn(*dialog);
    EXPECT_EQ(screenTaps, 1);
    EXPECT_EQ(dialogTaps, 0);
}

TEST_F(KitControls, CalloutStaysForTouchesInsideAndClosesOnATouchBeganOutside) {
    auto origin = sizedButton("TILE", 100, 100);
    origin->setPosition(500, 200);
    stage().add(origin);
    auto text = std::make_shared<Label>("Cash");
    auto callout = Callout::show(text, origin);
    settle();
    // The tile starts at y 200 and is 100 high, so its lower edge is at 300.
    EXPECT_GE(callout->y(), 300) << "it sits below what it points at";
    int closed = 0;
    callout->onClose.connect([&] { ++closed; });
    tapOn(*callout);
    EXPECT_TRUE(callout->onStage());
    // No Ended follows: the callout must close as soon as the touch begins.
    touch(9, TouchPhase::Began, {10, 700});
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(callout->onStage());
    // The local shared_ptr keeps the object around, so its state can still be read after it was
    // closed.
    EXPECT_TRUE(callout->isDisposed());
}

TEST_F(KitControls, ButtonGroupRunsTheItemsActionFirstThenReportsTheItem) {
    auto group = std::make_shared<ButtonGroup>();
    std::vector<std::string> seen;
    group->customButtonStyleName = "dialog-button";
    // The second item has no action. It must still be reported when tapped.
    group->setDataProvider({{"YES", [&] { seen.push_back("yes action"); }}, {"NO", nullptr}});
    group->setDirection(Direction::Horizontal);
    group->setGap(10);
    group->setWidth(600);
    group->onTriggered.connect([&](const ButtonGroupItem& item) { seen.push_back("reported " + item.label); });
    stage().add(group);
    settle();
    ASSERT_EQ(group->buttons().size(), 2u);
    EXPECT_TRUE(group->buttons()[0]->hasStyleName("dialog-button"));
    // Two buttons share 600 less one gap of 10, so each is (600 - 10) / 2 = 295 wide.
    EXPECT_FLOAT_EQ(group->buttons()[0]->actualWidth(), 295) << "justified buttons share the width";
    ASSERT_TRUE(driver.tap("YES"));
    ASSERT_TRUE(driver.tap("NO"));
    EXPECT_EQ(seen, (std::vector<std::string>{"yes action", "reported YES", "reported NO"}));

    // An action that disposes the group: nothing is reported afterwards, nothing crashes.
    seen.clear();
    // The onTriggered handler from above is still connected, so a report after the disposal would
    // show up in seen. The local group pointer keeps the object itself alive while its action
    // runs.
    group->setDataProvider({{"CLOSE", [&] { group->removeFromParent(true); }}});
    settle();
    ASSERT_TRUE(driver.tap("CLOSE"));
    EXPECT_TRUE(seen.empty());
}

TEST_F(KitControls, PanelStacksHeaderContentAndFooterAndKeepsWithinItsMaximum) {
    auto panel = std::make_shared<Panel>();
    panel->setTitle("Notice");
    panel->footerFactory = [] {
        auto g = std::make_shared<ButtonGroup>();
        g->setDataProvider({{"OK", nullptr}});
        return g;
    };
    panel->setPadding(20);
    panel->setMaxWidth(600);
    panel->setMaxHeight(300);
    // The run of 400 letters has no space to wrap at, so the limits are tried with content that
    // word wrap alone can't make fit.
    auto body = std::make_shared<Label>(std::string(400, 'x') + " and more words to wrap");
    body->setWordWrap(true);
    panel->add(body);
    auto icon = skin(50, 50);
    panel->setIcon(icon);
    panel->setGap(10);
    stage().add(panel);
    settle();
    settle();
    EXPECT_LE(panel->actualWidth(), 600);
    EXPECT_LE(panel->actualHeight(), 300);
    // Both are dereferenced below, so the test has to end here if either is missing.
    ASSERT_TRUE(panel->header() && panel->footer());
    EXPECT_TRUE(panel->header()->hasStyleName(Panel::DefaultChildNameHeader));
    EXPECT_GT(panel->footer()->y(), panel->header()->y());
    EXPECT_GE(panel->content()->x(), 20 + 50 + 10) << "the content starts right of the icon";
    EXPECT_TRUE(driver.showsText("Notice"));
}

TEST_F(KitControls, TextInputTakesTypedTextWithinItsLimitAndMasksPasswords) {
    auto name = std::make_shared<TextInput>();
    name->setName("name");
    name->setSize(400, 60);
    name->setMaxChars(5);
    auto password = std::make_shared<TextInput>();
    password->setName("password");
    password->setSize(400, 60);
    password->setY(100);
    password->setDisplayAsPassword(true);
    auto readOnly = std::make_shared<TextInput>();
    readOnly->setName("read-only");
    readOnly->setSize(400, 60);
    readOnly->setY(200);
    readOnly->setEditable(false);
    readOnly->setText("42");
    int changes = 0;
    name->onChange.connect([&] { ++changes; });
    // The fields are 60 high and start 100 apart, so they don't overlap and a tap can't hit the
    // wrong one.
    for (auto& i : {name, password, readOnly}) stage().add(i);
    settle();

    // Seven letters against a limit of five: the first five stay and the rest is dropped.
    ASSERT_TRUE(driver.typeInto("name", "Galdrun"));
    EXPECT_EQ(name->text(), "Galdr");
    // The accented letter takes two bytes in UTF-8. The literal is split after it because a hex
    // escape runs on through following hex digits and would take in the c.
    ASSERT_TRUE(driver.typeInto("password",
                                "s\xC3\xA9"
                                "cret"));
    EXPECT_EQ(password->text(),
              "s\xC3\xA9"
              "cret");
    // Six bullets for six characters, although the text is seven bytes long: masking goes by
    // character and not by byte.
    EXPECT_TRUE(driver.showsText("\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2"));
    EXPECT_FALSE(driver.showsText("cret")) << "a password never shows";
    // Typing into the field is reported as done, but the text stays as it was. Being read-only
    // bars typing, while setText from code worked above.
    ASSERT_TRUE(driver.typeInto("read-only", "7"));
    EXPECT_EQ(readOnly->text(), "42");

    // The typing above went to other fields since, so the name field needs the focus back before
    // it gets keys.
    tapOn(*name);
    EXPECT_TRUE(name->hasFocus());
    stage().key(Key::Backspace);
    ASSERT_TRUE(driver.type("!"));
    EXPECT_EQ(name->text(), "Gald!");
    // One change for the whole typed word, one for the Backspace and one for the "!". The letters
    // cut off by the limit add none.
    EXPECT_EQ(changes, 3);
}

TEST_F(KitControls, SliderAndProgressBarKeepTheirValuesInRange) {
    auto slider = std::make_shared<Slider>();
    slider->thumb()->setSize(40, 40);
    slider->setMinimum(1);
    slider->setMaximum(50);
    slider->setStep(1);
    slider->setWidth(500);
    int changes = 0;
    slider->onChange.connect([&] { ++changes; });
    stage().add(slider);
    // With steps of 1 counted from 1, 7.4 snaps to 7; 99 is cut to the maximum of 50.
    slider->setValue(7.4f);
    EXPECT_EQ(slider->value(), 7);
    slider->setValue(99);
    EXPECT_EQ(slider->value(), 50);
    settle();
    Rect b = slider->boundsIn(nullptr);
    // The thumb is 40 wide, so 20 from the left edge is where its centre rests at the minimum.
    tap({b.x + 20, b.centre().y});
    EXPECT_EQ(slider->value(), 1) << "a touch at the left end picks the minimum";
    // The three changes are to 7, to 50 and to 1.
    EXPECT_EQ(changes, 3);

    auto bar = std::make_shared<ProgressBar>();
    auto fill = skin(10, 10, 0x00FF00);
    bar->setBackgroundSkin(skin(200, 20));
    bar->setFillSkin(fill);
    bar->setPadding(2);
    bar->setMaximum(100);
    stage().add(bar);
    // The 200 wide background less a padding of 2 on both sides leaves 196 for the fill: half of
    // it is 98, and 150 is held at the maximum of 100, so it gives 196 again.
    for (auto [value, width] : {std::pair{0.f, 0.f}, {50.f, 98.f}, {100.f, 196.f}, {150.f, 196.f}}) {
        bar->setValue(value);
        settle();
        EXPECT_FLOAT_EQ(fill->width(), width) << value;
    }
}

TEST_F(KitControls, ToggleSwitchFlipsOnTapAndShowsItsState) {
    auto sw = std::make_shared<ToggleSwitch>();
    sw->onTrack()->setSize(180, 60);
    sw->thumb()->setSize(90, 60);
    stage().add(sw);
    settle();
    EXPECT_EQ(sw->thumb()->x(), 0);
    tapOn(*sw);
    EXPECT_TRUE(sw->isSelected());
    // The thumb travels the track's width less its own: 180 - 90 = 90.
    EXPECT_EQ(sw->thumb()->x(), 90);
    EXPECT_TRUE(driver.showsText("ON"));
}

TEST_F(KitControls, NineSliceSkinSmallerThanItsFixedCellsStaysWhole) {
    // A 84x75 texture whose centre cell leaves 20+20 columns and 26+26 rows of fixed corners.
    auto texture = Texture::fromBitmap(Bitmap(84, 75, 0xFF808080));
    auto b = std::make_shared<Button>("tiny");
    // The centre starts at 20, 26 and measures 44x23, which leaves 84 - 20 - 44 = 20 columns on
    // the right and 75 - 26 - 23 = 26 rows at the bottom.
    auto nine = std::make_shared<NineSliceImage>(texture, Rect{20, 26, 44, 23});
    b->setDefaultSkin(nine);
    stage().add(b);
    // The fixed cells need 40x52. The sizes fall short of that in both directions, in width alone,
    // and down to nothing; the last is the texture's own size, where nothing has to shrink.
    for (auto [w, h] : {std::pair{30.f, 30.f}, {10.f, 200.f}, {0.f, 0.f}, {84.f, 75.f}}) {
        b->setSize(w, h);
        settle();
        NineSliceGrid g = nine->grid();
        // Three cells along an axis have four edges. Edges in rising order mean that no cell has a
        // negative size, which is what would happen if the corners kept their full size in a
        // button of 30.
        for (int i = 0; i < 3; ++i) {
            EXPECT_LE(g.dstX[i], g.dstX[i + 1]) << w << "x" << h;
            EXPECT_LE(g.dstY[i], g.dstY[i + 1]) << w << "x" << h;
        }
        // The outer edges must span exactly the button's size, even where the corners had to give
        // way.
        EXPECT_FLOAT_EQ(g.dstX[3] - g.dstX[0], w);
        EXPECT_FLOAT_EQ(g.dstY[3] - g.dstY[0], h);
    }
    driver.advance(HeadlessDriver::Step);  // and it draws without trouble
}

}  // namespace
}  // namespace platform
