#include "rows/LeaderListItem.h"

#include <cmath>

#include "platform/scene/Stage.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

LeaderListItem::LeaderListItem() : ListItem(TouchVariant::ToggleOnRelease) {}

void LeaderListItem::initialize() {
    makeStripe();
    // A table row is never lower than its stripe, lit or not, so every band of the table is as high.
    setMinHeight(50 * float(SendrixTheme::nTextureScale));
    ListItem::initialize();
}

std::vector<ListItem::LabelPart> LeaderListItem::labelParts() {
    float p = padding();
    float stageWidth = stage() ? float(stage()->stageWidth()) : 0.f;
    // Every column's text stands in the middle of the row's height.
    auto score = cols == 3 ? PartPlace{.left = 0.33f * stageWidth, .verticalCenter = 0}
                           : PartPlace{.right = p, .verticalCenter = 0};
    return {
        {&l1_, "label1", {nameList1, "nowrap"}, {.left = 70 * float(SendrixTheme::nTextScale), .verticalCenter = 0}},
        {&l2_, "label2", {nameList2, "nowrap"}, score},
        {&l3_, "label3", {nameList3, "nowrap"}, {.right = p, .verticalCenter = 0}},
        {&num_, "numLabel", {nameListNum, "nowrap"}, {.left = p, .verticalCenter = 0}, "#"},
    };
}

void LeaderListItem::preLayout() {
    const platform::RowObject* row = data();
    // Odd ranks are lit so the table reads in bands; a rank that is no number is lit too.
    setStripeShown(row && (!row->isNumber("numLabel") || std::fmod(row->number("numLabel"), 2.0) != 0));
    ListItem::preLayout();
}

}  // namespace sendrix
