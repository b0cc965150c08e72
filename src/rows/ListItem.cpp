/*
 * Runs what the list rows share: making labels and icon, filling them from a row object, placing
 * them, choosing a skin and turning touches into state and selection. Subclasses describe their
 * parts in labelParts and partPlaces, whose tables are built anew at each use, so they can follow
 * changed padding or a new icon. In a layout pass preLayout resets the skins or stripe and
 * postLayout stretches them to the row. One touch is followed at a time through touchID, which is
 * below 0 when there is none.
 */
#include "rows/ListItem.h"

#include "platform/layout/LayoutGroup.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

using platform::DisplayObject;
using platform::TouchEvent;
using platform::TouchPhase;

ListItem::ListItem(TouchVariant variant, bool pressedWhileSelected)
    : variant_(variant), pressedWhileSelected_(pressedWhileSelected) {
    // Such a row wears its down skin while selected, so a changed selection must pick the skin
    // again even when the touch state stays the same.
    if (pressedWhileSelected_) onChange.connect([this] { refreshSkin(); }, life());
}

void ListItem::setPadding(float value) {
    if (value == padding_) return;
    padding_ = value;
    invalidate(platform::Invalid::Layout);
}

void ListItem::setCurrentState(const std::string& state) {
    if (state == currentState_) return;
    currentState_ = state;
    invalidate(platform::Invalid::State);
    refreshSkin();
}

void ListItem::setBgSkin(std::shared_ptr<DisplayObject> skin) { putSkin(bgSkin_, std::move(skin)); }

void ListItem::setDownBackgroundSkin(std::shared_ptr<DisplayObject> skin) { putSkin(downSkin_, std::move(skin)); }

void ListItem::putSkin(std::shared_ptr<DisplayObject>& slot, std::shared_ptr<DisplayObject> skin) {
    if (skin == slot) return;
    if (slot) {
        // shown_ is a raw pointer: it is dropped before the slot lets go of the skin, or
        // refreshSkin would later reach for an object that may be gone.
        if (shown_ == slot.get()) shown_ = nullptr;
        remove(slot.get(), true);
    }
    slot = std::move(skin);
    if (slot) {
        // A new skin waits hidden until refreshSkin picks it.
        slot->setVisible(false);
        // Own skins lie above the kit's background skin and beneath every part of the row.
        int lowest = backgroundSkin() && childAt(0) == backgroundSkin().get() ? 1 : 0;
        addAt(slot, lowest);
    }
    invalidate(platform::Invalid::State);
}

bool ListItem::showsStateLook() const {
    return variant_ == TouchVariant::SelectOnRelease || variant_ == TouchVariant::TrackAndToggle;
}

void ListItem::refreshSkin() {
    bool pressed = currentState_ == STATE_DOWN || (pressedWhileSelected_ && isSelected());
    // If the wanted skin was never set, pick is null: the old skin is hidden and none takes its
    // place.
    DisplayObject* pick = pressed ? downSkin_.get() : bgSkin_.get();
    if (pick == shown_) return;
    if (shown_) shown_->setVisible(false);
    shown_ = pick;
    if (shown_) {
        shown_->setVisible(true);
        platform::sizeSkin(*shown_, actualWidth(), actualHeight());
    }
}

// Layout starts with both skins at 0, so one stretched for an earlier, taller content cannot keep
// the row from shrinking.
void ListItem::collapseSkins() {
    if (bgSkin_) platform::sizeSkin(*bgSkin_, 0, 0);
    if (downSkin_) platform::sizeSkin(*downSkin_, 0, 0);
}

void ListItem::stretchShownSkin() {
    if (shown_) platform::sizeSkin(*shown_, actualWidth(), actualHeight());
}

void ListItem::makeStripe() {
    if (stripe_) return;
    float t = float(SendrixTheme::nTextureScale);
    stripe_ = std::make_shared<platform::Quad>(100 * t, 50 * t, platform::Color(0xFFFFFF));
    stripe_->setAlpha(0.1f);
    stripe_->setTouchable(false);
    addAt(stripe_, backgroundSkin() && childAt(0) == backgroundSkin().get() ? 1 : 0);
}

void ListItem::setStripeShown(bool on) {
    if (stripe_) stripe_->setVisible(on);
}

void ListItem::resetStripe() {
    float t = float(SendrixTheme::nTextureScale);
    if (stripe_) stripe_->setSize(100 * t, 50 * t);
}

void ListItem::stretchStripe() {
    if (stripe_) stripe_->setSize(actualWidth(), actualHeight());
}

void ListItem::initialize() {
    makeLabels(*this);
    listenForTouches();
}

void ListItem::makeLabels(platform::Container& holder) {
    for (auto& part : labelParts()) {
        auto label = std::make_shared<platform::Label>();
        for (auto& name : part.styles) label->addStyleName(name);
        holder.add(label);
        // Recorded before the label is moved into its slot below, which leaves the local pointer
        // empty.
        if (firstLabel_.expired()) firstLabel_ = label;
        *part.label = std::move(label);
    }
}

std::string ListItem::ownText() const {
    auto label = firstLabel_.lock();
    return visible() && label ? label->text() : std::string();
}

