/*
 * Builds a framed bar and sets its length from a fraction. draw puts the frame and the bar picture
 * into one group and leaves the first length to setPercent, which later changes use as well. The
 * caller places the group, while the StatusBar object keeps hold of the bar to resize it.
 */
#include "shell/StatusBar.h"

#include <algorithm>

#include "platform/layout/AnchorLayout.h"
#include "platform/scene/Image.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/scene/NineSliceImage.h"
#include "theme/SendrixTheme.h"
#include "theme/Styling.h"

namespace sendrix {

std::shared_ptr<StatusBar> StatusBar::draw(double nWidth, double nHeight, double nPercent) {
    auto statusBar = std::make_shared<StatusBar>();
    auto group = std::make_shared<platform::LayoutGroup>();
    group->setLayout(std::make_shared<platform::AnchorLayout>());
    group->setSize(float(nWidth), float(nHeight));

    auto frame = Styling::skin(SendrixTheme::statusBarBackground);
    frame->setPosition(0, 0);
    frame->setSize(float(nWidth), float(nHeight));
    group->add(frame);

    // The picture is cut once, here: a low value still shows a tenth of the texture, so the bar's end
    // keeps its shape; later values stretch or squeeze this same cut.
    auto texture = SendrixTheme::texture("horizontal-bar");
    // At 0.25 the left quarter of the texture is kept; at 0.02 the cut is still 0.1.
    if (texture) {
        double cut = std::max(nPercent, 0.1);
        texture = platform::Texture::sub(texture, {0, 0, float(cut * texture->width()), texture->height()});
    }
    statusBar->bar = std::make_shared<platform::Image>(texture);
    statusBar->bar->setPosition(2, 2);
    // The height has to be set before setPercent, which reads it back from the bar. The bar lies 2
    // units inside the frame on every side, hence the 4 taken off both sizes.
    statusBar->bar->setSize(0, float(nHeight - 4));
    statusBar->_barWidth = nWidth - 4;
    statusBar->setPercent(nPercent);
    group->add(statusBar->bar);
    statusBar->layoutGroup = group;
    return statusBar;
}

// In a bar drawn 200 wide the full length is 196, so 0.25 gives 49. A negative value gives length
// 0, though percent still returns the value as set.
void StatusBar::setPercent(double value) {
    _percent = value;
    if (bar) bar->setSize(float(std::max(0.0, _barWidth * value)), bar->localBounds().height);
}

// Reads as fully opaque while there is no group.
double StatusBar::alpha() const { return layoutGroup ? layoutGroup->alpha() : 1; }

void StatusBar::setAlpha(double value) {
    if (layoutGroup) layoutGroup->setAlpha(float(value));
}

}  // namespace sendrix
