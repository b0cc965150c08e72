/*
 * Makes a blurred, shifted shadow of a picture and combines it with the picture itself, with
 * margin giving the border in pixels that this needs on each side.
 */
#include "platform/scene/DropShadowFilter.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GlowFilter.h"

namespace platform {

DropShadowFilter::DropShadowFilter(float distanceTo, float angleOf, Color colorOf, float alphaOf, float blurBy,
                                   float strengthOf, int qualityOf)
    : distance(distanceTo),
      angle(angleOf),
      color(colorOf),
      alpha(alphaOf),
      blur(blurBy),
      strength(strengthOf),
      quality(qualityOf) {}

int DropShadowFilter::margin() const {
    // With the defaults, blur 4, quality 1 and distance 4 give 2 * 1 + 4 + 1 = 7.
    return std::max(0, int(std::lround(blur / 2))) * std::clamp(quality, 1, 3) + int(std::ceil(std::fabs(distance))) +
        1;
}

Bitmap DropShadowFilter::apply(const Bitmap& picture) const {
    // Rounded to whole pixels: distance 4 at 0.785398 radians gives 2.83 each way, so 3 and 3.
    int dx = int(std::lround(std::cos(angle) * distance)), dy = int(std::lround(std::sin(angle) * distance));
    Bitmap out = shadowOf(picture, color, alpha, blur, strength, quality, dx, dy);
    composeOver(out, picture);
    return out;
}

}  // namespace platform
