#pragma once

#include <memory>
#include <string>

#include "platform/kit/ImageLoader.h"
#include "rows/ListItem.h"

namespace sendrix {

// A row with an icon on the left, a text at the top and a second text at the bottom right (the profile's
// activity, horses and achievements). Keys: tlLabel, brLabel, icon (a texture; none hides the icon).
// A release on the row selects it; the pressed skin shows while down and while selected.
// The theme styles it (skins, padding) by its class.
class TwoLabelListItem : public ListItem {
public:
    TwoLabelListItem();

    // Set by the row factory before the row is first shown; read once, at set-up.
    std::string tlName, brName;
    float _iconMinWidth = 0;  // when not 0, the icon's minimum width

    using ListItem::replaceIcon;

    const std::shared_ptr<platform::Label>& tlLabel() const { return tl_; }
    const std::shared_ptr<platform::Label>& brLabel() const { return br_; }

    std::type_index styleClass() const override { return typeid(TwoLabelListItem); }

protected:
    void initialize() override;
    std::vector<LabelPart> labelParts() override;
    std::vector<PlacedPart> partPlaces() override;
    const char* iconKey() const override { return "icon"; }

private:
    std::shared_ptr<platform::Label> tl_, br_;
};

}  // namespace sendrix
