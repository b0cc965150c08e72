#pragma once

#include "platform/layout/Layout.h"

namespace platform {

// Places each child that carries AnchorLayoutData by its distances from the container's edges or a
// sibling's edges, or centred. A child anchored to a sibling is placed after it (a cycle falls back to
// the container's edges). Children without anchor data stay where they are and still count in the
// measured size, as do all anchored ones with their distances.
class AnchorLayout : public Layout {
public:
    LayoutResult layout(const std::vector<DisplayObject*>& items, const LayoutBounds& bounds) override;
};

}  // namespace platform
