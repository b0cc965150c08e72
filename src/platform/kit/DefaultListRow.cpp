/*
 * Builds one list row from four child parts, fills them from the row object and places them by
 * hand. Layout setters store a value and invalidate; update() then reads the data if it changed,
 * measures the parts as nested boxes and positions them. Touches only move the row between button
 * states, which the next layout turns into a visible skin. A release inside the row triggers it
 * and then selects it. Skins share the child list with the parts and lie beneath them.
 */
#include "platform/kit/DefaultListRow.h"

#include <algorithm>

#include "platform/scene/Stage.h"

namespace platform {

namespace {

struct Box {
    float w = 0, h = 0;
};

// The size of the icon (when there is one) and a block of text together: side by side or one above the other.
Box withIcon(bool hasIcon, bool beside, Box icon, float gap, Box text) {
    if (!hasIcon) return text;
    // The gap counts once, between the two. A 20x20 icon, a gap of 5 and a 60x16 text make 85x20
    // side by side and 60x41 stacked.
    if (beside) return {icon.w + gap + text.w, std::max(icon.h, text.h)};
    return {std::max(icon.w, text.w), icon.h + gap + text.h};
}

// Places the icon on its side of the text inside the block at `at` (the icon and the text each centred across
// the block); returns where the text goes.
Point placeIcon(IconPosition side, DisplayObject* icon, Box iconSize, float gap, Point at, Box block, Box text) {
    // Without an icon the caller's block has the text's own size, so the centring term is zero.
    if (!icon) return {at.x, at.y + (block.h - text.h) / 2};
    switch (side) {
        case IconPosition::Left:
            icon->setPosition(at.x, at.y + (block.h - iconSize.h) / 2);
            // With a 20x20 icon, a gap of 5 and a 60x16 text in an 85x20 block, the text starts 25
            // to the right of the block's corner and 2 below it.
            return {at.x + iconSize.w + gap, at.y + (block.h - text.h) / 2};
        case IconPosition::Right:
            icon->setPosition(at.x + text.w + gap, at.y + (block.h - iconSize.h) / 2);
            return {at.x, at.y + (block.h - text.h) / 2};
        case IconPosition::Top:
            icon->setPosition(at.x + (block.w - iconSize.w) / 2, at.y);
            return {at.x + (block.w - text.w) / 2, at.y + iconSize.h + gap};
        case IconPosition::Bottom:
            icon->setPosition(at.x + (block.w - iconSize.w) / 2, at.y + text.h + gap);
            return {at.x + (block.w - text.w) / 2, at.y};
    }
    return at;
}

}  // namespace

DefaultListRow::DefaultListRow() {
    // No layout object: layoutChildren() works out every position itself.
    setLayout(nullptr);
    icon_ = std::make_shared<ImageLoader>();
    iconLabel_ = std::make_shared<Label>();
    label_ = std::make_shared<Label>();
    accessory_ = std::make_shared<Label>();
    // The casts give the braced list one element type, which the loop needs to deduce it.
    for (auto& part :
         {std::static_pointer_cast<DisplayObject>(icon_), std::static_pointer_cast<DisplayObject>(iconLabel_),
          std::static_pointer_cast<DisplayObject>(label_), std::static_pointer_cast<DisplayObject>(accessory_)}) {
        part->setTouchable(false);
        add(part);
    }
    onTouch.connect([this](TouchEvent& e) { onTouchEvent(e); }, life());
}

void DefaultListRow::initialize() {}

void DefaultListRow::putSkin(std::shared_ptr<DisplayObject>& slot, std::shared_ptr<DisplayObject> skin) {
    // The old skin must leave the child list while the slot still points to it.
    if (slot) remove(slot.get());
    slot = std::move(skin);
    if (slot) {
        // A new skin stays hidden until refreshSkin() picks it. Index 0 puts it beneath the label,
        // icon and accessory.
        slot->setVisible(false);
        addAt(slot, 0);
    }
    // This raw pointer may refer to the skin just removed. It stays null until the next
    // refreshSkin().
    current_ = nullptr;
    invalidate(Invalid::Styles);
}

void DefaultListRow::setSkin(ButtonState state, std::shared_ptr<DisplayObject> skin) {
    // The lookup creates an empty slot for a new state, and a null skin leaves one behind, so code
    // that walks the maps tests each pointer.
    putSkin(skins_[state], std::move(skin));
}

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

// Two separate switches: the control's own flag and the one read from the row object. Either one
// disables the row.
bool DefaultListRow::rowEnabled() const { return isEnabled() && !dataDisabled_; }

void DefaultListRow::commitData() {
    const RowObject* d = data();
    label_->setText(d ? d->text(labelField) : std::string());
    iconLabel_->setText(d && !iconLabelField.empty() ? d->text(iconLabelField) : std::string());
    accessory_->setText(d && !accessoryLabelField.empty() ? d->text(accessoryLabelField) : std::string());
    // A texture under the key wins over an address. With neither, the loader is cleared, so a
    // reused row does not keep the picture of its previous item.
    if (d && d->texture(iconField))
        icon_->setSource(d->texture(iconField));
    else if (d && !d->text(iconField).empty())
        icon_->setSource(d->text(iconField));
    else
        icon_->clearSource();
    // Data disables the row only when the key is named, present and not truthy; an object without
    // the key leaves it enabled.
    dataDisabled_ = d && !enabledField.empty() && d->has(enabledField) && !d->truthy(enabledField);
    // Forgetting the touch keeps its later release from selecting the row, even if the row is
    // enabled again by then.
    if (!rowEnabled()) touchID = -1;
}

void DefaultListRow::setState(ButtonState s) {
    // Repeated move events inside the row ask for no new layout.
    if (s == state_) return;
    state_ = s;
    invalidate(Invalid::State);
}

void DefaultListRow::touchCancelled() { setState(ButtonState::Up); }

void DefaultListRow::refreshSkin() {
    // Disabled is worked out here and not stored in state_, so an enabled row returns to its touch
    // state.
    ButtonState s = rowEnabled() ? state_ : ButtonState::Disabled;
    auto find = [](const std::map<ButtonState, std::shared_ptr<DisplayObject>>& m, ButtonState k) -> DisplayObject* {
        auto it = m.find(k);
        return it != m.end() && it->second ? it->second.get() : nullptr;
    };
    // The state is matched before the selected look is kept: a selected row held down, with a
    // selected skin for Up only, shows the normal Down skin.
    DisplayObject* pick = isSelected() ? find(selectedSkins_, s) : nullptr;
    if (!pick) pick = find(skins_, s);
    if (!pick) pick = find(skins_, ButtonState::Up);
    current_ = pick;
    // Skins are compared by object, not by state, so a fallback skin shows whichever state it was
    // stored under. With no pick, all are hidden.
    for (auto* m : {&skins_, &selectedSkins_})
        for (auto& [k, skin] : *m)
            if (skin) skin->setVisible(skin.get() == current_);
}

void DefaultListRow::update(unsigned flags) {
    // Data comes first because the layout reads the texts and dataDisabled_ set here. The layout
    // runs for any flag, which is how a mere state change reaches refreshSkin().
    if (flags & Invalid::Data) commitData();
    layoutChildren();
}

// The icon label when it has text, else the icon when it has a picture or one on its way; returns the part
// shown, or null.
DisplayObject* DefaultListRow::showIconPart() {
    bool useIconLabel = !iconLabel_->text().empty();
    iconLabel_->setVisible(useIconLabel);
    icon_->setVisible(!useIconLabel && (icon_->isLoaded() || !icon_->url().empty()));
    if (useIconLabel) return iconLabel_.get();
    return icon_->visible() ? icon_.get() : nullptr;
}

// Wrapping label and accessory (below the label) take the room beside the icon; the others their own width.
void DefaultListRow::sizeTextParts(float room) {
    if (label_->wordWrap() && isSet(room))
        label_->setWidth(room);
    else
        label_->setWidth(Unset);
    if (accessory_->wordWrap() && isSet(room) && accessoryPosition_ == AccessoryPosition::Below)
        accessory_->setWidth(room);
}

void DefaultListRow::layoutChildren() {
    preLayout();
    refreshSkin();
    float W = explicitWidth();
    DisplayObject* iconPart = showIconPart();
    bool hasAcc = !accessory_->text().empty();
    accessory_->setVisible(hasAcc);
    bool beside = iconPosition_ == IconPosition::Left || iconPosition_ == IconPosition::Right;
    // An icon label above or below the text may use the whole inner width. The width has to be set
    // before the part is measured.
    if (iconPart == iconLabel_.get() && isSet(W) && !beside)
        iconLabel_->setWidth(std::max(0.f, W - pad_.left - pad_.right));
    Box icon = iconPart ? Box{itemWidth(*iconPart), itemHeight(*iconPart)} : Box{};
    float g = iconPart ? gap_ : 0;
    // Room left for the text: a row 200 wide with side paddings of 10, an icon of 20 and a gap of
    // 5 leaves 155. A row too narrow for its paddings and icon gives 0, not a negative width.
    sizeTextParts(isSet(W) ? std::max(0.f, W - pad_.left - pad_.right - (iconPart && beside ? icon.w + g : 0)) : Unset);
    // An empty label adds no height, so it does not make the row taller by a blank line.
    Box label{itemWidth(*label_), label_->text().empty() ? 0 : itemHeight(*label_)};
    Box acc = hasAcc ? Box{itemWidth(*accessory_), itemHeight(*accessory_)} : Box{};
    bool accBelow = hasAcc && accessoryPosition_ == AccessoryPosition::Below;
    float ag = accBelow ? accessoryGap_ : 0;
    // Sizes of the two nested blocks, by the order in which parts are placed against the label.
    auto accessoryUnder = [&](Box above) {
        return accBelow ? Box{std::max(above.w, acc.w), above.h + ag + acc.h} : above;
    };
    // Take an icon of 20x20 at the left with gap 5, a label of 60x16 and an accessory of 80x12
    // below with gap 4. With the accessory in the text, the text is 80x32 and the content 105x32.
    // Otherwise icon and label make 85x20 and the content is 85x36.
    bool accessoryInText = order_ == RowLayoutOrder::LabelAccessoryIcon;
    Box text = accessoryInText ? accessoryUnder(label) : label;
    Box block = withIcon(iconPart, beside, icon, g, text);
    Box content = accessoryInText ? block : accessoryUnder(block);
    // Only an accessory below the label is part of this size. The actual size is read afterwards,
    // since the positions depend on it.
    saveMeasurements(content.w + pad_.left + pad_.right, content.h + pad_.top + pad_.bottom);
    float w = actualWidth(), h = actualHeight();
    float innerW = w - pad_.left - pad_.right, innerH = h - pad_.top - pad_.bottom;
    // The content is always centred between the top and bottom paddings; only its horizontal place
    // depends on the alignment.
    Point at{pad_.left, pad_.top + (innerH - content.h) / 2};
    if (hAlign_ == HorizontalAlign::Center) at.x += (innerW - content.w) / 2;
    if (hAlign_ == HorizontalAlign::Right) at.x += innerW - content.w;
    // The label beside the icon, and the accessory under the label or under both.
    Point labelAt = placeIcon(iconPosition_, iconPart, icon, g, at, block, text);
    label_->setPosition(labelAt.x, labelAt.y);
    if (accBelow && accessoryInText) accessory_->setPosition(labelAt.x, labelAt.y + label.h + ag);
    // Under both, the accessory starts at the block's left edge, not at the label's.
    if (accBelow && !accessoryInText) accessory_->setPosition(at.x, at.y + block.h + ag);
    if (hasAcc && !accBelow) accessory_->setPosition(w - pad_.right - acc.w, (h - acc.h) / 2);
    // Skins come last because they stretch to the row's final size.
    sizeSkins(w, h);
    postLayout();
}

void DefaultListRow::sizeSkins(float w, float h) {
    for (auto* m : {&skins_, &selectedSkins_})
        for (auto& [k, skin] : *m)
            if (skin) sizeSkin(*skin, w, h);
    if (backgroundSkin()) sizeSkin(*backgroundSkin(), w, h);
}

void DefaultListRow::onTouchEvent(TouchEvent& e) {
    if (!rowEnabled()) {
        touchID = -1;
        return;
    }
    switch (e.phase) {
        case TouchPhase::Began:
            // While one touch is tracked, a second finger is ignored.
            if (touchID >= 0) return;
            touchID = e.id;
            setState(ButtonState::Down);
            return;
        case TouchPhase::Moved:
            // Sliding out shows Up but keeps the touch, so sliding back in presses the row again.
            if (e.id == touchID) setState(hitsRow(e.stage) ? ButtonState::Down : ButtonState::Up);
            return;
        case TouchPhase::Ended: {
            if (e.id != touchID) return;
            touchID = -1;
            bool in = hitsRow(e.stage);
            setState(ButtonState::Up);
            if (!in) return;
            // A listener may drop the last other reference to this row; holding one keeps the
            // isDisposed() check below valid.
            auto keep = shared_from_this();
            onTriggered.emit();
            if (!isDisposed()) setSelected(true);
            return;
        }
        case TouchPhase::Hover:
            // Hover does not disturb a press in progress.
            if (touchID < 0) setState(hitsRow(e.stage) ? ButtonState::Hover : ButtonState::Up);
            return;
    }
}

}  // namespace platform
