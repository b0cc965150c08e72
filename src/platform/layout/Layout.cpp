/*
 * Settles a view's final size from explicit, measured and limiting values, and resizes children
 * that are controls.
 */
#include "platform/layout/Layout.h"

#include <algorithm>

namespace platform {

float Layout::resolve(float explicitSize, float measured, float minSize, float maxSize) {
    if (isSet(explicitSize)) return explicitSize;
    // The minimum is applied last, so it wins when the limits cross: min 50 and max 30 give 50.
    return std::max(minSize, std::min(maxSize, measured));
}

void setItemWidth(DisplayObject& o, float w) {
    if (auto* c = dynamic_cast<Control*>(&o)) c->setWidth(std::max(0.f, w));
}

void setItemHeight(DisplayObject& o, float h) {
    if (auto* c = dynamic_cast<Control*>(&o)) c->setHeight(std::max(0.f, h));
}

}  // namespace platform
