/*
 * Builds a player row around its picture: set-up creates the parts, each row object then fills
 * them, and every layout places them again. The picture anchors the number and the trophy, and the
 * other labels hang from those two. commitData keeps the row's number so that preLayout can choose
 * the stripe without reading the row object.
 */
#include "rows/SocialListItem.h"

#include <cmath>

#include "rows/PictureFetcher.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

SocialListItem::SocialListItem() : ListItem(TouchVariant::ToggleOnRelease) {}

void SocialListItem::initialize() {
    // The order of adding sets the depth: stripe lowest, then picture, labels and trophy.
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
    ListItem::initialize();
    trophy_ = std::make_shared<platform::ImageLoader>();
    trophy_->setTextureScale(float(SendrixTheme::iconScale));
    trophy_->setSource(SendrixTheme::texture("icon-trophy-sml"));
    add(trophy_);
    replaceIcon("");
}

// Places copy the pointers of the moment: at set-up num_ and trophy_ are still null, and the call
// before each layout picks them up.
std::vector<ListItem::LabelPart> SocialListItem::labelParts() {
    float p = padding();
    return {
        {&l1_, "label1", {nameList1, "nowrap"}, {.top = p, .left = p / 2, .leftAnchor = num_}},
        {&l2_, "label2", {nameList2, "nowrap"}, {.top = p / 2, .left = p / 2, .topAnchor = l1_, .leftAnchor = trophy_}},
        {&l3_, "label3", {nameList3, "nowrap"}, {.top = p / 2, .left = p / 2, .topAnchor = l2_, .leftAnchor = trophy_}},
        {&num_, "numLabel", {nameListNum, "nowrap"}, {.top = p, .left = p, .leftAnchor = picture_}, "#"},
    };
}

std::vector<ListItem::PlacedPart> SocialListItem::partPlaces() {
    float p = padding();
    return {
        {picture_, {.left = p, .verticalCenter = 0}},
        {trophy_, {.top = p / 2, .left = p, .topAnchor = l1_, .leftAnchor = picture_}},
    };
}

void SocialListItem::replaceIcon(const std::string& address) {
    if (picture_) RowPictures::show(*picture_, address);
}

// iconKey stays null here, so the base fills just the labels and the picture is filled below.
void SocialListItem::commitData() {
    ListItem::commitData();
    const platform::RowObject* row = data();
    if (!row) {
        replaceIcon("");
        return;
    }
    hasNumber_ = row->isNumber("numLabel");
    rowNumber_ = row->number("numLabel", 0);
    // Only a text can be an address; anything else (null, a flag) counts as no picture.
    const platform::RowValue* address = row->get("icon");
    replaceIcon(address && std::holds_alternative<std::string>(*address) ? std::get<std::string>(*address) : "");
}

void SocialListItem::preLayout() {
    if (!picture_) return;
    // 7 leaves 1 and is lit; 8 leaves 0 and is not.
    setStripeShown(!hasNumber_ || std::fmod(rowNumber_, 2.0) != 0);
    // The picture sits centred with at least the margin above and below it.
    float pictureHeight = picture_->isLoaded() ? platform::itemHeight(*picture_) : picture_->minWidth();
    setMinHeight(pictureHeight + 2 * padding());
    ListItem::preLayout();
}

}  // namespace sendrix
