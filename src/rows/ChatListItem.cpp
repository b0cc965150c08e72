#include "rows/ChatListItem.h"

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
    // Every picture fits the picture's place: the no-avatar art, drawn large for the profile, and any
    // player's picture, whatever size its host sends.
    picture_->setWidth(50 * s);
    picture_->setMaintainAspectRatio(true);
    add(picture_);
    ListItem::initialize();
    // A name too long for the room beside the time ends in an ellipsis; the whole name is on the profile.
    if (name_) name_->setEllipsis(true);
    spacer_ = std::make_shared<platform::Control>();
    spacer_->setSize(0, 0);
    add(spacer_);
    // The margins are those of this moment; the shoutbox never changes them later.
    placeParts();
}

std::vector<ListItem::LabelPart> ChatListItem::labelParts() {
    float p = padding();
    // The bubble is a dark panel: its texts are the light ones. Names are shown as typed, never as markup.
    return {
        {&name_,
         "name",
         {"strong-white"},
         {.top = p, .right = p, .left = p, .rightAnchor = time_, .leftAnchor = picture_}},
        {&time_, "time", {"info-alt", "nowrap"}, {.top = p, .right = p}},
        {&text_, "text", {"info-white"}, {.top = p, .right = p, .left = p, .topAnchor = name_, .leftAnchor = picture_}},
    };
}

std::vector<ListItem::PlacedPart> ChatListItem::partPlaces() {
    float p = padding();
    return {
        {picture_, {.top = p, .left = p}},
        {spacer_, {.top = p, .left = 0, .topAnchor = text_}},
    };
}

void ChatListItem::commitData() {
    ListItem::commitData();
    const platform::RowObject* row = data();
    if (row && picture_) RowPictures::show(*picture_, row->text("avatar"));
}

void ChatListItem::postLayout() {
    // The bubble is the row's background, drawn at the row's size and never measured with the content,
    // so a row given a shorter message shrinks again.
    if (bubble_ && backgroundSkin() != bubble_) setBackgroundSkin(bubble_);
    sizeBackground();
}

}  // namespace sendrix
