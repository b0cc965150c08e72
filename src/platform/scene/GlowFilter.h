#pragma once

#include "platform/base/Color.h"
#include "platform/scene/Filter.h"

namespace platform {

// A soft halo of one colour behind the object's shape. blur is the halo's reach in pixels; strength
// multiplies its opacity (1 plain, more for a harder edge); quality is the number of box-blur passes
// (1 to 3; 3 is near Gaussian).
class GlowFilter : public Filter {
public:
    GlowFilter(Color color = 0xFF0000, float alpha = 1, float blur = 6, float strength = 2, int quality = 1);

    int margin() const override;
    Bitmap apply(const Bitmap& picture) const override;

    Color color;
    float alpha;
    float blur;
    float strength;
    int quality;
};

// Helpers shared by the filters: the blurred, coloured shadow of a picture's alpha, shifted by dx/dy.
Bitmap shadowOf(const Bitmap& picture, Color color, float alpha, float blur, float strength, int quality, int dx,
                int dy);
// Draws top over bottom (both same size, non-premultiplied).
void composeOver(Bitmap& bottom, const Bitmap& top);
// Draws top over bottom with top's corner at (x, y) of bottom; what falls outside bottom is left out.
void composeOver(Bitmap& bottom, const Bitmap& top, int x, int y);

}  // namespace platform
