/*
 * Shows an inventory row whose lower line is either a quantity text or a hammer with a condition
 * bar. Set-up makes both kinds of part once, with hammer and bar hidden, and each data commit
 * picks the kind to show from the row's cond value. The base lays the parts out from the tables
 * given here.
 */
#include "rows/EquipListItem.h"

#include "rows/ConditionBar.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

EquipListItem::EquipListItem() : ListItem(TouchVariant::TrackAndToggle) {}

void EquipListItem::setIconMinWidth(float value) {
    if (value == iconMinWidth_) return;
    iconMinWidth_ = value;
    // Before set-up there is no icon yet; the value is kept and commitData applies it.
    if (icon()) icon()->setMinWidth(iconMinWidth_ > 0 ? iconMinWidth_ : 0);
    invalidate(platform::Invalid::Layout);
}

void EquipListItem::initialize() {
    float s = float(SendrixTheme::iconScale);
    setMinHeight(80 * float(SendrixTheme::nTextScale));
    ListItem::initialize();
    addIcon();
    hammer_ = std::make_shared<platform::ImageLoader>();
    hammer_->setTextureScale(0.5f * s);
    hammer_->setSource(SendrixTheme::texture("icon-hammer-blk"));
    hammer_->setVisible(false);
    add(hammer_);
    bar_ = makeConditionBar();
    bar_->setVisible(false);
    add(bar_);
}

std::vector<ListItem::LabelPart> EquipListItem::labelParts() {
    float p = padding();
    return {
        {&label_, "label", {labelName}, {.top = p / 2, .right = p / 2, .left = column()}},
        {&alt_, "altLabel", {altLabelName}, {.right = p, .bottom = p / 2}},
    };
}

std::vector<ListItem::PlacedPart> EquipListItem::partPlaces() {
    float p = padding();
    return {
        {icon(), {.left = p, .verticalCenter = 0}},
        {hammer_, {.bottom = p, .left = column()}},
        {bar_, {.right = p, .bottom = p, .left = p / 2, .leftAnchor = hammer_}},
    };
}

// With iconScale 2 and padding 10 this gives 130: only the 60 is scaled.
float EquipListItem::column() const { return 60 * float(SendrixTheme::iconScale) + padding(); }

void EquipListItem::commitData() {
    ListItem::commitData();
    if (!icon()) return;
    const platform::RowObject* row = data();
    auto texture = row ? row->texture("icon") : nullptr;
    // Without a texture the minimum width falls to 0, so an empty icon claims no width.
    icon()->setMinWidth(texture && iconMinWidth_ > 0 ? iconMinWidth_ : 0);
    showIcon(*icon(), texture);
    // Items that wear out show their condition; stacked ones their quantity.
    bool worn = row && row->isNumber("cond") && row->number("cond", -1) > -1;
    // A cond of 0 still counts as worn and shows an empty bar; -1 or a missing number brings the
    // quantity back.
    if (worn) {
        bar_->setValue(float(row->number("cond", 0)));
        bar_->validate();
    }
    bar_->setVisible(worn);
    hammer_->setVisible(worn);
    alt_->setVisible(!worn);
}

}  // namespace sendrix
