#pragma once

#include <memory>
#include <string>

#include "platform/kit/ImageLoader.h"
#include "platform/kit/ProgressBar.h"
#include "rows/ListItem.h"

namespace sendrix {

// One item of the player's inventory: its picture, its name and below it either its quantity or, for an
// item that wears out, a repair hammer and a condition bar. Keys: label, altLabel (the quantity), icon (a
// texture), cond (0 to 100, -1 for none). The pressed skin follows the finger; a release on the row flips
// its selection. At least 80 x nTextScale high.
class EquipListItem : public ListItem {
public:
    EquipListItem();

    // Set by the row factory before the row is first shown (the skins through the base's setters).
    std::string labelName, altLabelName;

    float iconMinWidth() const { return iconMinWidth_; }
    void setIconMinWidth(float value);

    const std::shared_ptr<platform::Label>& label() const { return label_; }
    const std::shared_ptr<platform::Label>& altLabel() const { return alt_; }
    const std::shared_ptr<platform::ImageLoader>& hammer() const { return hammer_; }
    const std::shared_ptr<platform::ProgressBar>& bar() const { return bar_; }

protected:
    void initialize() override;
    std::vector<LabelPart> labelParts() override;
    std::vector<PlacedPart> partPlaces() override;
    void commitData() override;

private:
    // Where the name and the hammer start: past the picture's column.
    float column() const;

    std::shared_ptr<platform::Label> label_, alt_;
    std::shared_ptr<platform::ImageLoader> hammer_;
    std::shared_ptr<platform::ProgressBar> bar_;
    float iconMinWidth_ = 0;
};

}  // namespace sendrix
