#include "rows/IconLabelListItem.h"

#include "rows/RowAnchors.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

IconLabelListItem::IconLabelListItem() : ListItem(TouchVariant::TriggerAndToggle) {}

void IconLabelListItem::setIconMinWidth(float value) {
    if (value == iconMinWidth_) return;
    iconMinWidth_ = value;
    invalidate(platform::Invalid::Layout);
}

void IconLabelListItem::initialize() {
    label_ = addLabel(labelName);
    listenForTouches();
}

void IconLabelListItem::replaceIcon(std::shared_ptr<platform::Texture> texture) {
    if (!texture) {
        if (icon_) icon_->setVisible(false);
        return;
    }
    if (!icon_) {
        icon_ = std::make_shared<platform::ImageLoader>();
        icon_->setTextureScale(float(SendrixTheme::iconScale));
    }
    // The icon lies above whatever skins are set and beneath the label.
    if (icon_->parent() != this) add(icon_);
    setChildIndex(icon_.get(), label_ ? getChildIndex(label_.get()) : numChildren());
    icon_->setSource(std::move(texture));
    icon_->setVisible(true);
}

void IconLabelListItem::commitData() {
    if (!label_) return;
    const platform::RowObject* row = data();
    label_->setText(textOf(row, "label"));
    replaceIcon(row ? row->texture("icon") : nullptr);
}

void IconLabelListItem::preLayout() {
    collapseSkins();
    refreshSkin();
    if (!label_) return;
    bool autoCenter = tileAlign == "autoCenter";
    if (icon_) {
        auto icon = anchorsOf(*icon_);
        icon->setLeft(0);
        if (autoCenter) {
            icon->setVerticalCenter(0);
            icon->setTop(platform::Unset);
        } else {
            icon->setVerticalCenter(platform::Unset);
            float band = platform::isSet(iconHeight) ? iconHeight : 0;
            icon->setTop((band - platform::itemHeight(*icon_)) / 2);
        }
    }
    auto label = anchorsOf(*label_);
    label->setLeft(iconMinWidth_ * float(SendrixTheme::iconScale));
    if (autoCenter) {
        label->setVerticalCenter(0);
        label->setTop(platform::Unset);
    } else {
        label->setVerticalCenter(platform::Unset);
        label->setTop(0);
    }
}

void IconLabelListItem::postLayout() { stretchShownSkin(); }

}  // namespace sendrix
