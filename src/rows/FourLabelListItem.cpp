#include "rows/FourLabelListItem.h"

#include <algorithm>
#include <utility>

#include "theme/SendrixTheme.h"

namespace sendrix {

FourLabelListItem::FourLabelListItem() : ListItem(TouchVariant::TrackAndToggle, true) {}

std::shared_ptr<FourLabelListItem> FourLabelListItem::itemRow(std::string headerName, float iconMinWidth) {
    auto row = std::make_shared<FourLabelListItem>();
    row->tlName = std::move(headerName);
    row->blName = "item-alt-sml";
    row->brName = "item-alt-sml";
    row->_iconMinWidth = iconMinWidth;
    return row;
}

void FourLabelListItem::initialize() {
    // Added before the labels, so the icon lies beneath them.
    addIcon();
    ListItem::initialize();
}

std::vector<ListItem::LabelPart> FourLabelListItem::labelParts() {
    float p = padding();
    // The left texts keep their indent with or without an icon, so a list of horses reads in one column.
    float indent = _iconMinWidth * float(SendrixTheme::iconScale);
    // A row without a trName, such as one from itemRow, hangs its lower right text from the upper
    // left one, level with the lower left text.
    return {
        {&tl_, "tlLabel", {tlName}, {.top = p, .right = p, .left = indent}},
        {&tr_, "trLabel", {trName}, {.top = p, .right = p}},
        {&bl_, "blLabel", {blName}, {.top = p / 2, .bottom = p, .left = indent, .topAnchor = tl_}},
        {&br_, "brLabel", {brName}, {.top = p / 2, .right = p, .bottom = p, .topAnchor = trName.empty() ? tl_ : tr_}},
    };
}

std::vector<ListItem::PlacedPart> FourLabelListItem::partPlaces() {
    const float p = padding();
    // A picture wider than the column the indent leaves it (a horse's portrait, a large atlas icon) shrinks into
    // it, half a padding clear of the texts, instead of running under their first letters.
    if (auto& picture = icon(); picture && _iconMinWidth > 0)
        picture->setMaxWidth(std::max(1.f, _iconMinWidth * float(SendrixTheme::iconScale) - p * 1.5f));
    return {{icon(), {.left = p, .verticalCenter = 0}}};
}

}  // namespace sendrix
