#pragma once

#include "platform/base/Color.h"
#include "platform/scene/Filter.h"

namespace platform {

// The object's shadow, blurred, cast distance pixels away at angle (radians, 0 to the right, clockwise).
class DropShadowFilter : public Filter {
public:
    DropShadowFilter(float distance = 4, float angle = 0.785398f, Color color = 0x000000, float alpha = 0.5f,
                     float blur = 4, float strength = 1, int quality = 1);

    int margin() const override;
    Bitmap apply(const Bitmap& picture) const override;

    float distance;
    float angle;
    Color color;
    float alpha;
    float blur;
    float strength;
    int quality;
};

}  // namespace platform
