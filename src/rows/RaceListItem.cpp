/*
 * Builds a race row once and afterwards changes only what its data drives. Set-up makes the
 * labels, the two marks and the background, then places the parts a single time. For each row
 * object commitData fills the labels, shows or hides the horse mark and stores the status; the
 * next layout compares it with the status last shown and swaps the background's texture only when
 * they differ.
 */
#include "rows/RaceListItem.h"

#include <cmath>

#include "theme/SendrixTheme.h"

namespace sendrix {

RaceListItem::RaceListItem() : ListItem(TouchVariant::ToggleOnRelease) {}

const char* RaceListItem::textureForState(int state) {
    switch (state) {
        case 2: return SendrixTheme::buttonYellowTexture;
        case 3: return SendrixTheme::buttonGreyTexture;
        case 4: return SendrixTheme::buttonAltTexture;
        default: return SendrixTheme::buttonTexture;
    }
}

// Answers with the row itself and not the label or image under the point, so a touch on those
// counts as the row's. A hidden or untouchable row gives null.
platform::DisplayObject* RaceListItem::hitTest(platform::Point local) {
    if (!visible() || !touchable()) return nullptr;
    return localBounds().contains(local) ? this : nullptr;
}

void RaceListItem::initialize() {
    ListItem::initialize();
    float scale = float(SendrixTheme::iconScale);
    trophy_ = std::make_shared<platform::ImageLoader>();
    trophy_->setTextureScale(scale);
    trophy_->setSource(SendrixTheme::texture("icon-trophy-sml-blk"));
    add(trophy_);
    horse_ = std::make_shared<platform::ImageLoader>();
    horse_->setTextureScale(scale);
    horse_->setSource(SendrixTheme::texture("icon-horse-sml-blk"));
    horse_->setVisible(false);
    add(horse_);
    if (SendrixTheme::instance)
        background_ = SendrixTheme::instance->scale9Image(SendrixTheme::buttonTexture, SendrixTheme::buttonTextureRect);
    else
        background_ = std::make_shared<platform::NineSliceImage>(nullptr, platform::Rect{});
    setBackgroundSkin(background_);
    // 0 stands for the plain button texture just set, so a first race with status 0 needs no swap.
    shownState_ = 0;
    // The parts keep the places they get here: the race list never changes its margin later.
    placeParts();
}

// The first call, while the labels are being made, still finds the sibling slots null; the call
// through placeParts at the end of set-up gives the anchors their real siblings.
std::vector<ListItem::LabelPart> RaceListItem::labelParts() {
    float p = padding();
    return {
        {&tl_, "tlLabel", {tlName, "nowrap"}, {.top = p, .right = p, .left = p, .leftAnchor = num_}},
        {&tr_, "trLabel", {trName, "nowrap"}, {.top = p, .right = p}},
        {&bl_,
         "blLabel",
         {blName, "nowrap"},
         {.top = p / 2, .bottom = p, .left = p / 2, .topAnchor = tl_, .leftAnchor = trophy_}},
        {&br_, "brLabel", {brName, "nowrap"}, {.right = p, .bottom = p}},
        {&num_, "numLabel", {numName, "centered", "nowrap"}, {.left = p, .verticalCenter = 0}},
    };
}

std::vector<ListItem::PlacedPart> RaceListItem::partPlaces() {
    float p = padding();
    return {
        {trophy_, {.top = p / 2, .bottom = p, .left = p, .topAnchor = tl_, .leftAnchor = num_}},
        {horse_, {.right = p, .verticalCenter = 0, .rightAnchor = tr_, .verticalCenterAnchor = tr_}},
    };
}

void RaceListItem::commitData() {
    ListItem::commitData();
    const platform::RowObject* row = data();
    if (!row || !horse_) return;
    horse_->setVisible(row->number("hasHorse", 0) > 0);
    double state = row->number("state", 0);
    // Converting NaN or a number beyond int's range is undefined, so such a status becomes 0, the
    // plain button. Fractions are cut: 2.9 gives 2, yellow.
    state_ = std::isfinite(state) && std::abs(state) < 1e9 ? int(state) : 0;
}

void RaceListItem::preLayout() {
    // Before its first race the row keeps the plain background; a negative status is a status like any other.
    if (!background_ || state_ == shownState_ || !data()) return;
    // One background for the row's life: only its texture follows the race's status.
    background_->setTexture(SendrixTheme::texture(textureForState(state_)));
    shownState_ = state_;
    background_->markChanged();
}

}  // namespace sendrix
