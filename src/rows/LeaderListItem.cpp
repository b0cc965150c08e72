#include "rows/LeaderListItem.h"

#include <cmath>

#include "platform/scene/Stage.h"
#include "rows/RowAnchors.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

LeaderListItem::LeaderListItem() : ListItem(TouchVariant::ToggleOnRelease) {}

void LeaderListItem::initialize() {
    makeStripe();
    // A table row is never lower than its stripe, lit or not, so every band of the table is as high.
    setMinHeight(50 * float(SendrixTheme::nTextureScale));
    l1_ = addLabel(nameList1, "nowrap");
    l2_ = addLabel(nameList2, "nowrap");
    l3_ = addLabel(nameList3, "nowrap");
    num_ = addLabel(nameListNum, "nowrap");
    listenForTouches();
}

void LeaderListItem::commitData() {
    if (!l1_) return;
    const platform::RowObject* row = data();
    l1_->setText(textOf(row, "label1"));
    l2_->setText(textOf(row, "label2"));
    l3_->setText(textOf(row, "label3"));
    num_->setText(row ? "#" + row->text("numLabel") : "");
}

void LeaderListItem::preLayout() {
    if (!l1_) return;
    const platform::RowObject* row = data();
    // Odd ranks are lit so the table reads in bands; a rank that is no number is lit too.
    bool lit = row && (!row->isNumber("numLabel") || std::fmod(row->number("numLabel"), 2.0) != 0);
    setStripeShown(lit);
    resetStripe();
    float p = padding();
    anchorsOf(*num_)->setLeft(p);
    anchorsOf(*l1_)->setLeft(70 * float(SendrixTheme::nTextScale));
    auto score = anchorsOf(*l2_);
    if (cols == 3) {
        float stageWidth = stage() ? float(stage()->stageWidth()) : 0.f;
        score->setLeft(0.33f * stageWidth);
        score->setRight(platform::Unset);
    } else {
        score->setLeft(platform::Unset);
        score->setRight(p);
    }
    anchorsOf(*l3_)->setRight(p);
}

void LeaderListItem::postLayout() { stretchStripe(); }

}  // namespace sendrix
