#pragma once

#include <memory>

#include "platform/kit/Control.h"
#include "platform/layout/AnchorLayoutData.h"

namespace sendrix {

// The anchor data of a row's part, made on first use, so rows can set their anchors before every layout.
std::shared_ptr<platform::AnchorLayoutData> anchorsOf(platform::Control& part);

// Where a part of a row lies, as the row's anchor layout reads it: distances from the row's edges, or from a
// sibling's edge where one is named (see AnchorLayoutData). Whatever is left out is not anchored.
struct PartPlace {
    float top = platform::Unset, right = platform::Unset, bottom = platform::Unset, left = platform::Unset;
    float horizontalCenter = platform::Unset, verticalCenter = platform::Unset;
    std::shared_ptr<platform::DisplayObject> topAnchor{}, rightAnchor{}, bottomAnchor{}, leftAnchor{};
    std::shared_ptr<platform::DisplayObject> horizontalCenterAnchor{}, verticalCenterAnchor{};
};

// Puts the part at the place: every distance and sibling of its anchors as the place says.
void placePart(platform::Control& part, const PartPlace& place);

}  // namespace sendrix
