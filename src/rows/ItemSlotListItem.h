#pragma once

#include <memory>

#include "platform/kit/ImageLoader.h"
#include "platform/kit/ProgressBar.h"
#include "rows/ListItem.h"

namespace sendrix {

// One of a horse's equipment slots, as a tile: the slot frame, the equipped item's picture centred on it
// and its condition bar across the frame's lower part. Keys: icon (a texture; "" or none: an empty slot),
// cond (0 to 100 shows the bar, -1 hides it). A release on the tile flips its selection.
class ItemSlotListItem : public ListItem {
public:
    ItemSlotListItem();

    // Set by the row factory before the row is first shown.
    float iconScale = 1;  // the item picture's texture scale
    float size = 40;  // the width of the slot frame

    const std::shared_ptr<platform::ImageLoader>& frame() const { return frame_; }
    const std::shared_ptr<platform::ProgressBar>& bar() const { return bar_; }

protected:
    void initialize() override;
    void commitData() override;
    std::vector<PlacedPart> partPlaces() override;

private:
    std::shared_ptr<platform::ImageLoader> frame_;
    std::shared_ptr<platform::ProgressBar> bar_;
};

}  // namespace sendrix
