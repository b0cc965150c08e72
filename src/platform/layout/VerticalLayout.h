#pragma once

#include "platform/layout/BoxLayout.h"

namespace platform {

// A column: children one below the other with a gap, inside a padding. Justify stretches every child to
// the full inner width; Middle centres the column when it is shorter than the view. Children keep their
// own (variable) heights.
class VerticalLayout : public BoxLayout {
public:
    VerticalLayout() : BoxLayout(Axis::Vertical) {}

    // Lists show only the rows in view when this is on (the list does the work; plain containers ignore it).
    bool useVirtualLayout() const { return virtual_; }
    void setUseVirtualLayout(bool on) { change(virtual_, on); }

private:
    bool virtual_ = true;
};

}  // namespace platform
