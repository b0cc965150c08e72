#include "rows/RaceRunnersListItem.h"

namespace sendrix {

RaceRunnersListItem::RaceRunnersListItem() : ListItem(TouchVariant::SelectOnRelease, true) {}

void RaceRunnersListItem::setGapBelow(float gap) {
    if (gap == gapBelow_) return;
    gapBelow_ = gap;
    invalidate();
}

std::vector<ListItem::LabelPart> RaceRunnersListItem::labelParts() {
    float p = padding(), below = gapBelow_ >= 0 ? gapBelow_ : p;
    return {
        {&l1_, "label1", {label1Name}, {.top = 0, .bottom = below, .left = 0}},
        {&l2_, "label2", {label2Name}, {.top = 0, .bottom = below, .left = p, .leftAnchor = l1_}},
        // The owner takes what room is left between the horse's name and the odds.
        {&l3_,
         "label3",
         {label3Name},
         {.top = 0, .right = 0, .bottom = below, .left = p, .rightAnchor = l4_, .leftAnchor = l2_}},
        {&l4_, "label4", {label4Name}, {.top = 0, .right = 0, .bottom = below}},
    };
}

void RaceRunnersListItem::postLayout() {
    ListItem::postLayout();
    // A long owner name is cut at the odds rather than written over them.
    if (l3_) l3_->setClipRect(platform::Rect{0, 0, l3_->actualWidth(), l3_->actualHeight()});
}

}  // namespace sendrix
