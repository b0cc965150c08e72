#pragma once

#include "platform/kit/Button.h"

namespace platform {

// A button that is selected or not: skins and icons for the selected states (falling back to the
// selected up look, then to the normal ones). A tap fires onTriggered first, then flips the selection
// and fires onChange.
class ToggleButton : public Button {
public:
    using Button::Button;

    bool isSelected() const { return selected_; }
    void setSelected(bool on);
    bool isToggle() const { return toggle_; }
    void setToggle(bool on) { toggle_ = on; }

    void setSelectedSkin(ButtonState state, std::shared_ptr<DisplayObject> skin);
    void setDefaultSelectedSkin(std::shared_ptr<DisplayObject> skin) {
        setSelectedSkin(ButtonState::Up, std::move(skin));
    }
    void setSelectedIcon(ButtonState state, std::shared_ptr<DisplayObject> icon);
    void setDefaultSelectedIcon(std::shared_ptr<DisplayObject> icon) {
        setSelectedIcon(ButtonState::Up, std::move(icon));
    }

    Signal<> onChange;

    std::type_index styleClass() const override { return typeid(ToggleButton); }

protected:
    void trigger() override;
    DisplayObject* skinFor(ButtonState state) const override;
    DisplayObject* iconFor(ButtonState state) const override;

private:
    std::map<ButtonState, std::shared_ptr<DisplayObject>> selectedSkins_, selectedIcons_;
    bool selected_ = false;
    bool toggle_ = true;
};

}  // namespace platform
