#pragma once

#include "platform/layout/Padding.h"
#include <map>
#include <memory>
#include <string>

#include "platform/kit/Button.h"
#include "platform/kit/ImageLoader.h"
#include "platform/kit/Label.h"
#include "platform/kit/ListRow.h"

namespace platform {

enum class AccessoryPosition { Below, Right, Manual };
// Which part is placed against the label first: the icon (the kit's order) or the accessory.
enum class RowLayoutOrder { LabelIconAccessory, LabelAccessoryIcon };

// The kit's own list row: a label, an icon shown through an image loader (a texture, or an address), an
// icon label shown in the icon's place, an accessory label, and a skin that follows the row's state.
// Each part is filled from a key of the row object (the fields below name the keys). A tap selects the
// row; a row whose enabledField is false is disabled.
//
// Skins: setSkin(state) for the normal ones, setSelectedSkin(state) for a selected row; a selected row
// without a selected skin for its state shows the normal one, and down/hover/disabled fall back to up.
class DefaultListRow : public ListRow {
public:
    DefaultListRow();

    std::string labelField = "label";
    std::string iconField = "icon";
    std::string iconLabelField = "iconLabel";
    std::string accessoryLabelField = "accessoryLabel";
    std::string enabledField;  // empty: rows are enabled

    const std::shared_ptr<Label>& label() const { return label_; }
    const std::shared_ptr<Label>& iconLabel() const { return iconLabel_; }
    const std::shared_ptr<Label>& accessoryLabel() const { return accessory_; }
    const std::shared_ptr<ImageLoader>& iconLoader() const { return icon_; }

    void setSkin(ButtonState state, std::shared_ptr<DisplayObject> skin);
    void setSelectedSkin(ButtonState state, std::shared_ptr<DisplayObject> skin);
    DisplayObject* currentSkin() const { return current_; }
    ButtonState currentState() const { return state_; }

    void setPadding(float all) { setPadding(all, all, all, all); }
    void setPadding(float top, float right, float bottom, float left);
    void setGap(float gap);
    void setAccessoryGap(float gap);
    void setIconPosition(IconPosition p);
    void setAccessoryPosition(AccessoryPosition p);
    void setLayoutOrder(RowLayoutOrder o);
    void setHorizontalAlign(HorizontalAlign a);

    std::string ownText() const override { return visible() && label_ ? label_->text() : std::string(); }
    std::type_index styleClass() const override { return typeid(DefaultListRow); }

protected:
    void initialize() override;
    void commitData() override;
    void update(unsigned flags) override;
    void layoutChildren() override;
    void touchCancelled() override;

private:
    void onTouchEvent(TouchEvent& e);
    void setState(ButtonState s);
    void putSkin(std::shared_ptr<DisplayObject>& slot, std::shared_ptr<DisplayObject> skin);
    void refreshSkin();
    bool rowEnabled() const;
    DisplayObject* showIconPart();
    void sizeTextParts(float room);
    void sizeSkins(float w, float h);

    std::shared_ptr<Label> label_, iconLabel_, accessory_;
    std::shared_ptr<ImageLoader> icon_;
    std::map<ButtonState, std::shared_ptr<DisplayObject>> skins_, selectedSkins_;
    DisplayObject* current_ = nullptr;
    ButtonState state_ = ButtonState::Up;
    Padding pad_;
    float gap_ = 0, accessoryGap_ = 0;
    IconPosition iconPosition_ = IconPosition::Left;
    AccessoryPosition accessoryPosition_ = AccessoryPosition::Below;
    RowLayoutOrder order_ = RowLayoutOrder::LabelIconAccessory;
    HorizontalAlign hAlign_ = HorizontalAlign::Left;
    bool dataDisabled_ = false;
};

}  // namespace platform
