/*
 * Dresses the game's buttons: each initializer looks at a button's style names and sets skins,
 * label format, padding and sizes to match. The names are tested in a fixed order and the first
 * match decides the whole look, with a plain board as the fallback. Alert buttons run through the
 * same chain as ordinary ones, while toggle buttons have a shorter chain of their own. The style
 * names must be on the button before its initializer runs, because they are read only then.
 */
#include "theme/ButtonStyles.h"

#include <algorithm>

#include "platform/scene/Image.h"
#include "theme/SendrixTheme.h"
#include "theme/Styling.h"

namespace sendrix {

using platform::Button;
using platform::ButtonState;
using platform::HorizontalAlign;
using platform::IconPosition;
using platform::VerticalAlign;
using S = Styling;

namespace {

constexpr platform::Color DarkGrey = 0x333333, White = 0xFFFFFF, LightGrey = 0xD5D5D5, PaleYellow = 0xF9F49B;

// The step is a theme font size, multiplied here by the theme's text scale, so callers pass it
// unscaled. Wrapping is set on every call, so a caller that leaves it out turns it off.
void label(Button& b, double step, platform::Color color, bool wrap = false) {
    b.setLabelFormat(S::format(S::Black, step * SendrixTheme::nTextScale, color));
    b.setWordWrap(wrap);
    b.setEmbedFonts(true);
    // A button's words are short interface words: they shrink to fit rather than break inside.
    b.setWholeWords(true);
}

// An arrow picture at the icon scale; mirrored, it is flipped about its own middle so that it covers
// the very box the unmirrored arrow covers.
std::shared_ptr<platform::Image> arrow(const char* name, bool mirrored) {
    auto image = std::make_shared<platform::Image>(SendrixTheme::texture(name));
    float w = image->localBounds().width * float(SendrixTheme::iconScale);
    float h = image->localBounds().height * float(SendrixTheme::iconScale);
    image->setSize(w, h);
    if (mirrored) {
        // Flipping about x = 0 puts the picture left of its origin, so it is then moved right by
        // its width. With a 80 wide texture and an icon scale of 0.5, w is 40: the flip covers -40
        // to 0, the move brings it back to 0 to 40.
        image->setScaleX(-1);
        image->setX(w);
    }
    return image;
}

// Both directions draw the same two right-pointing textures. Each state gets an image of its own,
// since one display object can't serve as two skins with separate lives.
void arrowButton(Button& b, bool mirrored) {
    b.setDefaultSkin(arrow("right-arrow", mirrored));
    b.setDownSkin(arrow("right-arrow-down", mirrored));
    label(b, SendrixTheme::fontSize3, LightGrey, true);
    b.setPadding(0);
}

}  // namespace

void ButtonStyles::plainButton(Button& b) {
    b.setDefaultSkin(S::skin(SendrixTheme::buttonTexture));
    b.setDownSkin(S::skin(SendrixTheme::buttonDownTexture));
    label(b, SendrixTheme::fontSize3, DarkGrey);
    b.setPadding(S::t(18), S::t(30), S::t(15), S::t(30));
    b.setGap(S::t(20));
    b.setIconPosition(IconPosition::Left);
    b.setMinWidth(S::t(160));
    b.setMinHeight(S::t(110));
    b.setHorizontalAlign(HorizontalAlign::Center);
    b.setVerticalAlign(VerticalAlign::Middle);
}

void ButtonStyles::buttonInitializer(Button& b) {
    // Styles do not add up: a button named both "profile" and "big-text" gets the profile look
    // alone. A new name that may occur together with an older one must be placed with that in
    // mind.
    if (b.hasStyleName("line-break")) {
        b.setDefaultSkin(S::skin(SendrixTheme::lineBreak));
        b.setPadding(0);
    } else if (b.hasStyleName("profile")) {
        b.setDefaultSkin(S::skin(SendrixTheme::profilePopupBG));
        label(b, SendrixTheme::fontSize4, White);
        b.setPadding(S::t(18), S::t(30), S::t(15), S::t(30));
        b.setGap(S::t(20));
        b.setIconPosition(IconPosition::Left);
        b.setMinHeight(S::t(70));
        b.setHorizontalAlign(HorizontalAlign::Left);
        b.setVerticalAlign(VerticalAlign::Middle);
    } else if (b.hasStyleName("big-text")) {
        b.setDefaultSkin(S::skin(SendrixTheme::buttonTexture));
        b.setDownSkin(S::skin(SendrixTheme::buttonDownTexture));
        label(b, SendrixTheme::fontSize6, DarkGrey);
        b.setPadding(S::t(20), S::t(30), S::t(20), S::t(30));
        b.setGap(0);
        b.setIconPosition(IconPosition::Bottom);
    } else if (b.hasStyleName("brown-background")) {
        b.setDefaultSkin(S::skin(SendrixTheme::buttonBrownBackground));
        label(b, SendrixTheme::fontSize2, LightGrey, true);
        b.setPadding(S::t(20), S::t(30), S::t(20), S::t(30));
        b.setGap(S::t(20));
        b.setIconPosition(IconPosition::Left);
    } else if (b.hasStyleName("right-arrow")) {
        arrowButton(b, false);
    } else if (b.hasStyleName("left-arrow")) {
        arrowButton(b, true);
    } else if (b.hasStyleName("invisible")) {
        // No skin is set here, so the label and any icon are all this style gives the button to
        // show.
        label(b, SendrixTheme::fontSize3, White);
        b.setGap(0);
        b.setIconPosition(IconPosition::Top);
    } else if (b.hasStyleName("text-link")) {
        label(b, SendrixTheme::fontSize4, PaleYellow);
        b.setGap(0);
        b.setIconPosition(IconPosition::Top);
    } else if (b.hasStyleName("link-with-icon")) {
        label(b, SendrixTheme::fontSize2, White);
        b.setGap(S::t(10));
        b.setIconPosition(IconPosition::Left);
    } else if (b.hasStyleName("icon-close")) {
        auto picture = std::make_shared<platform::Image>(SendrixTheme::texture("button-close"));
        float side = S::T(100);
        // Fitted into the square in proportion; the button centres it.
        float w = picture->localBounds().width, h = picture->localBounds().height;
        // The smaller ratio keeps both sides within the square: for a side of 100, a 200 by 100
        // picture gives min(0.5, 1) = 0.5 and becomes 100 by 50. An empty picture gets 0, which
        // avoids dividing by zero.
        float fit = (w > 0 && h > 0) ? std::min(side / w, side / h) : 0;
        picture->setSize(w * fit, h * fit);
        b.setDefaultIcon(picture);
        b.setPadding(0);
        b.setSize(side, side);
    } else if (b.hasStyleName("icon-button")) {
        b.setDefaultSkin(S::skin(SendrixTheme::buttonTexture));
        b.setDownSkin(S::skin(SendrixTheme::buttonDownTexture));
        label(b, SendrixTheme::fontSize4, DarkGrey);
        // The setter takes all four sides, so the top and bottom values are read back and passed
        // through unchanged; only the left and right change.
        b.setPadding(b.paddingTop(), S::t(30), b.paddingBottom(), S::t(30));
        b.setGap(0);
        b.setIconPosition(IconPosition::Left);
        b.setMinWidth(S::t(100));
        b.setMinHeight(S::t(110));
        b.setHorizontalAlign(HorizontalAlign::Center);
        b.setVerticalAlign(VerticalAlign::Middle);
    } else {
        plainButton(b);
    }
}

void ButtonStyles::alertButtonGroupButtonInitializer(Button& button) { buttonInitializer(button); }

// Names known only to the ordinary chain, such as "icon-button", have no effect here and end in
// the last branch. The chosen state shows through the selected skin, which stays while the toggle
// is on, rather than through a down skin.
void ButtonStyles::toggleButtonInitializer(platform::ToggleButton& b) {
    if (b.hasStyleName("invisible")) {
        label(b, SendrixTheme::fontSize3, White);
        b.setGap(0);
        b.setIconPosition(IconPosition::Top);
    } else if (b.hasStyleName("panel-tight")) {
        b.setDefaultSkin(S::skin(SendrixTheme::buttonPanelTexture));
        b.setDefaultSelectedSkin(S::skin(SendrixTheme::buttonPanelDownTexture));
        label(b, SendrixTheme::fontSize2, DarkGrey);
        b.setPadding(S::t(10));
    } else {
        // Chosen, the board is pressed in and lit orange: plain beside the unchosen ones at a glance.
        b.setDefaultSkin(S::skin(SendrixTheme::buttonTexture));
        b.setDefaultSelectedSkin(S::skin(SendrixTheme::buttonSelectedTexture));
        label(b, SendrixTheme::fontSize3, DarkGrey);
        b.setPadding(S::t(18), S::t(30), S::t(15), S::t(30));
        b.setGap(S::t(20));
        b.setMinWidth(S::t(160));
        b.setMinHeight(S::t(110));
    }
}

}  // namespace sendrix
