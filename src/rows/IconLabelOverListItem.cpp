#include "rows/IconLabelOverListItem.h"

#include "platform/layout/AnchorLayout.h"
#include "rows/RowAnchors.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

IconLabelOverListItem::IconLabelOverListItem() : ListItem(TouchVariant::TrackAndToggle) {}

void IconLabelOverListItem::setIconMinWidth(float value) {
    if (value == iconMinWidth_) return;
    iconMinWidth_ = value;
    invalidate(platform::Invalid::Layout);
}

void IconLabelOverListItem::initialize() {
    group_ = std::make_shared<platform::LayoutGroup>();
    group_->setLayout(std::make_shared<platform::AnchorLayout>());
    auto centred = anchorsOf(*group_);
    centred->setHorizontalCenter(0);
    centred->setVerticalCenter(0);
    add(group_);
    label_ = std::make_shared<platform::Label>();
    if (!labelName.empty()) label_->addStyleName(labelName);
    group_->add(label_);
    alt_ = std::make_shared<platform::Label>();
    if (!altName.empty()) alt_->addStyleName(altName);
    group_->add(alt_);
    icon_ = std::make_shared<platform::ImageLoader>();
    icon_->setTextureScale(float(SendrixTheme::iconScale));
    icon_->setVisible(false);
    // The picture always lies beneath the two texts: one of them is written over it.
    group_->addAt(icon_, 0);
    listenForTouches();
}

void IconLabelOverListItem::commitData() {
    if (!label_) return;
    const platform::RowObject* row = data();
    label_->setText(textOf(row, "label"));
    alt_->setText(textOf(row, "altLabel"));
    auto texture = row ? row->texture("icon") : nullptr;
    if (texture) {
        icon_->setSize(platform::Unset, platform::Unset);
        icon_->setMinWidth(iconMinWidth_ > 0 ? iconMinWidth_ : 0);
        icon_->setSource(texture);
        icon_->setVisible(true);
        group_->setChildIndex(icon_.get(), 0);
    } else if (icon_->isLoaded()) {
        // The texts are anchored to the picture: its place stays, empty, so they keep theirs.
        icon_->setSize(icon_->actualWidth(), icon_->actualHeight());
        icon_->clearSource();
    }
}

void IconLabelOverListItem::preLayout() {
    collapseSkins();
    refreshSkin();
    if (!label_) return;
    float p = padding();
    if (icon_->isLoaded()) icon_->setMinWidth(iconMinWidth_ > 0 ? iconMinWidth_ : 0);
    auto icon = anchorsOf(*icon_);
    icon->setTop(p);
    icon->setBottom(p);
    icon->setLeft(p);
    auto label = anchorsOf(*label_);
    label->setLeft(p / 2);
    label->setLeftAnchor(icon_);
    label->setVerticalCenter(0);
    label->setVerticalCenterAnchor(icon_);
    auto over = anchorsOf(*alt_);
    over->setHorizontalCenter(xOffset);
    over->setHorizontalCenterAnchor(icon_);
    over->setVerticalCenter(yOffset);
    over->setVerticalCenterAnchor(icon_);
}

void IconLabelOverListItem::postLayout() { stretchShownSkin(); }

}  // namespace sendrix
