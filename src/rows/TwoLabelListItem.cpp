/*
 * Describes a list row to its base class: an icon at the left, one label anchored beside it and a
 * second label anchored below the first.
 */
#include "rows/TwoLabelListItem.h"

namespace sendrix {

TwoLabelListItem::TwoLabelListItem() : ListItem(TouchVariant::SelectOnRelease, true) {}

void TwoLabelListItem::initialize() {
    // The icon is added first, since the next line sets its width.
    addIcon();
    if (_iconMinWidth != 0) icon()->setMinWidth(_iconMinWidth);
    ListItem::initialize();
}

std::vector<ListItem::LabelPart> TwoLabelListItem::labelParts() {
    float p = padding();
    return {
        {&tl_, "tlLabel", {tlName}, {.top = p, .right = p, .left = p, .leftAnchor = icon()}},
        {&br_, "brLabel", {brName}, {.top = p / 2, .right = p, .bottom = p, .topAnchor = tl_}},
    };
}

std::vector<ListItem::PlacedPart> TwoLabelListItem::partPlaces() {
    return {{icon(), {.left = padding(), .verticalCenter = 0}}};
}

}  // namespace sendrix
