/*
 * Builds an equipment tile from a slot frame, the item's picture and a condition bar, added in
 * that order so that each lies above the one before. The frame is placed once at set-up, while the
 * base places picture and bar on layout. There are no labels, so set-up and data commit replace
 * the base's.
 */
#include "rows/ItemSlotListItem.h"

#include "rows/ConditionBar.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

ItemSlotListItem::ItemSlotListItem() : ListItem(TouchVariant::ToggleOnRelease) {}

void ItemSlotListItem::initialize() {
    frame_ = std::make_shared<platform::ImageLoader>();
    frame_->setSource(SendrixTheme::texture(SendrixTheme::itemSlotBackground));
    frame_->setWidth(size);
    placePart(*frame_, {.top = 0, .left = 0});
    add(frame_);
    // addIcon applies the theme's scale first; the tile's own iconScale then overrides it, with
    // zero or less counting as 1.
    addIcon()->setTextureScale(iconScale > 0 ? iconScale : 1);
    bar_ = makeConditionBar();
    bar_->setVisible(false);
    add(bar_);
    listenForTouches();
}

void ItemSlotListItem::commitData() {
    const platform::RowObject* row = data();
    // Between horses the tile keeps what it shows until the next slot arrives.
    if (!row || !icon()) return;
    showIcon(*icon(), row->texture("icon"));
    bool worn = row->isNumber("cond") && row->number("cond", -1) > -1;
    if (worn) {
        bar_->setValue(float(row->number("cond", 0)));
        bar_->validate();
    }
    bar_->setVisible(worn);
}

std::vector<ListItem::PlacedPart> ItemSlotListItem::partPlaces() {
    float s = float(SendrixTheme::iconScale);
    return {
        {icon(),
         {.horizontalCenter = 0,
          .verticalCenter = 0,
          .horizontalCenterAnchor = frame_,
          .verticalCenterAnchor = frame_}},
        {bar_, {.right = 15 * s, .bottom = 5 * s, .left = 15 * s}},
    };
}

}  // namespace sendrix
