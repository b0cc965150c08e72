#include "platform/kit/Button.h"

#include <algorithm>

#include "platform/layout/LayoutGroup.h"
#include "platform/scene/Stage.h"

namespace platform {

Button::Button() {
    onTouch.connect([this](TouchEvent& e) { onTouchEvent(e); }, life());
}

Button::Button(std::string label) : Button() { label_ = std::move(label); }

void Button::setLabel(std::string text) {
    if (text == label_) return;
    label_ = std::move(text);
    invalidate(Invalid::Data);
}

void Button::setLabelFormat(const TextFormat& format) {
    labelFormat_ = format;
    invalidate(Invalid::Styles);
}

void Button::setWordWrap(bool on) {
    wrap_ = on;
    invalidate(Invalid::Styles);
}

void Button::setEmbedFonts(bool on) {
    embed_ = on;
    invalidate(Invalid::Styles);
}

void Button::swapChild(std::shared_ptr<DisplayObject>& slot, std::shared_ptr<DisplayObject> next, bool below) {
    if (slot == next) return;
    if (slot) remove(slot.get());
    if (slot) natural_.erase(slot.get());
    slot = std::move(next);
    if (!slot) return;
    natural_[slot.get()] = slot->localBounds();
    // Skins lie beneath everything; icons beneath the label.
    if (below)
        addAt(slot, 0);
    else
        addAt(slot, text_ ? getChildIndex(text_.get()) : numChildren());
    slot->setVisible(false);
}

void Button::setSkin(ButtonState state, std::shared_ptr<DisplayObject> skin) {
    if (skin) skin->setTouchable(true);
    swapChild(skins_[state], std::move(skin), true);
    currentSkin_ = nullptr;
    invalidate(Invalid::Styles);
}

void Button::setIcon(ButtonState state, std::shared_ptr<DisplayObject> icon) {
    swapChild(icons_[state], std::move(icon), false);
    currentIcon_ = nullptr;
    invalidate(Invalid::Styles);
}

void Button::setPadding(float top, float right, float bottom, float left) {
    if (pad_.set(top, right, bottom, left)) invalidate(Invalid::Layout);
}

void Button::setGap(float gap) {
    gap_ = gap;
    invalidate(Invalid::Layout);
}

void Button::setIconPosition(IconPosition p) {
    iconPosition_ = p;
    invalidate(Invalid::Layout);
}

void Button::setHorizontalAlign(HorizontalAlign a) {
    hAlign_ = a;
    invalidate(Invalid::Layout);
}

void Button::setVerticalAlign(VerticalAlign a) {
    vAlign_ = a;
    invalidate(Invalid::Layout);
}

void Button::setEnabled(bool on) {
    Control::setEnabled(on);
    if (!on) touchId_ = -1;
    setState(on ? ButtonState::Up : ButtonState::Disabled);
}

void Button::setState(ButtonState s) {
    if (s == state_) return;
    state_ = s;
    invalidate(Invalid::State);
}

void Button::cancelTouch(long long id) {
    if (id != touchId_) return;
    touchId_ = -1;
    setState(isEnabled() ? ButtonState::Up : ButtonState::Disabled);
}

void Button::initialize() {
    text_ = std::make_shared<TextBlock>();
    text_->setTouchable(false);
    add(text_);
}

DisplayObject* Button::pick(const std::map<ButtonState, std::shared_ptr<DisplayObject>>& by, ButtonState s) const {
    if (auto it = by.find(s); it != by.end() && it->second) return it->second.get();
    if (auto it = by.find(ButtonState::Up); it != by.end() && it->second) return it->second.get();
    return nullptr;
}

DisplayObject* Button::skinFor(ButtonState s) const { return pick(skins_, s); }
DisplayObject* Button::iconFor(ButtonState s) const { return pick(icons_, s); }

void Button::refreshLook() {
    currentSkin_ = skinFor(state_);
    currentIcon_ = iconFor(state_);
    for (auto& c : children()) {
        bool isSkin = false, isIcon = false;
        for (auto& [s, o] : skins_) isSkin |= o == c;
        for (auto& [s, o] : icons_) isIcon |= o == c;
        if (isSkin) c->setVisible(c.get() == currentSkin_);
        if (isIcon) c->setVisible(c.get() == currentIcon_);
    }
}

void Button::update(unsigned) {
    refreshLook();
    if (!text_) return;
    text_->setText(label_);
    text_->setFormat(labelFormat_);
    text_->setWordWrap(wrap_);
    text_->setEmbedFonts(embed_);
    text_->setVisible(!label_.empty());
    DisplayObject* icon = currentIcon_;
    float iw = icon ? itemWidth(*icon) : 0, ih = icon ? itemHeight(*icon) : 0;
    bool beside = iconPosition_ == IconPosition::Left || iconPosition_ == IconPosition::Right;
    bool both = icon && !label_.empty();
    if (isSet(explicitWidth()) && wrap_) {
        float room = explicitWidth() - pad_.left - pad_.right - (icon && beside ? iw + gap_ : 0);
        text_->setBoxWidth(std::max(0.f, room));
    } else {
        text_->setBoxWidth(Unset);
    }
    float lw = label_.empty() ? 0 : text_->localBounds().width, lh = label_.empty() ? 0 : text_->textHeight();
    float cw = beside ? iw + lw + (both ? gap_ : 0) : std::max(iw, lw);
    float ch = beside ? std::max(ih, lh) : ih + lh + (both ? gap_ : 0);
    float skinW = 0, skinH = 0;
    if (currentSkin_ && !isSet(explicitWidth())) {
        // A skin that is a picture of its own size (an arrow) gives the button that size.
        auto* c = dynamic_cast<Control*>(currentSkin_);
        auto it = natural_.find(currentSkin_);
        if (!c && it != natural_.end()) {
            skinW = it->second.width;
            skinH = it->second.height;
        }
    }
    saveMeasurements(std::max(cw + pad_.left + pad_.right, skinW), std::max(ch + pad_.top + pad_.bottom, skinH));
    float w = actualWidth(), h = actualHeight();
    for (auto& [s, skin] : skins_)
        if (skin) sizeSkin(*skin, w, h);
    float innerW = w - pad_.left - pad_.right, innerH = h - pad_.top - pad_.bottom;
    float bx = pad_.left, by = pad_.top;
    if (hAlign_ == HorizontalAlign::Center || hAlign_ == HorizontalAlign::Justify) bx += (innerW - cw) / 2;
    if (hAlign_ == HorizontalAlign::Right) bx += innerW - cw;
    if (vAlign_ == VerticalAlign::Middle || vAlign_ == VerticalAlign::Justify) by += (innerH - ch) / 2;
    if (vAlign_ == VerticalAlign::Bottom) by += innerH - ch;
    float g = both ? gap_ : 0;
    switch (iconPosition_) {
    case IconPosition::Left:
        if (icon) icon->setPosition(bx, by + (ch - ih) / 2);
        text_->setPosition(bx + iw + g, by + (ch - lh) / 2);
        break;
    case IconPosition::Right:
        text_->setPosition(bx, by + (ch - lh) / 2);
        if (icon) icon->setPosition(bx + lw + g, by + (ch - ih) / 2);
        break;
    case IconPosition::Top:
        if (icon) icon->setPosition(bx + (cw - iw) / 2, by);
        text_->setPosition(bx + (cw - lw) / 2, by + ih + g);
        break;
    case IconPosition::Bottom:
        text_->setPosition(bx + (cw - lw) / 2, by);
        if (icon) icon->setPosition(bx + (cw - iw) / 2, by + lh + g);
        break;
    }
}

bool Button::inside(Point p) {
    Stage* s = stage();
    if (!s) return false;
    DisplayObject* hit = s->hitTest(s->globalToLocal(p));
    return hit == this || (hit && contains(hit));
}

void Button::onTouchEvent(TouchEvent& e) {
    if (!isEnabled()) {
        touchId_ = -1;
        return;
    }
    switch (e.phase) {
    case TouchPhase::Began:
        if (touchId_ >= 0) return;
        touchId_ = e.id;
        setState(ButtonState::Down);
        return;
    case TouchPhase::Moved:
        if (e.id == touchId_) setState(inside(e.stage) ? ButtonState::Down : ButtonState::Up);
        return;
    case TouchPhase::Ended: {
        if (e.id != touchId_) return;
        touchId_ = -1;
        bool in = inside(e.stage);
        setState(ButtonState::Up);
        if (!in) return;
        // The handler may close (and dispose) what holds us.
        auto keep = shared_from_this();
        trigger();
        return;
    }
    case TouchPhase::Hover:
        if (touchId_ < 0) setState(inside(e.stage) ? ButtonState::Hover : ButtonState::Up);
        return;
    }
}

void Button::trigger() { onTriggered.emit(); }

}  // namespace platform
