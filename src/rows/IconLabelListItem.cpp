/*
 * Describes a small tile to the base, which makes the label at set-up and the icon with the first
 * texture, then places both anew on layout.
 */
#include "rows/IconLabelListItem.h"

#include "theme/SendrixTheme.h"

namespace sendrix {

IconLabelListItem::IconLabelListItem() : ListItem(TouchVariant::TriggerAndToggle) {}

void IconLabelListItem::setIconMinWidth(float value) {
    if (value == iconMinWidth_) return;
    iconMinWidth_ = value;
    invalidate(platform::Invalid::Layout);
}

std::vector<ListItem::LabelPart> IconLabelListItem::labelParts() {
    float indent = iconMinWidth_ * float(SendrixTheme::iconScale);
    auto place = centred() ? PartPlace{.left = indent, .verticalCenter = 0} : PartPlace{.top = 0, .left = indent};
    return {{&label_, "label", {labelName}, place}};
}

std::vector<ListItem::PlacedPart> IconLabelListItem::partPlaces() {
    // With no icon yet the entry holds a null part, which placeParts skips.
    if (!icon() || centred()) return {{icon(), {.left = 0, .verticalCenter = 0}}};
    float band = platform::isSet(iconHeight) ? iconHeight : 0;
    // A band of 40 and an icon 30 high give a top of 5.
    return {{icon(), {.top = (band - platform::itemHeight(*icon())) / 2, .left = 0}}};
}

}  // namespace sendrix
