#pragma once

#include "platform/base/Signal.h"

namespace platform {

// What a layout needs to know of one child beyond its size. onChange tells the child's parent to lay out
// again, so values can be changed (or tweened) at any time.
class LayoutData {
public:
    virtual ~LayoutData() = default;
    Signal<> onChange;
};

}  // namespace platform
