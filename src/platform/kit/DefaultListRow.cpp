#include "platform/kit/DefaultListRow.h"

#include <algorithm>

#include "platform/scene/Stage.h"

namespace platform {

DefaultListRow::DefaultListRow() {
    setLayout(nullptr);
    icon_ = std::make_shared<ImageLoader>();
    iconLabel_ = std::make_shared<Label>();
    label_ = std::make_shared<Label>();
    accessory_ = std::make_shared<Label>();
    for (auto& part : {std::static_pointer_cast<DisplayObject>(icon_), std::static_pointer_cast<DisplayObject>(iconLabel_),
                       std::static_pointer_cast<DisplayObject>(label_), std::static_pointer_cast<DisplayObject>(accessory_)}) {
        part->setTouchable(false);
        add(part);
    }
    onTouch.connect([this](TouchEvent& e) { onTouchEvent(e); }, life());
}

void DefaultListRow::initialize() {}

void DefaultListRow::putSkin(std::shared_ptr<DisplayObject>& slot, std::shared_ptr<DisplayObject> skin) {
    if (slot) remove(slot.get());
    slot = std::move(skin);
    if (slot) {
        slot->setVisible(false);
        addAt(slot, 0);
    }
    current_ = nullptr;
    invalidate(Invalid::Styles);
}

void DefaultListRow::setSkin(ButtonState state, std::shared_ptr<DisplayObject> skin) { putSkin(skins_[state], std::move(skin)); }

void DefaultListRow::setSelectedSkin(ButtonState state, std::shared_ptr<DisplayObject> skin) {
    putSkin(selectedSkins_[state], std::move(skin));
}

void DefaultListRow::setPadding(float top, float right, float bottom, float left) {
    if (pad_.set(top, right, bottom, left)) invalidate(Invalid::Layout);
}

void DefaultListRow::setGap(float gap) {
    gap_ = gap;
    invalidate(Invalid::Layout);
}
void DefaultListRow::setAccessoryGap(float gap) {
    accessoryGap_ = gap;
    invalidate(Invalid::Layout);
}
void DefaultListRow::setIconPosition(IconPosition p) {
    iconPosition_ = p;
    invalidate(Invalid::Layout);
}
void DefaultListRow::setAccessoryPosition(AccessoryPosition p) {
    accessoryPosition_ = p;
    invalidate(Invalid::Layout);
}
void DefaultListRow::setLayoutOrder(RowLayoutOrder o) {
    order_ = o;
    invalidate(Invalid::Layout);
}
void DefaultListRow::setHorizontalAlign(HorizontalAlign a) {
    hAlign_ = a;
    invalidate(Invalid::Layout);
}

bool DefaultListRow::rowEnabled() const { return isEnabled() && !dataDisabled_; }

void DefaultListRow::commitData() {
    const RowObject* d = data();
    label_->setText(d ? d->text(labelField) : std::string());
    iconLabel_->setText(d && !iconLabelField.empty() ? d->text(iconLabelField) : std::string());
    accessory_->setText(d && !accessoryLabelField.empty() ? d->text(accessoryLabelField) : std::string());
    if (d && d->texture(iconField))
        icon_->setSource(d->texture(iconField));
    else if (d && !d->text(iconField).empty())
        icon_->setSource(d->text(iconField));
    else
        icon_->clearSource();
    dataDisabled_ = d && !enabledField.empty() && d->has(enabledField) && !d->truthy(enabledField);
    if (!rowEnabled()) touchID = -1;
}

void DefaultListRow::setState(ButtonState s) {
    if (s == state_) return;
    state_ = s;
    invalidate(Invalid::State);
}

void DefaultListRow::touchCancelled() { setState(ButtonState::Up); }

void DefaultListRow::refreshSkin() {
    ButtonState s = rowEnabled() ? state_ : ButtonState::Disabled;
    auto find = [](const std::map<ButtonState, std::shared_ptr<DisplayObject>>& m, ButtonState k) -> DisplayObject* {
        auto it = m.find(k);
        return it != m.end() && it->second ? it->second.get() : nullptr;
    };
    DisplayObject* pick = isSelected() ? find(selectedSkins_, s) : nullptr;
    if (!pick) pick = find(skins_, s);
    if (!pick) pick = find(skins_, ButtonState::Up);
    current_ = pick;
    for (auto* m : {&skins_, &selectedSkins_})
        for (auto& [k, skin] : *m)
            if (skin) skin->setVisible(skin.get() == current_);
}

void DefaultListRow::update(unsigned flags) {
    if (flags & Invalid::Data) commitData();
    layoutChildren();
}

void DefaultListRow::layoutChildren() {
    preLayout();
    refreshSkin();
    float W = explicitWidth();
    bool useIconLabel = !iconLabel_->text().empty();
    iconLabel_->setVisible(useIconLabel);
    icon_->setVisible(!useIconLabel && (icon_->isLoaded() || !icon_->url().empty()));
    DisplayObject* iconPart = useIconLabel ? static_cast<DisplayObject*>(iconLabel_.get())
                              : icon_->visible() ? static_cast<DisplayObject*>(icon_.get())
                                                 : nullptr;
    bool hasAcc = !accessory_->text().empty();
    accessory_->setVisible(hasAcc);
    bool beside = iconPosition_ == IconPosition::Left || iconPosition_ == IconPosition::Right;
    if (useIconLabel && isSet(W) && !beside) iconLabel_->setWidth(std::max(0.f, W - pad_.left - pad_.right));
    float iw = iconPart ? itemWidth(*iconPart) : 0, ih = iconPart ? itemHeight(*iconPart) : 0;
    float g = iconPart ? gap_ : 0;
    float room = isSet(W) ? std::max(0.f, W - pad_.left - pad_.right - (iconPart && beside ? iw + g : 0)) : Unset;
    if (label_->wordWrap() && isSet(room)) label_->setWidth(room);
    else label_->setWidth(Unset);
    if (accessory_->wordWrap() && isSet(room) && accessoryPosition_ == AccessoryPosition::Below) accessory_->setWidth(room);
    float lw = itemWidth(*label_), lh = label_->text().empty() ? 0 : itemHeight(*label_);
    float aw = hasAcc ? itemWidth(*accessory_) : 0, ah = hasAcc ? itemHeight(*accessory_) : 0;
    bool accBelow = hasAcc && accessoryPosition_ == AccessoryPosition::Below;
    float ag = accBelow ? accessoryGap_ : 0;
    // Sizes of the two nested blocks, by the order in which parts are placed against the label.
    auto withIcon = [&](float tw, float th, float& cw, float& ch) {
        if (!iconPart) {
            cw = tw;
            ch = th;
        } else if (beside) {
            cw = iw + g + tw;
            ch = std::max(ih, th);
        } else {
            cw = std::max(iw, tw);
            ch = ih + g + th;
        }
    };
    float cw = 0, ch = 0, textW = 0, textH = 0, blockW = 0, blockH = 0;
    if (order_ == RowLayoutOrder::LabelAccessoryIcon) {
        textW = accBelow ? std::max(lw, aw) : lw;
        textH = lh + (accBelow ? ag + ah : 0);
        withIcon(textW, textH, cw, ch);
    } else {
        withIcon(lw, lh, blockW, blockH);
        cw = accBelow ? std::max(blockW, aw) : blockW;
        ch = blockH + (accBelow ? ag + ah : 0);
    }
    saveMeasurements(cw + pad_.left + pad_.right, ch + pad_.top + pad_.bottom);
    float w = actualWidth(), h = actualHeight();
    float innerW = w - pad_.left - pad_.right, innerH = h - pad_.top - pad_.bottom;
    float x0 = pad_.left, y0 = pad_.top + (innerH - ch) / 2;
    if (hAlign_ == HorizontalAlign::Center) x0 += (innerW - cw) / 2;
    if (hAlign_ == HorizontalAlign::Right) x0 += innerW - cw;
    // Places the label (and, in the accessory-first order, the accessory under it) beside the icon.
    auto place = [&](float bx, float by, float bw, float bh, float tw, float th, bool accInText) {
        float tx = bx, ty = by;
        if (iconPart) {
            switch (iconPosition_) {
            case IconPosition::Left:
                iconPart->setPosition(bx, by + (bh - ih) / 2);
                tx = bx + iw + g;
                ty = by + (bh - th) / 2;
                break;
            case IconPosition::Right:
                iconPart->setPosition(bx + tw + g, by + (bh - ih) / 2);
                ty = by + (bh - th) / 2;
                break;
            case IconPosition::Top:
                iconPart->setPosition(bx + (bw - iw) / 2, by);
                tx = bx + (bw - tw) / 2;
                ty = by + ih + g;
                break;
            case IconPosition::Bottom:
                tx = bx + (bw - tw) / 2;
                iconPart->setPosition(bx + (bw - iw) / 2, by + th + g);
                break;
            }
        } else {
            ty = by + (bh - th) / 2;
        }
        label_->setPosition(tx, ty);
        if (accInText && accBelow) accessory_->setPosition(tx, ty + lh + ag);
    };
    if (order_ == RowLayoutOrder::LabelAccessoryIcon) {
        place(x0, y0, cw, ch, textW, textH, true);
    } else {
        place(x0, y0, blockW, blockH, lw, lh, false);
        if (accBelow) accessory_->setPosition(x0, y0 + blockH + ag);
    }
    if (hasAcc && !accBelow) accessory_->setPosition(w - pad_.right - aw, (h - ah) / 2);
    for (auto* m : {&skins_, &selectedSkins_})
        for (auto& [k, skin] : *m)
            if (skin) sizeSkin(*skin, w, h);
    if (backgroundSkin()) sizeSkin(*backgroundSkin(), w, h);
    postLayout();
}

void DefaultListRow::onTouchEvent(TouchEvent& e) {
    if (!rowEnabled()) {
        touchID = -1;
        return;
    }
    switch (e.phase) {
    case TouchPhase::Began:
        if (touchID >= 0) return;
        touchID = e.id;
        setState(ButtonState::Down);
        return;
    case TouchPhase::Moved:
        if (e.id == touchID) setState(hitsRow(e.stage) ? ButtonState::Down : ButtonState::Up);
        return;
    case TouchPhase::Ended: {
        if (e.id != touchID) return;
        touchID = -1;
        bool in = hitsRow(e.stage);
        setState(ButtonState::Up);
        if (!in) return;
        auto keep = shared_from_this();
        onTriggered.emit();
        if (!isDisposed()) setSelected(true);
        return;
    }
    case TouchPhase::Hover:
        if (touchID < 0) setState(hitsRow(e.stage) ? ButtonState::Hover : ButtonState::Up);
        return;
    }
}

}  // namespace platform
