#pragma once

#include <memory>
#include <string>

#include "rows/ListItem.h"

namespace sendrix {

// One line of a leaderboard table: "#" and the rank, a name, a score and, in the horse tables, the owner,
// in two or three columns; odd ranks lie on a faint stripe. Keys: numLabel, label1, label2, label3.
// A release on the row flips its selection; it has no pressed look.
class LeaderListItem : public ListItem {
public:
    LeaderListItem();

    // Set by the row factory before the row is first shown; the names are read once, at set-up.
    std::string nameList1, nameList2, nameList3, nameListNum;
    int cols = 3;  // 3: the score starts at a third of the stage width; else it ends at the right

    const std::shared_ptr<platform::Label>& label1() const { return l1_; }
    const std::shared_ptr<platform::Label>& label2() const { return l2_; }
    const std::shared_ptr<platform::Label>& label3() const { return l3_; }
    const std::shared_ptr<platform::Label>& numLabel() const { return num_; }
    bool isStriped() const { return stripe() && stripe()->visible(); }

protected:
    void initialize() override;
    std::vector<LabelPart> labelParts() override;
    void preLayout() override;

private:
    std::shared_ptr<platform::Label> l1_, l2_, l3_, num_;
};

}  // namespace sendrix
