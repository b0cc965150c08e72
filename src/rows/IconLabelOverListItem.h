#pragma once

#include <memory>
#include <string>

#include "platform/kit/ImageLoader.h"
#include "platform/layout/LayoutGroup.h"
#include "rows/ListItem.h"

namespace sendrix {

// A price row: a picture with a short text over its middle (a number on a blank token) and a label beside
// it, the pair centred in the row. Keys: label, altLabel (the text over the picture), icon (a texture).
// The pressed skin follows the finger; a release on the row flips its selection.
class IconLabelOverListItem : public ListItem {
public:
    IconLabelOverListItem();

    // Set by the row factory before the row is first shown (the skins through the base's setters).
    std::string labelName, altName;
    float xOffset = 0, yOffset = 0;  // the text over the picture, moved from the picture's centre

    float iconMinWidth() const { return iconMinWidth_; }
    void setIconMinWidth(float value);

    const std::shared_ptr<platform::Label>& label() const { return label_; }
    const std::shared_ptr<platform::Label>& altLabel() const { return alt_; }
    const std::shared_ptr<platform::LayoutGroup>& group() const { return group_; }

protected:
    void initialize() override;
    std::vector<LabelPart> labelParts() override;
    std::vector<PlacedPart> partPlaces() override;
    void commitData() override;
    void preLayout() override;

private:
    std::shared_ptr<platform::LayoutGroup> group_;
    std::shared_ptr<platform::Label> label_, alt_;
    float iconMinWidth_ = 0;
};

}  // namespace sendrix
