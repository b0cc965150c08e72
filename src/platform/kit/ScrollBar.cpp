/*
 * Turns a scroll position, its maximum and the visible page into the length and place of a thumb
 * inside a padded track. setRange() stores the three numbers and invalidates; update() then does
 * the geometry from them and the bar's actual size.
 */
#include "platform/kit/ScrollBar.h"

#include <algorithm>

#include "platform/layout/LayoutGroup.h"

namespace platform {

ScrollBar::ScrollBar() {
    thumb_ = std::make_shared<Button>();
    // The bar only shows where the view is; the view under it takes the touches.
    setTouchable(false);
    add(thumb_);
}

void ScrollBar::setTrackSkin(std::shared_ptr<DisplayObject> skin) { replaceChild(track_, std::move(skin)); }

void ScrollBar::setPadding(float v) {
    padding_ = v;
    invalidate(Invalid::Layout);
}

void ScrollBar::setRange(float position, float maximum, float page) {
    if (position == position_ && maximum == maximum_ && page == page_) return;
    position_ = position;
    maximum_ = maximum;
    page_ = page;
    invalidate(Invalid::Data);
}

void ScrollBar::update(unsigned) {
    float thumbNaturalW = itemWidth(*thumb_);
    saveMeasurements(thumbNaturalW + 2 * padding_, 0);
    float w = actualWidth(), h = actualHeight();
    if (track_) sizeSkin(*track_, w, h);
    float room = std::max(0.f, h - 2 * padding_);
    float total = maximum_ + page_;
    // With a room of 200, page 100 and maximum 300 the thumb is 200 * 100 / 400 = 50 long, leaving
    // 150 to travel; position 150 puts it at 75.
    float length = total > 0 ? room * page_ / total : room;
    // Long content would shrink the thumb to a sliver, so it stays at least twice the bar's width,
    // unless the room itself is shorter.
    length = std::min(room, std::max(length, std::min(room, w * 2)));
    float travel = room - length;
    float at = maximum_ > 0 ? travel * std::clamp(position_ / maximum_, 0.f, 1.f) : 0;
    thumb_->setSize(std::max(0.f, w - 2 * padding_), length);
    thumb_->setPosition(padding_, padding_ + at);
}

}  // namespace platform
