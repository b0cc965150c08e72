#pragma once

#include <memory>

#include "platform/kit/ImageLoader.h"
#include "platform/scene/NineSliceImage.h"
#include "rows/ListItem.h"

namespace sendrix {

// One shoutbox message on a speech bubble as tall as its text: the poster's picture, name and the age of
// the message on top, the message wrapped below. Keys: name, time, text, avatar (the picture's address;
// "" shows the no-avatar picture). Pictures come through the shared texture cache. A release on the row flips its
// selection.
class ChatListItem : public ListItem {
public:
    ChatListItem();

    const std::shared_ptr<platform::ImageLoader>& picture() const { return picture_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return name_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return time_; }
    const std::shared_ptr<platform::Label>& textLabel() const { return text_; }
    const std::shared_ptr<platform::NineSliceImage>& bubble() const { return bubble_; }

protected:
    void initialize() override;
    std::vector<LabelPart> labelParts() override;
    std::vector<PlacedPart> partPlaces() override;
    void commitData() override;
    void preLayout() override {}  // the parts keep their set-up places
    void postLayout() override;

private:
    std::shared_ptr<platform::NineSliceImage> bubble_;
    std::shared_ptr<platform::ImageLoader> picture_;
    std::shared_ptr<platform::Label> name_, time_, text_;
    std::shared_ptr<platform::Control> spacer_;
};

}  // namespace sendrix
