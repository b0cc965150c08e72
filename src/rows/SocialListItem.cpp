#include "rows/SocialListItem.h"

#include <cmath>

#include "rows/RowAnchors.h"
#include "rows/PictureFetcher.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

SocialListItem::SocialListItem() : ListItem(TouchVariant::ToggleOnRelease) {}

void SocialListItem::initialize() {
    makeStripe();
    picture_ = std::make_shared<platform::ImageLoader>();
    picture_->setMaintainAspectRatio(true);
    picture_->setTextureScale(float(SendrixTheme::nTextureScale));
    picture_->setTextureCache(RowPictures::cache);
    if (iconMinWidth > 0) {
        picture_->setMinWidth(iconMinWidth);
        picture_->setWidth(iconMinWidth);
    }
    add(picture_);
    l1_ = addLabel(nameList1, "nowrap");
    l2_ = addLabel(nameList2, "nowrap");
    l3_ = addLabel(nameList3, "nowrap");
    num_ = addLabel(nameListNum, "nowrap");
    trophy_ = std::make_shared<platform::ImageLoader>();
    trophy_->setTextureScale(float(SendrixTheme::iconScale));
    trophy_->setSource(SendrixTheme::texture("icon-trophy-sml"));
    add(trophy_);
    replaceIcon("");
    listenForTouches();
}

void SocialListItem::replaceIcon(const std::string& address) {
    if (!picture_) return;
    if (address.empty())
        picture_->setSource(SendrixTheme::texture("no-avatar"));
    else
        picture_->setSource(address);
}

void SocialListItem::commitData() {
    if (!l1_) return;
    const platform::RowObject* row = data();
    if (!row) {
        l1_->setText("");
        l2_->setText("");
        l3_->setText("");
        num_->setText("");
        replaceIcon("");
        return;
    }
    l1_->setText(row->text("label1"));
    l2_->setText(row->text("label2"));
    l3_->setText(row->text("label3"));
    num_->setText("#" + row->text("numLabel"));
    hasNumber_ = row->isNumber("numLabel");
    rowNumber_ = row->number("numLabel", 0);
    // Only a text can be an address; anything else (null, a flag) counts as no picture.
    const platform::RowValue* icon = row->get("icon");
    replaceIcon(icon && std::holds_alternative<std::string>(*icon) ? std::get<std::string>(*icon) : "");
}

void SocialListItem::preLayout() {
    if (!l1_) return;
    setStripeShown(!hasNumber_ || std::fmod(rowNumber_, 2.0) != 0);
    resetStripe();
    float p = padding();
    // The picture sits centred with at least the margin above and below it.
    float pictureHeight = picture_->isLoaded() ? platform::itemHeight(*picture_) : picture_->minWidth();
    setMinHeight(pictureHeight + 2 * p);
    auto picture = anchorsOf(*picture_);
    picture->setLeft(p);
    picture->setVerticalCenter(0);
    auto num = anchorsOf(*num_);
    num->setTop(p);
    num->setLeft(p);
    num->setLeftAnchor(picture_);
    auto first = anchorsOf(*l1_);
    first->setTop(p);
    first->setLeft(p / 2);
    first->setLeftAnchor(num_);
    auto trophy = anchorsOf(*trophy_);
    trophy->setTop(p / 2);
    trophy->setTopAnchor(l1_);
    trophy->setLeft(p);
    trophy->setLeftAnchor(picture_);
    auto second = anchorsOf(*l2_);
    second->setTop(p / 2);
    second->setTopAnchor(l1_);
    second->setLeft(p / 2);
    second->setLeftAnchor(trophy_);
    auto third = anchorsOf(*l3_);
    third->setTop(p / 2);
    third->setTopAnchor(l2_);
    third->setLeft(p / 2);
    third->setLeftAnchor(trophy_);
}

void SocialListItem::postLayout() { stretchStripe(); }

}  // namespace sendrix
