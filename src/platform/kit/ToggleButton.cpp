/*
 * Shows the selected skins and icons while the button is on, and otherwise leaves the choice to
 * Button.
 */
#include "platform/kit/ToggleButton.h"

namespace platform {

void ToggleButton::setSelected(bool on) {
    if (on == selected_) return;
    selected_ = on;
    invalidate(Invalid::State);
    onChange.emit();
}

void ToggleButton::setSelectedSkin(ButtonState state, std::shared_ptr<DisplayObject> skin) {
    swapChild(selectedSkins_[state], std::move(skin), true);
    // Kept in the same list as the other skins so they are sized and hidden with them.
    skins_[ButtonState(100 + int(state))] = selectedSkins_[state];
    invalidate(Invalid::Styles);
}

void ToggleButton::setSelectedIcon(ButtonState state, std::shared_ptr<DisplayObject> icon) {
    swapChild(selectedIcons_[state], std::move(icon), false);
    // Adding 100 gives the selected icon a key of its own, so it does not overwrite the normal
    // icon of the same state.
    icons_[ButtonState(100 + int(state))] = selectedIcons_[state];
    invalidate(Invalid::Styles);
}

DisplayObject* ToggleButton::skinFor(ButtonState state) const {
    if (selected_)
        if (DisplayObject* s = pick(selectedSkins_, state)) return s;
    return Button::skinFor(state);
}

DisplayObject* ToggleButton::iconFor(ButtonState state) const {
    if (selected_)
        if (DisplayObject* s = pick(selectedIcons_, state)) return s;
    return Button::iconFor(state);
}

void ToggleButton::trigger() {
    // Keeps the button alive, since a listener run by Button::trigger may drop the last other
    // reference before toggle_ is read.
    auto keep = shared_from_this();
    Button::trigger();
    // selected_ is read after those listeners ran, so a change they made is what gets flipped.
    if (toggle_ && !isDisposed()) setSelected(!selected_);
}

}  // namespace platform
