#pragma once

#include "platform/layout/Layout.h"
#include "platform/layout/Padding.h"

namespace platform {

// Tiles in rows, left to right then top to bottom. Every tile cell is as wide as the widest child and as
// high as the highest (cells are not forced square); a child sits in its cell by the tile alignment.
// Rows are aligned in the view by horizontalAlign; the block of rows by verticalAlign.
class TiledRowsLayout : public Layout {
public:
    void setHorizontalGap(float v) { change(hGap_, v); }
    void setVerticalGap(float v) { change(vGap_, v); }
    void setGap(float v) {
        setHorizontalGap(v);
        setVerticalGap(v);
    }
    float horizontalGap() const { return hGap_; }
    float verticalGap() const { return vGap_; }
    void setPadding(float v) { setPadding(v, v, v, v); }
    void setPadding(float top, float right, float bottom, float left) {
        if (pad_.set(top, right, bottom, left)) onChange.emit();
    }
    void setHorizontalAlign(HorizontalAlign a) { change(hAlign_, a); }
    void setVerticalAlign(VerticalAlign a) { change(vAlign_, a); }
    void setTileHorizontalAlign(HorizontalAlign a) { change(tileHAlign_, a); }
    void setTileVerticalAlign(VerticalAlign a) { change(tileVAlign_, a); }
    // Columns to use when the view has no width of its own (0: all tiles in one row).
    void setRequestedColumnCount(int n) { change(requestedColumns_, n); }

    LayoutResult layout(const std::vector<DisplayObject*>& items, const LayoutBounds& bounds) override;

private:
    float hGap_ = 0, vGap_ = 0;
    Padding pad_;
    HorizontalAlign hAlign_ = HorizontalAlign::Left;
    VerticalAlign vAlign_ = VerticalAlign::Top;
    HorizontalAlign tileHAlign_ = HorizontalAlign::Center;
    VerticalAlign tileVAlign_ = VerticalAlign::Middle;
    int requestedColumns_ = 0;
};

}  // namespace platform
