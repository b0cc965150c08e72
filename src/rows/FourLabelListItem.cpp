#include "rows/FourLabelListItem.h"

#include "rows/RowAnchors.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

FourLabelListItem::FourLabelListItem() : ListItem(TouchVariant::TrackAndToggle, true) {}

void FourLabelListItem::initialize() {
    icon_ = addIcon();
    tl_ = addLabel(tlName);
    tr_ = addLabel(trName);
    bl_ = addLabel(blName);
    br_ = addLabel(brName);
    listenForTouches();
}

void FourLabelListItem::replaceIcon(std::shared_ptr<platform::Texture> texture) {
    if (icon_) showIcon(*icon_, std::move(texture));
}

void FourLabelListItem::commitData() {
    if (!tl_) return;
    const platform::RowObject* row = data();
    tl_->setText(textOf(row, "tlLabel"));
    tr_->setText(textOf(row, "trLabel"));
    bl_->setText(textOf(row, "blLabel"));
    br_->setText(textOf(row, "brLabel"));
    replaceIcon(row ? row->texture("icon") : nullptr);
}

void FourLabelListItem::preLayout() {
    collapseSkins();
    refreshSkin();
    if (!tl_) return;
    float p = padding();
    // The left texts keep their indent with or without an icon, so a list of horses reads in one column.
    float indent = _iconMinWidth * float(SendrixTheme::iconScale);
    auto icon = anchorsOf(*icon_);
    icon->setLeft(p);
    icon->setVerticalCenter(0);
    auto tl = anchorsOf(*tl_);
    tl->setTop(p);
    tl->setRight(p);
    tl->setLeft(indent);
    auto tr = anchorsOf(*tr_);
    tr->setTop(p);
    tr->setRight(p);
    auto bl = anchorsOf(*bl_);
    bl->setTop(p / 2);
    bl->setTopAnchor(tl_);
    bl->setBottom(p);
    bl->setLeft(indent);
    auto br = anchorsOf(*br_);
    br->setTop(p / 2);
    br->setTopAnchor(trName.empty() ? tl_ : tr_);
    br->setBottom(p);
    br->setRight(p);
}

void FourLabelListItem::postLayout() { stretchShownSkin(); }

}  // namespace sendrix
