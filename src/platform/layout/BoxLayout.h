#pragma once

#include "platform/layout/Layout.h"
#include "platform/layout/Padding.h"

namespace platform {

enum class Axis { Horizontal, Vertical };

// Children one after another along an axis with a gap, inside a padding. Across the axis each child is
// aligned on its own (Justify stretches it to the inner size); along it the whole run is aligned when it is
// shorter than the view. Children keep their own sizes along the axis.
class BoxLayout : public Layout {
public:
    explicit BoxLayout(Axis axis) : axis_(axis) {}

    Axis axis() const { return axis_; }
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

    LayoutResult layout(const std::vector<DisplayObject*>& items, const LayoutBounds& bounds) override;

private:
    Axis axis_;
    float gap_ = 0;
    Padding pad_;
    HorizontalAlign hAlign_ = HorizontalAlign::Left;
    VerticalAlign vAlign_ = VerticalAlign::Top;
};

}  // namespace platform
