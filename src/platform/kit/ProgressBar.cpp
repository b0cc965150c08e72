/*
 * Shows a value as a fill over a background. The setters only store and invalidate; update() takes
 * the natural size from the background, then sizes the fill to the value's share of the padded
 * width.
 */
#include "platform/kit/ProgressBar.h"

#include <algorithm>

#include "platform/layout/LayoutGroup.h"

namespace platform {

void ProgressBar::setMinimum(float v) {
    min_ = v;
    invalidate(Invalid::Data);
}
void ProgressBar::setMaximum(float v) {
    max_ = v;
    invalidate(Invalid::Data);
}
void ProgressBar::setValue(float v) {
    // std::clamp needs ordered bounds, so min and max also admit a reversed range. The value is
    // cut to the bounds in force now, so set those first.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (v == value_) return;
    value_ = v;
    invalidate(Invalid::Data);
}

void ProgressBar::setBackgroundSkin(std::shared_ptr<DisplayObject> skin) { replaceChild(background_, std::move(skin)); }

void ProgressBar::setFillSkin(std::shared_ptr<DisplayObject> skin) {
    if (fill_) remove(fill_.get());
    fill_ = std::move(skin);
    if (fill_) add(fill_);
    invalidate(Invalid::Styles);
}

void ProgressBar::setPadding(float top, float right, float bottom, float left) {
    if (pad_.set(top, right, bottom, left)) invalidate(Invalid::Layout);
}

void ProgressBar::update(unsigned) {
    float bw = background_ ? background_->localBounds().width : 0;
    float bh = background_ ? background_->localBounds().height : 0;
    saveMeasurements(bw, bh);
    float w = actualWidth(), h = actualHeight();
    if (background_) sizeSkin(*background_, w, h);
    if (!fill_) return;
    float range = max_ - min_;
    // From 0 to 200, value 50 gives 0.25; with 100 inside the padding the fill is 25 wide. Equal
    // bounds give 0 instead of a division by zero.
    float ratio = range != 0 ? (value_ - min_) / range : 0;
    float inner = std::max(0.f, w - pad_.left - pad_.right);
    sizeSkin(*fill_, inner * ratio, std::max(0.f, h - pad_.top - pad_.bottom));
    fill_->setVisible(ratio > 0);
    fill_->setPosition(pad_.left, pad_.top);
}

}  // namespace platform
