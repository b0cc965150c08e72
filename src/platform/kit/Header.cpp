/*
 * Measures a title band from its label and paddings, centres the title across it and stretches the
 * optional background to the final size, all in update().
 */
#include "platform/kit/Header.h"

#include <algorithm>

#include "platform/layout/LayoutGroup.h"

namespace platform {

Header::Header() {
    title_ = std::make_shared<Label>();
    add(title_);
    setHitsOwnArea(false);
}

void Header::setBackgroundSkin(std::shared_ptr<DisplayObject> skin) { replaceChild(background_, std::move(skin)); }

void Header::setPadding(float top, float right, float bottom, float left) {
    if (pad_.set(top, right, bottom, left)) invalidate(Invalid::Layout);
}

void Header::setCollapsed(bool on) {
    collapsed_ = on;
    invalidate(Invalid::Layout);
}

void Header::update(unsigned) {
    title_->setVisible(!collapsed_ && !title_->text().empty());
    // Without a title the band asks for no width, and for the height of its paddings unless
    // collapsed.
    if (!title_->visible()) {
        saveMeasurements(0, collapsed_ ? 0 : pad_.top + pad_.bottom);
        if (background_) sizeSkin(*background_, actualWidth(), actualHeight());
        return;
    }
    title_->setWidth(isSet(explicitWidth()) ? std::max(0.f, explicitWidth() - pad_.left - pad_.right) : Unset);
    float tw = itemWidth(*title_), th = itemHeight(*title_);
    saveMeasurements(tw + pad_.left + pad_.right, th + pad_.top + pad_.bottom);
    // In a band 200 wide with paddings of 10, a title 100 wide starts at 10 + 80 / 2 = 50.
    title_->setPosition(pad_.left + (actualWidth() - pad_.left - pad_.right - tw) / 2, pad_.top);
    if (background_) sizeSkin(*background_, actualWidth(), actualHeight());
}

}  // namespace platform
