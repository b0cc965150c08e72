#pragma once

#include <memory>
#include <string>

#include "rows/ListItem.h"

namespace sendrix {

// One runner of the race-day panel on one line: number, horse, owner, win odds. Keys: label1 to label4.
// A release on the row selects it; the pressed skin (when the screen sets one) shows while down or selected.
class RaceRunnersListItem : public ListItem {
public:
    RaceRunnersListItem();

    // Set by the row factory before the row is first shown; read once, at set-up.
    std::string label1Name, label2Name, label3Name, label4Name;
    // The room under the labels (the padding until set): a list short of height makes it smaller, while the
    // padding between the labels stays.
    void setGapBelow(float gap);

    const std::shared_ptr<platform::Label>& label1() const { return l1_; }
    const std::shared_ptr<platform::Label>& label2() const { return l2_; }
    const std::shared_ptr<platform::Label>& label3() const { return l3_; }
    const std::shared_ptr<platform::Label>& label4() const { return l4_; }

protected:
    std::vector<LabelPart> labelParts() override;
    void postLayout() override;

private:
    std::shared_ptr<platform::Label> l1_, l2_, l3_, l4_;
    float gapBelow_ = -1;
};

}  // namespace sendrix
