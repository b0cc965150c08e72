#include "rows/TwoLabelListItem.h"

#include "rows/RowAnchors.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

TwoLabelListItem::TwoLabelListItem() : ListItem(TouchVariant::SelectOnRelease, true) {}

void TwoLabelListItem::initialize() {
    icon_ = addIcon();
    if (_iconMinWidth != 0) icon_->setMinWidth(_iconMinWidth);
    tl_ = addLabel(tlName);
    br_ = addLabel(brName);
    listenForTouches();
}

void TwoLabelListItem::replaceIcon(std::shared_ptr<platform::Texture> texture) {
    if (icon_) showIcon(*icon_, std::move(texture));
}

void TwoLabelListItem::commitData() {
    if (!tl_) return;
    const platform::RowObject* row = data();
    tl_->setText(textOf(row, "tlLabel"));
    br_->setText(textOf(row, "brLabel"));
    replaceIcon(row ? row->texture("icon") : nullptr);
}

void TwoLabelListItem::preLayout() {
    collapseSkins();
    refreshSkin();
    if (!tl_) return;
    float p = padding();
    auto icon = anchorsOf(*icon_);
    icon->setLeft(p);
    icon->setVerticalCenter(0);
    auto tl = anchorsOf(*tl_);
    tl->setTop(p);
    tl->setRight(p);
    tl->setLeft(p);
    tl->setLeftAnchor(icon_);
    auto br = anchorsOf(*br_);
    br->setTop(p / 2);
    br->setTopAnchor(tl_);
    br->setBottom(p);
    br->setRight(p);
}

void TwoLabelListItem::postLayout() { stretchShownSkin(); }

}  // namespace sendrix
