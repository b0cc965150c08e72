#include "rows/RaceRunnersListItem.h"

#include "rows/RowAnchors.h"

namespace sendrix {

RaceRunnersListItem::RaceRunnersListItem() : ListItem(TouchVariant::SelectOnRelease, true) {}

void RaceRunnersListItem::initialize() {
    l1_ = addLabel(label1Name);
    l2_ = addLabel(label2Name);
    l3_ = addLabel(label3Name);
    l4_ = addLabel(label4Name);
    listenForTouches();
}

void RaceRunnersListItem::commitData() {
    if (!l1_) return;
    const platform::RowObject* row = data();
    l1_->setText(textOf(row, "label1"));
    l2_->setText(textOf(row, "label2"));
    l3_->setText(textOf(row, "label3"));
    l4_->setText(textOf(row, "label4"));
}

void RaceRunnersListItem::preLayout() {
    collapseSkins();
    refreshSkin();
    if (!l1_) return;
    float p = padding();
    auto number = anchorsOf(*l1_);
    number->setLeft(0);
    number->setTop(0);
    number->setBottom(p);
    auto horse = anchorsOf(*l2_);
    horse->setLeft(p);
    horse->setLeftAnchor(l1_);
    horse->setTop(0);
    horse->setBottom(p);
    auto odds = anchorsOf(*l4_);
    odds->setRight(0);
    odds->setTop(0);
    odds->setBottom(p);
    // The owner takes what room is left between the horse's name and the odds.
    auto owner = anchorsOf(*l3_);
    owner->setLeft(p);
    owner->setLeftAnchor(l2_);
    owner->setRight(0);
    owner->setRightAnchor(l4_);
    owner->setTop(0);
    owner->setBottom(p);
}

void RaceRunnersListItem::postLayout() {
    stretchShownSkin();
    // A long owner name is cut at the odds rather than written over them.
    if (l3_) l3_->setClipRect(platform::Rect{0, 0, l3_->actualWidth(), l3_->actualHeight()});
}

}  // namespace sendrix
