#include "rows/TwoLabelListItem.h"

#include "rows/RowAnchors.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

TwoLabelListItem::TwoLabelListItem() : ListItem(TouchVariant::SelectOnRelease, true) {}

void TwoLabelListItem::initialize() {
    icon_ = std::make_shared<platform::ImageLoader>();
    icon_->setTextureScale(float(SendrixTheme::iconScale));
    if (_iconMinWidth != 0) icon_->setMinWidth(_iconMinWidth);
    icon_->setVisible(false);
    add(icon_);
    tl_ = addLabel(tlName);
    br_ = addLabel(brName);
    listenForTouches();
}

void TwoLabelListItem::replaceIcon(std::shared_ptr<platform::Texture> texture) {
    if (!icon_) return;
    icon_->setVisible(texture != nullptr);
    icon_->setSource(std::move(texture));
}

void TwoLabelListItem::commitData() {
    if (!tl_) return;
    const platform::RowObject* row = data();
    tl_->setText(row ? row->text("tlLabel") : "");
    br_->setText(row ? row->text("brLabel") : "");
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
