/*
 * Checks which look the theme gives a control for the style names it carries. Most tests walk a
 * table: a control gets the names, is shown on a themed stage, and its skin, font, colour or size
 * is compared with the expected one. Expected sizes are design steps multiplied by t or T, so they
 * hold for the one stage size and density the fixture sets up. The list row tests build on the
 * same fixture and keep their list in a member while they read the parts of its first row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/kit/Button.h"
#include "platform/kit/ButtonGroup.h"
#include "platform/kit/Callout.h"
#include "platform/kit/DefaultListRow.h"
#include "platform/kit/Header.h"
#include "platform/kit/List.h"
#include "platform/kit/Panel.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/kit/Slider.h"
#include "platform/kit/ToggleButton.h"
#include "platform/kit/ToggleSwitch.h"
#include "theme/ContainerStyles.h"
#include "theme/ListStyles.h"
#include "ThemedStage.h"

namespace sendrix {
namespace {

// 1600 x 900 at 400 dpi, as in the style tables: t = 400 / 326, T = 1.25.
constexpr double t = 400.0 / 326, T = 1.25;

// Each test gets its own stage from this fixture, so names and controls of one test never reach
// the next.
class StyleChoice : public ::testing::Test {
protected:
    // The 400 dpi here is the same 400 that t is computed from; change one without the other and
    // the size checks fail.
    ThemedStage screen{1600, 900, 400};
    template <class C>
    std::shared_ptr<C> named(std::vector<std::string> names) {
        // The names go on before show(), so the control is complete when it reaches the themed
        // stage.
        auto c = std::make_shared<C>();
        for (const auto& n : names) c->addStyleName(n);
        return screen.show(c);
    }
};

// Unknown names must not disturb the result: "no-such-style" alone, or "toggle" with "horse3",
// gives the same skin and label size as no name at all.
TEST_F(StyleChoice, ButtonChainTakesTheFirstKnownNameAndIgnoresTheRest) {
    struct Case {
        std::vector<std::string> names;
        const char* skin;
        // A step of 30 is expected as 30 * 400 / 326, about 36.8, and 40 as about 49.1.
        double size;  // label size in steps of t
    } cases[] = {
        {{}, "button", 30},
        {{"no-such-style"}, "button", 30},
        {{"invisible", "text-link"}, "", 30},
        {{"text-link", "invisible"}, "", 30},  // the chain's order, not the order the names were added
        {{"brown-background", "profile"}, "profile-popup-bg", 40},
        {{"toggle", "horse3"}, "button", 30},
        {{"sendrix-alert-button-group-button"}, "button", 30},
    };
    for (const auto& c : cases) {
        auto b = named<platform::Button>(c.names);
        b->setLabel("OK");
        // The label is set after the button was shown, so the pending work has to run before the
        // skin and label format are read.
        platform::Control::validateAll();
        EXPECT_EQ(ThemedStage::skinName(b->currentSkin()), c.skin) << c.names.size();
        EXPECT_NEAR(b->labelFormat().size, c.size * t, 1e-3) << c.names.size();
        // Taken off again so that the next case starts without this button on the stage.
        b->removeFromParent(true);
    }
}

// "profile" gives a plain button another skin in the test above, yet here it must leave both
// toggle skins at their defaults.
TEST_F(StyleChoice, ToggleButtonsHaveTheirOwnChainNotTheButtons) {
    struct Case {
        std::vector<std::string> names;
        const char* normal;
        const char* selected;
    } cases[] = {
        {{}, "button", "button-selected"},
        {{"toggle", "horse1"}, "button", "button-selected"},
        {{"panel-tight"}, "button-panel", "button-panel-down"},
        {{"invisible", "panel-tight"}, "", ""},
        {{"profile"}, "button", "button-selected"},  // a button name means nothing to a toggle
    };
    for (const auto& c : cases) {
        auto toggle = named<platform::ToggleButton>(c.names);
        // Read before the toggle is selected, since the same currentSkin() answers for both
        // states.
        EXPECT_EQ(ThemedStage::skinName(toggle->currentSkin()), c.normal);
        toggle->setSelected(true);
        // Lets the change of state reach the skin before it is read a second time.
        platform::Control::validateAll();
        EXPECT_EQ(ThemedStage::skinName(toggle->currentSkin()), c.selected);
        toggle->removeFromParent(true);
    }
}

// The order of this chain differs from the buttons': "invisible" gives way to "brown" here, and
// takes the background away when no other known name is present. "left" wins over "right", and
// "brown" over "dark".
TEST_F(StyleChoice, ScrollContainerBackgroundsAndZeroPadding) {
    struct Case {
        std::vector<std::string> names;
        const char* texture;  // "left"/"right": the panel regions of the stone
        platform::Color tint;
    } cases[] = {
        {{}, "stone-bg", 0xFFFFFF},
        {{"unknown"}, "stone-bg", 0xFFFFFF},
        {{"left", "right"}, "left", 0xFFFFFF},
        {{"left-dark"}, "left", 0x404040},
        {{"right"}, "right", 0xFFFFFF},
        {{"brown", "dark"}, "stone-bg", 0xA1671D},
        {{"dark"}, "stone-bg", 0x666666},
        {{"title-header"}, "header-bg", 0xFFFFFF},
        {{"message"}, "message-box", 0xFFFFFF},
        {{"name-tag"}, "name-tag-bg", 0xFFFFFF},
        {{"alpha-panel"}, "alpha-panel", 0xFFFFFF},
        {{"invisible", "unknown"}, "", 0xFFFFFF},
        {{"invisible", "brown"}, "stone-bg", 0xA1671D},
    };
    for (const auto& c : cases) {
        auto box = std::make_shared<platform::ScrollContainer>();
        // Starts from a padding that is not zero, so the zero sum below proves that the theme
        // cleared it. Left alone, the four sides would add up to 28.
        box->setPadding(7);
        for (const auto& n : c.names) box->addStyleName(n);
        screen.show(box);
        auto* skin = box->backgroundSkin().get();
        std::string want = c.texture;
        // An empty texture in the table means no background at all, which is checked as a null
        // skin.
        if (want.empty()) {
            EXPECT_EQ(skin, nullptr);
        } else {
            auto texture = ThemedStage::textureOf(skin);
            // The two side panels are compared with the theme's own texture objects; the other
            // backgrounds are told apart by their atlas name.
            if (want == "left")
                EXPECT_EQ(texture, screen.theme().panelLeftTexture);
            else if (want == "right")
                EXPECT_EQ(texture, screen.theme().panelRightTexture);
            else
                EXPECT_EQ(ThemedStage::atlasName(texture), want);
            auto* image = dynamic_cast<platform::Image*>(skin);
            // The tint is compared just for skins that are an Image; for another kind the texture
            // check stands alone.
            if (image) {
                EXPECT_EQ(image->color(), c.tint) << want;
            }
        }
        EXPECT_EQ(box->paddingTop() + box->paddingLeft() + box->paddingRight() + box->paddingBottom(), 0);
        // The whole list of names is compared, so "right" behind "left" must not glow either.
        EXPECT_EQ(box->filter() != nullptr, c.names == std::vector<std::string>{"right"}) << "only right glows";
        box->removeFromParent(true);
    }
}

TEST_F(StyleChoice, ListsPassTheirNamesToRowsWhichTakeThemApart) {
    struct Case {
        std::vector<std::string> names;
        // The first gap between names becomes an underscore and the later one a space: a, b, c are
        // passed on as "a_b c".
        std::string passed;
    } cases[] = {
        {{}, ""},
        {{"submenu"}, "submenu"},
        {{"iconmenu", "bright-accessory"}, "iconmenu_bright-accessory"},
        {{"a", "b", "c"}, "a_b c"},
    };
    for (const auto& c : cases) {
        auto list = named<platform::List>(c.names);
        EXPECT_EQ(list->customItemRendererStyleName, c.passed);
        list->removeFromParent(true);
    }
    // The way back: a row that carries the joined name gets the two separate names again.
    EXPECT_EQ(ListStyles::rowNames({"iconmenu_bright-accessory"}),
              (std::vector<std::string>{"iconmenu", "bright-accessory"}));
    EXPECT_EQ(ListStyles::rowNames({}), std::vector<std::string>{});
}

// Rows as a list makes them, with the list's names; the row's parts are read once the list has laid out.
class RowStyle : public StyleChoice {
protected:
    // Shows a list with a single item and returns its row. Use the reference before the next call,
    // which puts another list into list_.
    platform::DefaultListRow& row(std::vector<std::string> listNames, platform::RowObject item) {
        list_ = std::make_shared<platform::List>();
        for (const auto& n : listNames) list_->addStyleName(n);
        list_->setSize(1000, 800);
        list_->setDataProvider({std::move(item)});
        screen.show(list_);
        auto* r = dynamic_cast<platform::DefaultListRow*>(list_->rowAt(0));
        EXPECT_NE(r, nullptr);
        return *r;
    }
    // Held by the fixture because row() hands out a bare reference, which does not keep the list
    // alive.
    std::shared_ptr<platform::List> list_;
};

platform::RowObject placeRow(bool enabled = true) {
    // The key "off" holds the enabled flag itself, so true stands for an enabled row. It takes
    // effect in a row whose enabledField names that key.
    platform::RowObject item{
        {"label", "Stables"}, {"accessoryLabel", "Your horses"}, {"icon", SendrixTheme::iconStables}};
    item.set("off", enabled);
    return item;
}

TEST_F(RowStyle, TownMapRowsWithoutNames) {
    auto& r = row({}, placeRow());
    EXPECT_NEAR(r.actualHeight(), 160 * t, 1e-3);
    EXPECT_EQ(r.label()->textFormat().font, "Avenir_Black");
    EXPECT_NEAR(r.label()->textFormat().size, 40 * t, 1e-3);
    EXPECT_EQ(r.label()->textFormat().color, 0x333333u);
    EXPECT_EQ(r.accessoryLabel()->textFormat().font, "Avenir_Book");
    EXPECT_NEAR(r.accessoryLabel()->textFormat().size, 30 * t, 1e-3);
    EXPECT_EQ(r.accessoryLabel()->textFormat().color, 0x8B3417u);
    EXPECT_GT(r.accessoryLabel()->y(), r.label()->y()) << "the description sits below the name";
    EXPECT_EQ(ThemedStage::skinName(r.currentSkin()), "button");
}

TEST_F(RowStyle, HorseActionRowsAreShorterWithBrightDescriptionsAndDisabledShowsPressed) {
    list_ = nullptr;
    auto item = placeRow(false);
    // Built by hand instead of through row(), because the factory has to be in place before the
    // data arrives and rows are made.
    auto& r = [&]() -> platform::DefaultListRow& {
        list_ = std::make_shared<platform::List>();
        list_->addStyleName("iconmenu");
        list_->addStyleName("bright-accessory");
        list_->setSize(1000, 800);
        list_->itemRendererFactory = [] {
            auto row = std::make_shared<platform::DefaultListRow>();
            // Points the row at the flag that placeRow(false) stored, which makes it disabled and
            // gives it the pressed skin.
            row->enabledField = "off";
            return row;
        };
        list_->setDataProvider({item});
        screen.show(list_);
        return *dynamic_cast<platform::DefaultListRow*>(list_->rowAt(0));
    }();
    // About 135 pixels, against about 196 for the rows without names.
    EXPECT_NEAR(r.actualHeight(), 110 * t, 1e-3);
    EXPECT_EQ(r.accessoryLabel()->textFormat().color, 0xEDD56Au);
    EXPECT_NEAR(r.accessoryLabel()->textFormat().size, 30 * t, 1e-3);
    EXPECT_EQ(ThemedStage::skinName(r.currentSkin()), "button-down");
    // An icon takes at least 50 * 1.25 = 62.5 pixels; a texture wider than 50 takes its own width
    // times T.
    float iconWidth = std::max(float(50 * T), SendrixTheme::iconStables->width() * float(T));
    // With an icon of the least width the label starts at 31.25 + 62.5 + 27, about 120.7; a pixel
    // of rounding is allowed.
    EXPECT_NEAR(r.label()->x(), 25 * T + iconWidth + 22 * t, 1.0) << "left padding in T, icon at the icon scale, gap";
}

TEST_F(RowStyle, SubmenuLogAndPickerRows) {
    {
        auto& r = row({"submenu"}, placeRow());
        EXPECT_NEAR(r.actualHeight(), 110 * t, 1e-3);
        EXPECT_NEAR(r.accessoryLabel()->textFormat().size, 25 * t, 1e-3);
        EXPECT_EQ(r.accessoryLabel()->textFormat().color, 0x8B3417u);
        EXPECT_EQ(r.label()->textFormat().align, platform::TextAlign::Center);
    }
    {
        auto& r = row({"log"}, placeRow());
        EXPECT_EQ(ThemedStage::skinName(r.currentSkin()), "horizontal-rule");
        EXPECT_EQ(r.label()->textFormat().color, 0xFFFFFFu);
        EXPECT_NEAR(r.label()->textFormat().size, 20 * t, 1e-3);
        // A lower bound, unlike the exact height of the submenu row: a log row may be taller.
        EXPECT_GE(r.actualHeight(), 110 * t - 1e-3);
    }
    {
        // The accessory text is filled in on purpose, so that its absence from the row below is
        // the style's doing and not the data's.
        platform::RowObject bet{{"label", "Win"}, {"iconLabel", "First past the post"}, {"accessoryLabel", "x"}};
        auto& r = row({"picker-list"}, bet);
        EXPECT_NEAR(r.label()->textFormat().size, 40 * t, 1e-3);
        EXPECT_EQ(r.iconLabel()->textFormat().font, "Avenir_Black");
        EXPECT_NEAR(r.iconLabel()->textFormat().size, 25 * t, 1e-3);
        EXPECT_TRUE(r.accessoryLabel()->text().empty()) << "a picker row shows no accessory";
        EXPECT_GT(r.iconLabel()->y(), r.label()->y());
    }
}

// These parts are made by their parent control, so the test reaches them through the parent and
// adds no style name itself.
TEST_F(StyleChoice, ChildrenTheKitMakesTakeTheirOwnLooks) {
    auto container = named<platform::ScrollContainer>({});
    auto& bar = *container->verticalScrollBar();
    EXPECT_NEAR(bar.explicitWidth(), 5 * T, 1e-3);
    EXPECT_EQ(ThemedStage::skinName(bar.thumb()->currentSkin()), "button-panel-down")
        << "the thumb keeps the bar's look after its own class styled it";
    EXPECT_EQ(bar.thumb()->minHeight(), 0);

    auto slider = named<platform::Slider>({});
    EXPECT_EQ(ThemedStage::skinName(slider->thumb()->currentSkin()), "button");
    EXPECT_NEAR(slider->thumb()->actualHeight(), 100 * T, 1e-3);
    // The width is a minimum of about 196 pixels, while the height is fixed at 100 * 1.25 = 125.
    EXPECT_GE(slider->thumb()->actualWidth(), 160 * t - 1e-3) << "as wide as a plain button";
    EXPECT_EQ(ThemedStage::skinName(slider->minimumTrack()->currentSkin()), "item-slot-background");
    EXPECT_NEAR(slider->minimumTrack()->actualHeight(), 70 * T, 1e-3);

    auto toggle = named<platform::ToggleSwitch>({});
    EXPECT_EQ(ThemedStage::skinName(toggle->thumb()->currentSkin()), "message-box");
    EXPECT_NEAR(toggle->thumb()->actualWidth(), 90 * t, 1e-3);
    EXPECT_EQ(ThemedStage::skinName(toggle->onTrack()->currentSkin()), "text-input-bg");
    // Twice the thumb's width: about 221 pixels against 110.
    EXPECT_NEAR(toggle->onTrack()->actualWidth(), 180 * t, 1e-3);

    // Nothing about the callout is compared; showing it is the whole step.
    auto callout = named<platform::Callout>({});
    (void)callout;
}

TEST_F(StyleChoice, DialogHeadersAndButtonRow) {
    struct Case {
        const char* header;
        const char* font;
        platform::Color colour;
        bool glows;
    } cases[] = {{"message-alert-header", "Avenir_Black", 0x333333, false}, {"achievement", "Carton", 0xFFFFFF, true}};
    for (const auto& c : cases) {
        auto panel = std::make_shared<platform::Panel>();
        // The panel makes its header itself, so the header's style name is handed over through the
        // panel before it is shown.
        panel->customHeaderStyleName = c.header;
        panel->setTitle("Congratulations!");
        screen.show(panel);
        auto& title = *panel->header()->titleLabel();
        EXPECT_EQ(title.textFormat().font, c.font) << c.header;
        EXPECT_EQ(title.textFormat().color, c.colour) << c.header;
        EXPECT_EQ(title.textFormat().align, platform::TextAlign::Center);
        EXPECT_EQ(title.filter() != nullptr, c.glows) << c.header;
        panel->removeFromParent(true);
    }
    auto untitled = std::make_shared<platform::Panel>();
    untitled->customHeaderStyleName = ContainerStyles::NoHeader;
    screen.show(untitled);
    // The header object is still there without a title; the style brings its height down to
    // nothing.
    EXPECT_EQ(platform::itemHeight(*untitled->header()), 0);

    auto group = std::make_shared<platform::ButtonGroup>();
    group->addStyleName(ContainerStyles::MessageAlertButtonGroup);
    group->setDataProvider({{"OK", {}}});
    screen.show(group);
    // An assertion that ends the test, because the first button is read right after it.
    ASSERT_EQ(group->buttons().size(), 1u);
    EXPECT_EQ(group->direction(), platform::Direction::Vertical) << "one button stands in a column";
    auto ok = group->buttons()[0];
    // A real plain button serves as the yardstick, so the comparison still holds when the theme's
    // own numbers change.
    auto plain = screen.show(std::make_shared<platform::Button>("OK"));
    EXPECT_EQ(ok->labelFormat(), plain->labelFormat()) << "a dialog's OK looks exactly like a plain button";
    EXPECT_EQ(ThemedStage::skinName(ok->currentSkin()), "button");
    EXPECT_EQ(ok->minHeight(), plain->minHeight());
}

TEST_F(StyleChoice, MessageDialogSizesFollowTheStage) {
    auto dialog = std::make_shared<platform::Panel>();
    screen.stage().add(dialog);
    // Called directly on a panel already on the stage. The limits are shares of that stage: 1120
    // to 1280 wide, and 630 to 900 high.
    ContainerStyles::messageAlertInitializer(*dialog);
    EXPECT_NEAR(dialog->minWidth(), 1600 * 0.7, 1e-3);
    EXPECT_NEAR(dialog->maxWidth(), 1600 * 0.8, 1e-3);
    EXPECT_NEAR(dialog->minHeight(), 900 * 0.7, 1e-3);
    EXPECT_NEAR(dialog->maxHeight(), 900, 1e-3) << "a long text grows the dialog up to the whole stage";
    EXPECT_EQ(ThemedStage::skinName(dialog->backgroundSkin().get()), "message-box");
    EXPECT_NEAR(dialog->paddingTop(), 50 * t, 1e-3);

    auto achievement = std::make_shared<platform::Panel>();
    // The name has to be there before the initializer runs, since it turns the dialog into one
    // without a background and at least as wide as the stage.
    achievement->addStyleName("achievement");
    screen.stage().add(achievement);
    ContainerStyles::messageAlertInitializer(*achievement);
    EXPECT_EQ(achievement->backgroundSkin(), nullptr);
    EXPECT_EQ(achievement->minWidth(), 1600);
    EXPECT_EQ(achievement->maxHeight(), 900);
    // The flag chooses between the achievement text, white with a glow like its header, and the
    // dark text of an ordinary message.
    EXPECT_EQ(ContainerStyles::messageLook(true).format.color, 0xFFFFFFu);
    EXPECT_NE(ContainerStyles::messageLook(true).glow, nullptr);
    EXPECT_EQ(ContainerStyles::messageLook(false).format.color, 0x333333u);
}

}  // namespace
}  // namespace sendrix
