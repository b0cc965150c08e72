#include "rows/ChatListItem.h"

#include "rows/RowAnchors.h"
#include "rows/PictureFetcher.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

ChatListItem::ChatListItem() : ListItem(TouchVariant::ToggleOnRelease) {}

void ChatListItem::initialize() {
    float s = float(SendrixTheme::iconScale);
    if (SendrixTheme::instance)
        bubble_ = SendrixTheme::instance->scale9Image(SendrixTheme::profilePopupBG, SendrixTheme::profilePopupBGRect);
    picture_ = std::make_shared<platform::ImageLoader>();
    picture_->setTextureCache(RowPictures::cache);
    picture_->setTextureScale(s);
    picture_->setMinWidth(50 * s);
    add(picture_);
    name_ = addLabel("item-header-sml");
    time_ = addLabel("item-alt-sml", "nowrap");
    text_ = addLabel("item-grey");
    spacer_ = std::make_shared<platform::Control>();
    spacer_->setSize(0, 0);
    add(spacer_);

    // The margins are those of this moment; the shoutbox never changes them later.
    float p = padding();
    auto picture = anchorsOf(*picture_);
    picture->setLeft(p);
    picture->setTop(p);
    auto time = anchorsOf(*time_);
    time->setRight(p);
    time->setTop(p);
    auto name = anchorsOf(*name_);
    name->setTop(p);
    name->setLeft(p);
    name->setLeftAnchor(picture_);
    name->setRight(p);
    name->setRightAnchor(time_);
    auto text = anchorsOf(*text_);
    text->setTop(p);
    text->setTopAnchor(name_);
    text->setLeft(p);
    text->setLeftAnchor(picture_);
    text->setRight(p);
    auto spacer = anchorsOf(*spacer_);
    spacer->setTop(p);
    spacer->setTopAnchor(text_);
    spacer->setLeft(0);
    listenForTouches();
}

void ChatListItem::commitData() {
    if (!name_) return;
    const platform::RowObject* row = data();
    name_->setText(textOf(row, "name"));
    time_->setText(textOf(row, "time"));
    text_->setText(textOf(row, "text"));
    if (row) picture_->setSource(row->text("avatar"));
}

void ChatListItem::postLayout() {
    // The bubble is the row's background, drawn at the row's size and never measured with the content,
    // so a row given a shorter message shrinks again.
    if (bubble_ && backgroundSkin() != bubble_) setBackgroundSkin(bubble_);
    sizeBackground();
}

}  // namespace sendrix
