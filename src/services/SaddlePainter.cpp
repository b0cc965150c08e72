/*
 * Lets the player colour a saddle before buying it. initSaddle starts a fresh item with random
 * colours and opens the page; each picked colour goes through setColour into oItem, which then
 * redraws the swatch and the saddle. DONE passes the three colours to Shop::clickItem and goes
 * back, while leaving any other way orders nothing.
 */
#include "services/SaddlePainter.h"

#include <cmath>

#include "horses/Saddle.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/scene/Image.h"
#include "services/ColourPicker.h"
#include "services/Shop.h"
#include "shell/Messages.h"
#include "shell/ScreenParts.h"
#include "shell/Sounds.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

namespace {

// The swatches from the top, and the colour each one edits.
const char* const SwatchLabels[3] = {"Saddle", "Pattern", "Number"};

// The swatch order differs from the field order: "Pattern" is swatch 1 but edits nSpecial3, and
// "Number" is swatch 2 but edits nSpecial2. As a template it serves both the const read in colour
// and the write in setColour.
template <class I>
auto& field(I& item, int swatch) {
    switch (swatch) {
        case 0: return item.nSpecial1;
        case 1: return item.nSpecial3;
        default: return item.nSpecial2;
    }
}

}  // namespace

// The one painter lives until the program ends, so the handlers that capture "this" never outlive
// it.
SaddlePainter& SaddlePainter::instance() {
    static SaddlePainter painter;
    return painter;
}

// Starts from an empty item, so nothing of an earlier design remains. The colours and page
// settings must be in place before init is called.
void SaddlePainter::initSaddle(int32_t nItemID) {
    oItem = Item{};
    oItem.nItemID = nItemID;
    oItem.nItemType = 1;
    oItem.nSpecial1 = ColourPicker::randomColour();
    oItem.nSpecial2 = ColourPicker::randomColour();
    oItem.nSpecial3 = ColourPicker::randomColour();
    pageStyle = PAGE_STYLE_OVERLAY_WITH_OPTIONS;
    transitionStyle = TRANSITION_STYLE_NONE;
    init();
}

// Converting an infinite value or not-a-number to an integer is undefined in C++, so those count
// as black.
std::uint32_t SaddlePainter::colour(int swatch) const {
    const double value = field(oItem, swatch);
    return std::isfinite(value) ? std::uint32_t(value) & 0xFFFFFF : 0;
}

// The base class makes the container, and without one there is nothing to build on. Swatches are
// stacked from the top in units of nSpacer, and DONE follows below them.
void SaddlePainter::draw() {
    BasePage::draw();
    if (!container) return;
    const float W = float(nStageWidth), H = float(nStageHeight), u = float(nSpacer);
    drawOptionContainer();
    addHeader("DESIGN YOUR SADDLE");
    ScreenParts::measure();
    float y = u + header->actualHeight() + u;
    const float side = 3 * u, left = 2 * u;
    for (int i = 0; i < 3; ++i) {
        auto swatch = container->add(std::make_shared<platform::Image>(SendrixTheme::texture("colour-box")));
        swatch->setName(std::string("swatch ") + SwatchLabels[i]);
        swatch->setSize(side, side);
        swatch->setPosition(left, y);
        swatch->setColor(colour(i));
        swatch->onTap.connect(
            [this, i](platform::TapEvent&) {
                Sounds::playSound(Sounds::soundClick3);
                // The starting colour is read at the tap, so reopening the picker begins with the
                // latest choice.
                ColourPicker::init([this, i](std::uint32_t picked) { setColour(i, picked); }, {}, colour(i));
            },
            swatch->life());
        swatches_[std::size_t(i)] = swatch;
        auto label = container->add(ScreenParts::label(SwatchLabels[i], {"color-label"}));
        // Each new label is measured before its height is used to centre it beside the swatch.
        ScreenParts::measure();
        label->setPosition(left + side + u / 2, y + (side - label->actualHeight()) / 2);
        y += side + u / 2;
    }
    auto done = container->add(ScreenParts::button(
        "DONE", [this] { clickDone(); }, Sounds::soundClick3));
    ScreenParts::measure();
    done->setPosition((std::floor(0.33f * W) - done->actualWidth()) / 2, y + u);
    addBackButton();
    (void)H;
    drawSaddle();
}

// Replaces the whole picture and centres it right of the option column. On a stage 1000 wide the
// column ends at 330, so a saddle 330 wide starts at 330 + (670 - 330) / 2 = 500.
void SaddlePainter::drawSaddle() {
    if (!container) return;
    const float W = float(nStageWidth), H = float(nStageHeight);
    if (saddle_) saddle_->removeFromParent(true);
    saddle_ = std::make_shared<platform::Image>(Saddle::create(int(0.33f * W), oItem));
    saddle_->setName("saddle");
    container->add(saddle_);
    const float sideX = std::floor(0.33f * W), sideWidth = W - sideX;
    saddle_->setPosition(sideX + (sideWidth - saddle_->width()) / 2, (H - saddle_->height()) / 2);
}

// The colour is stored before the onStage test, so a choice made while the page is away is kept in
// the item.
void SaddlePainter::setColour(int swatch, std::uint32_t picked) {
    if (swatch < 0 || swatch > 2) return;
    field(oItem, swatch) = picked & 0xFFFFFF;
    if (!onStage) return;
    if (auto& s = swatches_[std::size_t(swatch)]) s->setColor(picked & 0xFFFFFF);
    drawSaddle();
}

// The colours go in field order, not in the order of the swatches, and are handed over before back
// leaves the page.
void SaddlePainter::clickDone() {
    Shop::clickItem(Shop::nTempItemID, 1, oItem.nSpecial1, oItem.nSpecial2, oItem.nSpecial3);
    back();
}

// Own references are dropped before the base class takes the page down.
void SaddlePainter::undraw() {
    swatches_ = {};
    saddle_.reset();
    BasePage::undraw();
}

}  // namespace sendrix
