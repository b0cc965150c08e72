#pragma once

#include <memory>
#include <string>

#include "platform/kit/ImageLoader.h"
#include "rows/ListItem.h"

namespace sendrix {

// A small tile: an icon and a label side by side (the map's cash and token tiles, the stat tiles). Keys:
// label, icon (a texture; none shows no icon); the row object may carry caption for the screen's callout.
// A tap on the tile fires onTriggered, then flips its selection. No background and no pressed look.
class IconLabelListItem : public ListItem {
public:
    IconLabelListItem();

    // Set by the row factory before the row is first shown.
    std::string labelName;  // read once, at set-up
    std::string tileAlign = "autoCenter";  // any other value aligns icon and label to the top
    float iconHeight = platform::Unset;  // the top band the icon is centred in when not "autoCenter"

    float iconMinWidth() const { return iconMinWidth_; }
    void setIconMinWidth(float value);  // the label starts iconMinWidth x iconScale from the left

    // The icon is made with the first texture (icon() is null until then).
    using ListItem::replaceIcon;

    const std::shared_ptr<platform::Label>& label() const { return label_; }

    std::type_index styleClass() const override { return typeid(IconLabelListItem); }

protected:
    std::vector<LabelPart> labelParts() override;
    std::vector<PlacedPart> partPlaces() override;
    const char* iconKey() const override { return "icon"; }

private:
    bool centred() const { return tileAlign == "autoCenter"; }

    std::shared_ptr<platform::Label> label_;
    float iconMinWidth_ = 0;
};

}  // namespace sendrix
