/*
 * Arranges children in a grid of equal cells. One pass finds the largest child width and height,
 * which fix the cell; the column count follows from the width on offer, and the block of rows then
 * gives the view's size. A second pass places each child by row, cell and alignment without
 * resizing it.
 */
#include "platform/layout/TiledRowsLayout.h"

#include <algorithm>
#include <cmath>

namespace platform {

LayoutResult TiledRowsLayout::layout(const std::vector<DisplayObject*>& items, const LayoutBounds& bounds) {
    LayoutResult r;
    float tileW = 0, tileH = 0;
    for (auto* o : items) {
        tileW = std::max(tileW, itemWidth(*o));
        tileH = std::max(tileH, itemHeight(*o));
    }
    int n = int(items.size());
    int columns = n;
    float availableW = isSet(bounds.explicitWidth) ? bounds.explicitWidth : bounds.maxWidth;
    // A row has one gap fewer than columns, so one gap is added before dividing. Width 320,
    // padding 10 on both sides, gap 10 and tiles of 90 give (320 - 20 + 10) / 100 = 3.1, so 3
    // columns. An unlimited width leaves the choice to the requested count.
    if (std::isfinite(availableW) && tileW + hGap_ > 0)
        columns = int(std::floor((availableW - pad_.left - pad_.right + hGap_) / (tileW + hGap_)));
    else if (requestedColumns_ > 0)
        columns = requestedColumns_;
    // At least one column, even with no items or too little width, so the divisions below never
    // divide by zero.
    columns = std::max(1, std::min(columns, std::max(n, 1)));
    // Rounds up: 7 tiles in 3 columns need 3 rows.
    int rows = n ? (n + columns - 1) / columns : 0;
    float blockW = columns * tileW + (columns - 1) * hGap_;
    float blockH = rows ? rows * tileH + (rows - 1) * vGap_ : 0;
    r.width = resolve(bounds.explicitWidth, blockW + pad_.left + pad_.right, bounds.minWidth, bounds.maxWidth);
    r.height = resolve(bounds.explicitHeight, blockH + pad_.top + pad_.bottom, bounds.minHeight, bounds.maxHeight);
    float innerW = r.width - pad_.left - pad_.right, innerH = r.height - pad_.top - pad_.bottom;
    float top = pad_.top;
    // A block higher than the view stays at the top padding instead of moving above it.
    if (vAlign_ == VerticalAlign::Middle) top += std::max(0.f, (innerH - blockH) / 2);
    if (vAlign_ == VerticalAlign::Bottom) top += std::max(0.f, innerH - blockH);
    for (int i = 0; i < n; ++i) {
        int row = i / columns, col = i % columns;
        // The last row may be shorter and is aligned by its own width: tile 6 of 7 in 3 columns is
        // alone in row 2.
        int inRow = std::min(columns, n - row * columns);
        float rowW = inRow * tileW + (inRow - 1) * hGap_;
        float left = pad_.left;
        if (hAlign_ == HorizontalAlign::Center) left += std::max(0.f, (innerW - rowW) / 2);
        if (hAlign_ == HorizontalAlign::Right) left += std::max(0.f, innerW - rowW);
        DisplayObject* o = items[std::size_t(i)];
        float w = itemWidth(*o), h = itemHeight(*o);
        float x = left + col * (tileW + hGap_), y = top + row * (tileH + vGap_);
        if (tileHAlign_ == HorizontalAlign::Center) x += (tileW - w) / 2;
        if (tileHAlign_ == HorizontalAlign::Right) x += tileW - w;
        if (tileVAlign_ == VerticalAlign::Middle) y += (tileH - h) / 2;
        if (tileVAlign_ == VerticalAlign::Bottom) y += tileH - h;
        o->setPosition(x, y);
    }
    r.contentWidth = std::max(r.width, blockW + pad_.left + pad_.right);
    r.contentHeight = std::max(r.height, blockH + pad_.top + pad_.bottom);
    return r;
}

}  // namespace platform