void ListItem::commitData() {
    const platform::RowObject* row = data();
    // The prefix goes only before a row's text: "#" and rank 7 give "#7", while no row gives an
    // empty text and not a lone "#".
    for (auto& part : labelParts())
        if (auto& label = *part.label) label->setText(row ? part.prefix + row->text(part.key) : "");
    if (const char* key = iconKey()) replaceIcon(row ? row->texture(key) : nullptr);
}

void ListItem::preLayout() {
    // With a stripe, layout leaves the two skins alone and sizes the stripe instead.
    if (stripe_) {
        resetStripe();
    } else {
        collapseSkins();
        refreshSkin();
    }
    placeParts();
}

void ListItem::placeParts() {
    for (auto& part : labelParts())
        if (auto& label = *part.label) placePart(*label, part.place);
    for (auto& placed : partPlaces())
        if (placed.part) placePart(*placed.part, placed.place);
}

void ListItem::postLayout() {
    if (stripe_)
        stretchStripe();
    else
        stretchShownSkin();
}

const std::shared_ptr<platform::ImageLoader>& ListItem::addIcon() { return addIcon(*this, numChildren()); }

const std::shared_ptr<platform::ImageLoader>& ListItem::addIcon(platform::Container& holder, int index) {
    // An icon made earlier keeps its settings and is only put into the holder at the given index.
    if (!icon_) {
        icon_ = std::make_shared<platform::ImageLoader>();
        icon_->setTextureScale(float(SendrixTheme::iconScale));
        icon_->setVisible(false);
    }
    holder.addAt(icon_, index);
    return icon_;
}

void ListItem::replaceIcon(std::shared_ptr<platform::Texture> texture) {
    // With neither icon nor texture there is nothing to hide, so no icon is made until one is
    // needed.
    if (!icon_ && !texture) return;
    // Made now, or taken off the row: it goes back above whatever skins are set and beneath the labels.
    if (!icon_ || !icon_->parent()) addIcon(*this, labelsIndex());
    showIcon(*icon_, std::move(texture));
}

// Labels held by another container are passed over, as their index would mean nothing in the row;
// with no label of its own the row takes the icon on top.
int ListItem::labelsIndex() {
    for (auto& part : labelParts())
        if (auto& label = *part.label; label && label->parent() == this) return getChildIndex(label.get());
    return numChildren();
}

void ListItem::showIcon(platform::ImageLoader& icon, std::shared_ptr<platform::Texture> texture) {
    icon.setVisible(texture != nullptr);
    icon.setSource(std::move(texture));
}

void ListItem::listenForTouches() {
    // A second connection would handle each touch event twice.
    if (listening_) return;
    listening_ = true;
    onTouch.connect([this](TouchEvent& e) { onTouchEvent(e); }, life());
}

void ListItem::touchCancelled() {
    if (showsStateLook()) setCurrentState(STATE_UP);
}

void ListItem::onTouchEvent(TouchEvent& e) {
    if (!isEnabled()) {
        // A touch event that finds the row disabled ends the following, so lifting that finger
        // later does not change the selection, even if the row is enabled again by then.
        touchID = -1;
        return;
    }
    if (touchID < 0) {
        if (e.phase == TouchPhase::Began) {
            touchID = e.id;
            if (showsStateLook()) setCurrentState(STATE_DOWN);
        } else if (showsStateLook()) {
            // With no touch followed, only a hover on the row gives the hover state; other phases
            // return it to up.
            setCurrentState(e.phase == TouchPhase::Hover && hitsRow(e.stage) ? STATE_HOVER : STATE_UP);
        }
        return;
    }
    // While one touch is followed, every other touch is someone else's business.
    if (e.id != touchID) return;
    if (e.phase == TouchPhase::Moved) {
        // Only this kind drops its pressed state when the finger slides off and takes it back when
        // it returns; SelectOnRelease stays down until the release.
        if (variant_ == TouchVariant::TrackAndToggle) setCurrentState(hitsRow(e.stage) ? STATE_DOWN : STATE_UP);
        return;
    }
    if (e.phase != TouchPhase::Ended) return;
    // Cleared before the release is acted on, so handlers run by a trigger or selection find the
    // row ready for another touch.
    touchID = -1;
    touchReleased(hitsRow(e.stage));
}

// The followed touch lifted, on the row or off it: what that does depends on the row's kind of touch.
void ListItem::touchReleased(bool inside) {
    switch (variant_) {
        case TouchVariant::SelectOnRelease:
            // After a release inside, the pointer is still over the row, hence hover and not up.
            setCurrentState(inside ? STATE_HOVER : STATE_UP);
            if (inside) setSelected(true);
            break;
        case TouchVariant::TriggerAndToggle:
            if (inside) {
                onTriggered.emit();
                setSelected(!isSelected());
            }
            break;
        case TouchVariant::TrackAndToggle:
            // The state goes up first, so the skin then follows the selection alone: a tap on an
            // unselected row with pressedWhileSelected_ ends in the down skin, a second tap in the
            // normal one.
            setCurrentState(STATE_UP);
            if (inside) setSelected(!isSelected());
            break;
        case TouchVariant::ToggleOnRelease:
            if (inside) setSelected(!isSelected());
            break;
    }
}

}  // namespace sendrix
