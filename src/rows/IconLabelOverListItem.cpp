/*
 * Centres a group in the row that holds a picture, a text beside it and a text over it. Both texts
 * are anchored to the picture, so its size decides where they stand. Set-up replaces the base's,
 * because labels and picture go into the group and not into the row itself.
 */
#include "rows/IconLabelOverListItem.h"

#include "platform/layout/AnchorLayout.h"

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
    placePart(*group_, {.horizontalCenter = 0, .verticalCenter = 0});
    add(group_);
    // labelParts runs here while icon() is still null. Only slots and styles are read now; the
    // anchors are taken when placeParts asks for the table again.
    makeLabels(*group_);
    // The picture always lies beneath the two texts: one of them is written over it.
    addIcon(*group_, 0);
    listenForTouches();
}

std::vector<ListItem::LabelPart> IconLabelOverListItem::labelParts() {
    float p = padding();
    return {
        {&label_,
         "label",
         {labelName},
         {.left = p / 2, .verticalCenter = 0, .leftAnchor = icon(), .verticalCenterAnchor = icon()}},
        {&alt_,
         "altLabel",
         {altName},
         {.horizontalCenter = xOffset,
          .verticalCenter = yOffset,
          .horizontalCenterAnchor = icon(),
          .verticalCenterAnchor = icon()}},
    };
}

std::vector<ListItem::PlacedPart> IconLabelOverListItem::partPlaces() {
    float p = padding();
    return {{icon(), {.top = p, .bottom = p, .left = p}}};
}

void IconLabelOverListItem::commitData() {
    ListItem::commitData();
    const platform::RowObject* row = data();
    auto texture = row ? row->texture("icon") : nullptr;
    auto& picture = icon();
    if (!picture) return;
    if (texture) {
        // Lifts the size that was fixed when an earlier texture was cleared, so the new one is not
        // held to it.
        picture->setSize(platform::Unset, platform::Unset);
        picture->setMinWidth(iconMinWidth_ > 0 ? iconMinWidth_ : 0);
        picture->setSource(texture);
        picture->setVisible(true);
        group_->setChildIndex(picture.get(), 0);
    } else if (picture->isLoaded()) {
        // The texts are anchored to the picture: its place stays, empty, so they keep theirs.
        picture->setSize(picture->actualWidth(), picture->actualHeight());
        picture->clearSource();
    }
}

void IconLabelOverListItem::preLayout() {
    // setIconMinWidth only stores its value, so this is where a change reaches a picture already
    // shown.
    if (icon() && icon()->isLoaded()) icon()->setMinWidth(iconMinWidth_ > 0 ? iconMinWidth_ : 0);
    ListItem::preLayout();
}

}  // namespace sendrix
