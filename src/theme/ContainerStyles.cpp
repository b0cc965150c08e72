/*
 * Dresses containers, message dialogs, switches, sliders and callouts by setting skins, paddings,
 * sizes and text formats on the control it is handed. The methods keep no state of their own:
 * textures and font steps are read from SendrixTheme at the moment of the call. Properties of the
 * control itself are set directly, while changes to an inner part, such as a thumb or a header's
 * title, go through Styling::afterStyled so that they land on top of the part's own look. A
 * message dialog is dressed by several methods, and its panel, text and header must agree on
 * whether it is an achievement.
 */
#include "theme/ContainerStyles.h"

#include "platform/scene/GlowFilter.h"
#include "platform/scene/Image.h"
#include "platform/scene/Stage.h"
#include "theme/SendrixTheme.h"
#include "theme/Styling.h"

namespace sendrix {

using platform::Color;
using S = Styling;

namespace {

// The default tint of white leaves the picture's colours as they are; a grey such as 0x404040
// darkens the same texture, so one texture serves several looks.
std::shared_ptr<platform::Image> picture(std::shared_ptr<platform::Texture> texture, Color tint = platform::White) {
    auto image = std::make_shared<platform::Image>(std::move(texture));
    image->setColor(tint);
    return image;
}

std::shared_ptr<platform::GlowFilter> darkGlow(float blur) {
    return std::make_shared<platform::GlowFilter>(0x000000, 1.f, blur, 1.f);
}

}  // namespace

// The chain stops at the first name that matches, so a container named both "left" and "right"
// gets the left panel and no glow. A container with none of the names gets the untinted stone.
void ContainerStyles::scrollContainerInitializer(platform::ScrollContainer& c) {
    auto* theme = SendrixTheme::instance;
    auto stone = SendrixTheme::backgroundTexture;
    // The panel textures belong to the theme object, which may not exist yet; the null is then
    // handed on as the texture. The static textures are read without that check.
    auto left = theme ? theme->panelLeftTexture : nullptr;
    if (c.hasStyleName("left")) {
        c.setBackgroundSkin(picture(left));
    } else if (c.hasStyleName("panel-edge")) {
        auto edge = picture(SendrixTheme::texture("panel-edge"));
        // The picture's own bounds are scaled by the size of one unit. With S::T(1) at 0.5, an
        // edge of 40 by 200 becomes 20 by 100.
        float w = edge->localBounds().width * S::T(1), h = edge->localBounds().height * S::T(1);
        edge->setSize(w, h);
        c.setBackgroundSkin(edge);
        // A width the screen has set itself is kept; otherwise the container becomes exactly as
        // wide as its edge picture.
        if (!platform::isSet(c.explicitWidth())) c.setWidth(w);
    } else if (c.hasStyleName("name-tag")) {
        c.setBackgroundSkin(S::skin(SendrixTheme::nameTagTexture));
    } else if (c.hasStyleName("alpha-panel")) {
        c.setBackgroundSkin(S::skin(SendrixTheme::alphaPanel));
    } else if (c.hasStyleName("left-dark")) {
        c.setBackgroundSkin(picture(left, 0x404040));
    } else if (c.hasStyleName("right")) {
        c.setBackgroundSkin(picture(theme ? theme->panelRightTexture : nullptr));
        // The display list draws a filtered object once and reuses the picture until something in it
        // changes, so the glow costs one pass, not one a frame.
        c.setFilter(darkGlow(S::T(10)));
    } else if (c.hasStyleName("brown")) {
        c.setBackgroundSkin(picture(stone, 0xA1671D));
    } else if (c.hasStyleName("dark")) {
        c.setBackgroundSkin(picture(stone, 0x666666));
    } else if (c.hasStyleName("title-header")) {
        c.setBackgroundSkin(picture(theme ? theme->headerBG : nullptr));
    } else if (c.hasStyleName("message")) {
        c.setBackgroundSkin(S::skin(SendrixTheme::messageBoxTexture));
    } else if (c.hasStyleName("invisible")) {
        // A null skin removes the background, whereas leaving this branch out would drop the
        // container into the stone default below.
        c.setBackgroundSkin(nullptr);
    } else {
        c.setBackgroundSkin(picture(stone));
    }
    // Screens place their children with margins of their own.
    c.setPadding(0);
}

void ContainerStyles::verticalScrollBarInitializer(platform::ScrollBar& bar) {
    bar.setWidth(S::T(5));
    bar.setTrackSkin(nullptr);
    bar.setPadding(0);
    auto* thumb = bar.thumb().get();
    // The callback holds a plain pointer, which does not keep the thumb alive, so it must not run
    // after the thumb is gone.
    S::afterStyled(*thumb, [thumb] {
        thumb->setDefaultSkin(S::skin(SendrixTheme::buttonPanelDownTexture));
        thumb->setDownSkin(nullptr);
        thumb->setPadding(0);
        // The zero minimums let the thumb become as narrow as the bar's 5 units; a larger minimum
        // left by the thumb's own look would hold it wider.
        thumb->setMinWidth(0);
        thumb->setMinHeight(0);
        thumb->setWidth(S::T(5));
    });
}

void ContainerStyles::scrollSignInitializer(platform::ScrollSign& sign) {
    sign.setHeight(S::t(40));
    sign.setColors(0x29241E, 0xFFF4DC);
    sign.setBandAlpha(0.7f);
}

// Sizes come from the stage, so the dialog has to be on one when this runs. On a stage of 1000 by
// 600 an ordinary dialog is 700 to 800 wide and 420 to 600 high; an achievement has equal minimum
// and maximum, which pins it to 1000 by 600.
void ContainerStyles::messageAlertInitializer(platform::Panel& dialog) {
    bool achievement = dialog.hasStyleName("achievement");
    auto* stage = dialog.stage();
    // Without a stage both sizes are 0, and so are all the limits derived from them.
    float w = stage ? float(stage->stageWidth()) : 0.f, h = stage ? float(stage->stageHeight()) : 0.f;
    dialog.setPadding(S::t(50));
    if (achievement) {
        // Transparent over the overlay, covering the whole stage.
        dialog.setBackgroundSkin(nullptr);
        dialog.setGap(S::t(50));
        dialog.setMinWidth(w);
        dialog.setMaxWidth(w);
        dialog.setMinHeight(h);
        dialog.setMaxHeight(h);
    } else {
        dialog.setBackgroundSkin(S::skin(SendrixTheme::messageBoxTexture));
        dialog.setGap(S::t(35));
        dialog.setMinWidth(w * 0.7f);
        dialog.setMaxWidth(w * 0.8f);
        dialog.setMinHeight(h * 0.7f);
        // The sizes are a minimum: a longer text makes the dialog taller, up to the whole stage, and only
        // beyond that does the message scroll.
        dialog.setMaxHeight(h);
    }
}

// Only the format and the glow differ between the two cases. HTML and word wrap keep the defaults
// of MessageLook, and an ordinary dialog's glow stays null.
MessageLook ContainerStyles::messageLook(bool achievement) {
    MessageLook look;
    if (achievement) {
        look.format = S::format(S::Book, SendrixTheme::fontSize5 * SendrixTheme::nTextScale, 0xFFFFFF);
        look.glow = darkGlow(S::t(4));
    } else {
        look.format = S::format(S::Book, SendrixTheme::fontSize3 * SendrixTheme::nTextScale, 0x333333);
    }
    return look;
}

void ContainerStyles::alertHeaderInitializer(platform::Header& header) {
    header.setBackgroundSkin(nullptr);
    // The order is top, right, bottom, left, so the header has no padding of its own below the
    // title.
    header.setPadding(S::t(60), S::t(30), 0, S::t(30));
    // The name is read now and captured by value, because the callback may run after this method
    // has returned and its locals are gone.
    bool achievement = header.hasStyleName("achievement");
    auto* title = header.titleLabel().get();
    S::afterStyled(*title, [title, achievement] {
        if (achievement) {
            title->setTextFormat(S::format(S::Carton, SendrixTheme::fontSize6 * SendrixTheme::nTextScale, 0xFFFFFF,
                                           platform::TextAlign::Center));
            title->setFilter(darkGlow(S::t(4)));
            title->setHtml(true);
            title->setWordWrap(true);
        } else {
            title->setTextFormat(S::format(S::Black, SendrixTheme::fontSize5 * SendrixTheme::nTextScale, 0x333333,
                                           platform::TextAlign::Center));
            title->setWordWrap(true);
        }
        // A title is a few words: one too wide for the dialog shrinks the title rather than breaking.
        title->setWholeWords(true);
        title->setEmbedFonts(true);
    });
}

void ContainerStyles::alertNoHeaderInitializer(platform::Header& header) {
    header.setBackgroundSkin(nullptr);
    header.setPadding(0);
    header.setCollapsed(true);
}

void ContainerStyles::alertButtonGroupInitializer(platform::ButtonGroup& group) {
    group.setDirection(platform::Direction::Vertical);
    group.setHorizontalAlign(platform::HorizontalAlign::Center);
    group.setVerticalAlign(platform::VerticalAlign::Justify);
    group.setGap(S::T(24));
    group.setPadding(S::T(12), S::T(40), S::T(40), S::T(40));
    group.customButtonStyleName = SendrixTheme::COMPONENT_NAME_ALERT_BUTTON_GROUP_BUTTON;
}

// Both labels share one format, so on and off differ by their words and not by their look.
void ContainerStyles::toggleSwitchInitializer(platform::ToggleSwitch& toggle) {
    auto f = S::format(S::Black, SendrixTheme::fontSize3 * SendrixTheme::nTextScale, 0xFFFFFF);
    toggle.setOnLabelFormat(f);
    toggle.setOffLabelFormat(f);
}

// The thumb is half as wide as the track of 180 and just as high as its 60, so it covers one half
// of the switch. Change its size together with toggleSwitchTrackInitializer.
void ContainerStyles::toggleThumbInitializer(platform::Button& thumb) {
    thumb.setDefaultSkin(S::skin(SendrixTheme::messageBoxTexture));
    thumb.setPadding(0);
    thumb.setSize(S::t(90), S::t(60));
}

void ContainerStyles::toggleSwitchTrackInitializer(platform::Button& track) {
    track.setDefaultSkin(S::skin(SendrixTheme::textBackgroundTexture));
    track.setPadding(0);
    track.setSize(S::t(180), S::t(60));
}

void ContainerStyles::sliderInitializer(platform::Slider& slider) {
    // The thumb first takes the plain button look from its own class; the slider's changes come after.
    auto* thumb = slider.thumb().get();
    // The plain look also sets skins and a height, which would replace these three if they were
    // set at once. Whatever else it sets on the thumb stays.
    S::afterStyled(*thumb, [thumb] {
        thumb->setDefaultSkin(S::skin(SendrixTheme::buttonTexture));
        thumb->setDownSkin(S::skin(SendrixTheme::buttonDownTexture));
        thumb->setHeight(S::T(100));
    });
}

// The track is lower than the slider's thumb, 70 units against 100, so the thumb stands out beyond
// it.
void ContainerStyles::sliderMinimumTrackInitializer(platform::Button& track) {
    track.setDefaultSkin(S::skin(SendrixTheme::itemSlotBackground));
    track.setPadding(0);
    track.setHeight(S::T(70));
}

void ContainerStyles::calloutInitializer(platform::Callout& callout) {
    callout.setBackgroundSkin(S::skin(SendrixTheme::profilePopupBG));
    callout.setPadding(S::t(10));
}

}  // namespace sendrix
