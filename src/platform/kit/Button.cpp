/*
 * Turns label, skins, icons and touches into a laid-out push button. Setters store a value and
 * raise an Invalid flag; the work waits for update(), which picks the skin and icon for the
 * current state, measures the parts, saves the button's size and then places everything. Touches
 * take a separate path: onTouchEvent follows one touch id and moves the state between up, down and
 * hover, and the changed state raises a flag that brings the new look on the next validation. The
 * label's text block exists from initialize() on, so code that can run earlier tests text_ for
 * null.
 */
#include "platform/kit/Button.h"

#include <algorithm>

#include "platform/layout/LayoutGroup.h"
#include "platform/scene/Stage.h"

namespace platform {

namespace {

// The sizes of a button's icon and label, and of the box that holds both with the gap between them.
struct PartSizes {
    // contentW and contentH leave the button's padding out; update() adds it when it measures.
    float iconW = 0, iconH = 0, labelW = 0, labelH = 0, gap = 0, contentW = 0, contentH = 0;
};

// Where the box of icon and label starts inside a button of width x height, aligned within its padding.
Point contentOrigin(HorizontalAlign hAlign, VerticalAlign vAlign, const Padding& pad, float width, float height,
                    const PartSizes& s) {
    // Left and Top need no branch, as the start point already sits at the padding. Centred, a
    // width of 200 with 10 of padding each side and content 100 wide gives 10 + (180 - 100) / 2 =
    // 50. Content wider than the inner room makes the shift negative, so it sticks out equally on
    // both sides.
    float innerW = width - pad.left - pad.right, innerH = height - pad.top - pad.bottom;
    Point at{pad.left, pad.top};
    if (hAlign == HorizontalAlign::Center || hAlign == HorizontalAlign::Justify) at.x += (innerW - s.contentW) / 2;
    if (hAlign == HorizontalAlign::Right) at.x += innerW - s.contentW;
    if (vAlign == VerticalAlign::Middle || vAlign == VerticalAlign::Justify) at.y += (innerH - s.contentH) / 2;
    if (vAlign == VerticalAlign::Bottom) at.y += innerH - s.contentH;
    return at;
}

// Places the icon on its side of the label inside the box that starts at `at`, each centred across the box.
void placeParts(IconPosition side, DisplayObject* icon, DisplayObject& label, Point at, const PartSizes& s) {
    // Without an icon its sizes and the gap are zero, so the same sums put the label at the start
    // of the box.
    float bx = at.x, by = at.y;
    switch (side) {
        case IconPosition::Left:
            if (icon) icon->setPosition(bx, by + (s.contentH - s.iconH) / 2);
            label.setPosition(bx + s.iconW + s.gap, by + (s.contentH - s.labelH) / 2);
            break;
        case IconPosition::Right:
            label.setPosition(bx, by + (s.contentH - s.labelH) / 2);
            if (icon) icon->setPosition(bx + s.labelW + s.gap, by + (s.contentH - s.iconH) / 2);
            break;
        case IconPosition::Top:
            if (icon) icon->setPosition(bx + (s.contentW - s.iconW) / 2, by);
            label.setPosition(bx + (s.contentW - s.labelW) / 2, by + s.iconH + s.gap);
            break;
        case IconPosition::Bottom:
            label.setPosition(bx + (s.contentW - s.labelW) / 2, by);
            if (icon) icon->setPosition(bx + (s.contentW - s.iconW) / 2, by + s.labelH + s.gap);
            break;
    }
}

}  // namespace

Button::Button() {
    onTouch.connect([this](TouchEvent& e) { onTouchEvent(e); }, life());
}

// Needs no invalidate(): a new control starts with all its flags raised.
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

void Button::setWholeWords(bool on) {
    whole_ = on;
    invalidate(Invalid::Styles);
}

void Button::setEmbedFonts(bool on) {
    embed_ = on;
    invalidate(Invalid::Styles);
}

void Button::swapChild(std::shared_ptr<DisplayObject>& slot, std::shared_ptr<DisplayObject> next, bool below) {
    if (slot == next) return;
    if (slot) remove(slot.get());
    // natural_ is keyed by raw pointer, so the entry has to go while the slot still holds the old
    // object; a later object at the same address could otherwise inherit its size.
    if (slot) natural_.erase(slot.get());
    slot = std::move(next);
    if (!slot) return;
    // Measured now, before update() fits the skin to the button, since afterwards the bounds would
    // no longer tell the skin's own size.
    natural_[slot.get()] = slot->localBounds();
    // Skins lie beneath everything; icons beneath the label.
    if (below)
        addAt(slot, 0);
    else
        addAt(slot, text_ ? getChildIndex(text_.get()) : numChildren());
    // Stays hidden until refreshLook() finds it is the one for the current state.
    slot->setVisible(false);
}

void Button::setSkin(ButtonState state, std::shared_ptr<DisplayObject> skin) {
    if (skin) skin->setTouchable(true);
    swapChild(skins_[state], std::move(skin), true);
    // The raw pointer may refer to the skin just removed, so it is cleared until refreshLook()
    // picks again.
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
    // Forgetting the touch means its later release no longer matches and triggers nothing.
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

// Tries the state's own entry, then the one for Up. With just Up and Down set, Hover gives Up's
// object; a slot set to null counts as missing, and without an Up entry the result can be null.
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
    // Compares objects, not states, so one object serving several states stays visible in each of
    // them. Children that are neither skin nor icon, such as the label, keep their visibility.
    for (auto& c : children()) {
        bool isSkin = false, isIcon = false;
        for (auto& [s, o] : skins_) isSkin |= o == c;
        for (auto& [s, o] : icons_) isIcon |= o == c;
        if (isSkin) c->setVisible(c.get() == currentSkin_);
        if (isIcon) c->setVisible(c.get() == currentIcon_);
    }
}

// A skin that is a picture of its own size (an arrow) gives the button that size; other skins take the
// button's size and give none (zero).
Rect Button::naturalSkinSize() const {
    // An empty result leaves the content's size to decide in update(). An explicit width rules the
    // natural size out for both directions; an explicit height alone does not.
    if (!currentSkin_ || isSet(explicitWidth()) || dynamic_cast<Control*>(currentSkin_)) return {};
    auto it = natural_.find(currentSkin_);
    return it != natural_.end() ? Rect{0, 0, it->second.width, it->second.height} : Rect{};
}

void Button::update(unsigned) {
    // Has to come first: the measuring below reads the icon and skin chosen here.
    refreshLook();
    if (!text_) return;
    text_->setText(label_);
    text_->setFormat(labelFormat_);
    text_->setWordWrap(wrap_);
    text_->setEmbedFonts(embed_);
    text_->setWholeWords(whole_);
    text_->setVisible(!label_.empty());
    DisplayObject* icon = currentIcon_;
    PartSizes s;
    s.iconW = icon ? itemWidth(*icon) : 0;
    s.iconH = icon ? itemHeight(*icon) : 0;
    bool beside = iconPosition_ == IconPosition::Left || iconPosition_ == IconPosition::Right;
    // The width left for the label. A width of 200 with 10 of padding each side, an icon 30 wide
    // on the left and a gap of 6 leaves 200 - 20 - 36 = 144; an icon above or below takes nothing
    // from it.
    const float room = isSet(explicitWidth())
        ? std::max(0.f, explicitWidth() - pad_.left - pad_.right - (icon && beside ? s.iconW + gap_ : 0))
        : Unset;
    // Without wrapping this clears a width set by an earlier pass, so a label that fits again is
    // not held to the old box.
    text_->setBoxWidth(isSet(room) && wrap_ ? room : Unset);
    // A label of whole words that does not wrap takes the room only where it is wider, so one that fits keeps
    // its own width and its place in the button's alignment.
    if (isSet(room) && !wrap_ && whole_ && text_->textWidth() > room) text_->setBoxWidth(room);
    s.labelW = label_.empty() ? 0 : text_->localBounds().width;
    s.labelH = label_.empty() ? 0 : text_->textHeight();
    s.gap = icon && !label_.empty() ? gap_ : 0;
    // An icon of 30 x 30, a label of 80 x 20 and a gap of 6 make a box of 116 x 30 side by side,
    // or 80 x 56 stacked.
    s.contentW = beside ? s.iconW + s.labelW + s.gap : std::max(s.iconW, s.labelW);
    s.contentH = beside ? std::max(s.iconH, s.labelH) : s.iconH + s.labelH + s.gap;
    Rect skin = naturalSkinSize();
    saveMeasurements(std::max(s.contentW + pad_.left + pad_.right, skin.width),
                     std::max(s.contentH + pad_.top + pad_.bottom, skin.height));
    // Read after saving, because explicit sizes and the minimum and maximum may have overruled the
    // measured ones.
    float w = actualWidth(), h = actualHeight();
    for (auto& [when, look] : skins_)
        if (look) sizeSkin(*look, w, h);
    placeParts(iconPosition_, icon, *text_, contentOrigin(hAlign_, vAlign_, pad_, w, h, s), s);
}

bool Button::inside(Point p) {
    Stage* s = stage();
    if (!s) return false;
    // Asks the whole stage rather than the button's rectangle, so a point where another object is
    // hit instead counts as outside.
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
            // A second finger is ignored while the first is held. Ids start at 0 for the mouse,
            // which is why -1 means no touch.
            if (touchId_ >= 0) return;
            touchId_ = e.id;
            setState(ButtonState::Down);
            return;
        case TouchPhase::Moved:
            // Leaving the button shows it up but keeps the touch id, so sliding back in presses it
            // again.
            if (e.id == touchId_) setState(inside(e.stage) ? ButtonState::Down : ButtonState::Up);
            return;
        case TouchPhase::Ended: {
            if (e.id != touchId_) return;
            // Cleared before trigger(), so a handler already finds the button free of the touch.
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
            // Hovering changes nothing while a touch is held, so the down look survives mouse
            // movement.
            if (touchId_ < 0) setState(inside(e.stage) ? ButtonState::Hover : ButtonState::Up);
            return;
    }
}

void Button::trigger() { onTriggered.emit(); }

}  // namespace platform
