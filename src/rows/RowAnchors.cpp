/*
 * Turns a PartPlace into the anchor data that a row's layout reads, reusing the part's data object
 * when it already has one.
 */
#include "rows/RowAnchors.h"

namespace sendrix {

std::shared_ptr<platform::AnchorLayoutData> anchorsOf(platform::Control& part) {
    // Layout data of another kind fails this cast and is replaced, just like none at all.
    auto data = std::dynamic_pointer_cast<platform::AnchorLayoutData>(part.layoutData());
    if (!data) {
        data = std::make_shared<platform::AnchorLayoutData>();
        part.setLayoutData(data);
    }
    return data;
}

// Writes all twelve values, unset ones too, so no distance or sibling from an earlier place
// lingers.
void placePart(platform::Control& part, const PartPlace& place) {
    auto data = anchorsOf(part);
    data->setTop(place.top);
    data->setRight(place.right);
    data->setBottom(place.bottom);
    data->setLeft(place.left);
    data->setHorizontalCenter(place.horizontalCenter);
    data->setVerticalCenter(place.verticalCenter);
    data->setTopAnchor(place.topAnchor);
    data->setRightAnchor(place.rightAnchor);
    data->setBottomAnchor(place.bottomAnchor);
    data->setLeftAnchor(place.leftAnchor);
    data->setHorizontalCenterAnchor(place.horizontalCenterAnchor);
    data->setVerticalCenterAnchor(place.verticalCenterAnchor);
}

}  // namespace sendrix
