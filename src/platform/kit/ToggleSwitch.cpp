/*
 * Builds a two-state switch from a track, a thumb and two labels, and flips it on a completed tap.
 * Setters store a value and invalidate; update then measures and places the parts from the stored
 * values. A tap runs from Began to an Ended of the same touch that is still over the switch, with
 * touchId_ at -1 while none is followed. Taps and code both go through setSelected.
 */
#include "platform/kit/ToggleSwitch.h"

#include <algorithm>

#include "platform/scene/Stage.h"

namespace platform {

ToggleSwitch::ToggleSwitch() {
    track_ = std::make_shared<Button>();
    track_->addStyleName(DefaultChildNameOnTrack);
    thumb_ = std::make_shared<Button>();
    thumb_->addStyleName(DefaultChildNameThumb);
    track_->setTouchable(false);
    thumb_->setTouchable(false);
    add(track_);
    onTouch.connect([this](TouchEvent& e) { onTouchEvent(e); }, life());
}

void ToggleSwitch::initialize() {
    onLabel_ = std::make_shared<TextBlock>();
    offLabel_ = std::make_shared<TextBlock>();
    onLabel_->setTouchable(false);
    offLabel_->setTouchable(false);
    add(onLabel_);
    add(offLabel_);
    // Added after the labels, so the thumb follows them in the child order.
    add(thumb_);
}

void ToggleSwitch::setSelected(bool on) {
    if (on == selected_) return;
    selected_ = on;
    invalidate(Invalid::State);
    onChange.emit();
}

void ToggleSwitch::setOnText(std::string text) {
    onText_ = std::move(text);
    invalidate(Invalid::Data);
}
void ToggleSwitch::setOffText(std::string text) {
    offText_ = std::move(text);
    invalidate(Invalid::Data);
}
void ToggleSwitch::setOnLabelFormat(const TextFormat& f) {
    onFormat_ = f;
    invalidate(Invalid::Styles);
}
void ToggleSwitch::setOffLabelFormat(const TextFormat& f) {
    offFormat_ = f;
    invalidate(Invalid::Styles);
}

std::string ToggleSwitch::ownText() const {
    if (!visible()) return {};
    return selected_ ? onText_ : offText_;
}

void ToggleSwitch::cancelTouch(long long id) {
    if (id == touchId_) touchId_ = -1;
}

void ToggleSwitch::onTouchEvent(TouchEvent& e) {
    if (!isEnabled()) {
        touchId_ = -1;
        return;
    }
    // While one touch is followed, a second finger's Began is ignored.
    if (e.phase == TouchPhase::Began && touchId_ < 0) {
        touchId_ = e.id;
        return;
    }
    if (e.phase != TouchPhase::Ended || e.id != touchId_) return;
    // Cleared wherever the touch ends, so a release outside the switch still lets the next tap
    // start.
    touchId_ = -1;
    Stage* s = stage();
    DisplayObject* hit = s ? s->hitTest(s->globalToLocal(e.stage)) : nullptr;
    if (hit == this || (hit && contains(hit))) setSelected(!selected_);
}

void ToggleSwitch::update(unsigned) {
    float tw = itemWidth(*track_), th = itemHeight(*track_);
    float kw = itemWidth(*thumb_), kh = itemHeight(*thumb_);
    // The width leaves room for two thumbs: a track 50 wide with a thumb 30 wide measures 60.
    saveMeasurements(std::max(tw, kw * 2), std::max(th, kh));
    float w = actualWidth(), h = actualHeight();
    track_->setSize(w, std::max(th, 0.f));
    track_->setPosition(0, (h - itemHeight(*track_)) / 2);
    thumb_->setPosition(selected_ ? w - kw : 0, (h - kh) / 2);
    // The labels exist only once initialize has run, unlike the track and thumb made in the
    // constructor.
    if (!onLabel_) return;
    onLabel_->setText(onText_);
    offLabel_->setText(offText_);
    onLabel_->setFormat(onFormat_);
    offLabel_->setFormat(offFormat_);
    onLabel_->setVisible(selected_);
    offLabel_->setVisible(!selected_);
    // With w 80 and kw 30 the free part is 50: an on text 20 wide sits at 15, left of the thumb,
    // and an equally wide off text at 45, right of it.
    float freeW = w - kw;
    onLabel_->setPosition((freeW - onLabel_->textWidth()) / 2, (h - onLabel_->textHeight()) / 2);
    offLabel_->setPosition(kw + (freeW - offLabel_->textWidth()) / 2, (h - offLabel_->textHeight()) / 2);
}

}  // namespace platform
