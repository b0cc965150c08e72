/*
 * Checks the look the theme gives to buttons, labels and text inputs on a 1600 by 900 stage at 400
 * dpi. The fixture builds a new theme for each test, after the screen size and density are set, so
 * expected sizes can be written as design sizes times t or T. Controls are given their style
 * names, put on the stage and validated by show(), and only then are fonts, sizes, colours and
 * skins read back. Skins are compared by the atlas name of their texture. The table tests remove
 * each control before the next row, so rows do not affect one another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/kit/Button.h"
#include "platform/scene/GlowFilter.h"
#include "platform/kit/Label.h"
#include "platform/kit/PopUpManager.h"
#include "platform/scene/Quad.h"
#include "platform/kit/TextInput.h"
#include "platform/input/Touch.h"
#include "ThemedStage.h"

namespace sendrix {
namespace {

using platform::TextAlign;

// 900 px at 400 dpi: 2.25 inches, so the starting font steps, a text scale of 400 / 326 and a texture
// scale of 1.25 (t and T differ, so a mix-up shows).
constexpr int Width = 1600, Height = 900;
constexpr double Dpi = 400, t = 400.0 / 326, T = 1.25;

// GoogleTest constructs a new fixture object for each test, so the stage and the theme's static
// scales are set up afresh and no test depends on the order in which the others run.
class StyleTable : public ::testing::Test {
protected:
    ThemedStage screen{Width, Height, Dpi};
};

TEST_F(StyleTable, StartsFromTheMeasuredScreen) {
    // The text scale is a repeating fraction, about 1.22699, so it is compared within a tolerance.
    // 1.25 is exact in binary and can be compared as equal.
    EXPECT_NEAR(SendrixTheme::nTextScale, t, 1e-9);
    EXPECT_DOUBLE_EQ(SendrixTheme::nTextureScale, T);
    EXPECT_DOUBLE_EQ(SendrixTheme::iconScale, T);
    EXPECT_DOUBLE_EQ(SendrixTheme::assetScale, 1);
    EXPECT_EQ(SendrixTheme::fontSize3, 30);
    EXPECT_EQ(screen.stage().backgroundColor(), 0x000000u);

    // Behind a modal pop-up: the dark wood colour at 80 %, stretched over the stage.
    auto dialog = std::make_shared<platform::Quad>(200, 100, 0xFFFFFF);
    platform::PopUpManager::addPopUp(dialog);
    platform::Control::validateAll();
    auto& children = screen.stage().children();
    // Guards the index below: size() is unsigned, so with fewer than two children size() - 2 would
    // wrap round to a huge number.
    ASSERT_GE(children.size(), 2u);
    // The overlay is expected directly beneath the dialog, which makes it the last child but one.
    auto* overlay = dynamic_cast<platform::Quad*>(children[children.size() - 2].get());
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->color(), 0x29241Eu);
    EXPECT_FLOAT_EQ(overlay->alpha(), 0.8f);
    EXPECT_EQ(overlay->localBounds().width, Width);
    EXPECT_EQ(overlay->localBounds().height, Height);
    // The pop-up manager is reached through static calls and outlives this test's stage, so the
    // dialog is taken out before the fixture clears the manager's root.
    platform::PopUpManager::removePopUp(dialog.get(), true);
}

TEST_F(StyleTable, ButtonsByName) {
    // One row per style name. An empty skin name means the button shows no atlas picture, and a
    // minimum of 0 means the style sets no lower limit. At this density the default button's 160
    // by 110 becomes about 196.3 by 135.0 pixels.
    struct Case {
        const char* name;
        const char* font;
        double size;
        platform::Color colour;
        const char* skin;
        const char* pressed;  // the skin while held down
        float minWidth, minHeight;
    } cases[] = {
        {"", "Avenir_Black", 30 * t, 0x333333, "button", "button-down", float(160 * t), float(110 * t)},
        {"profile", "Avenir_Black", 40 * t, 0xFFFFFF, "profile-popup-bg", "profile-popup-bg", 0, float(70 * t)},
        {"big-text", "Avenir_Black", 60 * t, 0x333333, "button", "button-down", 0, 0},
        {"brown-background", "Avenir_Black", 25 * t, 0xD5D5D5, "button-brown-background", "button-brown-background", 0,
         0},
        {"right-arrow", "Avenir_Black", 30 * t, 0xD5D5D5, "right-arrow", "right-arrow-down", 0, 0},
        {"invisible", "Avenir_Black", 30 * t, 0xFFFFFF, "", "", 0, 0},
        {"text-link", "Avenir_Black", 40 * t, 0xF9F49B, "", "", 0, 0},
        {"link-with-icon", "Avenir_Black", 25 * t, 0xFFFFFF, "", "", 0, 0},
        {"icon-button", "Avenir_Black", 40 * t, 0x333333, "button", "button-down", float(100 * t), float(110 * t)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = std::make_shared<platform::Button>("Label");
        // The row with the empty name gets no style name at all, so it checks the default button.
        if (*c.name) b->addStyleName(c.name);
        screen.show(b);
        EXPECT_EQ(b->labelFormat().font, c.font);
        EXPECT_NEAR(b->labelFormat().size, c.size, 1e-3);
        EXPECT_EQ(b->labelFormat().color, c.colour);
        EXPECT_NEAR(b->minWidth(), c.minWidth, 1e-3);
        EXPECT_NEAR(b->minHeight(), c.minHeight, 1e-3);
        EXPECT_EQ(ThemedStage::skinName(b->currentSkin()), c.skin);
        // Taken in stage coordinates, the space in which touch() is given its point. It is read
        // after show() has laid the button out, as before that the centre would not be final.
        auto centre = b->boundsIn(nullptr).centre();
        screen.stage().touch(3, platform::TouchPhase::Began, centre);
        // The skin is chosen during validation, so the pressed look can be read only after this
        // pass. Rows with the same picture in both columns check that pressing leaves the skin
        // alone.
        platform::Control::validateAll();
        EXPECT_EQ(ThemedStage::skinName(b->currentSkin()), c.pressed);
        // Lifts the same touch id that was pressed, so the next row starts with no finger down.
        screen.stage().touch(3, platform::TouchPhase::Ended, centre);
        b->removeFromParent(true);
    }
}

TEST_F(StyleTable, PlainButtonPaddingsAndIconClose) {
    auto plain = screen.show(std::make_shared<platform::Button>("OK"));
    EXPECT_NEAR(plain->paddingLeft(), 30 * t, 1e-3);
    EXPECT_NEAR(plain->paddingRight(), 30 * t, 1e-3);
    // Top and bottom differ on purpose in the expected values: about 22.1 pixels above the label
    // and 18.4 below.
    EXPECT_NEAR(plain->paddingTop(), 18 * t, 1e-3);
    EXPECT_NEAR(plain->paddingBottom(), 15 * t, 1e-3);
    EXPECT_NEAR(plain->gap(), 20 * t, 1e-3);
    EXPECT_EQ(plain->iconPosition(), platform::IconPosition::Left);

    // A square of 100 T whatever the picture's own size, the picture fitted inside.
    auto close = screen.show(std::make_shared<platform::Button>(), {"icon-close"});
    // The square follows the texture scale, not the text scale: 100 * 1.25 is 125 pixels, where t
    // would give about 122.7. The tolerance is far smaller than that gap.
    EXPECT_NEAR(close->actualWidth(), 100 * T, 1e-3);
    EXPECT_NEAR(close->actualHeight(), 100 * T, 1e-3);
    ASSERT_NE(close->currentIcon(), nullptr);
    EXPECT_EQ(ThemedStage::skinName(close->currentIcon()), "button-close");
    // Measured in the button's own coordinates, so the button's place on the stage does not enter
    // into it.
    auto icon = close->currentIcon()->boundsIn(close.get());
    EXPECT_LE(icon.width, 100 * T + 1e-3);
    EXPECT_LE(icon.height, 100 * T + 1e-3);
    // With the two upper limits above, this means the longer side reaches 125 pixels exactly and
    // the shorter one stays within it. A picture left at its own smaller size would fail here.
    EXPECT_NEAR(std::max(icon.width, icon.height), 100 * T, 1e-3);
}

TEST_F(StyleTable, InvisibleButtonsTakeTouchesOverTheirWholeArea) {
    auto stall = screen.show(std::make_shared<platform::Button>(), {"invisible"});
    stall->setPosition(200, 200);
    stall->setSize(400, 300);
    // Brings the new size into effect before the tap is aimed at it.
    platform::Control::validateAll();
    EXPECT_EQ(stall->currentSkin(), nullptr);
    int taps = 0;
    stall->onTriggered.connect([&] { ++taps; });
    // The button covers x 200 to 600 and y 200 to 500, so this point is 10 pixels inside its
    // bottom right corner. With no skin to hit, the touch has to be accepted by the button's own
    // area.
    EXPECT_TRUE(screen.driver().tapAt(590, 490)) << "a corner far from any label";
    EXPECT_EQ(taps, 1);
}

TEST_F(StyleTable, LeftArrowFillsTheRightArrowsBoxMirrored) {
    auto right = screen.show(std::make_shared<platform::Button>(), {"right-arrow"});
    auto left = screen.show(std::make_shared<platform::Button>(), {"left-arrow"});
    auto texture = SendrixTheme::texture("right-arrow");
    ASSERT_TRUE(texture);
    EXPECT_NEAR(right->actualWidth(), texture->width() * T, 1e-3) << "drawn at the icon scale";
    EXPECT_NEAR(left->actualWidth(), right->actualWidth(), 1e-3);
    EXPECT_NEAR(left->actualHeight(), right->actualHeight(), 1e-3);
    // Each box is taken relative to its own button, which makes the two comparable. Mirroring with
    // a negative scale swings a picture to the other side of its origin, so x is checked as well
    // as width: a flip without a matching shift would land outside the box.
    auto rightBox = right->currentSkin()->boundsIn(right.get());
    auto leftBox = left->currentSkin()->boundsIn(left.get());
    EXPECT_NEAR(leftBox.x, rightBox.x, 1e-3);
    EXPECT_NEAR(leftBox.width, rightBox.width, 1e-3);
    EXPECT_LT(left->currentSkin()->scaleX(), 0) << "points the other way";
    EXPECT_EQ(ThemedStage::skinName(left->currentSkin()), "right-arrow");
}

// Names are added in the order listed, and the remaining fields are the format expected from the
// whole combination.
struct LabelCase {
    std::vector<std::string> names;
    const char* font;
    double size;
    platform::Color colour;
    TextAlign align;
    bool wrap;
};

TEST_F(StyleTable, LabelsByName) {
    const TextAlign L = TextAlign::Left, C = TextAlign::Center, R = TextAlign::Right;
    // Many rows pair a style with a modifier to pin down which of them yields. "huge" turns
    // "header-white" from 50 t into 70 t, about 85.9 pixels, but leaves "text-over-icon" at 20 t.
    // "white" recolours "header3" and not "header2", and "nowrap" stops "info-white" from wrapping
    // but not "account-page-description". An unknown name changes nothing. "race-sign" takes its
    // size from the stage height, 900 * 0.05 = 45 pixels, and not from the text scale.
    const LabelCase cases[] = {
        {{}, "Avenir_Book", 30 * t, 0x333333, L, true},
        {{"left", "unknown"}, "Avenir_Book", 30 * t, 0x333333, L, true},
        {{"strong"}, "Avenir_Black", 30 * t, 0x000000, L, false},
        {{"header", "strong"}, "Avenir_Black", 30 * t, 0x000000, L, false},
        {{"loading"}, "Carton", 80 * t, 0xFFFFFF, L, true},
        {{"name-tag", "right"}, "Avenir_Black", 30 * t, 0x000000, C, false},
        {{"race-sign", "huge"}, "Avenir_Black", Height * 0.05, 0x000000, C, false},
        {{"header3", "white"}, "Avenir_Black", 25 * t, 0xFFFFFF, C, false},
        {{"header4"}, "Avenir_Book", 25 * t, 0x000000, C, false},
        {{"header5", "orange", "grey"}, "Avenir_Black", 20 * t, 0xFBB040, C, false},
        {{"header2", "white"}, "Avenir_Black", 30 * t, 0x333333, L, false},
        {{"account-page-description", "nowrap"}, "Avenir_Book", 30 * t, 0xFFFFFF, L, true},
        {{"text-input", "small"}, "Avenir_Book", 50 * t, 0x333333, L, false},
        {{"text-input-label", "huge"}, "Avenir_Book", 50 * t, 0xFFFFFF, L, false},
        {{"header", "centered"}, "Carton", 40 * t, 0x333333, C, true},
        {{"header-white-big"}, "Carton", 60 * t, 0xFFFFFF, L, true},
        {{"header-white", "huge"}, "Carton", 50 * t * 1.4, 0xFFFFFF, L, true},
        {{"results-content-alt"}, "Avenir_Book_Oblique", 20 * t, 0x8B3417, L, true},
        {{"subheader", "small"}, "Avenir_Book_Oblique", 25 * t * 0.8, 0xCCCCCC, L, true},
        {{"raceInfoLeft", "white"}, "Carton", 60 * t, 0xFFFFFF, L, false},
        {{"raceInfoTop", "white", "right"}, "Avenir_Black", 30 * t, 0xFFFFFF, R, false},
        {{"raceInfoBottom"}, "Avenir_Book", 30 * t, 0x000000, L, false},
        {{"text-over-icon", "huge"}, "Avenir_Black", 20 * t, 0xFFFFFF, C, false},
        {{"info-white", "nowrap"}, "Avenir_Book", 25 * t, 0xFFFFFF, L, false},
        {{"info-white"}, "Avenir_Book", 25 * t, 0xFFFFFF, L, true},
        {{"info-alt"}, "Avenir_Book", 25 * t, 0xFBB03B, L, true},
        {{"leader-alt"}, "Avenir_Book", 20 * t, 0xFBB03B, L, false},
        {{"item-header-sml", "centered", "right"}, "Avenir_Black", 25 * t, 0x333333, R, false},
        {{"button-alt", "huge", "small"}, "Avenir_Book", 20 * t * 0.8, 0x8B3417, L, true},
        {{"stall-number"}, "Avenir_Black", 80 * t, 0xFFFFFF, L, true},
    };
    for (const auto& c : cases) {
        std::string trace;
        for (const auto& n : c.names) trace += n + " ";
        SCOPED_TRACE(trace);
        auto label = std::make_shared<platform::Label>("Text");
        // The names go on before the label is shown, so the first validation already sees the full
        // combination.
        for (const auto& n : c.names) label->addStyleName(n);
        screen.show(label);
        EXPECT_EQ(label->textFormat().font, c.font);
        EXPECT_NEAR(label->textFormat().size, c.size, 1e-3);
        EXPECT_EQ(label->textFormat().color, c.colour);
        EXPECT_EQ(label->textFormat().align, c.align);
        EXPECT_EQ(label->wordWrap(), c.wrap);
        // Given half the room its text needs, a one-line label shrinks to fit it; a wrapping one is flowing
        // text, at its size, breaking inside the word.
        const float natural = label->textRenderer()->textWidth(), high = label->textRenderer()->textHeight();
        // Both natural measures were taken before this call, since the change of width alters what
        // the renderer reports.
        label->setWidth(natural / 2);
        platform::Control::validateAll();
        if (c.wrap) {
            // The text now needs more than one line, so it grows taller.
            EXPECT_GT(label->textRenderer()->textHeight(), high);
        } else {
            EXPECT_LE(label->textRenderer()->textWidth(), natural / 2);
            // The height has to drop along with the width, which tells text drawn smaller from
            // text that is merely cut off at the edge.
            EXPECT_LT(label->textRenderer()->textHeight(), high);
        }
        label->removeFromParent(true);
    }
}

TEST_F(StyleTable, LabelHtmlAddsUpAndGlowsReplaceEachOther) {
    // The filter rows show that the order of adding does not decide the winner: "outline" keeps
    // its blur of 2 t, about 2.5 pixels, though "glow" is added after it, and "outline-big" holds
    // against a later "outline".
    struct Case {
        std::vector<std::string> names;
        bool html;
        float blur;  // 0: no filter
    } cases[] = {
        {{"log-main"}, true, 0},
        {{"info-white-html", "html"}, true, 0},
        {{"strong", "html"}, true, 0},
        {{"strong"}, false, 0},
        {{"glow"}, false, float(10 * t)},
        {{"glow", "glow-big"}, false, float(20 * t)},
        {{"outline", "glow"}, false, float(2 * t)},
        {{"outline-big", "outline"}, false, float(4 * t)},
    };
    for (const auto& c : cases) {
        auto label = std::make_shared<platform::Label>("Text");
        for (const auto& n : c.names) label->addStyleName(n);
        screen.show(label);
        EXPECT_EQ(label->isHtml(), c.html) << c.names[0];
        // Null both when the label has no filter and when the filter is of another kind, so a row
        // with blur 0 rules out a glow only.
        auto* glow = dynamic_cast<platform::GlowFilter*>(label->filter().get());
        if (c.blur == 0) {
            EXPECT_EQ(glow, nullptr) << c.names[0];
        } else {
            ASSERT_NE(glow, nullptr) << c.names[0];
            EXPECT_NEAR(glow->blur, c.blur, 1e-3) << c.names[0];
            EXPECT_EQ(glow->color, 0x000000u);
        }
        label->removeFromParent(true);
    }
}

TEST_F(StyleTable, StyleSheetLabelsShowTheirTextAsAParagraphWithTouchableLinks) {
    auto label = std::make_shared<platform::Label>("See <a href='help'>help</a>");
    label->addStyleName("stylesheet");
    label->addStyleName("small");
    screen.show(label);
    // The paragraph tags become part of the label's own text, which lets the sheet's "p" style
    // apply to all of it.
    EXPECT_EQ(label->text(), "<p>See <a href='help'>help</a></p>");
    EXPECT_TRUE(label->isHtml());
    EXPECT_TRUE(label->touchable());
    ASSERT_TRUE(label->styleSheet());
    auto* paragraph = label->styleSheet()->style("p");
    ASSERT_NE(paragraph, nullptr);
    // Sheet sizes are whole numbers, rounded down: 25 t is about 30.67, times 0.8 for "small" is
    // 24.54, giving 24. The fallback of 0 makes an unset size fail the comparison.
    EXPECT_EQ(paragraph->size.value_or(0), std::floor(float(25 * t) * 0.8f));
    EXPECT_EQ(paragraph->font.value_or(""), "Avenir_Book");
    ASSERT_NE(label->styleSheet()->style("a"), nullptr);
    EXPECT_EQ(label->styleSheet()->style("a")->color.value_or(0), 0x8B3417u);
}

// "left" changes the alignment alone, and "noembed" leaves the font as it was.
TEST_F(StyleTable, TextInputs) {
    struct Case {
        std::vector<std::string> names;
        TextAlign align;
    } cases[] = {{{}, TextAlign::Center}, {{"left"}, TextAlign::Left}, {{"left", "noembed"}, TextAlign::Left}};
    for (const auto& c : cases) {
        auto input = std::make_shared<platform::TextInput>();
        for (const auto& n : c.names) input->addStyleName(n);
        screen.show(input);
        EXPECT_EQ(input->textFormat().font, "Avenir_Book");
        EXPECT_NEAR(input->textFormat().size, 50 * t, 1e-3);
        EXPECT_EQ(input->textFormat().color, 0xFFFFFFu);
        EXPECT_EQ(input->textFormat().align, c.align);
        // The height follows the font: 50 t is about 61.3 pixels, and 1.6 times that is about
        // 98.2.
        EXPECT_NEAR(input->minHeight(), 50 * t * 1.6, 1e-3);
        EXPECT_GE(input->actualHeight(), 50 * t * 1.6 - 1e-3);
        ASSERT_FALSE(input->children().empty());
        // The background has to be the first child. The check above keeps front() from being
        // called on an empty list.
        EXPECT_EQ(ThemedStage::skinName(input->children().front().get()), "text-input-bg");
        input->removeFromParent(true);
    }
}

}  // namespace
}  // namespace sendrix
