#pragma once

#include "platform/layout/BoxLayout.h"

namespace platform {

// A row: children side by side with a gap, inside a padding, aligned vertically (Justify stretches them
// to the inner height).
class HorizontalLayout : public BoxLayout {
public:
    HorizontalLayout() : BoxLayout(Axis::Horizontal) {}
};

}  // namespace platform
