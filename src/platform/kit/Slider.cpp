/*
 * Turns touches into a snapped value and that value back into a thumb position. A touch runs
 * through valueAt to setValue, which stores the result and fires onChange; update then places the
 * thumb from the stored value, not from the finger. touchId_ holds the one finger being followed,
 * -1 when there is none, so others are ignored meanwhile.
 */
#include "platform/kit/Slider.h"

#include <algorithm>
#include <cmath>

namespace platform {

Slider::Slider() {
    track_ = std::make_shared<Button>();
    track_->addStyleName(DefaultChildNameMinimumTrack);
    thumb_ = std::make_shared<Button>();
    // The slider follows the finger itself; its parts only show.
    track_->setTouchable(false);
    thumb_->setTouchable(false);
    add(track_);
    add(thumb_);
    onTouch.connect([this](TouchEvent& e) { onTouchEvent(e); }, life());
}

double Slider::snap(double v) const {
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    // Steps count from min_, so rounding can pass the maximum and the last clamp pulls it back: in
    // 1..9 with step 3, 8.6 rounds to 10 and ends at 9.
    if (step_ > 0) v = min_ + std::round((v - min_) / step_) * step_;
    return std::clamp(v, std::min(min_, max_), std::max(min_, max_));
}

void Slider::setMinimum(double v) {
    min_ = v;
    setValue(value_);
    invalidate(Invalid::Data);
}

void Slider::setMaximum(double v) {
    max_ = v;
    setValue(value_);
    // Needed even when the value stays: 5 sits halfway along 0..10 but a quarter along 0..20.
    invalidate(Invalid::Data);
}

void Slider::setStep(double v) {
    step_ = std::max(0.0, v);
    setValue(value_);
}

void Slider::setValue(double v) {
    v = snap(v);
    if (v == value_) return;
    value_ = v;
    invalidate(Invalid::Data);
    onChange.emit();
}

void Slider::cancelTouch(long long id) {
    if (id == touchId_) touchId_ = -1;
}

void Slider::valueAt(Point p) {
    Point local = globalToLocal(p);
    float thumbW = itemWidth(*thumb_);
    float travel = actualWidth() - thumbW;
    // Centres the thumb on the finger: width 200, thumb 20 and x 100 give 90 / 180 = 0.5.
    float ratio = travel > 0 ? (local.x - thumbW / 2) / travel : 0;
    setValue(min_ + double(std::clamp(ratio, 0.f, 1.f)) * (max_ - min_));
}

void Slider::onTouchEvent(TouchEvent& e) {
    if (!isEnabled()) {
        touchId_ = -1;
        return;
    }
    if (e.phase == TouchPhase::Began && touchId_ < 0) {
        touchId_ = e.id;
        valueAt(e.stage);
    } else if (e.id == touchId_ && e.phase == TouchPhase::Moved) {
        valueAt(e.stage);
    } else if (e.id == touchId_ && e.phase == TouchPhase::Ended) {
        valueAt(e.stage);
        touchId_ = -1;
    }
}

void Slider::update(unsigned) {
    float tw = itemWidth(*thumb_), th = itemHeight(*thumb_);
    float trackW = itemWidth(*track_), trackH = itemHeight(*track_);
    saveMeasurements(std::max(trackW, tw * 2), std::max(th, trackH));
    float w = actualWidth(), h = actualHeight();
    track_->setWidth(w);
    // Read again because the new width may have changed the height.
    trackH = itemHeight(*track_);
    track_->setPosition(0, (h - trackH) / 2);
    double range = max_ - min_;
    float ratio = range != 0 ? float((value_ - min_) / range) : 0;
    thumb_->setPosition((w - tw) * ratio, (h - th) / 2);
}

}  // namespace platform
