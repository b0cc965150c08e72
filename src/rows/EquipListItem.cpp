#include "rows/EquipListItem.h"

#include "rows/ConditionBar.h"
#include "rows/RowAnchors.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

EquipListItem::EquipListItem() : ListItem(TouchVariant::TrackAndToggle) {}

void EquipListItem::setIconMinWidth(float value) {
    if (value == iconMinWidth_) return;
    iconMinWidth_ = value;
    if (icon_) icon_->setMinWidth(iconMinWidth_ > 0 ? iconMinWidth_ : 0);
    invalidate(platform::Invalid::Layout);
}

void EquipListItem::initialize() {
    float s = float(SendrixTheme::iconScale);
    setMinHeight(80 * float(SendrixTheme::nTextScale));
    label_ = addLabel(labelName);
    alt_ = addLabel(altLabelName);
    icon_ = addIcon();
    hammer_ = std::make_shared<platform::ImageLoader>();
    hammer_->setTextureScale(0.5f * s);
    hammer_->setSource(SendrixTheme::texture("icon-hammer-blk"));
    hammer_->setVisible(false);
    add(hammer_);
    bar_ = makeConditionBar();
    bar_->setVisible(false);
    add(bar_);
    listenForTouches();
}

void EquipListItem::commitData() {
    if (!label_) return;
    const platform::RowObject* row = data();
    label_->setText(textOf(row, "label"));
    alt_->setText(textOf(row, "altLabel"));
    auto texture = row ? row->texture("icon") : nullptr;
    icon_->setMinWidth(texture && iconMinWidth_ > 0 ? iconMinWidth_ : 0);
    icon_->setSource(texture);
    icon_->setVisible(texture != nullptr);
    // Items that wear out show their condition; stacked ones their quantity.
    bool worn = row && row->isNumber("cond") && row->number("cond", -1) > -1;
    if (worn) {
        bar_->setValue(float(row->number("cond", 0)));
        bar_->validate();
    }
    bar_->setVisible(worn);
    hammer_->setVisible(worn);
    alt_->setVisible(!worn);
}

void EquipListItem::preLayout() {
    collapseSkins();
    refreshSkin();
    if (!label_) return;
    float p = padding();
    float column = 60 * float(SendrixTheme::iconScale) + p;
    auto icon = anchorsOf(*icon_);
    icon->setLeft(p);
    icon->setVerticalCenter(0);
    auto name = anchorsOf(*label_);
    name->setTop(p / 2);
    name->setLeft(column);
    name->setRight(p / 2);
    auto hammer = anchorsOf(*hammer_);
    hammer->setLeft(column);
    hammer->setBottom(p);
    auto bar = anchorsOf(*bar_);
    bar->setLeft(p / 2);
    bar->setLeftAnchor(hammer_);
    bar->setRight(p);
    bar->setBottom(p);
    auto quantity = anchorsOf(*alt_);
    quantity->setRight(p);
    quantity->setBottom(p / 2);
}

void EquipListItem::postLayout() { stretchShownSkin(); }

}  // namespace sendrix
