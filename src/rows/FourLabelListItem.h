#pragma once

#include <memory>
#include <string>

#include "platform/kit/ImageLoader.h"
#include "rows/ListItem.h"

namespace sendrix {

// A row with an icon and four corner texts (the horse picker, the statistics menu, the item lists).
// Keys: tlLabel, trLabel, blLabel, brLabel, icon (a texture; none hides the icon). The pressed skin follows
// the finger and marks a selected row; a release on the row flips its selection.
// The theme styles it (skins, padding) by its class.
class FourLabelListItem : public ListItem {
public:
    FourLabelListItem();
    // The row of the item and menu lists: a header text styled headerName over two small texts, the left texts
    // indented by iconMinWidth.
    static std::shared_ptr<FourLabelListItem> itemRow(std::string headerName, float iconMinWidth);

    // Set by the row factory before the row is first shown; read once, at set-up.
    std::string tlName, trName, blName, brName;
    float _iconMinWidth = 0;  // the indent of the two left texts, times the theme's iconScale

    using ListItem::replaceIcon;

    const std::shared_ptr<platform::Label>& tlLabel() const { return tl_; }
    const std::shared_ptr<platform::Label>& trLabel() const { return tr_; }
    const std::shared_ptr<platform::Label>& blLabel() const { return bl_; }
    const std::shared_ptr<platform::Label>& brLabel() const { return br_; }

    std::type_index styleClass() const override { return typeid(FourLabelListItem); }

protected:
    void initialize() override;
    std::vector<LabelPart> labelParts() override;
    std::vector<PlacedPart> partPlaces() override;
    const char* iconKey() const override { return "icon"; }

private:
    std::shared_ptr<platform::Label> tl_, tr_, bl_, br_;
};

}  // namespace sendrix
