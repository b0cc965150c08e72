#include "rows/ItemSlotListItem.h"

#include "rows/ConditionBar.h"
#include "rows/RowAnchors.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

ItemSlotListItem::ItemSlotListItem() : ListItem(TouchVariant::ToggleOnRelease) {}

void ItemSlotListItem::initialize() {
    frame_ = std::make_shared<platform::ImageLoader>();
    frame_->setSource(SendrixTheme::texture(SendrixTheme::itemSlotBackground));
    frame_->setWidth(size);
    auto frame = anchorsOf(*frame_);
    frame->setLeft(0);
    frame->setTop(0);
    add(frame_);
    icon_ = std::make_shared<platform::ImageLoader>();
    icon_->setTextureScale(iconScale > 0 ? iconScale : 1);
    icon_->setVisible(false);
    add(icon_);
    bar_ = makeConditionBar();
    bar_->setVisible(false);
    add(bar_);
    listenForTouches();
}

void ItemSlotListItem::commitData() {
    if (!icon_) return;
    const platform::RowObject* row = data();
    // Between horses the tile keeps what it shows until the next slot arrives.
    if (!row) return;
    auto texture = row->texture("icon");
    icon_->setSource(texture);
    icon_->setVisible(texture != nullptr);
    bool worn = row->isNumber("cond") && row->number("cond", -1) > -1;
    if (worn) {
        bar_->setValue(float(row->number("cond", 0)));
        bar_->validate();
    }
    bar_->setVisible(worn);
}

void ItemSlotListItem::preLayout() {
    if (!icon_) return;
    float s = float(SendrixTheme::iconScale);
    auto icon = anchorsOf(*icon_);
    icon->setHorizontalCenter(0);
    icon->setHorizontalCenterAnchor(frame_);
    icon->setVerticalCenter(0);
    icon->setVerticalCenterAnchor(frame_);
    auto bar = anchorsOf(*bar_);
    bar->setLeft(15 * s);
    bar->setRight(15 * s);
    bar->setBottom(5 * s);
}

}  // namespace sendrix
