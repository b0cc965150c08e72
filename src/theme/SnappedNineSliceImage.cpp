#include "theme/SnappedNineSliceImage.h"

#include <cmath>

#include "platform/render/Renderer.h"

namespace sendrix {

void SnappedNineSliceImage::drawContent(platform::Renderer& renderer, const platform::Matrix& toTarget, float alpha) {
    if (!texture()) return;
    if (toTarget.b != 0 || toTarget.c != 0 || toTarget.a == 0 || toTarget.d == 0) {
        NineSliceImage::drawContent(renderer, toTarget, alpha);
        return;
    }
    platform::NineSliceGrid g = grid();
    // Each edge moved to the nearest whole pixel of the target, then back into own space.
    for (int i = 0; i < 4; ++i) {
        g.dstX[i] = (std::round(toTarget.a * g.dstX[i] + toTarget.tx) - toTarget.tx) / toTarget.a;
        g.dstY[i] = (std::round(toTarget.d * g.dstY[i] + toTarget.ty) - toTarget.ty) / toTarget.d;
    }
    // Where a stretched cell may come out a pixel short, each cell reaches a pixel into the cells right of and
    // below it, which are drawn after it and cover the overlap.
    const auto& backend = renderer.backend();
    const bool overlap = backend && backend->stretchMayFallShort();
    const float onePixelX = 1 / std::fabs(toTarget.a), onePixelY = 1 / std::fabs(toTarget.d);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            platform::Rect part{g.srcX[col], g.srcY[row], g.srcX[col + 1] - g.srcX[col], g.srcY[row + 1] - g.srcY[row]};
            platform::Rect target{g.dstX[col], g.dstY[row], g.dstX[col + 1] - g.dstX[col],
                                  g.dstY[row + 1] - g.dstY[row]};
            if (overlap && target.width > 0 && target.height > 0) {
                // The source grows with the target at the cell's own scale, so the picture does not shift.
                if (col < 2 && g.dstX[col + 2] > g.dstX[col + 1]) {
                    part.width += onePixelX * part.width / target.width;
                    target.width += onePixelX;
                }
                if (row < 2 && g.dstY[row + 2] > g.dstY[row + 1]) {
                    part.height += onePixelY * part.height / target.height;
                    target.height += onePixelY;
                }
            }
            renderer.drawTexture(*texture(), part, target, toTarget, color(), alpha, true);
        }
    }
}

}  // namespace sendrix
