#pragma once

#include <memory>
#include <string>

#include "platform/kit/ImageLoader.h"
#include "rows/ListItem.h"

namespace sendrix {

// One player of the social screen's lists: the picture, "#" and the place, the name, a trophy with the
// prize and the last time online; odd places lie on a faint stripe. Keys: icon (the picture's address;
// null or "" shows "no-avatar"), numLabel, label1, label2, label3. Pictures come through the shared
// texture cache. A release on the row flips its selection.
class SocialListItem : public ListItem {
public:
    SocialListItem();

    // Set by the row factory before the row is first shown; read once, at set-up.
    std::string nameList1, nameList2, nameList3, nameListNum;
    float iconMinWidth = 0;  // the picture's minimum and starting width

    // An address goes to the loader; none or "" shows the "no-avatar" texture.
    void replaceIcon(const std::string& address);

    const std::shared_ptr<platform::ImageLoader>& picture() const { return picture_; }
    const std::shared_ptr<platform::Label>& label1() const { return l1_; }
    const std::shared_ptr<platform::Label>& label2() const { return l2_; }
    const std::shared_ptr<platform::Label>& label3() const { return l3_; }
    const std::shared_ptr<platform::Label>& numLabel() const { return num_; }
    const std::shared_ptr<platform::ImageLoader>& trophy() const { return trophy_; }
    bool isStriped() const { return stripe() && stripe()->visible(); }

protected:
    void initialize() override;
    std::vector<LabelPart> labelParts() override;
    std::vector<PlacedPart> partPlaces() override;
    void commitData() override;
    void preLayout() override;

private:
    std::shared_ptr<platform::ImageLoader> picture_, trophy_;
    std::shared_ptr<platform::Label> l1_, l2_, l3_, num_;
    double rowNumber_ = 0;
    bool hasNumber_ = false;
};

}  // namespace sendrix
