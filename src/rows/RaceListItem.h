#pragma once

#include <memory>
#include <string>

#include "platform/kit/ImageLoader.h"
#include "platform/scene/NineSliceImage.h"
#include "rows/ListItem.h"

namespace sendrix {

// One race of the race list on a button whose colour tells the race's status: the number on the left,
// specials and status on top, a trophy with the prize and the start and conditions below, and a horse mark
// when the player has a horse entered. Keys: tlLabel, trLabel, blLabel, brLabel, numLabel, hasHorse (> 0
// shows the horse mark), state (2 yellow, 3 grey, 4 alt, anything else the plain button).
// A release on the row flips its selection; it has no pressed look.
class RaceListItem : public ListItem {
public:
    RaceListItem();

    // Set by the row factory before the row is first shown; read once, at set-up (padding too).
    std::string tlName, trName, blName, brName, numName;

    // The background texture name for a race status.
    static const char* textureForState(int state);
    int shownState() const { return shownState_; }

    const std::shared_ptr<platform::Label>& tlLabel() const { return tl_; }
    const std::shared_ptr<platform::Label>& trLabel() const { return tr_; }
    const std::shared_ptr<platform::Label>& blLabel() const { return bl_; }
    const std::shared_ptr<platform::Label>& brLabel() const { return br_; }
    const std::shared_ptr<platform::Label>& numLabel() const { return num_; }
    // A race row reads as its number ("#104"): the one text that tells the races apart.
    std::string ownText() const override { return visible() && num_ ? num_->text() : std::string(); }
    const std::shared_ptr<platform::ImageLoader>& trophy() const { return trophy_; }
    const std::shared_ptr<platform::ImageLoader>& horseMark() const { return horse_; }

    // Any point inside the row's rectangle hits the row itself.
    platform::DisplayObject* hitTest(platform::Point local) override;

protected:
    void initialize() override;
    std::vector<LabelPart> labelParts() override;
    std::vector<PlacedPart> partPlaces() override;
    void commitData() override;
    void preLayout() override;

private:
    std::shared_ptr<platform::Label> tl_, tr_, bl_, br_, num_;
    std::shared_ptr<platform::ImageLoader> trophy_, horse_;
    std::shared_ptr<platform::NineSliceImage> background_;
    int shownState_ = 0;
    int state_ = -1;
};

}  // namespace sendrix
