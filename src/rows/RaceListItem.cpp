#include "rows/RaceListItem.h"

#include <cmath>

#include "rows/RowAnchors.h"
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

platform::DisplayObject* RaceListItem::hitTest(platform::Point local) {
    if (!visible() || !touchable()) return nullptr;
    return localBounds().contains(local) ? this : nullptr;
}

void RaceListItem::initialize() {
    tl_ = addLabel(tlName, "nowrap");
    tr_ = addLabel(trName, "nowrap");
    bl_ = addLabel(blName, "nowrap");
    br_ = addLabel(brName, "nowrap");
    num_ = addLabel(numName, "centered");
    num_->addStyleName("nowrap");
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
    shownState_ = 0;

    // The parts keep the places they get here: the race list never changes its margin later.
    float p = padding();
    auto num = anchorsOf(*num_);
    num->setLeft(p);
    num->setVerticalCenter(0);
    auto tl = anchorsOf(*tl_);
    tl->setTop(p);
    tl->setLeft(p);
    tl->setLeftAnchor(num_);
    tl->setRight(p);
    auto tr = anchorsOf(*tr_);
    tr->setTop(p);
    tr->setRight(p);
    auto trophy = anchorsOf(*trophy_);
    trophy->setTop(p / 2);
    trophy->setTopAnchor(tl_);
    trophy->setBottom(p);
    trophy->setLeft(p);
    trophy->setLeftAnchor(num_);
    auto bl = anchorsOf(*bl_);
    bl->setTop(p / 2);
    bl->setTopAnchor(tl_);
    bl->setBottom(p);
    bl->setLeft(p / 2);
    bl->setLeftAnchor(trophy_);
    auto horse = anchorsOf(*horse_);
    horse->setRight(p);
    horse->setRightAnchor(tr_);
    horse->setVerticalCenter(0);
    horse->setVerticalCenterAnchor(tr_);
    auto br = anchorsOf(*br_);
    br->setBottom(p);
    br->setRight(p);
    listenForTouches();
}

void RaceListItem::commitData() {
    if (!tl_) return;
    const platform::RowObject* row = data();
    tl_->setText(textOf(row, "tlLabel"));
    tr_->setText(textOf(row, "trLabel"));
    bl_->setText(textOf(row, "blLabel"));
    br_->setText(textOf(row, "brLabel"));
    num_->setText(textOf(row, "numLabel"));
    if (!row) return;
    horse_->setVisible(row->number("hasHorse", 0) > 0);
    double state = row->number("state", 0);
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
