#pragma once

#include "platform/layout/Layout.h"
#include "platform/layout/Padding.h"

namespace platform {

// A column: children one below the other with a gap, inside a padding. Justify stretches every child to
// the full inner width; Middle centres the column when it is shorter than the view. Children keep their
// own (variable) heights.
class VerticalLayout : public Layout {
public:
    float gap() const { return gap_; }
    void setGap(float v) { change(gap_, v); }
    void setPadding(float v) { setPadding(v, v, v, v); }
    void setPadding(float top, float right, float bottom, float left) {
        if (pad_.set(top, right, bottom, left)) onChange.emit();
    }
    float paddingTop() const { return pad_.top; }
    float paddingRight() const { return pad_.right; }
    float paddingBottom() const { return pad_.bottom; }
    float paddingLeft() const { return pad_.left; }
    HorizontalAlign horizontalAlign() const { return hAlign_; }
    void setHorizontalAlign(HorizontalAlign a) { change(hAlign_, a); }
    VerticalAlign verticalAlign() const { return vAlign_; }
    void setVerticalAlign(VerticalAlign a) { change(vAlign_, a); }
    // Lists show only the rows in view when this is on (the list does the work; plain containers ignore it).
    bool useVirtualLayout() const { return virtual_; }
    void setUseVirtualLayout(bool on) { change(virtual_, on); }

    LayoutResult layout(const std::vector<DisplayObject*>& items, const LayoutBounds& bounds) override;

private:
    float gap_ = 0;
    Padding pad_;
    HorizontalAlign hAlign_ = HorizontalAlign::Left;
    VerticalAlign vAlign_ = VerticalAlign::Top;
    bool virtual_ = true;
};

}  // namespace platform
