#pragma once

#include "platform/layout/Layout.h"
#include "platform/layout/Padding.h"

namespace platform {

// A row: children side by side with a gap, inside a padding, aligned vertically (Justify stretches them
// to the inner height).
class HorizontalLayout : public Layout {
public:
    float gap() const { return gap_; }
    void setGap(float v) { change(gap_, v); }
    void setPadding(float v) { setPadding(v, v, v, v); }
    void setPadding(float top, float right, float bottom, float left) {
        if (pad_.set(top, right, bottom, left)) onChange.emit();
    }
    HorizontalAlign horizontalAlign() const { return hAlign_; }
    void setHorizontalAlign(HorizontalAlign a) { change(hAlign_, a); }
    VerticalAlign verticalAlign() const { return vAlign_; }
    void setVerticalAlign(VerticalAlign a) { change(vAlign_, a); }

    LayoutResult layout(const std::vector<DisplayObject*>& items, const LayoutBounds& bounds) override;

private:
    float gap_ = 0;
    Padding pad_;
    HorizontalAlign hAlign_ = HorizontalAlign::Left;
    VerticalAlign vAlign_ = VerticalAlign::Top;
};

}  // namespace platform
