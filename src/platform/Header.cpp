/*
 * Lays out a title bar: the setters store values and mark the control invalid, and update then
 * measures the title, reports the bar's size and stretches the background to it.
 */
#include "platform/Header.h"

#include <algorithm>

#include "platform/LayoutGroup.h"

namespace platform {

Header::Header() {
    title_ = std::make_shared<Label>();
    add(title_);
    setHitsOwnArea(false);
}

void Header::setBackgroundSkin(std::shared_ptr<DisplayObject> skin) {
    if (background_) remove(background_.get());
    background_ = std::move(skin);
    // Index 0 keeps the background beneath the title.
    if (background_) addAt(background_, 0);
    invalidate(Invalid::Styles);
}

void Header::setPadding(float top, float right, float bottom, float left) {
    padTop_ = top;
    padRight_ = right;
    padBottom_ = bottom;
    padLeft_ = left;
    invalidate(Invalid::Layout);
}

void Header::setCollapsed(bool on) {
    collapsed_ = on;
    invalidate(Invalid::Layout);
}

void Header::update(unsigned) {
    title_->setVisible(!collapsed_ && !title_->text().empty());
    if (!title_->visible()) {
        // Without a title the bar keeps its padding as height, but a collapsed one shrinks to 0.
        saveMeasurements(0, collapsed_ ? 0 : padTop_ + padBottom_);
        if (background_) sizeSkin(*background_, actualWidth(), actualHeight());
        return;
    }
    title_->setWidth(isSet(explicitWidth()) ? std::max(0.f, explicitWidth() - padLeft_ - padRight_) : Unset);
    float tw = itemWidth(*title_), th = itemHeight(*title_);
    saveMeasurements(tw + padLeft_ + padRight_, th + padTop_ + padBottom_);
    // In a bar 320 wide with paddings 10 and 30, a title 100 wide starts at 10 + (320 - 40 - 100)
    // / 2 = 100.
    title_->setPosition(padLeft_ + (actualWidth() - padLeft_ - padRight_ - tw) / 2, padTop_);
    if (background_) sizeSkin(*background_, actualWidth(), actualHeight());
}

}  // namespace platform
