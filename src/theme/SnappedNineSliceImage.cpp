/*
 * Draws a nine-slice skin cell by cell after rounding the destination edges to whole target
 * pixels; the source cells stay as the grid gives them. Neighbouring cells share a rounded edge.
 */
#include "theme/SnappedNineSliceImage.h"

#include <cmath>

#include "platform/render/Renderer.h"

namespace sendrix {

void SnappedNineSliceImage::drawContent(platform::Renderer& renderer, const platform::Matrix& toTarget, float alpha) {
    if (!texture()) return;
    // Edges can be rounded one axis at a time only without turn or skew, and a zero scale would
    // divide by zero below.
    if (toTarget.b != 0 || toTarget.c != 0 || toTarget.a == 0 || toTarget.d == 0) {
        NineSliceImage::drawContent(renderer, toTarget, alpha);
        return;
    }
    platform::NineSliceGrid g = grid();
    // Each edge moved to the nearest whole pixel of the target, then back into own space.
    for (int i = 0; i < 4; ++i) {
        // With scale 1.5 and offset 0.25, an edge at 7 lies at 10.75, rounds to 11 and goes back
        // as 10.75 / 1.5, about 7.17.
        g.dstX[i] = (std::round(toTarget.a * g.dstX[i] + toTarget.tx) - toTarget.tx) / toTarget.a;
        g.dstY[i] = (std::round(toTarget.d * g.dstY[i] + toTarget.ty) - toTarget.ty) / toTarget.d;
    }
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            platform::Rect part{g.srcX[col], g.srcY[row], g.srcX[col + 1] - g.srcX[col], g.srcY[row + 1] - g.srcY[row]};
            platform::Rect target{g.dstX[col], g.dstY[row], g.dstX[col + 1] - g.dstX[col],
                                  g.dstY[row + 1] - g.dstY[row]};
            renderer.drawTexture(*texture(), part, target, toTarget, color(), alpha, true);
        }
    }
}

}  // namespace sendrix
